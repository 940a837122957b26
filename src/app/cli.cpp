#include "shell/Cli.h"
#include "shell/Platform.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PDKS_VERSION));
    Platform::installTranslations(app);
    CliStop::install();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(app.arguments().mid(1), out, err);
}
