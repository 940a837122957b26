/*
 * Exercises user accounts against one shared test database. It covers rights checks with their
 * refusal dialog, password login and the upgrade of the older encoded form to an argon2id hash,
 * the remembered login name file, the order of edit validation, and insert, update and delete.
 * initTestCase builds the installation once. init then deletes every user but ADMIN, makes ADMIN
 * current and clears the recorded dialogs, so each case can add AYSE or VELI without clashing.
 * install.dialogs records each dialog's title and text for the checks.
 */
#include "TestInstallation.h"

#include "convert/TextCipher.h"
#include "shell/ActivityLog.h"
#include "shell/UserAccounts.h"

#include <QScopeGuard>
#include <QtTest>
#include <memory>

class UsersTest : public QObject
{
    Q_OBJECT

    // One database for the whole class; every case starts from the seeded ADMIN alone.
    std::unique_ptr<TestInstallation> m_install;

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        // QVERIFY2 prints the installation's own error if setup fails, and every later case
        // dereferences m_install.
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }

    // Runs before each case. Clearing shown means lastText and isEmpty see only dialogs raised by
    // the current case.
    void init()
    {
        m_install->dmod.exec(QStringLiteral("DELETE FROM KULLANICI WHERE KAD <> 'ADMIN'"));
        m_install->session.setCurrentUser(AdminUser);
        m_install->dialogs.shown.clear();
    }

    // Only a stored -1 grants a right; 0 and 1 both refuse. ADMIN is granted despite its stored 0.
    // The lowercase name ayse matches no row, so it is refused although AYSE holds -1.
    void checkRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("granted");
        QTest::newRow("ADMIN with zero rights") << "ADMIN" << 0 << true;
        QTest::newRow("granted with -1") << "AYSE" << -1 << true;
        QTest::newRow("refused with 0") << "AYSE" << 0 << false;
        QTest::newRow("1 is not granted") << "AYSE" << 1 << false;
        QTest::newRow("name compares with case") << "ayse" << -1 << false;
    }
    // Setting ADMIN's GRUP to 0 shows that the name alone grants. The scope guard restores -1 even
    // when a QCOMPARE returns early, which matters because init never resets ADMIN's rights. A
    // refusal records one dialog with this title and text; a grant records none.
    void checkRight()
    {
        QFETCH(QString, user);
        QFETCH(int, stored);
        QFETCH(bool, granted);
        TestInstallation &install = *m_install;
        install.dmod.exec(QStringLiteral("UPDATE KULLANICI SET GRUP = 0 WHERE KAD = 'ADMIN'"));
        const auto restore = qScopeGuard(
            [&] { install.dmod.exec(QStringLiteral("UPDATE KULLANICI SET GRUP = -1 WHERE KAD = 'ADMIN'")); });
        addTestUser(install.dmod, QStringLiteral("AYSE"), QStringLiteral("x"),
                    {{QStringLiteral("GRUP"), stored}});
        install.session.setCurrentUser(user);
        QCOMPARE(CheckRight(install.session, QStringLiteral("GRUP")), granted);
        if (granted) {
            QVERIFY(install.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Yetki Kısıtlaması"));
            QCOMPARE(install.dialogs.lastText(),
                     QStringLiteral("Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. "
                                    "Lütfen daha fazla bilgi için sistem yöneticiniz ile "
                                    "görüşünüz."));
        }
    }

    // The seeded ADMIN password is admin. Name and password both compare with case, so ADMIN/Admin
    // and admin/admin fail, as does an unknown name.
    void authenticate()
    {
        TestInstallation &install = *m_install;
        QVERIFY(UserAccounts::authenticate(install.dmod, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        QVERIFY(!UserAccounts::authenticate(install.dmod, QStringLiteral("ADMIN"), QStringLiteral("Admin")));
        QVERIFY(!UserAccounts::authenticate(install.dmod, QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(!UserAccounts::authenticate(install.dmod, QStringLiteral("NOBODY"), QStringLiteral("admin")));
        // The stored value is a hash, never the password or its reversible form.
        const QString stored = install.dmod.scalar(QStringLiteral("SELECT PASS FROM KULLANICI")).toString();
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    }

    // EncodeText writes the older reversible form straight into the row. A wrong password must
    // leave that form untouched. The first correct login replaces it with an argon2id hash, and
    // the second login succeeds against that hash.
    void oldFormIsReplacedByHashOnLogin()
    {
        TestInstallation &install = *m_install;
        install.dmod.exec(QStringLiteral("INSERT INTO KULLANICI (KAD, PASS) VALUES ('ESKI', ?)"),
                          {EncodeText(QStringLiteral("parola"))});
        QVERIFY(!UserAccounts::authenticate(install.dmod, QStringLiteral("ESKI"), QStringLiteral("yanlis")));
        QCOMPARE(
            install.dmod.scalar(QStringLiteral("SELECT PASS FROM KULLANICI WHERE KAD = 'ESKI'")).toString(),
            EncodeText(QStringLiteral("parola")));
        QVERIFY(UserAccounts::authenticate(install.dmod, QStringLiteral("ESKI"), QStringLiteral("parola")));
        QVERIFY(install.dmod.scalar(QStringLiteral("SELECT PASS FROM KULLANICI WHERE KAD = 'ESKI'"))
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(UserAccounts::authenticate(install.dmod, QStringLiteral("ESKI"), QStringLiteral("parola")));
    }

    // The name is kept in User.log under the given folder. No file gives an empty name, and a
    // non-ASCII name round-trips unchanged.
    void rememberedName()
    {
        QTemporaryDir dir;
        QCOMPARE(UserAccounts::rememberedName(dir.path()), QString());
        QVERIFY(UserAccounts::remember(dir.path(), QStringLiteral("ŞÜKRÜ")));
        QCOMPARE(UserAccounts::rememberedName(dir.path()), QStringLiteral("ŞÜKRÜ"));
        // An unreadable or garbled file starts the name empty.
        QFile file(dir.filePath(QStringLiteral("User.log")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02###\n");
        file.close();
        QCOMPARE(UserAccounts::rememberedName(dir.path()), QString());
    }

    // The rows fix the order of the checks. A blank name (blanks count) comes before any password
    // fault, then a blank password, then a confirmation mismatch, then a taken name. For a change
    // (isNew false), an empty password pair keeps the current password, and the edited user may
    // keep its own name VELI. A new password with an empty confirmation fails as a mismatch. Field
    // None with empty text means no dialog was recorded.
    void validationOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank name first")
            << "  "
            << ""
            << "x" << true << int(UserAccounts::Field::Name)
            << "Kullanıcı adı alanını boş bırakamazsınız. Lütfen bir kullanıcı adı giriniz..!";
        QTest::newRow("blank password") << "VELI"
                                        << " "
                                        << " " << true << int(UserAccounts::Field::Password)
                                        << "Parolayı boş bırakamazsınız. Lütfen bir parola giriniz..!";
        QTest::newRow("confirmation differs")
            << "VELI"
            << "abc"
            << "abd" << true << int(UserAccounts::Field::Password)
            << "Girmiş olduğunuz parolayla onay parolası farklı. Lütfen parolayı tekrarlayınız..!";
        QTest::newRow("name taken")
            << "AYSE"
            << "abc"
            << "abc" << true << int(UserAccounts::Field::Name)
            << "Girmiş olduğunuz kullanıcı adı daha önce tanımlanmış. Lütfen kullanıcı adını değiştirin..!";
        QTest::newRow("change may keep own name") << "VELI"
                                                  << ""
                                                  << "" << false << int(UserAccounts::Field::None) << "";
        QTest::newRow("change to another's name")
            << "AYSE"
            << ""
            << "" << false << int(UserAccounts::Field::Name)
            << "Girmiş olduğunuz kullanıcı adı daha önce tanımlanmış. Lütfen kullanıcı adını değiştirin..!";
        QTest::newRow("change with new password unconfirmed")
            << "VELI"
            << "yeni"
            << "" << false << int(UserAccounts::Field::Password)
            << "Girmiş olduğunuz parolayla onay parolası farklı. Lütfen parolayı tekrarlayınız..!";
    }
    void validationOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, isNew);
        QFETCH(int, field);
        QFETCH(QString, text);
        TestInstallation &install = *m_install;
        // Both users exist so that the taken-name rows can collide. VELI is also passed as the
        // name being edited.
        addTestUser(install.dmod, QStringLiteral("AYSE"), QStringLiteral("x"));
        addTestUser(install.dmod, QStringLiteral("VELI"), QStringLiteral("x"));
        const UserAccounts::Edit edit{name, password, confirmation, {}, {}, {}};
        // Field is compared through int because the data column is int.
        QCOMPARE(int(UserAccounts::validate(install.session, edit, isNew, QStringLiteral("VELI"))), field);
        QCOMPARE(install.dialogs.lastText(), text);
    }

    void changeKeepsPasswordAndRenamesCurrentUser()
    {
        TestInstallation &install = *m_install;
        addTestUser(install.dmod, QStringLiteral("VELI"), QStringLiteral("eski"),
                    {{QStringLiteral("RAPOR"), -1}});
        install.session.setCurrentUser(QStringLiteral("VELI"));
        // The empty password pair keeps eski. All twelve right flags are asked for.
        const UserAccounts::Edit edit{
            QStringLiteral("VELİ2"), {}, {}, QStringLiteral("Veli"), QStringLiteral("Can"),
            QList<bool>(12, true)};
        UserAccounts::update(install.session, edit, QStringLiteral("VELI"));
        // The session's current user follows the rename.
        QCOMPARE(install.session.currentUser(), QStringLiteral("VELİ2"));
        QVERIFY(UserAccounts::authenticate(install.dmod, QStringLiteral("VELİ2"), QStringLiteral("eski")));
        // A user other than ADMIN cannot grant themselves rights.
        QCOMPARE(
            install.dmod
                .scalar(QStringLiteral("SELECT GRUP FROM KULLANICI WHERE KAD = ?"), {QStringLiteral("VELİ2")})
                .toInt(),
            0);
        // For this non-ADMIN session, list returns one row although ADMIN also exists.
        const QList<UserRecord> visible = UserAccounts::list(install.session);
        QCOMPARE(visible.size(), 1);
        QCOMPARE(visible.first().firstName, QStringLiteral("Veli"));
        // The activity log follows the new name.
        LogActivity(install.session, ActivityLog::ProgramStartEnd, QStringLiteral("Programa Girdi..."));
        // The entry is read back under the new name.
        QCOMPARE(ActivityLog::read(install.settings.tempFolder(), QStringLiteral("VELİ2")).size(), 1);
    }

    // ADMIN is current, as set by init.
    void adminInsertAndDelete()
    {
        TestInstallation &install = *m_install;
        QList<bool> rights(12, false);
        // Only the first flag is true. It is read back below as SGBA -1, while TABLO, false, reads
        // 0.
        rights[0] = true;
        // The password is kept as typed, blanks included, because the login compares it as typed.
        UserAccounts::insert(install.session,
                             {QStringLiteral("YENI"), QStringLiteral("p1 "), QStringLiteral("p1 "),
                              QStringLiteral("Ad"), QStringLiteral("Soyad"), rights});
        QVERIFY(UserAccounts::authenticate(install.dmod, QStringLiteral("YENI"), QStringLiteral("p1 ")));
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT SGBA FROM KULLANICI WHERE KAD = 'YENI'")).toInt(),
                 -1);
        QCOMPARE(
            install.dmod.scalar(QStringLiteral("SELECT TABLO FROM KULLANICI WHERE KAD = 'YENI'")).toInt(), 0);
        // ADMIN and YENI are listed; after remove only ADMIN is left.
        QCOMPARE(UserAccounts::list(install.session).size(), 2);
        UserAccounts::remove(install.session, QStringLiteral("YENI"));
        QCOMPARE(UserAccounts::list(install.session).size(), 1);
    }
};

QTEST_GUILESS_MAIN(UsersTest)
#include "tst_users.moc"
