/*
 * Runs each user-window command the same way. It first checks with UserAccounts::validate(), then
 * runs the UserAccounts statement inside one Transaction and commits it. A DbError is shown under
 * one database title, and the command returns false. focus carries the field to select after a
 * refused check. The ADMIN row is protected on top of those checks: it can be neither renamed nor
 * deleted.
 */
#include "UserWindowRules.h"

#include "Dialogs.h"
#include "Session.h"
#include "storage/TDmod.h"

namespace UserWindowRules {
namespace {

const QString DatabaseErrorTitle = QStringLiteral("Veri Tabanı Hatası");

// Only "ADMIN" maintains users: without that row nobody could ever add, repair or delete a user again.
const QString AdminKeptTitle = QStringLiteral("Uyarı");

} // namespace

bool insert(Session &session, const UserAccounts::Edit &edit, UserAccounts::Field &focus)
{
    // A new row has no old name, so the duplicate check looks at every row.
    focus = UserAccounts::validate(session, edit, true, {});
    if (focus != UserAccounts::Field::None)
        return false;
    try {
        // A DbError thrown by the statement skips commit(), so nothing is committed.
        Transaction transaction(session.dmod());
        UserAccounts::insert(session, edit);
        transaction.commit();
    } catch (const DbError &failure) {
        session.dialogs().error(DatabaseErrorTitle, failure.message());
        return false;
    }
    return true;
}

bool update(Session &session, const UserAccounts::Edit &edit, const QString &oldName,
            UserAccounts::Field &focus)
{
    focus = UserAccounts::validate(session, edit, false, oldName);
    if (focus != UserAccounts::Field::None)
        return false;
    // This runs after validate(), so the field messages come first. It compares the trimmed name,
    // as UserAccounts::update() stores it.
    if (oldName == AdminUser && edit.name.trimmed() != AdminUser) {
        session.dialogs().error(AdminKeptTitle,
                                QStringLiteral("ADMIN kullanıcısının adı değiştirilemez. Kullanıcıları "
                                               "yalnızca ADMIN yönetebilir..!"));
        focus = UserAccounts::Field::Name;
        return false;
    }
    try {
        Transaction transaction(session.dmod());
        UserAccounts::update(session, edit, oldName);
        transaction.commit();
    } catch (const DbError &failure) {
        session.dialogs().error(DatabaseErrorTitle, failure.message());
        return false;
    }
    return true;
}

bool remove(Session &session, const QString &name)
{
    // This check comes before the question, so the user is never asked to confirm a deletion that
    // would be refused.
    if (name == AdminUser) {
        session.dialogs().error(AdminKeptTitle,
                                QStringLiteral("ADMIN kullanıcısı silinemez. Kullanıcıları yalnızca "
                                               "ADMIN yönetebilir..!"));
        return false;
    }
    if (!session.dialogs().question(
            QStringLiteral("Kullanıcı Silme Onay"),
            QStringLiteral("Seçili olan kullanıcıyı silmek üzeresiniz. Bu kullanıcı artık "
                           "programa giremeyecek.\nSilme işlemine yinede devam etmek "
                           "istiyor musunuz ?")))
        return false;
    try {
        Transaction transaction(session.dmod());
        UserAccounts::remove(session, name);
        transaction.commit();
    } catch (const DbError &failure) {
        session.dialogs().error(DatabaseErrorTitle, failure.message());
        return false;
    }
    return true;
}

} // namespace UserWindowRules
