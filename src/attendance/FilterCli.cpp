/*
 * Reads the six person-filter options of a command and turns their names into a PersonnelFilter of
 * list codes, printing the failure and returning false when a name cannot be resolved.
 */
#include "attendance/FilterCli.h"

DailyFilterNames cliFilterNames(const CliContext &context)
{
    DailyFilterNames names;
    names.group = context.option(QStringLiteral("--group"));
    names.department = context.option(QStringLiteral("--department"));
    names.service = context.option(QStringLiteral("--service"));
    names.status = context.option(QStringLiteral("--status"));
    names.job = context.option(QStringLiteral("--job"));
    names.company = context.option(QStringLiteral("--company"));
    return names;
}

bool cliPersonnelFilter(CliContext &context, const TDmod &dmod, PersonnelFilter *filter)
{
    QString error;
    // When no filter comes back, *filter is left as it was, so a caller must check the returned
    // bool before using it.
    const std::optional<PersonnelFilter> chosen = filterOfNames(dmod, cliFilterNames(context), &error);
    if (!chosen) {
        context.fail(QStringLiteral("Filtre Hatası: ") + error);
        return false;
    }
    *filter = *chosen;
    return true;
}
