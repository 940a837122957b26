#pragma once

#include <QList>
#include <QString>

class Session;
class TDmod;

// Users, their rights and the rules of the login and user windows.
struct UserRecord
{
    QString name;
    QString firstName;
    QString surname;
    QList<bool> rights; // one per rightColumns() entry, ticked when the stored value is non-zero
};

namespace UserAccounts {

// The login check: true when the name exists and the password matches. A password still stored in the
// old reversible form is replaced by a hash on this login. Throws DbError.
bool authenticate(const TDmod &dmod, const QString &name, const QString &password);

// "ADMIN" sees every user, anyone else only their own row.
QList<UserRecord> list(const Session &session);

// Remembered login name (Temp/User.log, first line, encoded); empty when unreadable.
QString rememberedName(const QString &tempFolder);
bool remember(const QString &tempFolder, const QString &name);

// What the user window's save commands check and do. Each step reports through the session's dialogs
// and returns which field should take the focus when it fails.
enum class Field { None, Name, Password };

struct Edit
{
    QString name;
    QString password; // as typed; on change an empty password with an empty confirmation keeps the stored one
    QString confirmation;
    QString firstName;
    QString surname;
    QList<bool> rights;
};

Field validate(const Session &session, const Edit &edit, bool isNew, const QString &oldName);
// Both throw DbError. update() renames the current user when a non-"ADMIN" user changed their own row.
void insert(const Session &session, const Edit &edit);
void update(Session &session, const Edit &edit, const QString &oldName);
void remove(const Session &session, const QString &name);

} // namespace UserAccounts
