#include "TestInstallation.h"
#include "shell/RunMarker.h"
#include "shell/TerminationSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

class TerminationTest : public QObject
{
    Q_OBJECT

private slots:
    void signalArrivesOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalArrivesOnTheEventLoop()
    {
        QFETCH(int, signalNumber);
        // As in the program: the handler comes first, then the database client library is loaded and
        // attaches, which must not take the signals away from it.
        TerminationSignals termination;
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QVERIFY(::raise(signalNumber) == 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.first().at(0).toInt(), signalNumber);
        QVERIFY(TerminationSignals::pending());
        QCOMPARE(termination.received(), signalNumber);
        // The signal is the program's to act on: the database connection is still there.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
    }

    // A desktop logout or `systemctl stop` sends SIGTERM: the window program ends by itself, with a normal
    // exit and its run marker saying so, also while a modal window (the login) is open.
    void windowProgramEndsOnSigterm()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../pdks");
        if (!QFileInfo::exists(program))
            QSKIP("pdks is not built beside the tests");
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        const QString marker = RunMarker::path(install.settings.tempFolder());
        QFile::remove(marker);

        QProcess process;
        process.start(program, {QStringLiteral("--home"), install.home()});
        QVERIFY(process.waitForStarted(30000));
        // The main window writes the marker before it asks for the login.
        QTRY_VERIFY_WITH_TIMEOUT(RunMarker::previousRunAbnormal(install.settings.tempFolder()), 60000);
        process.terminate();
        QVERIFY2(process.waitForFinished(60000), "pdks did not end on SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFileInfo::exists(marker));
        QVERIFY(!RunMarker::previousRunAbnormal(install.settings.tempFolder()));
    }
};

QTEST_MAIN(TerminationTest)
#include "tst_termination.moc"
