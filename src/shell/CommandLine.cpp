/*
 * Parses the pdks-cli command line in two passes and runs the chosen command. The first parser
 * reads only the global options before the command name and leaves everything after it as
 * positional arguments. The command name, of one or two words, is looked up in cliCommands(). A
 * command with an option list gets a second parser that refuses unknown options, checks values by
 * their value name, and rebuilds its arguments in a fixed order. The command runs with a
 * CliContext, a DbError becomes exit code 1, and a SIGINT or SIGTERM caught by CliStop turns the
 * result into 128 plus the signal.
 */
#include "Cli.h"
#include "Installation.h"
#include "Settings.h"
#include "storage/TDmod.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// Commands build their option lists during static initialisation, so these are literals, not QStrings.
constexpr QLatin1StringView DateValue("T");
// The value name is both what help prints after the option and the marker valueError uses to
// choose the check, so a cliCard option must keep exactly this text.
constexpr QLatin1StringView CardValue("KART");
constexpr QLatin1StringView NumberValue("SAYI");

constexpr int UsageExit = 2;

// 0 means no stop was asked for; otherwise it holds the number of the last signal caught. It is
// atomic because the signal handler writes it while a command reads it.
std::atomic<int> stopSignal = 0;

// On the first signal it only records the number and lets the engine roll back at its next check.
// A second signal finds a nonzero value and ends the process at once with _exit, which a signal
// handler may call, for example 130 for SIGINT.
void onStopSignal(int number)
{
    // A second signal means the user does not want to wait for the current person.
    if (stopSignal.exchange(number) != 0)
        _exit(128 + number);
}

QDate readDate(const QString &text)
{
    // The ISO form is tried first and the dotted form second, so "2024-03-01" and "01.03.2024"
    // give the same day. Anything else gives an invalid QDate, which callers treat as a missing
    // date.
    QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return date;
}

std::optional<double> readNumber(const QString &text)
{
    QString local = text.trimmed();
    local.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = local.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QList<QCommandLineOption> globalOptions()
{
    // runCommandLine and its parsers look these up by position, with 0 as home, 1 as user and 2 as
    // password, so this order must not change.
    return {cliText(QStringLiteral("home"), QStringLiteral("KLASÖR"),
                    QStringLiteral("kurulum klasörü (verilmezse PDKS_HOME, o da yoksa programın klasörü)")),
            cliText(QStringLiteral("user"), QStringLiteral("AD"),
                    QStringLiteral("kullanıcı adı (verilmezse PDKS_USER)")),
            cliText(QStringLiteral("password"), QStringLiteral("PAROLA"),
                    QStringLiteral("parola (verilmezse PDKS_PASSWORD)"))};
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("bu yardım"));
}

QString optionSynopsis(const QCommandLineOption &option)
{
    QStringList names;
    // A one-letter name gets a single dash and any longer name gets two, so {"h", "help"} prints
    // as "-h, --help".
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

void printOptions(QTextStream &out, const QString &title, const QList<QCommandLineOption> &options)
{
    if (options.isEmpty())
        return;
    out << "\n" << title << ":\n";
    // The width is the longest synopsis, and each one is padded to that width plus two, so the
    // descriptions line up in one column.
    int width = 0;
    for (const QCommandLineOption &option : options)
        width = qMax(width, int(optionSynopsis(option).size()));
    for (const QCommandLineOption &option : options)
        out << "  " << optionSynopsis(option).leftJustified(width + 2) << option.description() << "\n";
}

void printGlobalHelp(QTextStream &out)
{
    out << "Kullanım: pdks-cli [GENEL SEÇENEKLER] KOMUT [SEÇENEKLER]\n\nKomutlar:\n";
    for (auto it = cliCommands().cbegin(); it != cliCommands().cend(); ++it)
        out << "  " << it.value().usage << "\n";
    QList<QCommandLineOption> options = globalOptions();
    options << helpOption() << QCommandLineOption(QStringLiteral("version"), QStringLiteral("sürüm bilgisi"));
    printOptions(out, QStringLiteral("Genel seçenekler"), options);
    out << "\nBir komutun yardımı: pdks-cli KOMUT --help\n"
           "Çıkış kodu: 0 başarılı, 1 işlem başarısız, 2 komut satırı hatalı, 128+sinyal durduruldu.\n";
}

void printCommandHelp(QTextStream &out, const CliCommand &command)
{
    out << "Kullanım: pdks-cli [GENEL SEÇENEKLER] " << command.usage << "\n";
    if (!command.description.isEmpty())
        out << "\n" << command.description << "\n";
    // A command without an option list still prints its usage and description, and gets an empty
    // option section.
    printOptions(out, QStringLiteral("Seçenekler"), command.options.value_or(QList<QCommandLineOption>{}));
    printOptions(out, QStringLiteral("Genel seçenekler"), globalOptions() << helpOption());
}

// The parser's own error texts are English; the user reads the same facts in Turkish.
QString parseError(const QCommandLineParser &parser)
{
    // Unknown options are reported first, and all of them at once, before the parser's single
    // error text is looked at.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const QString &name : unknown)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return QStringLiteral("Bilinmeyen seçenek: ") + names.join(QStringLiteral(", "));
    }
    const QString text = parser.errorText();
    // The option name is taken from the first single-quoted part of Qt's English message. When
    // there is none, the Turkish text ends without a name.
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("'([^']*)'")).match(text);
    const QString name = quoted.hasMatch() ? quoted.captured(1) : QString();
    if (text.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("Seçeneğin değeri eksik: ") + name;
    if (text.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("Bu seçenek değer almaz: ") + name;
    // Any other parser error is passed on in English as the parser wrote it.
    return text;
}

// The values are checked as the window's fields would take them; "" when all are readable.
QString valueError(const QCommandLineParser &parser, const QList<QCommandLineOption> &options)
{
    for (const QCommandLineOption &option : options) {
        const QString name = QStringLiteral("--") + option.names().constFirst();
        const QStringList values = parser.values(option);
        // Each option may be given only once, so a repeated date, card or text is refused before
        // its value is read. A flag has no values and is skipped by the next check.
        if (values.size() > 1)
            return QStringLiteral("%1 bir kez verilebilir.").arg(name);
        if (values.isEmpty())
            continue;
        const QString value = values.constFirst();
        if (option.valueName() == DateValue && !readDate(value).isValid())
            return QStringLiteral(
                       "Tarih Hatası: %1 \"%2\" bir tarih değil; tarih yyyy-aa-gg ya da gg.aa.yyyy "
                       "yazılır.")
                .arg(name, value);
        // Leading and trailing spaces are ignored, but only one to five digits are accepted, so
        // "00123" passes and "123456" or "12a" fail.
        if (option.valueName() == CardValue &&
            !QRegularExpression(QStringLiteral("^\\d{1,5}$")).match(value.trimmed()).hasMatch())
            return QStringLiteral("Kart No Hatası: %1 \"%2\" bir kart numarası değil; kart numarası en çok 5 "
                                  "rakamdır.")
                .arg(name, value);
        if (option.valueName() == NumberValue && !readNumber(value))
            return QStringLiteral("Sayı Hatası: %1 \"%2\" bir sayı değil.").arg(name, value);
    }
    return {};
}

// The arguments as the command reads them: --name value pairs and flags, in the order of its option list.
QStringList canonicalArguments(const QCommandLineParser &parser, const QList<QCommandLineOption> &options)
{
    QStringList arguments;
    for (const QCommandLineOption &option : options) {
        const QString name = QStringLiteral("--") + option.names().constFirst();
        // Flags give only their name. Value options give a name and value pair per value, in the
        // order of the command's list and not the order typed. The global options are never passed
        // in, so they never reach the command.
        if (option.valueName().isEmpty()) {
            if (parser.isSet(option))
                arguments << name;
            continue;
        }
        for (const QString &value : parser.values(option))
            arguments << name << value;
    }
    return arguments;
}

int usageError(QTextStream &err, const QString &message, const QString &helpCommand)
{
    // helpCommand is either empty or ends in a space, so the hint reads "pdks-cli --help" or
    // "pdks-cli import --help".
    err << message << " (yardım: pdks-cli " << helpCommand << "--help)\n";
    err.flush();
    return UsageExit;
}

} // namespace

QCommandLineOption cliDate(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description, DateValue);
}

QCommandLineOption cliCard(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description, CardValue);
}

QCommandLineOption cliNumber(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description, NumberValue);
}

QCommandLineOption cliText(const QString &name, const QString &valueName, const QString &description)
{
    return QCommandLineOption(name, description, valueName);
}

QCommandLineOption cliFlag(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description);
}

QList<QCommandLineOption> cliFilterOptions()
{
    const QString name = QStringLiteral("AD");
    return {cliText(QStringLiteral("group"), name, QStringLiteral("çalışma grubu")),
            cliText(QStringLiteral("department"), name, QStringLiteral("bölüm")),
            cliText(QStringLiteral("service"), name, QStringLiteral("servis")),
            cliText(QStringLiteral("status"), name, QStringLiteral("durum")),
            cliText(QStringLiteral("job"), name, QStringLiteral("görev")),
            cliText(QStringLiteral("company"), name, QStringLiteral("firma"))};
}

QList<QCommandLineOption> cliPeriodOptions()
{
    return {cliText(QStringLiteral("period"), QStringLiteral("AD"), QStringLiteral("dönem adı (tarihleri)")),
            cliDate(QStringLiteral("from"), QStringLiteral("dönemin ilk günü")),
            cliDate(QStringLiteral("to"), QStringLiteral("dönemin son günü"))};
}

std::optional<double> cliNumberValue(const CliContext &context, const QString &name)
{
    const QString text = context.option(name);
    // A missing option gives nullopt, and so does an unreadable one; a cliNumber option has
    // already been checked by valueError before the command runs.
    return text.isEmpty() ? std::nullopt : readNumber(text);
}

QDate CliContext::dateOption(const QString &name) const
{
    return readDate(option(name));
}

int CliContext::usageError(const QString &message)
{
    // simplified() folds the line breaks and repeated spaces of a long message into one line, so
    // each error is a single line on err.
    err << message.simplified() << "\n";
    err.flush();
    return UsageExit;
}

// A start without an end would select every card from the start on, which the run windows refuse.
bool CliContext::cardRange(QString *from, QString *to)
{
    *from = option(QStringLiteral("--card-from")).trimmed();
    *to = option(QStringLiteral("--card-to")).trimmed();
    // An end without a start is let through; only a start without an end is refused here.
    if (!from->isEmpty() && to->isEmpty()) {
        usageError(QStringLiteral("Kart No Hatası: --card-from verildiğinde --card-to da verilmeli (tek kişi "
                                  "için ikisine aynı kart numarası yazılır)."));
        return false;
    }
    // Both are empty when neither option is given, and the check then passes.
    if (*from > *to) {
        usageError(
            QStringLiteral("Kart No Hatası: Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart "
                           "no bilgilerini düzeltiniz..!"));
        return false;
    }
    return true;
}

int CliContext::period(CliPeriodUse use, CliPeriod *period)
{
    period->name = option(QStringLiteral("--period")).trimmed();
    period->start = dateOption(QStringLiteral("--from"));
    period->end = dateOption(QStringLiteral("--to"));
    // Only both dates together count as a date range, so --from alone counts as no dates at all.
    const bool dated = period->start.isValid() && period->end.isValid();
    switch (use) {
    case CliPeriodUse::Dates:
        if (!dated)
            return fail(QStringLiteral("--from ve --to tarihleri gerekli (yyyy-aa-gg ya da gg.aa.yyyy)."));
        break;
    case CliPeriodUse::NameOrDates:
        if (period->name.isEmpty() && !dated)
            return fail(QStringLiteral(
                "--period AD ya da --from ve --to tarihleri gerekli (yyyy-aa-gg ya da gg.aa.yyyy)."));
        break;
    case CliPeriodUse::NameXorDates:
        // This fails when both are missing and when both are given. For example, --period Mart
        // with --from and --to makes both sides false and is wrong use, which gives exit code 2
        // rather than the 1 of the other cases.
        if (period->name.isEmpty() == !dated)
            return usageError(QStringLiteral(
                "Ya --period AD ya da --from ve --to tarihleri verilmeli (yyyy-aa-gg ya da gg.aa.yyyy)."));
        break;
    case CliPeriodUse::Optional:
        break;
    }
    return 0;
}

bool CliContext::findPeriod(const TDmod &dmod, CliPeriod *period, bool unique)
{
    if (period->name.isEmpty())
        return true;
    // The LEFT JOIN keeps a period without a group, which then gets an empty group. ORDER BY D.KOD
    // makes the first row the one with the lowest code when several share the name.
    QSqlQuery rows =
        dmod.exec(QStringLiteral("SELECT D.BASTAR, D.BITTAR, G.AD FROM DONEM D LEFT JOIN GRUP G ON "
                                 "G.KOD = D.GRUP WHERE D.AD = ? ORDER BY D.KOD"),
                  {period->name});
    if (!rows.next()) {
        fail(QStringLiteral("\"%1\" adlı bir dönem yok.").arg(period->name));
        return false;
    }
    // The named period's days replace any --from and --to read earlier.
    period->start = rows.value(0).toDate();
    period->end = rows.value(1).toDate();
    period->group = rows.value(2).toString();
    // Without unique the other rows are never read, so a duplicate name quietly takes the first by
    // code.
    if (unique && rows.next()) {
        fail(QStringLiteral("\"%1\" adlı birden çok dönem var; --from ve --to ile tarihleri veriniz.")
                 .arg(period->name));
        return false;
    }
    return true;
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser global;
    // With ParseAsLongOptions, -user is read as --user. Parsing stops at the first positional
    // argument, so the command's options stay in rest for the second parser.
    global.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QList<QCommandLineOption> globals = globalOptions();
    global.addOptions(globals);
    const QCommandLineOption help = helpOption();
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("sürüm bilgisi"));
    global.addOption(help);
    global.addOption(version);
    // QCommandLineParser takes the first list entry as the program name, so one is put in front of
    // the arguments.
    if (!global.parse(QStringList{QStringLiteral("pdks-cli")} + arguments))
        return usageError(err, parseError(global), {});
    // --version is checked before --help, so it wins when both are given.
    if (global.isSet(version)) {
        out << "pdks-cli " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    QStringList rest = global.positionalArguments();
    if (global.isSet(help)) {
        printGlobalHelp(out);
        return 0;
    }
    // With no command the help goes to err and the exit code is 2, unlike --help, which prints to
    // out and exits with 0.
    if (rest.isEmpty()) {
        printGlobalHelp(err);
        return UsageExit;
    }

    QString name = rest.takeFirst();
    // A single-word command wins over a two-word one. For "transfer logo x", "transfer" is tried
    // first and then "transfer logo", and x is left for that command.
    if (!cliCommands().contains(name) && !rest.isEmpty() &&
        cliCommands().contains(name + QLatin1Char(' ') + rest.constFirst()))
        name += QLatin1Char(' ') + rest.takeFirst();
    const auto command = cliCommands().constFind(name);
    if (command == cliCommands().cend()) {
        QStringList words;
        // When the word is only the first half of known commands, the second halves are listed,
        // for example "transfer için bir alt komut gerekli: logo|…".
        for (const QString &known : cliCommands().keys()) {
            if (known.startsWith(name + QLatin1Char(' ')))
                words << known.mid(name.size() + 1);
        }
        if (!words.isEmpty())
            return usageError(
                err,
                QStringLiteral("%1 için bir alt komut gerekli: %2").arg(name, words.join(QLatin1Char('|'))),
                {});
        return usageError(err, QStringLiteral("Bilinmeyen komut: ") + name, {});
    }

    // Each global given before the command is kept unless it is given again after the command. The
    // environment variables are read only when user or password appears on neither side.
    QString home = global.value(globals.at(0));
    QString user =
        global.isSet(globals.at(1)) ? global.value(globals.at(1)) : qEnvironmentVariable("PDKS_USER");
    QString password =
        global.isSet(globals.at(2)) ? global.value(globals.at(2)) : qEnvironmentVariable("PDKS_PASSWORD");
    QStringList commandArguments = rest;
    if (command->options) {
        // Global options may also follow the command.
        QCommandLineParser parser;
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions(*command->options);
        // The global options are added here too, so they may follow the command; their values are
        // checked by valueError along with the command's own.
        parser.addOptions(globals);
        parser.addOption(help);
        const QString helpCommand = name + QLatin1Char(' ');
        if (!parser.parse(QStringList{QStringLiteral("pdks-cli")} + rest))
            return usageError(err, parseError(parser), helpCommand);
        if (parser.isSet(help)) {
            printCommandHelp(out, *command);
            return 0;
        }
        // Options after the command are parsed in any order, but a bare word is refused here
        // because no command takes positional arguments through this parser.
        if (!parser.positionalArguments().isEmpty())
            return usageError(
                err, QStringLiteral("Beklenmeyen değer: ") + parser.positionalArguments().constFirst(),
                helpCommand);
        if (const QString error = valueError(parser, *command->options + globals); !error.isEmpty())
            return usageError(err, error, helpCommand);
        if (parser.isSet(globals.at(0)))
            home = parser.value(globals.at(0));
        if (parser.isSet(globals.at(1)))
            user = parser.value(globals.at(1));
        if (parser.isSet(globals.at(2)))
            password = parser.value(globals.at(2));
        commandArguments = canonicalArguments(parser, *command->options);
    } else if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
        printCommandHelp(out, *command);
        return 0;
    }

    Settings settings(Installation::resolveHome(home, QCoreApplication::applicationDirPath()));
    CliContext context{settings, commandArguments, user, password, out, err};
    // Storage throws; a command that lets a database error through still ends with its one-line message
    // and exit code 1, never with an abort.
    int result = 1;
    try {
        result = command->run(context);
    } catch (const DbError &error) {
        result = context.fail(error.message());
    }
    out.flush();
    // The stop check comes after the run, so a command that ended normally while a signal arrived
    // still exits with 128 plus the signal and prints the roll-back note.
    if (CliStop::requested()) {
        err << "İşlem durduruldu: tamamlanmamış iş geri alındı.\n";
        err.flush();
        return 128 + CliStop::signalNumber();
    }
    return result;
}

namespace CliStop {

void install()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls cut off by the signal instead of letting them fail, so only
    // the engines' own checks notice the stop.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool requested()
{
    return stopSignal != 0;
}

void throwIfRequested()
{
    // The stop is thrown as a DbError so that the callers' existing DbError handling also handles
    // a stop.
    if (requested())
        throw DbError(QStringLiteral("İşlem durduruldu."));
}

int signalNumber()
{
    return stopSignal;
}

void clear()
{
    // Setting the flag back to 0 also means the next signal is again treated as a first one and
    // does not call _exit.
    stopSignal = 0;
}

} // namespace CliStop
