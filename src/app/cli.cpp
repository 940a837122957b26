#include "shell/Cli.h"
#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/EngineRoot.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

void printUsage(QTextStream &out)
{
    out << "Kullanım: pdks-cli [--home KLASÖR] [--user AD --password PAROLA] KOMUT [SEÇENEKLER]\n";
    for (auto it = cliCommands().cbegin(); it != cliCommands().cend(); ++it)
        out << "  " << it.value().usage << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);

    QString home;
    QString user = qEnvironmentVariable("PDKS_USER");
    QString password = qEnvironmentVariable("PDKS_PASSWORD");
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (arguments.isEmpty()) {
            err << "Eksik değer: " << option << "\n";
            return 2;
        }
        if (option == QLatin1String("--home"))
            home = arguments.takeFirst();
        else if (option == QLatin1String("--user"))
            user = arguments.takeFirst();
        else if (option == QLatin1String("--password"))
            password = arguments.takeFirst();
        else {
            err << "Bilinmeyen seçenek: " << option << "\n";
            return 2;
        }
    }
    if (arguments.isEmpty()) {
        printUsage(out);
        return 2;
    }
    const QString name = arguments.takeFirst();
    const auto command = cliCommands().constFind(name);
    if (command == cliCommands().cend()) {
        err << "Bilinmeyen komut: " << name << "\n";
        printUsage(err);
        return 2;
    }
    Settings settings(Installation::resolveHome(home, QCoreApplication::applicationDirPath()));
    CliContext context{settings, arguments, user, password, out, err};
    return command->run(context);
}
