#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class Settings;
class TDmod;
class Session;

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
    // Connects and logs in as the login window would; false after printing the reason.
    bool login(TDmod &dmod, Session &session);
};

struct CliCommand
{
    QString usage;
    std::function<int(CliContext &)> run;
};

// Every command of pdks-cli by name.
QMap<QString, CliCommand> &cliCommands();

// Each subsystem registers its commands from its own file:
//   static const CliRegistration registration(QStringLiteral("import"), {usage, runImport});
struct CliRegistration
{
    CliRegistration(const QString &name, const CliCommand &command) { cliCommands().insert(name, command); }
};
