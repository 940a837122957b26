#pragma once

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QCommandLineOption>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

class Settings;

// The period of a run: a DONEM row by name (--period AD) or its first and last day (--from T --to T).
struct CliPeriod
{
    QString name; // --period, trimmed
    QDate start;
    QDate end;
    QString group; // the named period's group, if it has one
};

// How a command takes its period.
enum class CliPeriodUse {
    Dates,        // --from and --to; missing ones fail the run
    NameOrDates,  // --period, else --from and --to (a name wins over dates); missing ones fail the run
    NameXorDates, // either --period or --from and --to, not both: anything else is wrong use
    Optional,     // whatever is given
};

// pdks-cli: the same engines as the windows, for scheduled work and scripting.
struct CliContext
{
    Settings &settings;
    QStringList arguments; // the command's own arguments
    QString user;          // --user or PDKS_USER
    QString password;      // --password or PDKS_PASSWORD
    QTextStream &out;
    QTextStream &err;

    // The value after --name, or fallback.
    QString option(const QString &name, const QString &fallback = {}) const;
    // A date option, written yyyy-mm-dd or dd.mm.yyyy; invalid when missing or unreadable.
    QDate dateOption(const QString &name) const;
    QStringList options(const QString &name) const; // every value of a repeated option
    bool hasFlag(const QString &name) const;

    // Prints a one-line error and returns the exit code 1.
    int fail(const QString &message);
    // Prints a one-line error about the command line and returns the exit code 2.
    int usageError(const QString &message);
    // The trimmed --card-from/--card-to range of a run; false after printing what is wrong with it.
    bool cardRange(QString *from, QString *to);
    // Reads --period, --from and --to as the command takes them: 0, or the exit code after printing what is
    // missing.
    int period(CliPeriodUse use, CliPeriod *period);
    // Once logged in, the days and group of the named period (the first by code when several carry the
    // name, or with `unique` a refusal); nothing to do without a name. False after printing why. Throws
    // DbError.
    bool findPeriod(const TDmod &dmod, CliPeriod *period, bool unique = false);
};

// One command's connection: its data module, the dialogs that keep the last refusal for the one-line error,
// and the session of the user who logged in.
class CliSession
{
public:
    explicit CliSession(CliContext &context, const QString &connectionName = QStringLiteral("pdks"));

    // Connects and logs in as the login window would; false after printing the reason.
    bool login();
    // Logs in and checks the right as the main window does before it opens the window; false after
    // printing why not.
    bool enter(const QString &right);

    TDmod &dmod() { return m_dmod; }
    Session &session() { return m_session; }

private:
    CliContext &m_context;
    TDmod m_dmod;
    SilentDialogs m_dialogs;
    Session m_session;
};

struct CliCommand
{
    QString usage;
    std::function<int(CliContext &)> run;
    // The options the command accepts; anything else is refused with exit code 2. A command without a
    // list takes its arguments unchecked. The value name says how a value is checked before the command
    // runs: see cliDate, cliCard and cliNumber.
    std::optional<QList<QCommandLineOption>> options = std::nullopt;
    QString description = {}; // a few lines for --help
};

// Options whose values are checked by the window's rules before the command runs.
QCommandLineOption cliDate(const QString &name, const QString &description);   // yyyy-mm-dd or dd.mm.yyyy
QCommandLineOption cliCard(const QString &name, const QString &description);   // at most five digits
QCommandLineOption cliNumber(const QString &name, const QString &description); // 12.5 or 12,5
QCommandLineOption cliText(const QString &name, const QString &valueName, const QString &description);
QCommandLineOption cliFlag(const QString &name, const QString &description);
// The six person filters by name: --group, --department, --service, --status, --job, --company.
QList<QCommandLineOption> cliFilterOptions();
// --period AD, --from T and --to T of a command that takes a period by name or by its days.
QList<QCommandLineOption> cliPeriodOptions();

// --card-from and --card-to as the numbers of a selection that keeps them as cardFrom and cardTo; 0 when
// not given.
template <typename Selection> void cliCardNumbers(const CliContext &context, Selection *selection)
{
    selection->cardFrom = context.option(QStringLiteral("--card-from")).toInt();
    selection->cardTo = context.option(QStringLiteral("--card-to")).toInt();
}

// A number option as written with either decimal separator; nullopt when missing.
std::optional<double> cliNumberValue(const CliContext &context, const QString &name);

// Every command of pdks-cli by name. A command of two words ("transfer logo") is found from the first two
// arguments.
QMap<QString, CliCommand> &cliCommands();

// Each subsystem registers its commands from its own file:
//   static const CliRegistration registration(QStringLiteral("import"), {usage, runImport, options});
struct CliRegistration
{
    CliRegistration(const QString &name, const CliCommand &command) { cliCommands().insert(name, command); }
};

// The whole command line of pdks-cli (without the program name): global options, the command, its options.
// Exit codes: 0 done, 1 failed, 2 wrong use of the command line, 128 + signal when stopped by a signal.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err);

// SIGINT and SIGTERM ask the running command to stop: engines check this between persons and roll back.
namespace CliStop {
void install();
bool requested();
// Ends the run with a DbError when a stop was asked for, so that its transaction rolls back; for an
// engine's progress callback.
void throwIfRequested();
int signalNumber();
void clear();
} // namespace CliStop
