#pragma once

#include <QString>

class Settings;
class TDmod;

// Creating a new installation: folders, the help pages, Settings.ini with every default, the database
// from schema.sql and its seed rows (the rounding and penalty rows, and "ADMIN" with every right).
namespace Installation {

// The installation folder: --home, else PDKS_HOME, else the folder of the executable.
QString resolveHome(const QString &fromCommandLine, const QString &executableFolder);

QString schemaScript();

// Refuses to touch an existing database file. With demo, also runs every registered demo filler.
// forcedWrites false is for throw-away test databases only.
bool create(Settings &settings, const QString &adminPassword, bool demo, QString *error,
            bool forcedWrites = true);

// Opens the data module on the database named by the settings.
bool connect(const Settings &settings, TDmod &dmod, QString *error);

} // namespace Installation
