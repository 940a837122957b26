/*
 * Adds an "import" command line command and a demo step, both of which run TerminalImport on a
 * terminal file and print the counters and error lists the import window shows. runImport checks
 * --type and --tolerance, enters a session that requires the SGBA right, looks up the clock type's
 * layout, and chooses the file. The demo step uses an already open session, the standard type and
 * the settings' tolerance. Both paths end in importAndReport, which turns the outcome into an exit
 * status.
 */
#include "ImportDemo.h"
#include "TerminalImport.h"
#include "shell/Cli.h"
#include "shell/Demo.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QFileInfo>

namespace {

// The counters and lists the import window shows after a run.
void printResult(CliContext &context, const TerminalImportResult &result)
{
    const ImportCounters &c = result.counters;
    QTextStream &out = context.out;
    out << "Aktarilan Kayit Sayisi: " << c.imported << "\n"
        << "Tanimsiz Kart Sayisi: " << c.undefinedCard << "\n"
        << "Geçersiz Tarih ve Saat: " << c.invalidDateTime << "\n"
        << "Tekrar Eden Kart: " << c.repeated << "\n"
        << "Geçersiz Terminal: " << c.invalidTerminal << "\n"
        << "Geçersiz Mazeret Karti: " << c.invalidSpecialCard << "\n";
    // The invalid line count is printed only when it is above zero.
    if (c.invalidLine > 0)
        out << "Geçersiz Satır: " << c.invalidLine << "\n";
    // The column header appears only when there are error rows to list under it.
    if (!result.errors.isEmpty())
        out << "Hatali Kayit | Hatanin Sebebi | Hatali Bilgi\n";
    for (const ImportError &error : result.errors)
        out << error.line << " | " << error.reason << " | " << error.item << "\n";
    for (const QString &problem : result.problems)
        out << "Dosya Hatası: " << problem << "\n";
    out.flush();
}

// Runs the import and prints what the window would show; 1 when the run could not be done.
int importAndReport(CliContext &context, Session &session, const TerminalImportInput &input)
{
    // A stop signal abandons the run between lines; its transaction rolls back and the file stays as it was.
    const TerminalImportResult result =
        TerminalImport(session).run(input, [](const TerminalImportProgress &) {
            if (CliStop::requested())
                throw DbError(QStringLiteral("İşlem durduruldu."));
        });
    // A stopped run returns 1 and prints no counters.
    if (CliStop::requested())
        return 1;
    // Counters are printed for a completed run and for an unreadable file; other outcomes print
    // only the failure message below.
    if (result.outcome == TerminalImportResult::Outcome::Done ||
        result.outcome == TerminalImportResult::Outcome::FileUnreadable)
        printResult(context, result);
    if (!result.wasRun())
        return context.fail(result.messageTitle + QStringLiteral(": ") + result.messageText);
    return 0;
}

int runImport(CliContext &context)
{
    const QString typeName = context.option(QStringLiteral("--type"));
    // A type made only of blanks counts as missing.
    if (typeName.trimmed().isEmpty())
        return context.fail(QStringLiteral("--type ile bir saat tipi belirtilmeli."));
    const QString toleranceText = context.option(QStringLiteral("--tolerance"));
    bool toleranceOk = true;
    // Without --tolerance, the setting is parsed with no check, so a non-numeric setting gives 0.
    // A given option must parse: "--tolerance abc" and "--tolerance 100" both fail.
    const int tolerance = toleranceText.isEmpty() ? context.settings.tolerance().trimmed().toInt()
                                                  : toleranceText.trimmed().toInt(&toleranceOk);
    if (!toleranceOk || tolerance < 0 || tolerance > 99)
        return context.fail(QStringLiteral("--tolerance 0 ile 99 arasında bir dakika sayısı olmalı."));

    CliSession cli(context);
    // If entering the session fails, the command returns 1 without printing a message here.
    if (!cli.enter(QStringLiteral("SGBA")))
        return 1;

    TerminalImportInput input;
    try {
        input.layout = TerminalLayouts::find(cli.dmod(), typeName);
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    // A null layout means no clock type has that name; a database error was already reported
    // above.
    if (!input.layout)
        return context.fail(QStringLiteral("Saat Tipi Hatası: \"") + typeName +
                            QStringLiteral("\" isimli bir saat tipi tanımlı değil."));
    // A file named on the command line is taken from the current folder; the type's own file from the
    // installation folder.
    const QString file = context.option(QStringLiteral("--file"));
    input.filePath = file.isEmpty() ? context.settings.resolvePath(input.layout->transferFile)
                                    : QFileInfo(file).absoluteFilePath();
    input.tolerance = tolerance;
    input.keyOption = context.settings.importKey();
    return importAndReport(context, cli.session(), input);
}

// The headless demo imports the terminal file that `init --demo` wrote, before the daily step computes.
int demoImport(CliContext &context, Session &session)
{
    context.out << "Terminal aktarımı: " << ImportDemo::StandardFile << "\n";
    // The session is already open here, so the right is checked directly instead of through
    // CliSession::enter.
    if (!CheckRight(session, QStringLiteral("SGBA")))
        return context.fail(QStringLiteral("Saatten gelen bilgilerin aktarılması yetkisi yok."));
    TerminalImportInput input;
    try {
        input.layout = TerminalLayouts::find(session.dmod(), ImportDemo::StandardType);
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    if (input.layout)
        input.filePath = context.settings.resolvePath(input.layout->transferFile);
    input.tolerance = context.settings.tolerance().trimmed().toInt();
    input.keyOption = context.settings.importKey();
    return importAndReport(context, session, input);
}

// The first text is the usage line; the options declare --type, --file and --tolerance for
// runImport to read.
const CliRegistration importCommand(
    QStringLiteral("import"),
    {QStringLiteral("import --type AD [--file YOL] [--tolerance N]   terminal dosyasının aktarılması"),
     runImport,
     QList<QCommandLineOption>{
         cliText(QStringLiteral("type"), QStringLiteral("AD"), QStringLiteral("saat tipi")),
         cliText(QStringLiteral("file"), QStringLiteral("YOL"),
                 QStringLiteral("terminal dosyası (verilmezse saat tipinin dosyası)")),
         cliNumber(QStringLiteral("tolerance"), QStringLiteral("tekrar eden kart için dakika (0-99)"))}});
const DemoStepRegistration demoStep(10, demoImport);

} // namespace
