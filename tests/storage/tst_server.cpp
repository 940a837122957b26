#include "shell/Settings.h"
#include "storage/PayrollColumns.h"
#include "storage/TDmod.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>

// Two workstations on one database of a real Firebird server: each a pdks-cli process with its own
// installation folder. The server is a throw-away one of scripts/firebird-test-server (own configuration and
// security database in a temporary folder, loopback only), stopped at the end whatever happens. The same
// work done by one client on an embedded copy of the starting database gives the rows to compare with.
class ServerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_script;
    QString m_cli;
    QString m_serverDir;
    QString m_address; // 127.0.0.1/PORT
    QString m_sysdbaPassword = QUuid::createUuid().toString(QUuid::Id128).left(20);

    QString home(const QString &name) const { return m_dir.filePath(name); }

    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };

    QProcess *start(const QString &home, const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        auto *process = new QProcess(this);
        process->setProcessEnvironment(environment);
        process->start(m_cli, QStringList{QStringLiteral("--home"), home, QStringLiteral("--user"),
                                          QStringLiteral("ADMIN"), QStringLiteral("--password"),
                                          QStringLiteral("admin")} +
                                  arguments);
        return process;
    }

    static Run finish(QProcess *process)
    {
        Run run;
        if (!process->waitForFinished(300000))
            process->kill();
        process->waitForFinished();
        run.code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        run.out = QString::fromUtf8(process->readAllStandardOutput());
        run.err = QString::fromUtf8(process->readAllStandardError());
        process->deleteLater();
        return run;
    }

    Run cli(const QString &home, const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        return finish(start(home, arguments, environment));
    }

    // Waits until another attachment holds the run claim, while the process runs; false when it ended first.
    static bool claimSeen(const TDmod &watch, const QString &claim, QProcess *process)
    {
        while (process->state() != QProcess::NotRunning) {
            const int claims =
                watch
                    .scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM MON$CONTEXT_VARIABLES WHERE MON$VARIABLE_NAME = ? "
                                "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                            {claim})
                    .toInt();
            if (claims > 0)
                return true;
            process->waitForFinished(5);
        }
        return false;
    }

    struct TableState
    {
        int rows = 0;
        QByteArray checksum;
        bool operator==(const TableState &other) const = default;
    };

    // Every row as "column=value" text (the record number of GIRCIK left out: a key, not a result), sorted.
    static TableState state(const TDmod &dmod, const QString &table)
    {
        QSqlQuery query = dmod.exec(QStringLiteral("SELECT * FROM %1").arg(table));
        QStringList rows;
        while (query.next()) {
            const QSqlRecord record = query.record();
            QStringList values;
            for (int i = 0; i < record.count(); ++i) {
                if (record.fieldName(i) != QLatin1String("SIRA"))
                    values << record.fieldName(i) + QLatin1Char('=') + query.value(i).toString();
            }
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        return {int(rows.size()),
                QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1)
                    .toHex()};
    }

    static QString counts(const TDmod &dmod)
    {
        QStringList parts;
        for (const char *table : {"GIRCIK", "PUANTAJ", "UCRETLER"}) {
            const TableState rows = state(dmod, QString::fromLatin1(table));
            parts << QStringLiteral("%1 %2 (%3)")
                         .arg(QLatin1String(table))
                         .arg(rows.rows)
                         .arg(QString::fromLatin1(rows.checksum.left(8)));
        }
        return parts.join(QStringLiteral(", "));
    }

    static bool writeLines(const QString &path, const QStringList &lines)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (const QString &line : lines)
            file.write(line.toLatin1() + "\r\n");
        return true;
    }

    static int lineCount(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pdks-cli");
        QVERIFY2(QFileInfo::exists(m_cli), "pdks-cli is not built beside the tests");
        m_script = QFINDTESTDATA("../../scripts/firebird-test-server");
        QVERIFY2(!m_script.isEmpty(), "scripts/firebird-test-server not found");
        m_serverDir = m_dir.filePath(QStringLiteral("server"));
        QVERIFY(QDir().mkpath(m_serverDir));
        QProcess server;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PDKS_SYSDBA_PASSWORD"), m_sysdbaPassword);
        server.setProcessEnvironment(environment);
        server.start(m_script, {QStringLiteral("start"), m_serverDir,
                                QString::number(QCoreApplication::applicationPid())});
        QVERIFY2(server.waitForFinished(120000), "the test server's script did not return in two minutes");
        QVERIFY2(server.exitCode() == 0,
                 qPrintable(QStringLiteral("the Firebird test server did not start: ") +
                            QString::fromUtf8(server.readAllStandardError())));
        m_address = QString::fromUtf8(server.readAllStandardOutput()).trimmed();
    }

    void cleanupTestCase()
    {
        if (!m_serverDir.isEmpty())
            QProcess::execute(m_script, {QStringLiteral("stop"), m_serverDir});
    }

    void twoWorkstationsOnOneServerDatabase()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        const QString database =
            m_address + QLatin1Char(':') + m_serverDir + QStringLiteral("/data/pdks.fdb");
        const QString a = home(QStringLiteral("a"));
        const QString b = home(QStringLiteral("b"));
        const QString reference = home(QStringLiteral("reference"));

        // The first workstation creates the database; SYSDBA's password reaches it only through the
        // environment.
        QProcessEnvironment withSysdba = QProcessEnvironment::systemEnvironment();
        withSysdba.insert(QStringLiteral("PDKS_SYSDBA_PASSWORD"), m_sysdbaPassword);
        Run run = cli(a,
                      {QStringLiteral("init"), QStringLiteral("--server"), database,
                       QStringLiteral("--admin-password"), QStringLiteral("admin"), QStringLiteral("--demo")},
                      withSysdba);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(!run.out.contains(m_sysdbaPassword) && !run.err.contains(m_sysdbaPassword));
        const Settings settingsA(a);
        QCOMPARE(settingsA.databasePath(), database);
        QCOMPARE(settingsA.databaseUser(), QStringLiteral("PDKS"));
        QCOMPARE(settingsA.serverStatus(), 1);
        QCOMPARE(settingsA.server(), m_address);
        QCOMPARE(settingsA.databaseFolder(), m_serverDir + QStringLiteral("/data/pdks.fdb"));
        QCOMPARE(QFile(settingsA.filePath()).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        {
            QFile file(settingsA.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains(m_sysdbaPassword.toUtf8()));
        }
        const QString password = settingsA.databasePassword();

        // The second joins with the database user's password, and writes nothing but its own folder.
        QProcessEnvironment withUser = QProcessEnvironment::systemEnvironment();
        withUser.insert(QStringLiteral("PDKS_DB_PASSWORD"), password);
        run = cli(b, {QStringLiteral("init"), QStringLiteral("--server"), database, QStringLiteral("--join")},
                  withUser);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(Settings(b).databasePath(), database);
        QCOMPARE(Settings(b).databasePassword(), password);

        // A wrong database password joins nothing; a second creation at the same place is refused and leaves
        // the database as it was.
        QProcessEnvironment wrongUser = QProcessEnvironment::systemEnvironment();
        wrongUser.insert(QStringLiteral("PDKS_DB_PASSWORD"), password + QStringLiteral("x"));
        const QString c = home(QStringLiteral("c"));
        run = cli(c, {QStringLiteral("init"), QStringLiteral("--server"), database, QStringLiteral("--join")},
                  wrongUser);
        QCOMPARE(run.code, 1);
        QVERIFY(!QFileInfo::exists(c + QStringLiteral("/Data/Settings.ini")));
        run = cli(c,
                  {QStringLiteral("init"), QStringLiteral("--server"), database,
                   QStringLiteral("--admin-password"), QStringLiteral("admin")},
                  withSysdba);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Sunucuda veri tabanı oluşturulamadı: ")),
                 qPrintable(run.err));
        run = cli(b, {QStringLiteral("status")});
        QVERIFY2(run.code == 0 && run.out.contains(QStringLiteral("Personel: ")), qPrintable(run.err));

        // The starting database, backed up through the server and restored as an embedded copy.
        run = cli(a, {QStringLiteral("backup")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString backupFile = run.out.section(QStringLiteral(": "), 1).trimmed();
        QVERIFY2(QFileInfo(backupFile).absolutePath() == QDir(a).filePath(QStringLiteral("Temp")),
                 qPrintable(run.out));
        QVERIFY(QDir().mkpath(reference + QStringLiteral("/Data")));
        QVERIFY(QDir().mkpath(reference + QStringLiteral("/Temp")));
        const QString referenceFile = reference + QStringLiteral("/Data/Database.gdb");
        run = cli(a, {QStringLiteral("restore"), backupFile, QStringLiteral("--to"), referenceFile});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(QFile::copy(settingsA.filePath(), reference + QStringLiteral("/Data/Settings.ini")));
        {
            Settings settings(reference);
            settings.setDatabasePath(QStringLiteral("Data/Database.gdb"));
            settings.setText(QStringLiteral("Database"), QStringLiteral("Folder"),
                             QStringLiteral("Data/Database.gdb"));
            settings.setText(QStringLiteral("Database"), QStringLiteral("ServerStatus"), QStringLiteral("0"));
            QVERIFY(settings.save());
        }

        // The demo's terminal file in three parts by date, the lines of each in their order.
        QFile terminal(a + QStringLiteral("/Terminal/Standart.txt"));
        QVERIFY(terminal.open(QIODevice::ReadOnly));
        QList<QPair<QDate, QString>> punches;
        for (const QByteArray &raw : terminal.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            const QDate date = QDate::fromString(line.left(10), QStringLiteral("dd.MM.yyyy"));
            if (date.isValid())
                punches.append({date, line});
        }
        QVERIFY(punches.size() > 1000);
        QDate first = punches.first().first;
        for (const auto &punch : std::as_const(punches))
            first = std::min(first, punch.first);
        first = QDate(first.year(), first.month(), 1);
        const QDate secondPart = first.addDays(11);
        const QDate thirdPart = first.addDays(22);
        const QDate monthEnd = first.addMonths(1).addDays(-1);
        // Lines of a card no one holds ahead of the real ones: looked up and refused one by one, they keep a
        // run busy long enough to be caught holding its claim.
        QStringList padding;
        for (int i = 0; i < 1500; ++i)
            padding << first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 08:00 1 99999 T01");
        QStringList parts[3] = {{}, padding, padding};
        for (const auto &[date, line] : std::as_const(punches))
            parts[date < secondPart ? 0 : date < thirdPart ? 1 : 2] << line;
        for (const QString &folder : {a, b, reference}) {
            for (int part = 0; part < 3; ++part)
                QVERIFY(writeLines(folder + QStringLiteral("/part%1.txt").arg(part + 1), parts[part]));
        }
        const auto import = [](const QString &folder, int part) {
            return QStringList{QStringLiteral("import"), QStringLiteral("--type"), QStringLiteral("Standart"),
                               QStringLiteral("--file"), folder + QStringLiteral("/part%1.txt").arg(part)};
        };
        const auto range = [](const QString &command, const QDate &from, const QDate &to) {
            return QStringList{command, QStringLiteral("--from"), from.toString(Qt::ISODate),
                               QStringLiteral("--to"), to.toString(Qt::ISODate)};
        };
        // The first daily run ends two days before the second part: no punch of that part belongs to its
        // days.
        const QStringList earlyDays = range(QStringLiteral("daily"), first, secondPart.addDays(-2));
        const QStringList month = range(QStringLiteral("daily"), first, monthEnd);
        const QStringList period = range(QStringLiteral("period"), first, monthEnd);

        TDmod watch(QStringLiteral("watch"));
        QString error;
        QVERIFY2(watch.open({database, QStringLiteral("PDKS"), password}, &error), qPrintable(error));
        qInfo().noquote() << "server before:" << counts(watch);
        // The database user owns the database, so the statistics count made at init went through.
        QCOMPARE(watch.scalar(QStringLiteral("SELECT COUNT(*) FROM ISTATISTIK")).toInt(), 1);

        // One client alone.
        run = cli(a, import(a, 1));
        QVERIFY2(run.code == 0, qPrintable(run.err));

        // An import and a daily run at once: both complete, as they write different rows. The import is held
        // while it owns its claim, so the daily run certainly overlaps it.
        QProcess *importing = start(a, import(a, 2));
        QVERIFY2(claimSeen(watch, QStringLiteral("PDKS_GIRCIK_YAZIMI"), importing),
                 "the import ended before its run claim could be seen");
        ::kill(pid_t(importing->processId()), SIGSTOP);
        run = cli(b, earlyDays);
        ::kill(pid_t(importing->processId()), SIGCONT);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        run = finish(importing);
        QVERIFY2(run.code == 0, qPrintable(run.err));

        // Two imports at once: the second is refused and leaves its file alone; the first completes.
        importing = start(a, import(a, 3));
        QVERIFY2(claimSeen(watch, QStringLiteral("PDKS_GIRCIK_YAZIMI"), importing),
                 "the import ended before its run claim could be seen");
        ::kill(pid_t(importing->processId()), SIGSTOP);
        run = cli(b, import(b, 3));
        ::kill(pid_t(importing->processId()), SIGCONT);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(
                     QStringLiteral("Terminalden bilgi aktarımı sürüyor. Lütfen bitmesini bekleyiniz..!")),
                 qPrintable(run.err));
        QCOMPARE(lineCount(b + QStringLiteral("/part3.txt")), int(parts[2].size()));
        run = finish(importing);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(lineCount(a + QStringLiteral("/part3.txt")), 0);

        // A daily and a period run at once: the period run is refused while the daily one rewrites the days.
        QProcess *computing = start(b, month);
        QVERIFY2(claimSeen(watch, QStringLiteral("PDKS_PUANTAJ_HESABI"), computing),
                 "the daily run ended before its run claim could be seen");
        ::kill(pid_t(computing->processId()), SIGSTOP);
        run = cli(a, period);
        ::kill(pid_t(computing->processId()), SIGCONT);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(
                     QStringLiteral("Günlük puantaj hesaplaması sürüyor. Lütfen bitmesini bekleyiniz..!")),
                 qPrintable(run.err));
        run = finish(computing);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        run = cli(a, period);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        qInfo().noquote() << "server after:" << counts(watch);

        // The same work, one step after the other, by one client on the embedded copy.
        for (const QStringList &step :
             {import(reference, 1), import(reference, 2), earlyDays, import(reference, 3), month, period}) {
            run = cli(reference, step);
            QVERIFY2(run.code == 0, qPrintable(step.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.err));
        }
        TDmod embedded(QStringLiteral("reference"));
        QVERIFY2(embedded.open({referenceFile, QStringLiteral("PDKS"), password}, &error), qPrintable(error));
        qInfo().noquote() << "embedded copy:" << counts(embedded);
        for (const char *table : {"GIRCIK", "PUANTAJ", "UCRETLER"}) {
            const TableState server = state(watch, QString::fromLatin1(table));
            QVERIFY2(server.rows > 0, table);
            QVERIFY2(server == state(embedded, QString::fromLatin1(table)), table);
        }
        // The database user changes the payroll-field columns as the payroll-field window does.
        const QString columns = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                               "RDB$FIELD_NAME IN ('SAAT99', 'DAKIKA99', 'GUN99', "
                                               "'UCRET99')");
        addPayrollFieldColumns(watch, 99);
        QCOMPARE(watch.scalar(columns).toInt(), 6);
        dropPayrollFieldColumns(watch, 99);
        QCOMPARE(watch.scalar(columns).toInt(), 0);
        qInfo().noquote() << "two workstations on the server:" << elapsed.elapsed() << "ms";
    }
};

QTEST_GUILESS_MAIN(ServerTest)
#include "tst_server.moc"
