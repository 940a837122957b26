#include "attendance/ComputationCli.h"

#include "attendance/DailyComputation.h"
#include "attendance/FilterCli.h"
#include "attendance/PeriodComputation.h"
#include "shell/ActivityLog.h"

#include <memory>

namespace {

std::unique_ptr<ComputationRun> computationOf(RunKind run, const TDmod &dmod)
{
    if (run == RunKind::Period)
        return std::make_unique<PeriodComputation>(dmod);
    return std::make_unique<DailyComputation>(dmod);
}

} // namespace

int runComputationCommand(CliContext &context, const ComputationCommand &command)
{
    RunInputs inputs;
    inputs.first = context.dateOption(QStringLiteral("--from"));
    inputs.last = context.dateOption(QStringLiteral("--to"));
    if (!command.missingDates.isEmpty() && (!inputs.first.isValid() || !inputs.last.isValid()))
        return context.fail(command.missingDates);
    if (!context.cardRange(&inputs.cardFrom, &inputs.cardTo))
        return 2;
    inputs.filter = cliFilterNames(context);

    CliSession cli(context);
    if (!cli.enter(QStringLiteral("PUANTAJ")))
        return 1;
    const TDmod &dmod = cli.dmod();
    if (command.completeInputs) {
        try {
            if (!command.completeInputs(context, dmod, inputs))
                return 1;
        } catch (const DbError &failure) {
            return context.fail(failure.message());
        }
    }

    LogActivity(cli.session(), ActivityLog::AttendanceRuns, runActivityText(command.run, inputs));
    const std::unique_ptr<ComputationRun> computation = computationOf(command.run, dmod);
    computation->setLogHandler([&](const QString &line) { context.out << line << "\n"; });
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
    context.out << (command.run == RunKind::Period ? "Yazılan ücret satırı: " : "Yazılan satır: ")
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
