/*
 * Tests the login dialog TPassf against one shared TestInstallation. Each test finds the user-name
 * and password line edits by object name, fills them in and clicks the "&Tamam" button.
 * initTestCase adds the user AYSE with password gizli once for all tests. cleanup empties the
 * recorded dialogs and deletes User.log, so every case starts without a remembered name. QtTest
 * runs the slots in declaration order, and the last two slots change the saved database settings,
 * so they are placed after the tests that need a working connection.
 */
#include "TestInstallation.h"
#include "UiTestHelpers.h"

#include "shell/Installation.h"
#include "shell/UserAccounts.h"
#include "shell/ui/Fields.h"
#include "shell/ui/TPassf.h"
#include "shell/ui/TVTPathF.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class LoginTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase; every slot in between uses the same
    // installation, database and session.
    TestInstallation *install = nullptr;

    // The file that holds the remembered user name. The credentials test expects it to appear only
    // after an accepted login.
    QString userLog() const { return install->settings.tempFolder() + QStringLiteral("/User.log"); }

private slots:
    void initTestCase()
    {
        install = new TestInstallation;
        QVERIFY2(install->ok(), qPrintable(install->error()));
        // Added once, so all data rows of credentials check against the same stored account.
        addTestUser(install->dmod, QStringLiteral("AYSE"), QStringLiteral("gizli"));
        // Enter navigation is installed on the whole application. enterMovesToPasswordThenLogsIn
        // depends on it to move focus from the name field to the password field.
        Fields::installEnterNavigation(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }
    void cleanupTestCase() { delete install; }
    void cleanup()
    {
        // Without this, dialogs recorded by one case would count toward the size checks of the
        // next.
        install->dialogs.shown.clear();
        // Removing the remembered name keeps rememberedNameIsPrefilled and credentials independent
        // of the order in which rows run.
        QFile::remove(userLog());
    }

    void credentials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "AYSE"
                               << "gizli" << true;
        QTest::newRow("wrong password") << "AYSE"
                                        << "Gizli" << false;
        // The name is matched with its case, so "ayse" is refused even though AYSE exists.
        QTest::newRow("name in other case") << "ayse"
                                            << "gizli" << false;
        QTest::newRow("unknown user") << "VELI"
                                      << "gizli" << false;
        // Both fields empty must also produce the error dialog, not a silent refusal.
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void credentials()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TPassf login(install->session);
        login.show();
        login.findChild<QLineEdit *>(QStringLiteral("userName"))->setText(name);
        login.findChild<QLineEdit *>(QStringLiteral("password"))->setText(password);
        // The click runs the whole check synchronously. The error message goes to the
        // installation's dialog recorder, so no modal window blocks the test.
        buttonNamed(login, QStringLiteral("&Tamam"))->click();
        if (accepted) {
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QCOMPARE(login.userName(), name);
            QVERIFY(install->dialogs.shown.isEmpty());
            // A successful login stores the typed name in the temp folder, and that name is
            // prefilled next time.
            QCOMPARE(UserAccounts::rememberedName(install->settings.tempFolder()), name);
        } else {
            // A refused login leaves the dialog open for another try, records exactly one error
            // and writes no User.log.
            QVERIFY(login.isVisible());
            QCOMPARE(install->dialogs.shown.size(), 1);
            QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Kullanıcı Giriş Hatası"));
            QCOMPARE(install->dialogs.lastText(),
                     QStringLiteral("Girmiş olduğunuz Kullanıcı Adı veya Parola yanlış. "
                                    "Lütfen Kullanıcı Adını ve Parolasını giriniz..."));
            QVERIFY(!QFile::exists(userLog()));
        }
    }

    void rememberedNameIsPrefilled()
    {
        // The constructor reads the remembered name, so the dialog does not need to be shown for
        // the field to be filled.
        QVERIFY(UserAccounts::remember(install->settings.tempFolder(), QStringLiteral("AYSE")));
        TPassf login(install->session);
        QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("userName"))->text(), QStringLiteral("AYSE"));
    }

    // A User.log that cannot be read (here a folder of that name) leaves the name empty and does not stop
    // the login.
    void unreadableRememberedName()
    {
        // A directory in place of the file makes the remembered name unreadable while the path
        // still exists.
        QVERIFY(QDir().mkpath(userLog()));
        {
            // The inner scope destroys the dialog before the checks below. Those checks show that
            // even a successful login leaves the directory in place.
            TPassf login(install->session);
            login.show();
            auto *name = login.findChild<QLineEdit *>(QStringLiteral("userName"));
            QCOMPARE(name->text(), QString());
            name->setText(QStringLiteral("AYSE"));
            login.findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("gizli"));
            buttonNamed(login, QStringLiteral("&Tamam"))->click();
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QVERIFY(install->dialogs.shown.isEmpty());
        }
        QVERIFY(QFileInfo(userLog()).isDir());
        // cleanup's QFile::remove cannot delete a directory, so the folder is removed here.
        QVERIFY(QDir(userLog()).removeRecursively());
    }

    void enterMovesToPasswordThenLogsIn()
    {
        TPassf login(install->session);
        login.show();
        // QApplication::focusWidget only reports the focus of an active window, so the test waits
        // for activation before comparing.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        auto *name = login.findChild<QLineEdit *>(QStringLiteral("userName"));
        auto *password = login.findChild<QLineEdit *>(QStringLiteral("password"));
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("AYSE"));
        // Return in the name field moves on instead of submitting, which is why the dialog is
        // still visible below.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), password);
        QVERIFY(login.isVisible());
        QTest::keyClicks(password, QStringLiteral("gizli"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(install->dialogs.shown.isEmpty());
    }

    // Runs last: it points the settings at a missing database and puts them back.
    void noConnection_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("staysOpen");
        // With No the dialog closes. With Yes it stays open while the path tool runs.
        QTest::newRow("No ends the program") << false << false;
        QTest::newRow("Yes starts the path tool and waits") << true << true;
    }
    void noConnection()
    {
        QFETCH(bool, answer);
        QFETCH(bool, staysOpen);
        Settings &settings = install->settings;
        // The path points at a database file that does not exist under the test home, so the
        // connection fails after the credentials are checked.
        settings.setDatabasePath(install->home() + QStringLiteral("/Data/Yok.gdb"));
        settings.setText(QStringLiteral("Database"), QStringLiteral("PathTool"), QStringLiteral("true"));
        QVERIFY(settings.save());
        // The recorder hands queued answers to question dialogs in order; this single answer goes
        // to the connection question.
        install->dialogs.answers = {answer};
        {
            TPassf login(install->session);
            login.show();
            login.findChild<QLineEdit *>(QStringLiteral("userName"))->setText(QStringLiteral("AYSE"));
            login.findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("gizli"));
            buttonNamed(login, QStringLiteral("&Tamam"))->click();
            QCOMPARE(install->dialogs.shown.size(), 1);
            QCOMPARE(install->dialogs.shown.first().kind, QStringLiteral("question"));
            QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Veri Tabanı Bağlantı Hatası"));
            QCOMPARE(install->dialogs.lastText(),
                     QStringLiteral(
                         "Veri Tabanı Bağlantı Hatası.: Veri tabanının belirtildiği yol yanlış veya server "
                         "kapalı.Veri tabanının yolunu şimdi belirtmek istermisiniz..?"));
            QCOMPARE(login.isVisible(), staysOpen);
            // No login completed, so no name is remembered on either answer.
            QVERIFY(!QFile::exists(userLog()));
        }
        // An empty path is saved and the shared connection is reopened from the saved settings, so
        // later tests have a database again.
        settings.setDatabasePath(QString());
        QVERIFY(settings.save());
        QString error;
        QVERIFY2(Installation::connect(settings, install->dmod, &error), qPrintable(error));
    }

    // Yes without a path program of the installation: our own path window writes the path, and the next
    // "&Tamam" connects with it.
    void pathWindowWhenNoPathProgram()
    {
        Settings &settings = install->settings;
        // The working path is kept so it can be typed into the path window.
        const QString database = settings.databasePath();
        settings.setDatabasePath(install->home() + QStringLiteral("/Data/Yok.gdb"));
        // With no path program set, the login opens its own TVTPathF window instead.
        settings.setText(QStringLiteral("Database"), QStringLiteral("PathTool"), QString());
        QVERIFY(settings.save());
        install->dialogs.answers = {true};
        TPassf login(install->session);
        login.show();
        login.findChild<QLineEdit *>(QStringLiteral("userName"))->setText(QStringLiteral("AYSE"));
        login.findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("gizli"));
        bool pathWindowShown = false;
        // The path window's modal loop blocks the click below. A zero timer fires inside that
        // loop. Any other modal dialog is rejected, so the test cannot hang.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *pathWindow = qobject_cast<TVTPathF *>(modal);
            if (!pathWindow) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            pathWindowShown = true;
            // The path window's first line edit receives the working database path.
            pathWindow->findChild<QLineEdit *>()->setText(database);
            buttonNamed(*pathWindow, QStringLiteral("&Tamam"))->click();
        });
        buttonNamed(login, QStringLiteral("&Tamam"))->click();
        QVERIFY(pathWindowShown);
        QVERIFY(login.isVisible());
        // A fresh Settings read from the home folder proves the path window saved the path to
        // disk, not just in memory.
        QCOMPARE(Settings(install->home()).databasePath(), database);

        // The second attempt must connect with the new path without recording any dialog.
        install->dialogs.shown.clear();
        buttonNamed(login, QStringLiteral("&Tamam"))->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(install->dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
