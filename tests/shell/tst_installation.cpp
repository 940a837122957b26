/*
 * Checks where Installation::resolveHome places the installation for a build folder, an installed
 * tree, a --home argument, PDKS_HOME and a remembered folder, and how FirstStart creates a new
 * installation or opens an existing one. XDG_DATA_HOME and XDG_CONFIG_HOME point into one
 * temporary folder for the whole run. The remembered folder is therefore kept in
 * config/pdks/pdks.ini there, and init deletes that file before every case. The last cases check
 * how a server database string is split for the connection and the exit backup, and which names
 * FirebirdAdmin accepts as database user names.
 */
#include "TestInstallation.h"
#include "shell/ExitBackup.h"
#include "shell/FirstStart.h"
#include "shell/Installation.h"
#include "storage/FirebirdAdmin.h"

#include <QTemporaryDir>
#include <QtTest>

// Where the program keeps its installation when nothing names one, and the first start that makes it.
class InstallationTest : public QObject
{
    Q_OBJECT

private:
    // Holds the XDG data and config folders, the fake installed tree and the build folder for the
    // whole run.
    QTemporaryDir m_xdg;
    QString m_installedBin;
    QString m_buildFolder;

    QString dataHome() const { return m_xdg.filePath(QStringLiteral("data")); }

private slots:
    void initTestCase()
    {
        // Pointing the XDG folders here keeps the real user's settings and data out of the tests.
        // PDKS_HOME is unset so that only the rows which set it see it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("config"))));
        qunsetenv("PDKS_HOME");
        // An installed tree has the desktop entry under share/ beside bin/; a build folder has none.
        m_installedBin = m_xdg.filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(m_installedBin));
        QVERIFY(QDir().mkpath(m_xdg.filePath(QStringLiteral("usr/share/applications"))));
        // Only the file's existence matters, so it is opened and left empty.
        QFile entry(m_xdg.filePath(QStringLiteral("usr/share/applications/pdks.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        m_buildFolder = m_xdg.filePath(QStringLiteral("build"));
        QVERIFY(QDir().mkpath(m_buildFolder));
    }

    // Deleting the remembered choice before each case makes every case start from the default
    // folder.
    void init() { QFile::remove(m_xdg.filePath(QStringLiteral("config/pdks/pdks.ini"))); }

    void homeResolution_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("expected"); // relative to the XDG test folder; "<bin>" the executable's
        // Whether usesUserHome reports the per-user folder for this row.
        QTest::addColumn<bool>("userHome");

        // Together the rows give the order: --home first, then PDKS_HOME, then a remembered
        // folder, then data/pdks under the XDG data folder for an installed tree. A build folder
        // with none of these uses the executable's folder. Only the remembered and default cases
        // count as the user home.
        QTest::newRow("build folder") << false << ""
                                      << ""
                                      << ""
                                      << "<bin>" << false;
        QTest::newRow("installed, first start") << true << ""
                                                << ""
                                                << ""
                                                << "data/pdks" << true;
        QTest::newRow("installed, chosen folder") << true << ""
                                                  << ""
                                                  << "chosen"
                                                  << "chosen" << true;
        QTest::newRow("installed, --home") << true << "cli"
                                           << ""
                                           << "chosen"
                                           << "cli" << false;
        QTest::newRow("installed, PDKS_HOME") << true << ""
                                              << "env"
                                              << "chosen"
                                              << "env" << false;
        QTest::newRow("--home before PDKS_HOME") << false << "cli"
                                                 << "env"
                                                 << ""
                                                 << "cli" << false;
    }

    void homeResolution()
    {
        QFETCH(bool, installed);
        QFETCH(QString, commandLine);
        QFETCH(QString, environment);
        QFETCH(QString, remembered);
        QFETCH(QString, expected);
        QFETCH(bool, userHome);

        const QString bin = installed ? m_installedBin : m_buildFolder;
        // A remembered folder stays in pdks.ini until init deletes it before the next row.
        if (!remembered.isEmpty())
            QVERIFY(Installation::rememberUserHome(m_xdg.filePath(remembered)));
        if (!environment.isEmpty())
            qputenv("PDKS_HOME", QFile::encodeName(m_xdg.filePath(environment)));
        const QString cli = commandLine.isEmpty() ? QString() : m_xdg.filePath(commandLine);
        const QString home = Installation::resolveHome(cli, bin);
        const bool usesUserHome = Installation::usesUserHome(cli, bin);
        // PDKS_HOME is removed right after resolving, before the comparisons that can return
        // early, so it cannot carry over into the next row.
        qunsetenv("PDKS_HOME");

        QCOMPARE(home, expected == QLatin1String("<bin>") ? bin : m_xdg.filePath(expected));
        QCOMPARE(usesUserHome, userHome);
    }

    void rememberingTheDefaultFolderLeavesNoEntry()
    {
        QVERIFY(Installation::rememberUserHome(m_xdg.filePath(QStringLiteral("elsewhere"))));
        // Remembering the default folder after another one must erase the Home entry rather than
        // store the default path.
        QVERIFY(Installation::rememberUserHome(dataHome() + QStringLiteral("/pdks")));
        QSettings config(m_xdg.filePath(QStringLiteral("config/pdks/pdks.ini")), QSettings::IniFormat);
        QVERIFY(!config.contains(QStringLiteral("Home")));
        QCOMPARE(Installation::userHome(), dataHome() + QStringLiteral("/pdks"));
    }

    void firstStartRefusesBadChoices_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");

        QTest::newRow("no folder") << ""
                                   << "gizli"
                                   << "gizli"
                                   << "Kurulum klasörünü seçiniz.";
        QTest::newRow("no password") << "new"
                                     << ""
                                     << ""
                                     << "ADMIN parolasını giriniz.";
        // gizlı differs from gizli only in a dotless ı, so the comparison must be exact.
        QTest::newRow("repeat differs") << "new"
                                        << "gizli"
                                        << "gizlı"
                                        << "Parola ile tekrarı birbirini tutmuyor.";
        // onbirharfli has 11 characters, one over the limit of 10.
        QTest::newRow("password too long") << "new"
                                           << "onbirharfli"
                                           << "onbirharfli"
                                           << "ADMIN parolası 1 ile 10 karakter arasında olmalıdır.";
    }

    void firstStartRefusesBadChoices()
    {
        QFETCH(QString, folder);
        QFETCH(QString, password);
        QFETCH(QString, repeated);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString path = folder.isEmpty() ? QString() : dir.filePath(folder);
        ScriptedDialogs dialogs;
        // Each bad choice is refused with its own message and leaves behind neither a Database.gdb
        // nor a remembered folder.
        QVERIFY(!FirstStart::run({path, false, password, repeated}, true, dialogs));
        QCOMPARE(dialogs.lastText(), message);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("new/Data/Database.gdb"))));
        QCOMPARE(Installation::userHome(), dataHome() + QStringLiteral("/pdks"));
    }

    void firstStartCreatesAndRemembers()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Firma"));
        ScriptedDialogs dialogs;
        QVERIFY(FirstStart::run({folder, false, QStringLiteral("gizli"), QStringLiteral("gizli")}, true,
                                dialogs));
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(Installation::exists(folder));
        QVERIFY(QFileInfo(folder + QStringLiteral("/Data/Database.gdb")).size() > 0);
        QCOMPARE(Installation::userHome(), folder);

        // Choosing it again later opens it as it stands: no password asked, nothing recreated.
        init();
        const QDateTime created = QFileInfo(folder + QStringLiteral("/Data/Database.gdb")).lastModified();
        // Empty password and repeat are accepted because the folder already holds an installation;
        // its database file keeps its modification time.
        QVERIFY(FirstStart::run({folder, false, {}, {}}, true, dialogs));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(QFileInfo(folder + QStringLiteral("/Data/Database.gdb")).lastModified(), created);
        QCOMPARE(Installation::userHome(), folder);
    }

    void explicitFolderIsNotRemembered()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // With false in place of true the installation is still created, but the remembered folder
        // stays at the default.
        QVERIFY(FirstStart::run({dir.path(), false, QStringLiteral("gizli"), QStringLiteral("gizli")}, false,
                                dialogs));
        QVERIFY(Installation::exists(dir.path()));
        QCOMPARE(Installation::userHome(), dataHome() + QStringLiteral("/pdks"));
    }

    // A server database in the settings: the connection, and the backup through that server's services.
    void pointingAtAServer_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("serviceManager");
        QTest::newRow("host") << "sunucu:/srv/pdks/pdks.fdb"
                              << "sunucu"
                              << "/srv/pdks/pdks.fdb"
                              << "sunucu:service_mgr";
        QTest::newRow("host with port") << "127.0.0.1/3051:/srv/pdks/pdks.fdb"
                                        << "127.0.0.1/3051"
                                        << "/srv/pdks/pdks.fdb"
                                        << "127.0.0.1/3051:service_mgr";
    }

    void pointingAtAServer()
    {
        QFETCH(QString, database);
        QFETCH(QString, server);
        QFETCH(QString, folder);
        QFETCH(QString, serviceManager);
        QTemporaryDir dir;
        Settings settings(dir.path());
        // The database string is host:file, where the host may carry /port. The host part ends up
        // in server(), the file part in databaseFolder(), and serverStatus() becomes 1.
        Installation::pointAtServer(settings, {database, QStringLiteral("PDKS"), QStringLiteral("gizli")});
        QCOMPARE(settings.databasePath(), database);
        QCOMPARE(settings.databaseFolder(), folder);
        QCOMPARE(settings.serverStatus(), 1);
        QCOMPARE(settings.server(), server);
        QCOMPARE(settings.databaseUser(), QStringLiteral("PDKS"));
        QCOMPARE(settings.databasePassword(), QStringLiteral("gizli"));
        const FirebirdAdmin::BackupRequest backup =
            ExitBackup::plan(settings, QDateTime(QDate(2026, 11, 5), QTime(18, 30)));
        // The service manager is addressed through the same host, port included, followed by
        // :service_mgr.
        QCOMPARE(backup.serviceManager, serviceManager);
        QCOMPARE(backup.database, folder);
        QCOMPARE(backup.user, QStringLiteral("PDKS"));
        QCOMPARE(backup.backupFile, dir.filePath(QStringLiteral("Temp/_05112026_183000.gbk")));
    }

    void serverDatabaseUserNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accepted");
        // Accepted names come back upper-cased. A leading digit, a quote, a blank or a length of
        // 32 characters gives an empty string.
        QTest::newRow("plain") << "pdks"
                               << "PDKS";
        QTest::newRow("digits and underscore") << "Pdks_2"
                                               << "PDKS_2";
        QTest::newRow("digit first") << "2pdks"
                                     << "";
        QTest::newRow("quote") << "pd\"ks"
                               << "";
        QTest::newRow("blank") << "pd ks"
                               << "";
        QTest::newRow("32 characters") << QString(32, QLatin1Char('A')) << "";
    }

    void serverDatabaseUserNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accepted);
        QCOMPARE(FirebirdAdmin::databaseUserName(name), accepted);
    }
};

QTEST_GUILESS_MAIN(InstallationTest)
#include "tst_installation.moc"
