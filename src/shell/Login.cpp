/*
 * Carries out the login window's confirm step: reload the settings, connect, check the name and
 * password, upgrade the schema, then keep the password and the name. Each failure is reported
 * through the session's dialogs and mapped to an Outcome that tells the window whether to stay,
 * ask for a path or end. setDatabasePath stores a new path at once so the next attempt reads it on
 * reload.
 */
#include "Login.h"

#include "Dialogs.h"
#include "Installation.h"
#include "Session.h"
#include "Settings.h"
#include "UserAccounts.h"
#include "storage/TDmod.h"

namespace Login {

Outcome attempt(Session &session, const QString &name, const QString &password)
{
    Settings &settings = session.settings();
    Dialogs &dialogs = session.dialogs();
    settings.reload();
    // The connection error is passed as nullptr, so its reason is not kept; the user only gets a
    // yes/no question.
    if (!Installation::connect(settings, session.dmod(), nullptr)) {
        const bool setPath = dialogs.question(
            QStringLiteral("Veri Tabanı Bağlantı Hatası"),
            QStringLiteral("Veri Tabanı Bağlantı Hatası.: Veri tabanının belirtildiği yol yanlış veya server "
                           "kapalı.Veri tabanının yolunu şimdi belirtmek istermisiniz..?"));
        return setPath ? Outcome::SetDatabasePath : Outcome::Quit;
    }
    try {
        // A database error during the check is treated like a wrong password: reported, and the
        // window stays.
        if (!UserAccounts::authenticate(session.dmod(), name, password)) {
            dialogs.error(
                QStringLiteral("Kullanıcı Giriş Hatası"),
                QStringLiteral("Girmiş olduğunuz Kullanıcı Adı veya Parola yanlış. Lütfen Kullanıcı "
                               "Adını ve Parolasını giriniz..."));
            return Outcome::Refused;
        }
    } catch (const DbError &failure) {
        dialogs.error(QStringLiteral("Veri Tabanı Hatası"), failure.message());
        return Outcome::Refused;
    }
    QStringList upgradeLog;
    QString upgradeError;
    // The upgrade runs only after a successful check, so the backup and the schema steps start
    // only for a known user; its log is not shown here.
    if (!Installation::upgrade(settings, session.dmod(), &upgradeLog, &upgradeError)) {
        dialogs.error(QStringLiteral("Veri Tabanı Hatası"), upgradeError);
        return Outcome::Quit;
    }
    // The password is kept only once the schema is current.
    session.setLoginPassword(password);
    // Only a convenience for the next start: a name that cannot be remembered does not stop the login.
    UserAccounts::remember(settings.tempFolder(), name);
    return Outcome::LoggedIn;
}

bool setDatabasePath(Session &session, const QString &path)
{
    // Blanks are trimmed first, so a path of only spaces counts as empty and the stored path has
    // no outer blanks; reachability is tested only at the next attempt.
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        session.dialogs().error(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("Veri tabanının yolunu boş bırakamazsınız. Lütfen bir veri tabanı "
                           "dosyası ya da sunucu:yol giriniz..!"));
        return false;
    }
    Settings &settings = session.settings();
    settings.setDatabasePath(trimmed);
    if (!settings.save()) {
        session.dialogs().error(QStringLiteral("Dosya Hatası"),
                                QStringLiteral("Ayar dosyası yazılamadı: ") + settings.filePath());
        return false;
    }
    return true;
}

} // namespace Login
