#pragma once

#include "storage/FirebirdAdmin.h"

#include <QDateTime>

class Session;
class Settings;

// Backups of the installation's database: database `Folder`, through the local engine when `ServerStatus`
// is 0 and through server `Server` over `Protocol` otherwise, into Temp/_ddmmyyyy_hhmmss.gbk.
namespace ExitBackup {

FirebirdAdmin::BackupRequest plan(const Settings &settings, const QDateTime &when);

// [Options] BackupCount: how many backups Temp keeps (7 when missing or below 1).
int keepCount(const Settings &settings);

// Takes a backup: written under a temporary name, checked, then renamed to its own name, so an interrupted
// backup never harms an earlier one; afterwards only the newest keepCount backups stay. Returns the file,
// or an empty string with the reason in error.
QString take(const Settings &settings, const QDateTime &when, QString *error);

// Restores a backup into a new database file and checks that it opens and holds the program's tables;
// an existing file (the live database above all) is never touched. False with the reason.
bool restore(const Settings &settings, const QString &backupFile, const QString &target, QString *error);

// Starts `pdks-cli backup` for the installation without waiting for it (the backup outlives the window).
// The logged-in user's name and password reach it through its environment, never its command line.
bool startDetached(const Session &session, const QString &cliProgram);

} // namespace ExitBackup
