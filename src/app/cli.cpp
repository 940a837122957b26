#include "shell/Cli.h"
#include "shell/Installation.h"
#include "shell/Platform.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PDKS_VERSION));
    Platform::installTranslations(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);

    if (arguments.value(0) == QLatin1String("--version")) {
        out << "pdks-cli " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--help")) {
        printUsage(out);
        return 0;
    }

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
    if (name == QLatin1String("help")) {
        if (arguments.isEmpty()) {
            printUsage(out);
            return 0;
        }
        const auto command = cliCommands().constFind(arguments.first());
        if (command == cliCommands().cend()) {
            err << "Bilinmeyen komut: " << arguments.first() << "\n";
            return 2;
        }
        // A usage line is the syntax, then after a wide gap what the command does.
        const QStringList parts = command->usage.split(QRegularExpression(QStringLiteral("\\s{3,}")));
        out << "Kullanım: pdks-cli [--home KLASÖR] [--user AD --password PAROLA] " << parts.first() << "\n";
        if (parts.size() > 1)
            out << "\n" << parts.mid(1).join(QLatin1Char(' ')) << "\n";
        return 0;
    }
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
