#pragma once

#include <QString>
#include <QStringList>

class Settings;
class TDmod;
class Dialogs;

// The twelve right columns of KULLANICI, in the order of the user window and of its statements.
struct RightColumn
{
    const char *column;
    const char *label;
};
const QList<RightColumn> &rightColumns();
bool isRightColumn(const QString &column);

inline const QString AdminUser = QStringLiteral("ADMIN");

// What every command needs: the settings, the data module, the way to talk to the user and who is logged in.
class Session
{
public:
    Session(Settings &settings, TDmod &dmod, Dialogs &dialogs);

    Settings &settings() const { return m_settings; }
    TDmod &dmod() const { return m_dmod; }
    Dialogs &dialogs() const { return m_dialogs; }

    QString currentUser() const { return m_user; }
    // Keeps at most 15 characters, as the activity log's name field does.
    void setCurrentUser(const QString &user);
    bool isAdmin() const { return m_user == AdminUser; }
    // The password the user logged in with, kept only for the backup started on exit, which logs in again.
    QString loginPassword() const { return m_password; }
    void setLoginPassword(const QString &password) { m_password = password; }

private:
    Settings &m_settings;
    TDmod &m_dmod;
    Dialogs &m_dialogs;
    QString m_user;
    QString m_password;
};

// "ADMIN" always passes; anyone else needs -1 in the column. A refusal is reported to the user.
bool CheckRight(const Session &session, const QString &column);

// Appends one record to the current user's activity log; a failure to write is reported to the user.
void LogActivity(const Session &session, int kind, const QString &text);
