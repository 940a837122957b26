/*
 * Registers the period command, which hands everything to the shared computation command with the
 * period kind, and a demo step that prices last month group by group and then prints a wage
 * summary read back from UCRETLER. The demo step checks the PUANTAJ right first, reads every group
 * name before starting any run, stops at the first failing group and turns a DbError into a failed
 * exit.
 */
#include "attendance/ComputationCli.h"
#include "attendance/PeriodComputation.h"
#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Demo.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

int runPeriod(CliContext &context)
{
    // Option parsing, the filters and the run itself are left to runComputationCommand.
    return runComputationCommand(context, RunKind::Period);
}

QString money(double amount)
{
    // Two decimals with a dot whatever the locale, so 1234.5 becomes "1234.50".
    return QString::number(amount, 'f', 2);
}

// The period's wage rows: the first people and the totals.
void printWageSummary(CliContext &context, const TDmod &dmod, const QDate &first, const QDate &last)
{
    // Only the first ten cards are printed, but the totals add up every row of the period.
    const int shownPeople = 10;
    QSqlQuery rows =
        dmod.exec(QStringLiteral("SELECT PKNO, NCSAAT, COALESCE(NCUCRET, 0), COALESCE(FMUCRET, 0), "
                                 "COALESCE(EKKAZ, 0) + COALESCE(EKKES, 0), NCMAAS FROM UCRETLER "
                                 "WHERE BASTAR = ? AND BITTAR = ? ORDER BY PKNO"),
                  {first, last});
    // The header, the people and the total line share these widths, so the columns line up.
    const auto line = [&](const QString &card, const QString &hours, const QString &normal,
                          const QString &overtime, const QString &extras, const QString &total) {
        context.out << card.leftJustified(8) << hours.rightJustified(9) << normal.rightJustified(13)
                    << overtime.rightJustified(12) << extras.rightJustified(12) << total.rightJustified(13)
                    << "\n";
    };
    line(QStringLiteral("Kart"), QStringLiteral("N.Saat"), QStringLiteral("N.Ücret"),
         QStringLiteral("F.Mesai"), QStringLiteral("Ek Kaz/Kes"), QStringLiteral("Toplam"));
    int count = 0;
    double totals[4] = {0, 0, 0, 0};
    while (rows.next()) {
        double values[4];
        for (int i = 0; i < 4; ++i) {
            // Columns 2 to 5 are normal wage, overtime wage, extra earnings plus deductions, and
            // NCMAAS, the last printed as the total; a NULL NCMAAS reads as 0.
            values[i] = rows.value(i + 2).toDouble();
            totals[i] += values[i];
        }
        if (count < shownPeople) {
            line(rows.value(0).toString(), rows.value(1).toString(), money(values[0]), money(values[1]),
                 money(values[2]), money(values[3]));
        }
        ++count;
    }
    // With 25 rows this prints "... ve 15 personel daha".
    if (count > shownPeople)
        context.out << "... ve " << count - shownPeople << " personel daha\n";
    // The total line leaves the hours column blank.
    line(QStringLiteral("Toplam"), QString(), money(totals[0]), money(totals[1]), money(totals[2]),
         money(totals[3]));
}

// The demo prices last month, group by group, after the daily step computed its days.
int demoPeriod(CliContext &context, Session &session)
{
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    PeriodRunInputs inputs;
    // Whatever day it is, first is the first of the previous month and last is the day before this
    // month's first, so the whole previous month.
    inputs.first = thisMonth.addMonths(-1);
    inputs.last = thisMonth.addDays(-1);
    if (!CheckRight(session, QStringLiteral("PUANTAJ")))
        return context.fail(QStringLiteral("Puantaj yetkisi yok."));
    try {
        QStringList groups;
        QSqlQuery rows = session.dmod().exec(QStringLiteral("SELECT AD FROM GRUP ORDER BY KOD"));
        while (rows.next())
            groups << rows.value(0).toString();
        // The group query is finished before the runs start on the same database module.
        rows.finish();
        for (const QString &group : groups) {
            // Only the group filter changes between runs; the dates and every other filter stay as
            // set.
            inputs.filter.group = group;
            LogActivity(session, ActivityLog::AttendanceRuns, PeriodComputation::activityText(inputs));
            const PeriodRunResult result = PeriodComputation(session.dmod()).run(inputs);
            // The first group that fails ends the demo, and later groups are not run.
            if (!result.succeeded())
                return context.fail(result.errorTitle + QStringLiteral(": ") + result.errorText);
            context.out << "Aylık puantaj " << group << " "
                        << inputs.first.toString(QStringLiteral("dd.MM.yyyy")) << " - "
                        << inputs.last.toString(QStringLiteral("dd.MM.yyyy")) << ": " << result.rowsWritten
                        << " ücret satırı yazıldı\n";
        }
        // The summary covers every UCRETLER row of the period, not only the groups just run.
        printWageSummary(context, session.dmod(), inputs.first, inputs.last);
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// The command takes its own --period option plus the shared computation options.
const CliRegistration periodCommand(
    QStringLiteral("period"),
    {QStringLiteral(
         "period (--period AD | --from T --to T) [--card-from N] [--card-to N] [--group AD] "
         "[--department AD] [--service AD] [--status AD] [--job AD] [--company AD]   aylık puantaj "
         "ve ücret hesaplaması"),
     runPeriod,
     QList<QCommandLineOption>{cliText(QStringLiteral("period"), QStringLiteral("AD"),
                                       QStringLiteral("dönem adı (tarihleri ve grubu)"))} +
         computationOptions()});
const DemoStepRegistration demoStep(30, demoPeriod);

} // namespace
