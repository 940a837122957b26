/*
 * Runs the daily or period attendance computation from the command line. It reads the dates or
 * period, the card range and the filter names from the options, then logs in with the PUANTAJ
 * right and resolves the period. It then hands the inputs to the matching ComputationRun, printing
 * its log line by line and letting the console's stop request end it. Bad card input exits with 2
 * and a refused login with 1; other failures go through context.fail.
 */
#include "attendance/ComputationCli.h"

#include "attendance/DailyComputation.h"
#include "attendance/FilterCli.h"
#include "attendance/PeriodComputation.h"
#include "shell/ActivityLog.h"

#include <memory>

namespace {

std::unique_ptr<ComputationRun> computationOf(RunKind run, const TDmod &dmod)
{
    // Any kind other than Period gets the daily computation.
    if (run == RunKind::Period)
        return std::make_unique<PeriodComputation>(dmod);
    return std::make_unique<DailyComputation>(dmod);
}

} // namespace

int runComputationCommand(CliContext &context, RunKind run)
{
    CliPeriod period;
    // Only the period run may name a period; the daily run must be given dates.
    if (const int failed =
            context.period(run == RunKind::Period ? CliPeriodUse::NameOrDates : CliPeriodUse::Dates, &period))
        return failed;
    RunInputs inputs;
    // A malformed card range exits with 2 before any login is attempted.
    if (!context.cardRange(&inputs.cardFrom, &inputs.cardTo))
        return 2;
    inputs.filter = cliFilterNames(context);

    CliSession cli(context);
    if (!cli.enter(QStringLiteral("PUANTAJ")))
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        if (!context.findPeriod(dmod, &period, true))
            return 1;
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    inputs.first = period.start;
    inputs.last = period.end;
    // A group given on the command line wins; otherwise the resolved period's own group is used.
    if (inputs.filter.group.isEmpty())
        inputs.filter.group = period.group;

    LogActivity(cli.session(), ActivityLog::AttendanceRuns, runActivityText(run, inputs));
    const std::unique_ptr<ComputationRun> computation = computationOf(run, dmod);
    computation->setLogHandler([&](const QString &line) { context.out << line << "\n"; });
    // The console stop is polled on every progress report, so a stop takes effect once the current
    // person is finished.
    computation->setProgressHandler([&](const RunProgress &) {
        if (CliStop::requested())
            computation->requestStop();
    });
    const RunResult result = computation->run(inputs);
    context.out.flush();
    if (!result.succeeded())
        return context.fail(result.errorTitle.isEmpty()
                                ? result.errorText
                                : result.errorTitle + QStringLiteral(": ") + result.errorText);
    context.out << (run == RunKind::Period ? "Yazılan ücret satırı: " : "Yazılan satır: ")
                << result.rowsWritten << "\n";
    return 0;
}

QList<QCommandLineOption> computationOptions()
{
    return QList<QCommandLineOption>{
               cliDate(QStringLiteral("from"), QStringLiteral("ilk gün")),
               cliDate(QStringLiteral("to"), QStringLiteral("son gün")),
               cliCard(QStringLiteral("card-from"), QStringLiteral("ilk kart numarası")),
               cliCard(QStringLiteral("card-to"), QStringLiteral("son kart numarası"))} +
           cliFilterOptions();
}
