/*
 * Checks ExitBackup's database backups and restores and the pdks-cli backup command. init() gives
 * each slot a fresh installation with one BOLUM row, which a restore must bring back. backups()
 * lists the backup files in the settings' temp folder by name, and the slots compare that list
 * against the names ExitBackup::take builds from the time it is given.
 */
#include "TestInstallation.h"

#include "shell/Cli.h"
#include "shell/ExitBackup.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Read and write for the owner and nothing else; backups and the settings file are both expected
// to carry exactly these bits.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions permissionsOf(const QString &path)
{
    // The user-only bits are repeated as ReadUser/WriteUser on Unix; compare the owner and other bits.
    return QFileInfo(path).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
            QFileDevice::WriteOther);
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    // Matches names that start with '_' and contain .gbk, sorted by name; with the
    // day-month-year-time names used here, backups from one day sort by time.
    QStringList backups() const
    {
        return QDir(m_install->settings.tempFolder())
            .entryList({QStringLiteral("_*.gbk*")}, QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        m_install.reset(); // its connection name is reused
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // Row KOD 7 'Depo' is the marker that restoreIntoANewFile reads back from the restored
        // database.
        m_install->dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (7, 'Depo')"));
    }

    // Each backup has a name of its own; the newest BackupCount stay, whatever their day.
    void keepsTheNewest()
    {
        Settings &settings = m_install->settings;
        settings.setText(QStringLiteral("Options"), QStringLiteral("BackupCount"), QStringLiteral("2"));
        // An empty file with an older, date-only name; it matches the backup pattern and, as the
        // oldest, is gone afterwards.
        QFile old(settings.tempFolder() + QStringLiteral("/_05032007.gbk"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QString error;
        // Three backups on one day each get their own name from the time; with a count of 2, the
        // 09:00 one and the old file are removed.
        for (const QTime &time : {QTime(9, 0), QTime(9, 30), QTime(18, 5, 7)})
            QVERIFY2(!ExitBackup::take(settings, QDateTime(QDate(2026, 3, 5), time), &error).isEmpty(),
                     qPrintable(error));
        QCOMPARE(backups(), (QStringList{"_05032026_093000.gbk", "_05032026_180507.gbk"}));
        for (const QString &name : backups())
            QCOMPARE(permissionsOf(settings.tempFolder() + QLatin1Char('/') + name), OwnerOnly);
        // The settings file written by setText must be owner-only as well.
        QCOMPARE(permissionsOf(settings.filePath()), OwnerOnly);
    }

    // A backup that fails leaves the earlier one as it was and no part behind.
    void failedBackupKeepsTheEarlier()
    {
        Settings &settings = m_install->settings;
        QString error;
        const QString earlier = ExitBackup::take(settings, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), &error);
        QVERIFY2(!earlier.isEmpty(), qPrintable(error));
        const QByteArray before = [&] {
            QFile file(earlier);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Points the database at a file that does not exist, so the next take fails.
        settings.setText(QStringLiteral("Database"), QStringLiteral("Folder"),
                         settings.home() + QStringLiteral("/Data/Yok.gdb"));
        QVERIFY(ExitBackup::take(settings, QDateTime(QDate(2026, 3, 5), QTime(9, 30)), &error).isEmpty());
        QVERIFY(!error.isEmpty());
        // Only the earlier backup is listed, so the failed attempt left no file matching the
        // pattern.
        QCOMPARE(backups(), QStringList{"_05032026_090000.gbk"});
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A restore makes a new database that opens with the rows of the backup; it never writes over a file.
    void restoreIntoANewFile()
    {
        Settings &settings = m_install->settings;
        QString error;
        const QString backup = ExitBackup::take(settings, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), &error);
        QVERIFY2(!backup.isEmpty(), qPrintable(error));
        const QString live = settings.databasePath();
        const QDateTime liveModified = QFileInfo(live).lastModified();
        // Restoring onto the live database path must fail and leave that file untouched, which its
        // unchanged modification time shows.
        QVERIFY(!ExitBackup::restore(settings, backup, live, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Hedef dosya zaten var")), qPrintable(error));
        QCOMPARE(QFileInfo(live).lastModified(), liveModified);

        const QString target = settings.home() + QStringLiteral("/Data/Geri.gdb");
        QVERIFY2(ExitBackup::restore(settings, backup, target, &error), qPrintable(error));
        // Opened under a name of its own, distinct from the installation's connection.
        TDmod restored(QStringLiteral("restored"));
        QVERIFY2(restored.open({target, settings.databaseUser(), settings.databasePassword()}, &error),
                 qPrintable(error));
        QCOMPARE(restored.scalar(QStringLiteral("SELECT AD FROM BOLUM WHERE KOD = 7")).toString(),
                 QStringLiteral("Depo"));
    }

    // pdks-cli backup logs in first, as every command that reads the data does.
    void commandLineNeedsALogin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("files");
        // Without a user or with a wrong password the command exits with 1 and writes no backup;
        // only a correct login gives 0 and one file.
        QTest::newRow("no login") << QString() << QString() << 1 << 0;
        QTest::newRow("wrong password") << QStringLiteral("ADMIN") << QStringLiteral("yanlis") << 1 << 0;
        QTest::newRow("logged in") << QStringLiteral("ADMIN") << QStringLiteral("admin") << 0 << 1;
    }
    void commandLineNeedsALogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        QFETCH(int, files);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The command runs in process, with its output and errors captured into strings; the
        // second field is left empty.
        CliContext context{m_install->settings, {}, user, password, outStream, errStream};
        QCOMPARE(cliCommands().value(QStringLiteral("backup")).run(context), exitCode);
        QCOMPARE(backups().size(), files);
    }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
