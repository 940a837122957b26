/*
 * Checks the settings reader and two helpers built on it. Settings must give defaults when the ini
 * file under Data is missing or unreadable, store yes/no values as digits, merge defaults into an
 * existing file, and resolve database paths against the installation folder. ExitBackup::plan is
 * checked for the service manager string, which it picks from ServerStatus, Server and Protocol,
 * and for its timestamped backup file name. RunMarker is checked for its start/end marker
 * sequence. Each case works in its own QTemporaryDir, so no case sees another's files.
 */
#include "shell/ExitBackup.h"
#include "shell/RunMarker.h"
#include "shell/Settings.h"

#include <QTemporaryDir>
#include <QtTest>

class SettingsTest : public QObject
{
    Q_OBJECT

private:
    // Creates the missing parent folders first, because a fresh temporary directory has no Data
    // folder. A failing QVERIFY in a void helper returns from the helper only, so the calling case
    // keeps running.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    // With no ini file, every getter falls back. databaseFolder gives the same file as
    // databasePath, and the relative defaults resolve under the temporary folder.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        const Settings settings(dir.path());
        QCOMPARE(settings.databasePath(), dir.filePath(QStringLiteral("Data/Database.gdb")));
        QCOMPARE(settings.databaseFolder(), dir.filePath(QStringLiteral("Data/Database.gdb")));
        QCOMPARE(settings.serverStatus(), -1);
        QCOMPARE(settings.server(), QStringLiteral("SERVER"));
        QCOMPARE(settings.protocol(), 0);
        QCOMPARE(settings.databaseUser(), QStringLiteral("sysdba"));
        QCOMPARE(settings.databasePassword(), Settings::BuiltInDatabasePassword);
        QVERIFY(settings.autoBackup());
        QVERIFY(!settings.importKey());
        QCOMPARE(settings.tolerance(), QStringLiteral("05"));
        QCOMPARE(settings.manualCharacter(), QStringLiteral("E"));
        QVERIFY(!settings.orderStatus());
        QCOMPARE(settings.orderValue(QStringLiteral("MinuteCount")), 1);
        QVERIFY(!settings.copyStatus());
        QCOMPARE(settings.copyFileName(), dir.filePath(QStringLiteral("Temp/CopyRecords.cpy")));
        QVERIFY(!settings.msAccessStatus());
    }

    // The raw file is searched for the key spellings exactly as stored, AuotoBackup and Key. A
    // fresh Settings on the same folder must read them back, which shows that save writes the file
    // the constructor reads. importKey reads the Options/Key entry that setYesNo set here.
    void yesNoWrittenAsOneAndZero()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        settings.setAutoBackup(false);
        settings.setYesNo(QStringLiteral("Options"), QStringLiteral("Key"), true);
        QVERIFY(settings.save());
        QFile file(settings.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("AuotoBackup=0"));
        QVERIFY(text.contains("Key=1"));
        const Settings again(dir.path());
        QVERIFY(!again.autoBackup());
        QVERIFY(again.importKey());
    }

    // The file already holds tolerans=10 and a comment line. writeDefaults must fill only the
    // absent keys, so 10 survives while Order/SecondStart and ManuelIO/MenulCharecter appear with
    // 1 and E.
    void writeDefaultsKeepsExistingValues()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("Data/Settings.ini")),
                  "[transfer]\r\ntolerans=10\r\n; note\r\n");
        Settings settings(dir.path());
        settings.writeDefaults();
        QVERIFY(settings.save());
        const Settings again(dir.path());
        QCOMPARE(again.tolerance(), QStringLiteral("10"));
        QCOMPARE(again.text(QStringLiteral("Order"), QStringLiteral("SecondStart")), QStringLiteral("1"));
        QCOMPARE(again.text(QStringLiteral("ManuelIO"), QStringLiteral("MenulCharecter")),
                 QStringLiteral("E"));
    }

    // The explicit length keeps the embedded zero byte and everything after it inside the
    // QByteArray. Each getter must still give its default despite the malformed section header,
    // the key-less line and the non-numeric values.
    void corruptFileGivesDefaults()
    {
        QTemporaryDir dir;
        writeFile(
            dir.filePath(QStringLiteral("Data/Settings.ini")),
            QByteArray("\x00\xff[Database\nServerStatus=abc\n=\n[Options]\nAuotoBackup=maybe\n[Database]\n"
                       "Protocol=\xfe\x01\nPath=C:\\PDKS\\Data\\Firma.gdb\n",
                       90));
        const Settings settings(dir.path());
        QCOMPARE(settings.serverStatus(), -1);
        QCOMPARE(settings.protocol(), 0);
        QVERIFY(settings.autoBackup());
    }

    // A Path with a host before the colon comes back unchanged. A relative Folder with backslashes
    // is resolved under the installation folder with forward slashes, so Data\Yedek.gdb becomes
    // <dir>/Data/Yedek.gdb.
    void serverAndLocalPaths()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("Data/Settings.ini")),
                  "[Database]\r\nPath=dbhost:/srv/pdks/Database.gdb\r\nFolder=Data\\Yedek.gdb\r\n");
        const Settings settings(dir.path());
        QCOMPARE(settings.databasePath(), QStringLiteral("dbhost:/srv/pdks/Database.gdb"));
        QCOMPARE(settings.databaseFolder(), dir.filePath(QStringLiteral("Data/Yedek.gdb")));
    }

    void exitBackupPlan_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("service");
        QTest::newRow("status absent counts as server") << QByteArray() << "SERVER:service_mgr";
        QTest::newRow("local engine") << QByteArray("[Database]\nServerStatus=0\n") << "service_mgr";
        QTest::newRow("named pipe") << QByteArray("[Database]\nServerStatus=1\nServer=HR\nProtocol=1\n")
                                    << "\\\\HR\\service_mgr";
        QTest::newRow("spx") << QByteArray("[Database]\nServerStatus=1\nServer=HR\nProtocol=2\n")
                             << "HR@service_mgr";
    }
    // The backup name is an underscore, then the zero-padded day, month and four-digit year, then
    // another underscore and the hour, minute and second, all under Temp. No row sets Path, so
    // every row expects the default database.
    void exitBackupPlan()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, service);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("Data/Settings.ini")), ini);
        const Settings settings(dir.path());
        const FirebirdAdmin::BackupRequest request =
            ExitBackup::plan(settings, QDateTime(QDate(2007, 3, 5), QTime(18, 5, 7)));
        QCOMPARE(request.serviceManager, service);
        QCOMPARE(request.backupFile, dir.filePath(QStringLiteral("Temp/_05032007_180507.gbk")));
        QCOMPARE(request.database, dir.filePath(QStringLiteral("Data/Database.gdb")));
    }

    // The marker file lives under the given Temp folder and is created there when needed. After
    // markEnded the file holds C.
    void runMarker()
    {
        QTemporaryDir dir;
        const QString temp = dir.filePath(QStringLiteral("Temp"));
        // First start: no marker, no warning; the marker then says the program runs.
        QVERIFY(!RunMarker::previousRunAbnormal(temp));
        QVERIFY(RunMarker::markRunning(temp));
        // A second start without a normal end in between sees it.
        QVERIFY(RunMarker::previousRunAbnormal(temp));
        QVERIFY(RunMarker::markEnded(temp));
        QVERIFY(!RunMarker::previousRunAbnormal(temp));
        QFile file(RunMarker::path(temp));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed(), QByteArray("C"));
        // The warning ends with the error code line, placed after two carriage returns.
        QVERIFY(RunMarker::warningText().endsWith(QStringLiteral("\r\rHata Kodu : IOCTRL")));
    }
};

// Runs without a GUI application, since only files are touched.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
