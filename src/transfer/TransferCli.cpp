/*
 * Registers the "transfer logo" command, which writes a period's payroll lines to the file given
 * with --out, using the field marks, codes, hour format and layout that the Logo transfer window
 * saved. The handler checks the period options and --out before it logs in, so a usage error never
 * opens a session. After login it resolves the period, reads the personnel filters, loads the
 * saved settings and fills a LogoTransferInput from them. It then runs LogoTransfer and prints the
 * person count and the file. Any DbError raised after login is turned into context.fail.
 */
#include "attendance/FilterCli.h"
#include "shell/Cli.h"
#include "shell/Settings.h"
#include "transfer/LogoTransfer.h"

#include <QFileInfo>

namespace {

int runLogo(CliContext &context)
{
    CliPeriod period;
    // A non-zero return is the exit code that context.period already chose; with NameXorDates the
    // usage line allows either --period or the --from/--to pair.
    if (const int failed = context.period(CliPeriodUse::NameXorDates, &period))
        return failed;
    const QString out = context.option(QStringLiteral("--out"));
    if (out.isEmpty())
        return context.usageError(QStringLiteral("--out ile aktarılacak dosya verilmeli."));

    CliSession cli(context);
    if (!cli.login())
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        // findPeriod needs the dmod, so it can only run after login; it sits inside the try so
        // that a DbError becomes a failure message.
        if (!context.findPeriod(dmod, &period))
            return 1;
        LogoTransferInput input;
        if (!cliPersonnelFilter(context, dmod, &input.lists))
            return 1;
        const LogoTransfer transfer(dmod);
        // The marks, codes, hour format and layout the window saved in LogoWin.ini.
        const LogoSettings settings = LogoTransfer::loadSettings(
            LogoTransfer::settingsPath(context.settings.home()), transfer.quantities());
        // A relative --out is made absolute against the current directory, so the written file and
        // the printed name agree.
        input.fileName = QFileInfo(out).absoluteFilePath();
        input.firstDate = period.start;
        input.lastDate = period.end;
        input.cardFrom = context.option(QStringLiteral("--card-from")).trimmed();
        input.cardTo = context.option(QStringLiteral("--card-to")).trimmed();
        input.classicTime = settings.classicTime;
        input.timeFormat = settings.timeFormat;
        // The default QLocale is used, as in the window.
        input.locale = QLocale();
        input.quantities = settings.quantities;
        input.layout = settings.layout;
        // Unlike the window, which asks first, the command only prints the warning and carries on
        // with the transfer.
        if (const QString warning = LogoTransfer::missingCodeWarning(input.quantities); !warning.isEmpty())
            context.err << LogoTransfer::WarningTitle << ": " << warning << "\n";
        // The progress counts are ignored; each progress report only gives
        // CliStop::throwIfRequested a chance to stop the run.
        const LogoTransferResult result = transfer.run(input, [](int, int) { CliStop::throwIfRequested(); });
        if (!result.ok)
            return context.fail(QStringLiteral("Dosya Hatası: ") + input.fileName + QStringLiteral(": ") +
                                result.error);
        context.out << "Aktarılan personel: " << result.persons << "\n"
                    << "Dosya: " << input.fileName << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// This is built during static initialisation and holds the usage line, the handler, the options
// and the help text. The options are the period options, then the two card bounds and --out, then
// the filter options.
const CliRegistration logoCommand(
    QStringLiteral("transfer logo"),
    {QStringLiteral(
         "transfer logo (--period AD | --from T --to T) [--card-from N] [--card-to N] [--group AD] "
         "... --out DOSYA   Logo için bordro transfer dosyası"),
     runLogo,
     cliPeriodOptions() +
         QList<QCommandLineOption>{cliCard(QStringLiteral("card-from"), QStringLiteral("ilk kart numarası")),
                                   cliCard(QStringLiteral("card-to"), QStringLiteral("son kart numarası")),
                                   cliText(QStringLiteral("out"), QStringLiteral("DOSYA"),
                                           QStringLiteral("yazılacak transfer dosyası"))} +
         cliFilterOptions(),
     QStringLiteral("Dönemin ücret satırlarını, pencerenin Transfer/LogoWin.ini dosyasına kaydettiği alan "
                    "işaretleri, Logo kodları ve saat biçimiyle Logo puantaj dosyasına yazar.")});

} // namespace
