/*
 * Checks the first-start choice, then either creates an installation in the chosen folder or
 * adopts one already there, reporting each problem through Dialogs.
 */
#include "FirstStart.h"

#include "Dialogs.h"
#include "Installation.h"
#include "Settings.h"

#include <QDir>

namespace FirstStart {

bool run(const Choice &choice, bool remember, Dialogs &dialogs)
{
    const QString folder = choice.folder.trimmed();
    if (folder.isEmpty()) {
        dialogs.error(QStringLiteral("Eksik Alan Bilgisi"), QStringLiteral("Kurulum klasörünü seçiniz."));
        return false;
    }
    // The trimmed folder is made absolute, so a relative choice is resolved against the current
    // directory before it is checked and remembered.
    const QString home = QDir(folder).absolutePath();
    // The password checks apply only to a new installation; a folder that already holds one is
    // accepted even with an empty password.
    if (!Installation::exists(home)) {
        if (choice.password.isEmpty()) {
            dialogs.error(QStringLiteral("Eksik Alan Bilgisi"), QStringLiteral("ADMIN parolasını giriniz."));
            return false;
        }
        if (choice.password != choice.repeatedPassword) {
            dialogs.error(QStringLiteral("Eksik Alan Bilgisi"),
                          QStringLiteral("Parola ile tekrarı birbirini tutmuyor."));
            return false;
        }
        Settings settings(home);
        QString error;
        if (!Installation::create(settings, choice.password, choice.demo, &error)) {
            dialogs.error(QStringLiteral("Kurulum Hatası"), error);
            return false;
        }
    }
    // A failure to remember the folder is reported but still returns true, since the installation
    // itself is ready.
    if (remember && !Installation::rememberUserHome(home)) {
        dialogs.error(QStringLiteral("Dosya Hatası"),
                      QStringLiteral("Kurulum klasörü seçimi kaydedilemedi; program bir sonraki açılışta "
                                     "yeniden soracak."));
    }
    return true;
}

} // namespace FirstStart
