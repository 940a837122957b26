#pragma once

#include "UserAccounts.h"

#include <QString>

class Session;

// The save and delete commands of the user window: the checks of UserAccounts, one transaction per
// command, messages through the session's dialogs.
namespace UserWindowRules {

// "K&aydet": a new user. False when a check or the database refused; focus tells the field to go to.
bool insert(Session &session, const UserAccounts::Edit &edit, UserAccounts::Field &focus);
// "&Değiştir": the row named oldName. An empty password keeps the stored one.
bool update(Session &session, const UserAccounts::Edit &edit, const QString &oldName,
            UserAccounts::Field &focus);
// "&Sil": asks first; true when the user was deleted.
bool remove(Session &session, const QString &name);

} // namespace UserWindowRules
