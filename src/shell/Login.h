#pragma once

#include <QString>

class Session;

// What the login window's "&Tamam" does: connect, check the name and password, remember the name.
namespace Login {

enum class Outcome {
    LoggedIn,
    Refused,         // wrong name or password (already reported); the window stays for another try
    SetDatabasePath, // no connection and the user wants to give the database path now
    Quit,            // no connection and the user gives up: the program ends
};

// Reads the settings file again first, as the path tool may have changed it since the last try.
Outcome attempt(Session &session, const QString &name, const QString &password);

// Writes [Database] Path ("server:path" or a file) to Settings.ini at once; false after reporting why.
bool setDatabasePath(Session &session, const QString &path);

} // namespace Login
