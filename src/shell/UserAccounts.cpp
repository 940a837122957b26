/*
 * Keeps the user rows of the KULLANICI table: the login check, the list a session may see, the
 * checks and statements behind the user window's save commands, and the login name remembered in a
 * file. Rights are one column per rightColumns() entry. rightList() builds the column names and
 * rightValues() the stored values, both in that same order, so the placeholders of insert() and
 * update() line up with the columns and list() can read them back by position. Every password is
 * passed through storedForm() before it reaches the table.
 */
#include "UserAccounts.h"

#include "Dialogs.h"
#include "Passwords.h"
#include "Session.h"
#include "Settings.h"
#include "convert/TextCipher.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>

namespace UserAccounts {
namespace {

// The right column names joined by commas with no spaces, in rightColumns() order. rightValues()
// and list() follow the same order.
QString rightList()
{
    QStringList names;
    for (const RightColumn &right : rightColumns())
        names << QString::fromLatin1(right.column);
    return names.join(QLatin1Char(','));
}

// One value per right column: -1 when ticked, 0 otherwise. A shorter rights list is padded with 0
// and a longer one is cut, so three columns and {true} give {-1, 0, 0}.
QVariantList rightValues(const QList<bool> &rights)
{
    QVariantList values;
    for (int i = 0; i < rightColumns().size(); ++i)
        values << (i < rights.size() && rights.at(i) ? -1 : 0);
    return values;
}

// Shared by validate()'s checks for empty fields.
const QString MissingTitle = QStringLiteral("Eksik Alan Bilgisi");

// The password is kept as typed, as the login window compares it. Without a hash nothing is written: an
// empty PASS would let anyone in with an empty password.
QString storedForm(const QString &password)
{
    const QString hashed = Passwords::hash(password);
    if (hashed.isEmpty())
        throw DbError(QStringLiteral("Parola saklanacak biçime çevrilemedi; kullanıcı kaydedilmedi."));
    return hashed;
}

} // namespace

bool authenticate(const TDmod &dmod, const QString &name, const QString &password)
{
    // The name is matched as given, without trimming.
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT PASS FROM KULLANICI WHERE KAD = ?"), {name});
    if (!query.next()) {
        // Hashing costs what checking a stored hash costs: an unknown name answers no faster than a wrong
        // password, so names cannot be found by timing.
        Passwords::hash(password);
        return false;
    }
    const QString stored = query.value(0).toString();
    // Releases the result set, so the query holds no open result while the UPDATE below runs.
    query.finish();
    const Passwords::Match match = Passwords::verify(stored, password);
    if (match == Passwords::Match::No)
        return false;
    // An old-form match is rewritten as a hash. When hashing fails, the old value stays and the
    // login still succeeds.
    if (match == Passwords::Match::YesOldForm) {
        const QString hashed = Passwords::hash(password);
        if (!hashed.isEmpty())
            dmod.exec(QStringLiteral("UPDATE KULLANICI SET PASS = ? WHERE KAD = ?"), {hashed, name});
    }
    return true;
}

QList<UserRecord> list(const Session &session)
{
    // The right columns start at index 3, after the three name columns read below.
    const QString columns = QStringLiteral("KAD, USERNAME, USERSURNAME, ") + rightList();
    QSqlQuery query =
        session.isAdmin()
            ? session.dmod().exec(QStringLiteral("SELECT %1 FROM KULLANICI ORDER BY KAD").arg(columns))
            : session.dmod().exec(QStringLiteral("SELECT %1 FROM KULLANICI WHERE KAD = ?").arg(columns),
                                  {session.currentUser()});
    QList<UserRecord> users;
    while (query.next()) {
        UserRecord user{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), {}};
        // Any non-zero value counts as ticked, so the -1 written by rightValues() reads back as
        // true.
        for (int i = 0; i < rightColumns().size(); ++i)
            user.rights << (query.value(3 + i).toInt() != 0);
        users << user;
    }
    return users;
}

QString rememberedName(const QString &tempFolder)
{
    // A missing or unreadable file gives an empty name. At most 4096 bytes of the first line are
    // read, trimmed of its line ending, decoded with DecodeText and cut to 10 characters.
    QFile file(QDir(tempFolder).filePath(QStringLiteral("User.log")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString line = QString::fromLatin1(file.readLine(4096)).trimmed();
    return DecodeText(line).left(10);
}

bool remember(const QString &tempFolder, const QString &name)
{
    // QSaveFile writes to a temporary file and replaces User.log only on commit(), so a failed
    // write keeps the old name. Returns false when the file cannot be opened or the commit fails.
    QDir().mkpath(tempFolder);
    QSaveFile file(QDir(tempFolder).filePath(QStringLiteral("User.log")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeText(name).toLatin1() + "\r\n");
    return file.commit();
}

Field validate(const Session &session, const Edit &edit, bool isNew, const QString &oldName)
{
    Dialogs &dialogs = session.dialogs();
    // The checks run in this order and stop at the first failure, each with its own message: empty
    // name, empty password, differing confirmation, name already taken. The password and its
    // confirmation are compared after trimming.
    const QString name = edit.name.trimmed();
    if (name.isEmpty()) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Kullanıcı adı alanını boş bırakamazsınız. Lütfen bir kullanıcı "
                                     "adı giriniz..!"));
        return Field::Name;
    }
    // On change, leaving both password fields empty keeps the stored password.
    const bool keepsPassword = !isNew && edit.password.isEmpty() && edit.confirmation.isEmpty();
    if (!keepsPassword && edit.password.trimmed().isEmpty()) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Parolayı boş bırakamazsınız. Lütfen bir parola giriniz..!"));
        return Field::Password;
    }
    if (!keepsPassword && edit.password.trimmed() != edit.confirmation.trimmed()) {
        dialogs.error(MissingTitle, QStringLiteral("Girmiş olduğunuz parolayla onay parolası farklı. Lütfen "
                                                   "parolayı tekrarlayınız..!"));
        return Field::Password;
    }
    // On change, the row's own old name is excluded. Saving "ALI" under "ALI" finds no other row
    // and passes, while renaming it to a name another row holds fails.
    const bool taken =
        isNew
            ? session.dmod().exists(QStringLiteral("SELECT 1 FROM KULLANICI WHERE KAD = ?"), {name})
            : session.dmod().exists(QStringLiteral("SELECT 1 FROM KULLANICI WHERE KAD = ? AND NOT (KAD = ?)"),
                                    {name, oldName});
    if (taken) {
        dialogs.error(QStringLiteral("Alan Çakışması"),
                      QStringLiteral("Girmiş olduğunuz kullanıcı adı daha önce "
                                     "tanımlanmış. Lütfen kullanıcı adını değiştirin..!"));
        return Field::Name;
    }
    return Field::None;
}

void insert(const Session &session, const Edit &edit)
{
    // storedForm() runs before the statement, so a hashing failure throws before anything is
    // written. There is one placeholder per value: four fixed ones plus one per right column.
    QVariantList values{edit.name.trimmed(), storedForm(edit.password), edit.firstName, edit.surname};
    values += rightValues(edit.rights);
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    session.dmod().exec(
        QStringLiteral("INSERT INTO KULLANICI (KAD, PASS, USERNAME, USERSURNAME, %1) VALUES (%2)")
            .arg(rightList(), marks.join(QLatin1Char(','))),
        values);
}

void update(Session &session, const Edit &edit, const QString &oldName)
{
    const QString name = edit.name.trimmed();
    // Assignments and values are built in step, and oldName is appended last for the WHERE
    // placeholder.
    QStringList assignments{QStringLiteral("KAD = ?"), QStringLiteral("USERNAME = ?"),
                            QStringLiteral("USERSURNAME = ?")};
    QVariantList values{name, edit.firstName, edit.surname};
    // After validate(), an empty password here can only mean both fields were left empty to keep
    // the stored one, so PASS is left out of the statement.
    if (!edit.password.isEmpty()) {
        assignments << QStringLiteral("PASS = ?");
        values << storedForm(edit.password);
    }
    // A user other than ADMIN cannot change rights: the window keeps them disabled, and so does the
    // statement.
    if (session.isAdmin()) {
        for (const RightColumn &right : rightColumns())
            assignments << QString::fromLatin1(right.column) + QStringLiteral(" = ?");
        values += rightValues(edit.rights);
    }
    values << oldName;
    session.dmod().exec(
        QStringLiteral("UPDATE KULLANICI SET %1 WHERE KAD = ?").arg(assignments.join(QStringLiteral(", "))),
        values);
    // Keeps the session's name in step when a non-ADMIN user renamed their own row, since list()
    // looks that row up by the current name.
    if (!session.isAdmin() && oldName == session.currentUser())
        session.setCurrentUser(name);
}

void remove(const Session &session, const QString &name)
{
    session.dmod().exec(QStringLiteral("DELETE FROM KULLANICI WHERE KAD = ?"), {name});
}

} // namespace UserAccounts
