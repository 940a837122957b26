#include "shell/Cli.h"
#include "shell/Platform.h"
#include "storage/EngineRoot.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Before anything reads the clock: the zone file is then read once, not checked for every date.
    settleLocalTimeZone();
    // Reports lay out text and write PDF, which needs fonts but never a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PDKS_VERSION));
    Platform::installTranslations(app);
    CliStop::install();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(app.arguments().mid(1), out, err);
}
