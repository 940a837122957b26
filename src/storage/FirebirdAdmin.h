#pragma once

#include <QString>
#include <QStringList>

// Work that the SQL layer cannot do: creating a database and running the backup service.
// These talk to the Firebird client library directly.
namespace FirebirdAdmin {

// Creates a database (dialect 1, default character set WIN1254) and runs the script's statements in
// dialect 1, one transaction each. The script may use "SET TERM" for bodies containing ";".
// Returns false with the client's message; a partly created file is removed again.
// Synchronous writes end switched on unless forcedWrites is false (throw-away test databases).
bool createDatabase(const QString &path, const QString &user, const QString &password, const QString &script,
                    QString *error, bool forcedWrites = true);

// Splits a script into statements, honouring "SET TERM" and dropping comments and "SET SQL DIALECT".
QStringList splitScript(const QString &script);

// Switches synchronous writes of a database on or off (off only for throw-away test databases: a commit
// then no longer waits for the disk).
bool setForcedWrites(const QString &path, const QString &user, const QString &password, bool on,
                     QString *error);

struct BackupRequest
{
    QString serviceManager; // "service_mgr" for the local engine, "server:service_mgr" for a server
    QString database;
    QString backupFile; // a local file, also when the database lies on a server
    QString user;
    QString password;
};

// Runs a backup through the services API (no garbage collection) and waits for it to finish. The server
// sends the backup to the client, which writes it to backupFile (created new, readable by its owner only),
// so a backup of a server database lands on this machine like a local one.
bool backup(const BackupRequest &request, QString *error);

// Removes a database (a half-made one that is of no use); false with the client's message.
bool dropDatabase(const QString &path, const QString &user, const QString &password, QString *error);

// "host:path" (the host may carry a port, "host/3051:path") split into its server and its path on the server;
// false for a plain local path.
bool splitServerPath(const QString &database, QString *server, QString *path);

// A database user name that the server takes as it stands: a letter, then letters, digits or "_", at most
// 31 characters. Returned in upper case; empty when the name is not such a name.
QString databaseUserName(const QString &name);

// Makes `user` able to create the database `database` ("server:path") so that it owns it, and with it every
// right the program needs there (its tables, generators, payroll-field columns, the monitoring tables of all
// its attachments). Runs as the server's administrator, whose password is used for these steps only: grants
// the user the right to create databases (from inside an empty database made at `database` and dropped again,
// which fails when a file is there), then adds the user through the services manager unless it exists
// (userExisted tells). False with the server's message; nothing is left at `database`.
bool prepareOwner(const QString &database, const QString &adminUser, const QString &adminPassword,
                  const QString &user, const QString &password, bool *userExisted, QString *error);

// Takes back the right to create databases that prepareOwner gave.
bool revokeCreation(const QString &database, const QString &adminUser, const QString &adminPassword,
                    const QString &user, QString *error);

// Restores a backup file into a new local database file through the local engine; never overwrites.
bool restore(const QString &backupFile, const QString &database, const QString &user, const QString &password,
             QString *error);

} // namespace FirebirdAdmin
