/*
 * Runs the `report` command, which turns a named report source into a file. All options are read
 * and checked first: source name, output path, period form, card range, order and the source's own
 * options. Only then is a session opened, with the source's access right when it has one. After
 * login the period and personnel lists are resolved against the database. An `.xlsx` output goes
 * through the GeneralPayroll spreadsheet writer; every other suffix is prepared as a document and
 * handed to `Report::saveDocument`.
 */
#include "attendance/FilterCli.h"
#include "reports/ReportSources.h"
#include "shell/Cli.h"
#include "shell/Settings.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Raw option text as typed; nothing here is checked until `runReport` validates each field.
struct ReportArguments
{
    QString source;
    QString cardFrom;
    QString cardTo;
    QString order;
    bool departments = false;
    QString layout;
    QString out;
};

// Every option of the command is read here, in one place.
ReportArguments readArguments(const CliContext &context)
{
    ReportArguments a;
    // The report name is the first positional argument; it is empty when none is given.
    a.source = context.arguments.value(0);
    a.cardFrom = context.option(QStringLiteral("--card-from")).trimmed();
    a.cardTo = context.option(QStringLiteral("--card-to")).trimmed();
    // With no `--order`, the list is ordered by card number ("kart").
    a.order = context.option(QStringLiteral("--order"), QStringLiteral("kart"));
    a.departments = context.hasFlag(QStringLiteral("--departments"));
    a.layout = context.option(QStringLiteral("--layout"));
    a.out = context.option(QStringLiteral("--out"));
    return a;
}

// An empty bound means 0; anything else must parse as an integer in 0..99999. For example "123456"
// parses but fails the range, and "12a" fails `toInt`. `*card` is written even when the check
// fails.
bool parseCard(const QString &text, int *card)
{
    bool ok = true;
    *card = text.isEmpty() ? 0 : text.toInt(&ok);
    return ok && *card >= 0 && *card <= 99999;
}

// `report --list`: every report with its other names, its caption and its own options.
int listReports(CliContext &context)
{
    // Each line starts with the source's key followed by its aliases, joined with " | ", and then
    // its caption.
    for (auto it = Report::sources().cbegin(); it != Report::sources().cend(); ++it) {
        const Report::Source &source = it.value();
        QStringList names{it.key()};
        names += source.aliases;
        context.out << names.join(QStringLiteral(" | ")) << "\t" << source.caption;
        if (!source.dated)
            context.out << " (tarihsiz)";
        context.out << "\n";
        // Source-specific options are printed by their first name, with their value name and
        // description.
        for (const QCommandLineOption &option : source.options)
            context.out << "    --" << option.names().constFirst() << " " << option.valueName() << "\t"
                        << option.description() << "\n";
    }
    return 0;
}

int runReport(CliContext &context)
{
    // `--list` wins over everything else: no other argument is read or checked.
    if (context.hasFlag(QStringLiteral("--list")))
        return listReports(context);
    const ReportArguments a = readArguments(context);
    const Report::Source *source = Report::findSource(a.source);
    if (!source) {
        QStringList names;
        for (auto it = Report::sources().cbegin(); it != Report::sources().cend(); ++it)
            names << it.key();
        // The hint lists only the primary keys of the sources, not their aliases.
        return context.fail(QStringLiteral("Bilinmeyen rapor \"%1\"; seçenekler: %2 (hepsi: pdks-cli report "
                                           "--list)")
                                .arg(a.source, names.join(QStringLiteral(", "))));
    }
    // `.xlsx` is offered in the message only when the source can be written as a spreadsheet.
    if (a.out.isEmpty())
        return context.fail(QStringLiteral("--out DOSYA gerekli (.pdf, .csv, .html, .txt, .rtf%1).")
                                .arg(source->spreadsheet ? QStringLiteral(", .xlsx") : QString()));
    CliPeriod period;
    // Dated sources need a period name or explicit dates; undated ones accept none. A nonzero
    // result is returned as the exit code.
    if (const int failed =
            context.period(source->dated ? CliPeriodUse::NameOrDates : CliPeriodUse::Optional, &period))
        return failed;
    Report::Request request;
    // Both bounds are checked before the session opens, so a bad card number never triggers a
    // login.
    if (!parseCard(a.cardFrom, &request.filter.cardFrom) || !parseCard(a.cardTo, &request.filter.cardTo))
        return context.fail(QStringLiteral("Kart numarası 0 ile 99999 arasında bir sayı olmalı."));
    static const QMap<QString, GeneralPayroll::Order> orders{
        {QStringLiteral("kart"), GeneralPayroll::Order::CardNo},
        {QStringLiteral("ad"), GeneralPayroll::Order::NameSurname},
        {QStringLiteral("soyad"), GeneralPayroll::Order::SurnameName},
        {QStringLiteral("giris"), GeneralPayroll::Order::HireDate},
        {QStringLiteral("sicil"), GeneralPayroll::Order::RegistryNo}};
    if (!orders.contains(a.order))
        return context.fail(QStringLiteral("--order şunlardan biri olmalı: kart, ad, soyad, giris, sicil."));
    request.filter.order = orders.value(a.order);
    request.filter.departmentMode = a.departments;
    // Only options the source declares are forwarded, under their first name without dashes. A
    // null value is skipped, so undeclared or absent options never reach the request.
    for (const QCommandLineOption &option : source->options) {
        const QString name = option.names().constFirst();
        const QString value = context.option(QStringLiteral("--") + name);
        if (!value.isNull())
            request.options.insert(name, value);
    }
    if (!a.layout.isEmpty())
        request.layoutPath = QFileInfo(a.layout).absoluteFilePath();

    CliSession cli(context);
    // A source with no access right only needs a login; otherwise the session must be entered with
    // that right. Either failure exits with 1.
    if (source->right.isEmpty() ? !cli.login() : !cli.enter(source->right))
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        // A named period can only be resolved to dates once the database is reachable.
        if (!context.findPeriod(dmod, &period))
            return 1;
        request.filter.start = period.start;
        request.filter.end = period.end;
        PersonnelFilter lists;
        if (!cliPersonnelFilter(context, dmod, &lists))
            return 1;
        request.filter.setLists(lists);
        QString error;
        const QString home = context.settings.home();
        // Like the program's start, a run restores shipped layouts that were deleted.
        Report::installLayouts(home);
        // The suffix is compared case-insensitively. This path skips `prepareSource` and any
        // layout: it builds the GeneralPayroll catalogue, applies the stored widths to it and only
        // then picks the column layout.
        if (QFileInfo(a.out).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
            if (!source->spreadsheet)
                return context.fail(QStringLiteral("Bu rapor .xlsx olarak yazılamaz."));
            GeneralPayroll::Catalogue catalogue = GeneralPayroll::buildCatalogue(dmod);
            const GeneralPayroll::Options options = GeneralPayroll::loadOptions(home, catalogue);
            GeneralPayroll::applyWidths(catalogue, options);
            const GeneralPayroll::Layout layout = GeneralPayroll::chosenLayout(catalogue, options);
            // Fails when the stored options leave no column selected.
            if (layout.columns.isEmpty())
                return context.fail(QStringLiteral("Raporda gösterilecek alan seçilmedi."));
            const QList<QSqlRecord> rows = GeneralPayroll::fetch(dmod, request.filter);
            if (!GeneralPayroll::writeXlsx(a.out, options, layout, rows, &error))
                return context.fail(error);
            context.out << "Yazılan satır: " << rows.size() << "\n" << a.out << "\n";
            return 0;
        }
        const std::optional<Report::Prepared> prepared =
            Report::prepareSource(dmod, home, *source, request, &error);
        if (!prepared)
            return context.fail(error.replace(QLatin1Char('\n'), QStringLiteral(" - ")));
        if (!Report::saveDocument(prepared->document, a.out, &error))
            return context.fail(error);
        context.out << "Kayıt: " << prepared->data.rows.size()
                    << ", sayfa: " << prepared->document.pages.size() << "\n"
                    << a.out << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// Registers the command under "report", with its usage text and `runReport` as the handler, when
// the program starts.
const CliRegistration registration(
    QStringLiteral("report"),
    {QStringLiteral(
         "report --list | report RAPOR (--period AD | --from T --to T) [--card-from N] [--card-to N] "
         "[--group AD] [--department AD] [--service AD] [--job AD] [--status AD] [--company AD] "
         "[--order kart|ad|soyad|giris|sicil] [--departments] [--layout DOSYA] --out DOSYA"),
     runReport});

} // namespace
