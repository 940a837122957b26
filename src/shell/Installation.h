#pragma once

#include <QString>
#include <QStringList>

class Settings;
class TDmod;

// Creating a new installation: folders, the help pages, Settings.ini with every default, the database
// from schema.sql and its seed rows (the rounding and penalty rows, and "ADMIN" with every right).
namespace Installation {

// The installation folder: --home, else PDKS_HOME, else the folder of the executable, except for an
// installed program, whose folder is not the user's to write: there the user's own folder (userHome).
QString resolveHome(const QString &fromCommandLine, const QString &executableFolder);

// True when resolveHome falls back to userHome.
bool usesUserHome(const QString &fromCommandLine, const QString &executableFolder);

// An installed program: its executable sits beside the installed desktop entry (bin/ and share/).
bool isInstalledProgram(const QString &executableFolder);

// The folder chosen at first start, else ~/.local/share/pdks (the XDG data folder).
QString userHome();
QString defaultUserHome();
// Remembers the user's choice in ~/.config/pdks/pdks.ini; the default folder needs no entry.
bool rememberUserHome(const QString &folder);

// A folder that holds an installation has its settings file and, unless it lies on a server, its database.
bool exists(const QString &home);

QString schemaScript();

// Refuses to touch an existing database file. With demo, also runs every registered demo filler.
// forcedWrites false is for throw-away test databases only.
bool create(Settings &settings, const QString &adminPassword, bool demo, QString *error,
            bool forcedWrites = true);

// A database on a Firebird server: "host:path", where the host may carry a port
// ("127.0.0.1/3051:/srv/pdks.fdb"), reached with a database user of the program's own (not the server's
// administrator).
struct ServerDatabase
{
    QString database;
    QString user;
    QString password;
};

// Points the settings at the server database and its user: the connection, and the backups ("Yedekle", the
// backup on exit), which then run through that server's services manager as that user.
void pointAtServer(Settings &settings, const ServerDatabase &server);

// The first workstation: creates the database on the server as create() does, owned by server.user, which is
// added to the server first unless it exists (then only when userMayExist, with its password given). The
// administrator's ("SYSDBA") password serves these steps only: it is neither stored nor shown.
bool createOnServer(Settings &settings, const ServerDatabase &server, const QString &sysdbaPassword,
                    bool userMayExist, const QString &adminPassword, bool demo, QString *error);

// A further workstation: the folders and a Settings.ini pointing at an existing server database, after
// checking that the database opens with the user and holds the program's tables. Writes nothing there.
bool join(Settings &settings, const ServerDatabase &server, QString *error);

// Opens the data module on the database named by the settings.
// Brings the connected database to the current schema version, after a backup when there is a step to
// apply (the backup's file is added to log). False with the reason; a failed step leaves its version.
bool upgrade(const Settings &settings, const TDmod &dmod, QStringList *log, QString *error);

bool connect(const Settings &settings, TDmod &dmod, QString *error);

} // namespace Installation
