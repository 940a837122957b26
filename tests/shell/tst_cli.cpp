#include "TestInstallation.h"

#include "shell/Cli.h"

#include <QDir>
#include <QtTest>
#include <csignal>
#include <memory>

// The command line as a whole: options, help, exit codes, stopping by a signal.
class CliTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    int puantajRows()
    {
        return m_install->dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt();
    }

    int run(const QStringList &arguments, QString *out = nullptr, QString *err = nullptr)
    {
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        const int code = runCommandLine(QStringList{QStringLiteral("--home"), m_install->home(),
                                                    QStringLiteral("--user"), QStringLiteral("ADMIN"),
                                                    QStringLiteral("--password"), QStringLiteral("admin")} +
                                            arguments,
                                        outStream, errStream);
        outStream.flush();
        errStream.flush();
        if (out)
            *out = outText;
        if (err)
            *err = errText;
        return code;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>(true);
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // on standard output for 0, else on the error output

        const QStringList week{"daily", "--from", "2026-11-02", "--to", "06.11.2026"};
        QTest::newRow("misspelt option")
            << (week + QStringList{"--grup", "Merkez"}) << 2 << "Bilinmeyen seçenek: --grup";
        QTest::newRow("misspelt, single dash")
            << (week + QStringList{"-grup", "Merkez"}) << 2 << "Bilinmeyen seçenek: --grup";
        QTest::newRow("missing value")
            << QStringList{"daily", "--to", "2026-11-06", "--from"} << 2 << "Seçeneğin değeri eksik: --from";
        QTest::newRow("day 31 of November")
            << QStringList{"daily", "--from", "31.11.2026", "--to", "2026-11-30"} << 2
            << "Tarih Hatası: --from \"31.11.2026\"";
        QTest::newRow("card with a letter") << (week + QStringList{"--card-from", "1a", "--card-to", "2"})
                                            << 2 << "Kart No Hatası: --card-from \"1a\"";
        QTest::newRow("six-digit card") << (week + QStringList{"--card-from", "1", "--card-to", "100000"})
                                        << 2 << "Kart No Hatası: --card-to \"100000\"";
        QTest::newRow("start card without end") << (week + QStringList{"--card-from", "00001"}) << 2
                                                << "Kart No Hatası: --card-from verildiğinde --card-to";
        QTest::newRow("cards reversed") << (week + QStringList{"--card-from", "00009", "--card-to", "00002"})
                                        << 2 << "Kart no başlangıç Kart no bitişten büyük olamaz";
        QTest::newRow("option given twice")
            << (week + QStringList{"--to", "2026-11-07"}) << 2 << "--to bir kez verilebilir";
        QTest::newRow("stray word") << (week + QStringList{"Merkez"}) << 2 << "Beklenmeyen değer: Merkez";
        QTest::newRow("number that is not one")
            << QStringList{"import", "--type", "Standart", "--tolerance", "on"} << 2
            << "Sayı Hatası: --tolerance \"on\"";
        QTest::newRow("unknown command") << QStringList{"dayli"} << 2 << "Bilinmeyen komut: dayli";
        QTest::newRow("command help") << QStringList{"daily", "--help"} << 0 << "--card-from KART";
        QTest::newRow("command help, short") << QStringList{"period", "-h"} << 0 << "--period AD";
        QTest::newRow("global help") << QStringList{"--help"} << 0 << "Kullanım: pdks-cli";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "pdks-cli ";
        QTest::newRow("global option after the command")
            << QStringList{"status", "--user", "ADMIN"} << 0 << "ADMIN (giriş başarılı)";
        QTest::newRow("wrong password after the command")
            << QStringList{"status", "--password", "yanlis"} << 1 << "Kullanıcı Adı veya Parola yanlış";
    }

    // A refused command line computes nothing.
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QString out;
        QString err;
        QCOMPARE(run(arguments, &out, &err), exitCode);
        QVERIFY2((exitCode == 0 ? out : err).contains(output), qPrintable(out + err));
        if (exitCode != 0)
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QCOMPARE(puantajRows(), 0);
    }

    // A relative --file is the user's current folder, not the installation folder.
    void relativeFileFromCurrentFolder()
    {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QString err;
        const int code = run({"import", "--type", "Standart", "--file", "gelen.txt"}, nullptr, &err);
        QDir::setCurrent(previous);
        QCOMPARE(code, 1);
        QVERIFY2(err.contains(QDir(folder.path()).filePath(QStringLiteral("gelen.txt"))), qPrintable(err));
    }

    // SIGTERM during a run: the run stops between persons, rolls back and the exit code says so.
    void stoppedBySignal()
    {
        const QStringList week{"daily", "--from", "2026-11-02", "--to", "2026-11-06"};
        QCOMPARE(run(week), 0);
        // With the last day removed, a run that got to commit would bring it back.
        m_install->dmod.exec(QStringLiteral("DELETE FROM PUANTAJ WHERE TARIH = ?"), {QDate(2026, 11, 6)});
        const int before = puantajRows();
        QVERIFY(before > 0);

        CliStop::install();
        std::raise(SIGTERM);
        QVERIFY(CliStop::requested());
        QString err;
        const int code = run(week, nullptr, &err);
        CliStop::clear();
        std::signal(SIGTERM, SIG_DFL);
        QCOMPARE(code, 128 + SIGTERM);
        QVERIFY2(err.contains(QStringLiteral("İşlem durduruldu")), qPrintable(err));
        // The rows of the completed run stay as they were; the stopped run wrote nothing.
        QCOMPARE(puantajRows(), before);
        m_install->dmod.exec(QStringLiteral("DELETE FROM PUANTAJ"));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
