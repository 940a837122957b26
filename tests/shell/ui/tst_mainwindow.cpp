/*
 * Tests the main window TAnaf: its menus, shortcuts and toolbar; the help page; rights checks;
 * status panels; the activity log; the auto-backup checkmark; commands that run outside programs;
 * and the abnormal-end warning. Commands open their windows through the global windowOpeners()
 * map. fakeWindow replaces an entry with a lambda that only appends the command name to opened,
 * and cleanup restores the map copied in initTestCase. cleanup also clears recorded dialogs,
 * deletes every user except ADMIN and makes ADMIN current again.
 */
#include "TestInstallation.h"

#include "shell/ActivityLog.h"
#include "shell/MainWindowStatus.h"
#include "shell/Platform.h"
#include "shell/RunMarker.h"
#include "shell/ui/TAnaf.h"
#include "shell/ui/WindowRegistry.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

namespace {

// Searches the items of each menu-bar menu, in order, for an exact text match and returns the
// first hit, or null if none matches. It expects every menu-bar action to carry a menu.
QAction *menuCommand(const TAnaf &window, const QString &text)
{
    const QList<QAction *> menus = window.menuBar()->actions();
    for (const QAction *menu : menus) {
        const QList<QAction *> items = menu->menu()->actions();
        for (QAction *item : items) {
            if (item->text() == text)
                return item;
        }
    }
    return nullptr;
}

// Returns the text of the status label with the given object name, such as "companyPanel".
QString panel(const TAnaf &window, const char *name)
{
    return window.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    TestInstallation *install = nullptr;
    // A copy of the real opener map, taken before any test fakes a window.
    QMap<QString, WindowOpener> savedOpeners;
    // Command names recorded by fake openers; rightsCheck compares it to tell whether a command
    // got past the rights check.
    QStringList opened;

    // Replaces a command's window by one that only records that it was opened.
    void fakeWindow(const QString &command)
    {
        // The lambda captures this, so the faked entries must not outlive the test object; cleanup
        // replaces them with savedOpeners.
        windowOpeners().insert(command, [this, command](Session &, QWidget *) { opened << command; });
    }

private slots:
    void initTestCase()
    {
        install = new TestInstallation;
        QVERIFY2(install->ok(), qPrintable(install->error()));
        // Saved as off, so autoBackupCheckMarkIsSaved starts with the menu item unchecked.
        install->settings.setAutoBackup(false);
        QVERIFY(install->settings.save());
        savedOpeners = windowOpeners();
    }
    void cleanupTestCase() { delete install; }
    void cleanup()
    {
        windowOpeners() = savedOpeners;
        opened.clear();
        install->dialogs.shown.clear();
        // ADMIN must stay, because cleanup makes it the current user on the next line.
        install->dmod.exec(QStringLiteral("DELETE FROM KULLANICI WHERE KAD <> 'ADMIN'"));
        install->session.setCurrentUser(AdminUser);
    }

    void menusInOrder()
    {
        TAnaf window(install->session);
        QStringList titles;
        QList<int> counts;
        const QList<QAction *> menus = window.menuBar()->actions();
        for (const QAction *menu : menus) {
            titles << menu->text();
            counts << int(menu->menu()->actions().size());
        }
        QCOMPARE(titles, (QStringList{"Ayarlar", "Tanımlamar", "İşlemler", "Raporlar", "Araçlar", "Transfer",
                                      "Hakında"}));
        // The counts come from QMenu::actions, which includes separators, so they are the number
        // of entries in each menu, not only the commands.
        QCOMPARE(counts, (QList<int>{8, 14, 9, 8, 3, 1, 2}));
        QCOMPARE(menuCommand(window, QStringLiteral("Yardım"))->shortcuts(), QList<QKeySequence>{Qt::Key_F1});
        // Personel Bilgileri answers to two keys, F2 and F4; the other items checked here answer
        // to one.
        QCOMPARE(menuCommand(window, QStringLiteral("Personel Bilgileri"))->shortcuts(),
                 (QList<QKeySequence>{Qt::Key_F2, Qt::Key_F4}));
        QCOMPARE(menuCommand(window, QStringLiteral("Giriş ve Çıkışlar"))->shortcuts(),
                 QList<QKeySequence>{Qt::Key_F3});
        QCOMPARE(menuCommand(window, QStringLiteral("Puantaj"))->shortcuts(),
                 QList<QKeySequence>{Qt::Key_F5});
        // The toolbar's action count, separators included.
        QCOMPARE(window.findChild<QToolBar *>()->actions().size(), 11);
    }

    // The help topics open from the Yardim folder of every new installation.
    void helpPagesAreInstalled()
    {
        // Each installed topic must exist, have a heading and be writable by its owner, so the
        // user can edit it.
        for (const QString &topic : {QStringLiteral("MENU"), QStringLiteral("SGBA")}) {
            QFile page(install->home() + QStringLiteral("/Yardim/") + topic + QStringLiteral(".html"));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
            QVERIFY(page.readAll().contains("<h1>"));
            QVERIFY(page.permissions().testFlag(QFileDevice::WriteOwner));
        }
    }

    // "Yardım" shows the page of the installation, which the user may have edited.
    void helpShowsInstalledPage()
    {
        // The installation's own page for the help menu; the command must show this file, not a
        // built-in copy.
        const QString page = Platform::helpPagePath(install->home(), Platform::HelpMenu);
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<html><body><h1>Kurulumdaki yardım</h1></body></html>");
        file.close();
        QString shown;
        // The help dialog runs modally when the command is triggered, so a zero timer reads its
        // text browser from inside that loop and then closes it. modal is null when no modal
        // window is open.
        QTimer::singleShot(0, this, [&shown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (const auto *browser = modal ? modal->findChild<QTextBrowser *>() : nullptr)
                shown = browser->toPlainText();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        {
            TAnaf window(install->session);
            menuCommand(window, QStringLiteral("Yardım"))->trigger();
        }
        QCOMPARE(shown.trimmed(), QStringLiteral("Kurulumdaki yardım"));
        // The edited page is removed and the help pages are installed again, so
        // helpPagesAreInstalled still holds for later tests.
        QVERIFY(QFile::remove(page));
        QVERIFY(Platform::installHelpPages(install->home()));
    }

    void unregisteredCommandIsDisabled()
    {
        // A command without an opener entry is shown disabled. Groups is given a fake opener and
        // stays enabled, and Hesap Makinası stays enabled after neither change.
        windowOpeners().remove(Commands::Rounding);
        fakeWindow(Commands::Groups);
        TAnaf window(install->session);
        QVERIFY(!menuCommand(window, QStringLiteral("Yuvarlatmalar"))->isEnabled());
        QVERIFY(menuCommand(window, QStringLiteral("Çalışma Grupları"))->isEnabled());
        QVERIFY(menuCommand(window, QStringLiteral("Hesap Makinası"))->isEnabled());
        const QToolBar *bar = window.findChild<QToolBar *>();
        const QList<QAction *> buttons = bar->actions();
        // The toolbar button for the same command has its own text, "Gruplar", so it is looked up
        // separately from the menu item.
        const auto groups = std::find_if(buttons.cbegin(), buttons.cend(), [](const QAction *a) {
            return a->text() == QStringLiteral("Gruplar");
        });
        QVERIFY(groups != buttons.cend());
        QVERIFY((*groups)->isEnabled());
    }

    void rightsCheck_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<bool>("opens");
        // ADMIN opens the command even when its stored right is 0.
        QTest::newRow("ADMIN") << "ADMIN" << 0 << Commands::Groups << "Çalışma Grupları" << true;
        // A stored -1 grants a right and 0 refuses it.
        QTest::newRow("granted") << "AYSE" << -1 << Commands::Groups << "Çalışma Grupları" << true;
        QTest::newRow("refused") << "AYSE" << 0 << Commands::Groups << "Çalışma Grupları" << false;
        // Genel Maaş Bordrosu depends on the RAPOR column, which holds the same stored value as
        // GRUP in each row.
        QTest::newRow("report right")
            << "AYSE" << 0 << Commands::GeneralPayroll << "Genel Maaş Bordrosu" << false;
        // Dönemler has no right column, so it opens whatever is stored.
        QTest::newRow("command without right") << "AYSE" << 0 << Commands::Periods << "Dönemler" << true;
    }
    void rightsCheck()
    {
        QFETCH(QString, user);
        QFETCH(int, stored);
        QFETCH(QString, command);
        QFETCH(QString, menuText);
        QFETCH(bool, opens);
        // AYSE is given both GRUP and RAPOR at the row's stored value.
        addTestUser(install->dmod, QStringLiteral("AYSE"), QStringLiteral("x"),
                    {{QStringLiteral("GRUP"), stored}, {QStringLiteral("RAPOR"), stored}});
        fakeWindow(command);
        TAnaf window(install->session);
        // signedIn sets the user the window checks rights against, without going through the login
        // dialog.
        window.signedIn(user);
        // Anything recorded while building the window and signing in is dropped, so only the
        // command's own dialogs are judged.
        install->dialogs.shown.clear();
        menuCommand(window, menuText)->trigger();
        QCOMPARE(opened, opens ? QStringList{command} : QStringList{});
        if (opens) {
            QVERIFY(install->dialogs.shown.isEmpty());
        } else {
            // A refused command records the rights warning, and its fake opener is not called.
            QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Yetki Kısıtlaması"));
        }
    }

    void terminalSettingsOnlyForAdmin()
    {
        fakeWindow(Commands::TerminalSettings);
        addTestUser(install->dmod, QStringLiteral("AYSE"), QStringLiteral("x"));
        for (const QString &user : {QStringLiteral("AYSE"), AdminUser}) {
            TAnaf window(install->session);
            window.signedIn(user);
            // Only ADMIN gets the item enabled, even though the command has a registered opener
            // for both users.
            QCOMPARE(menuCommand(window, QStringLiteral("Terminal Ayarları"))->isEnabled(),
                     user == AdminUser);
        }
    }

    void statusTexts()
    {
        // For 5 March 2007, a Monday, the text is the day as two digits, then the month name, the
        // year and the weekday.
        QCOMPARE(mainWindowStatus(install->session, QDate(2007, 3, 5)).today,
                 QStringLiteral("Bugün : 05 Mart 2007 Pazartesi"));

        // Company 1 has no mark and company 2 is marked '*'; the company panel must show the
        // marked one.
        install->dmod.exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, AKTIF) VALUES (1, 'Eski Ltd', NULL)"));
        install->dmod.exec(
            QStringLiteral("INSERT INTO FIRMA (KOD, AD, AKTIF) VALUES (2, 'Tavora A.Ş.', '*')"));
        addTestUser(install->dmod, QStringLiteral("AYSE"), QStringLiteral("x"));
        const QString temp = install->settings.tempFolder();
        // The log is emptied first, so the two entries checked below come from this window alone.
        QFile::remove(ActivityLog::logPath(temp, QStringLiteral("AYSE")));
        {
            TAnaf window(install->session);
            window.signedIn(QStringLiteral("AYSE"));
            QVERIFY(panel(window, "todayPanel").startsWith(QStringLiteral("Bugün : ")));
            QCOMPARE(panel(window, "companyPanel"), QStringLiteral("Firma : Tavora A.Ş."));
            QCOMPARE(panel(window, "userPanel"), QStringLiteral("Kullanıcı : AYSE"));
            QCOMPARE(panel(window, "databasePanel"), install->dmod.databaseName());

            // Another window changes the active company and asks for a refresh.
            install->dmod.exec(
                QStringLiteral("UPDATE FIRMA SET AKTIF = CASE WHEN KOD = 1 THEN '*' ELSE NULL END"));
            // The free function refreshes the status of open main windows, so no reference to this
            // window is needed.
            refreshMainWindowStatus();
            QCOMPARE(panel(window, "companyPanel"), QStringLiteral("Firma : Eski Ltd"));
            // Closing writes the exit entry. Signing in wrote the entry entry, which makes two
            // entries of kind 1.
            window.close();
        }
        const QList<ActivityLog::Entry> log = ActivityLog::read(temp, QStringLiteral("AYSE"));
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].kind, 1);
        QCOMPARE(log[0].text, QStringLiteral("Programa Girdi..."));
        QCOMPARE(log[1].kind, 1);
        QCOMPARE(log[1].text, QStringLiteral("Programdan Çıktı..."));
        // Removes both companies so later tests do not see a marked company.
        install->dmod.exec(QStringLiteral("DELETE FROM FIRMA"));
    }

    void autoBackupCheckMarkIsSaved()
    {
        TAnaf window(install->session);
        QAction *backup = menuCommand(window, QStringLiteral("Çıkışta Yedek Al"));
        QVERIFY(!backup->isChecked());
        // Each trigger toggles the check and saves the setting immediately. A new Settings read
        // from the home folder sees the change without the window closing.
        backup->trigger();
        QVERIFY(backup->isChecked());
        QVERIFY(Settings(install->home()).autoBackup());
        backup->trigger();
        QVERIFY(!Settings(install->home()).autoBackup());
    }

    // A command that runs an outside program says where to set it up when it is not set, and names the
    // command line that did not start.
    void outsideProgramCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("message");
        // Every unset message ends by naming the key, as in "Calculator anahtarı" for the
        // Calculator key.
        const QString unset =
            QStringLiteral("Bu komutun çalıştıracağı program tanımlanmamış. Programın komut "
                           "satırını şu ayara yazınız:\nData/Settings.ini, [Tools] bölümü, ");
        QTest::newRow("calculator unset") << "Hesap Makinası"
                                          << "Calculator"
                                          << "" << unset + "Calculator anahtarı";
        // A command line of only spaces is treated like an unset one.
        QTest::newRow("editor blank") << "Yazı Editörü (Wordpad)"
                                      << "Editor"
                                      << "   " << unset + "Editor anahtarı";
        QTest::newRow("date and time unset") << "Windows Tarih Ve Saat Ayarları"
                                             << "DateTime"
                                             << "" << unset + "DateTime anahtarı";
        QTest::newRow("regional unset") << "Windows Bölgesel Ayarlar"
                                        << "Regional"
                                        << "" << unset + "Regional anahtarı";
        QTest::newRow("database manager unset") << "Veri Tabanı Hizmet Sağlayacı (Interbase)"
                                                << "DatabaseManager"
                                                << "" << unset + "DatabaseManager anahtarı";
        // A program that cannot be started is reported with its whole command line in quotes,
        // arguments included.
        QTest::newRow("calculator missing")
            << "Hesap Makinası"
            << "Calculator"
            << "/yok/hesap --bilimsel"
            << "\"/yok/hesap --bilimsel\" programı başlatılamadı. Komut satırını şu ayarda düzeltiniz:\n"
               "Data/Settings.ini, [Tools] bölümü, Calculator anahtarı";
        // A command line that starts records no dialog at all.
        QTest::newRow("calculator set") << "Hesap Makinası"
                                        << "Calculator"
                                        << "true"
                                        << "";
    }
    void outsideProgramCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, commandLine);
        QFETCH(QString, message);
        // The key is set for this row only; the line after the trigger clears it, so later rows
        // start unset.
        install->settings.setText(QStringLiteral("Tools"), key, commandLine);
        TAnaf window(install->session);
        menuCommand(window, item)->trigger();
        install->settings.setText(QStringLiteral("Tools"), key, QString());
        if (message.isEmpty()) {
            QVERIFY(install->dialogs.shown.isEmpty());
            return;
        }
        QCOMPARE(install->dialogs.shown.size(), 1);
        QCOMPARE(install->dialogs.shown.first().kind, QStringLiteral("error"));
        QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(install->dialogs.lastText(), message);
    }

    void abnormalEndIsReported()
    {
        const QString temp = install->settings.tempFolder();
        // The marker left by markRunning is what an earlier run that did not end normally would
        // leave behind.
        QVERIFY(RunMarker::markRunning(temp)); // as a killed previous run leaves it
        {
            // Building the window records one error dialog with the marker's warning text. While
            // the window lives, the marker again reports a running program.
            TAnaf window(install->session);
            QCOMPARE(install->dialogs.shown.size(), 1);
            QCOMPARE(install->dialogs.shown.first().kind, QStringLiteral("error"));
            QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Uyarı"));
            QCOMPARE(install->dialogs.lastText(), RunMarker::warningText());
            QVERIFY(RunMarker::previousRunAbnormal(temp));
        }
        // Destroying the window marks the end as normal, so a second window records no warning.
        QVERIFY(!RunMarker::previousRunAbnormal(temp));
        install->dialogs.shown.clear();
        TAnaf window(install->session);
        QVERIFY(install->dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
