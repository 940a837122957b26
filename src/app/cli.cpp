#include "shell/Cli.h"
#include "shell/Platform.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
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
