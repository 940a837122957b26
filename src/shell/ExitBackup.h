#pragma once

#include "storage/FirebirdAdmin.h"

#include <QDate>

class Settings;

// The backup taken when the program closes: database `Folder`, through the local engine when
// `ServerStatus` is 0 and through server `Server` over `Protocol` otherwise, to Temp/_ddmmyyyy.gbk.
namespace ExitBackup {

FirebirdAdmin::BackupRequest plan(const Settings &settings, const QDate &day);

// Starts `pdks-cli backup` for the installation without waiting for it (the backup outlives the window).
bool startDetached(const Settings &settings, const QString &cliProgram);

} // namespace ExitBackup
