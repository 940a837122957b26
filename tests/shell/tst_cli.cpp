/*
 * Drives the command-line entry point runCli against one shared test installation and checks
 * option parsing, help and version output, exit codes, thrown database errors, relative file
 * names, a pending SIGTERM and the punches export. The run helper calls runCli with the
 * installation home and a fixed password. It returns the exit code and, when asked, the standard
 * and error output. puantajRows counts PUANTAJ rows so a case can show whether a command wrote
 * anything. The installation is built once in initTestCase, so cases that add rows or register
 * commands remove them again before they end.
 */
#include "TestInstallation.h"

#include "shell/Cli.h"
#include "storage/TDmod.h"
#include "transfer/SheetReader.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <memory>

// The command line as a whole: options, help, exit codes, stopping by a signal.
class CliTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    // Counts every PUANTAJ row whatever its date or person; cases compare it before and after a
    // run to see whether a command wrote anything.
    int puantajRows()
    {
        return m_install->dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt();
    }

    // Runs one command line as the given user, ADMIN unless told otherwise, with the password
    // admin. out and err are filled only when the caller passes them, and the return value is
    // runCli's exit code.
    int run(const QStringList &arguments, QString *out = nullptr, QString *err = nullptr,
            const QString &user = QStringLiteral("ADMIN"))
    {
        const CliRun result = runCli(m_install->home(), user, QStringLiteral("admin"), arguments);
        if (out)
            *out = result.out;
        if (err)
            *err = result.err;
        return result.code;
    }

private slots:
    void initTestCase()
    {
        // Built once and shared by every case, so each case that writes to the database must leave
        // it as it found it.
        m_install = std::make_unique<TestInstallation>(true);
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }

    // The rows expect 2 for lines refused while parsing and 1 for lines that parse but then fail:
    // an unknown period name, period without --to, a wrong password. They expect 0 for help,
    // version and status.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // on standard output for 0, else on the error output

        // Mixes the two accepted date forms, year-month-day and day.month.year, so every row built
        // on it also shows that both parse. Each row then appends one fault to this otherwise
        // valid week.
        const QStringList week{"daily", "--from", "2026-11-02", "--to", "06.11.2026"};
        QTest::newRow("misspelt option")
            << (week + QStringList{"--grup", "Merkez"}) << 2 << "Bilinmeyen seçenek: --grup";
        // A single-dash spelling is reported in its double-dash form, so the message for -grup
        // names --grup.
        QTest::newRow("misspelt, single dash")
            << (week + QStringList{"-grup", "Merkez"}) << 2 << "Bilinmeyen seçenek: --grup";
        QTest::newRow("missing value")
            << QStringList{"daily", "--to", "2026-11-06", "--from"} << 2 << "Seçeneğin değeri eksik: --from";
        // 31.11.2026 has the right shape, but November has no day 31, so the date check must test
        // the calendar and not just the pattern.
        QTest::newRow("day 31 of November")
            << QStringList{"daily", "--from", "31.11.2026", "--to", "2026-11-30"} << 2
            << "Tarih Hatası: --from \"31.11.2026\"";
        QTest::newRow("card with a letter") << (week + QStringList{"--card-from", "1a", "--card-to", "2"})
                                            << 2 << "Kart No Hatası: --card-from \"1a\"";
        // 100000 has six digits and is refused, while five-digit cards such as 00009 pass.
        QTest::newRow("six-digit card") << (week + QStringList{"--card-from", "1", "--card-to", "100000"})
                                        << 2 << "Kart No Hatası: --card-to \"100000\"";
        QTest::newRow("start card without end") << (week + QStringList{"--card-from", "00001"}) << 2
                                                << "Kart No Hatası: --card-from verildiğinde --card-to";
        // Both cards parse here, so the refusal comes only from comparing the start 00009 with the
        // end 00002.
        QTest::newRow("cards reversed") << (week + QStringList{"--card-from", "00009", "--card-to", "00002"})
                                        << 2 << "Kart no başlangıç Kart no bitişten büyük olamaz";
        // The week already carries --to, so a second --to counts as a repeat even though its value
        // differs.
        QTest::newRow("option given twice")
            << (week + QStringList{"--to", "2026-11-07"}) << 2 << "--to bir kez verilebilir";
        QTest::newRow("stray word") << (week + QStringList{"Merkez"}) << 2 << "Beklenmeyen değer: Merkez";
        QTest::newRow("period by name and by dates")
            << QStringList{"transfer",   "logo", "--period",   "Kasım", "--from",
                           "2026-11-02", "--to", "2026-11-06", "--out", "logo.txt"}
            << 2 << "Ya --period AD ya da --from ve --to tarihleri verilmeli";
        QTest::newRow("period without its end") << QStringList{"period", "--from", "2026-11-02"} << 1
                                                << "--period AD ya da --from ve --to tarihleri gerekli";
        QTest::newRow("period name no period carries")
            << QStringList{"transfer", "logo", "--period", "Yok Böyle", "--out", "logo.txt"} << 1
            << "\"Yok Böyle\" adlı bir dönem yok.";
        QTest::newRow("payroll sheet only as .xlsx")
            << QStringList{"export", "payroll",    "--from", "2026-11-02",
                           "--to",   "2026-11-06", "--out",  "bordro.xls"}
            << 2 << "--out ile .xlsx uzantılı bir dosya verilmeli.";
        QTest::newRow("number that is not one")
            << QStringList{"import", "--type", "Standart", "--tolerance", "on"} << 2
            << "Sayı Hatası: --tolerance \"on\"";
        QTest::newRow("first word of a command")
            << QStringList{"export", "--out", "x.xls"} << 2 << "export için bir alt komut gerekli: payroll|";
        QTest::newRow("unknown command") << QStringList{"dayli"} << 2 << "Bilinmeyen komut: dayli";
        QTest::newRow("command help") << QStringList{"daily", "--help"} << 0 << "--card-from KART";
        QTest::newRow("command help, short") << QStringList{"period", "-h"} << 0 << "--period AD";
        QTest::newRow("global help") << QStringList{"--help"} << 0 << "Kullanım: pdks-cli";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "pdks-cli ";
        // Global options such as --user and --password are still read when they come after the
        // command word; a wrong --password there ends with exit code 1 and the login message.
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
        // The expected fragment is looked for on standard output when the exit code is 0 and on
        // the error output otherwise; a failure message shows both streams.
        QVERIFY2((exitCode == 0 ? out : err).contains(output), qPrintable(out + err));
        // A refused or failed line must leave exactly one newline on the error output, meaning one
        // message and nothing after it.
        if (exitCode != 0)
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
        // No row of the table may reach PUANTAJ, the help and version rows included.
        QCOMPARE(puantajRows(), 0);
    }

    // A database error a command lets through ends as its one-line message and exit code 1, not an abort.
    void databaseErrorEndsTheCommand()
    {
        // Registers a temporary command in the shared cliCommands table whose handler throws a
        // DbError with a two-line message.
        cliCommands().insert(QStringLiteral("throws"),
                             {QStringLiteral("throws"), [](CliContext &) -> int {
                                  throw DbError(QStringLiteral("Tablo kilitli:\nbaşka bir iş kullanıyor"));
                              }});
        QString err;
        const int code = run({"throws"}, nullptr, &err);
        // The command is removed before any QCOMPARE, because a failing comparison returns from
        // the test and would leave it registered for later cases.
        cliCommands().remove(QStringLiteral("throws"));
        QCOMPARE(code, 1);
        // The newline inside the DbError text becomes a space, and a single newline ends the
        // output, so the message stays on one line.
        QCOMPARE(err, QStringLiteral("Tablo kilitli: başka bir iş kullanıyor\n"));
    }

    // A relative --file is the user's current folder, not the installation folder.
    void relativeFileFromCurrentFolder()
    {
        QTemporaryDir folder;
        // The working folder is remembered so it can be restored before the checks, since a
        // failing check returns early.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QString err;
        // gelen.txt does not exist in the empty temporary folder, so the import fails with code 1
        // and its message names the path it tried.
        const int code = run({"import", "--type", "Standart", "--file", "gelen.txt"}, nullptr, &err);
        QDir::setCurrent(previous);
        QCOMPARE(code, 1);
        // The message must carry the file name joined onto the temporary folder, which shows that
        // the relative name was resolved against the current folder.
        QVERIFY2(err.contains(QDir(folder.path()).filePath(QStringLiteral("gelen.txt"))), qPrintable(err));
    }

    // SIGTERM during a run: the run stops between persons, rolls back and the exit code says so.
    void stoppedBySignal()
    {
        const QStringList week{"daily", "--from", "2026-11-02", "--to", "2026-11-06"};
        // A complete run first fills PUANTAJ for the week.
        QCOMPARE(run(week), 0);
        // With the last day removed, a run that got to commit would bring it back.
        m_install->dmod.exec(QStringLiteral("DELETE FROM PUANTAJ WHERE TARIH = ?"), {QDate(2026, 11, 6)});
        const int before = puantajRows();
        QVERIFY(before > 0);

        // The handler is installed and SIGTERM raised before the run starts, so the stop request
        // is already pending when the run reaches its first person.
        CliStop::install();
        std::raise(SIGTERM);
        QVERIFY(CliStop::requested());
        QString err;
        const int code = run(week, nullptr, &err);
        // Clearing the request and restoring the default SIGTERM action keeps the pending stop and
        // the handler out of later cases.
        CliStop::clear();
        std::signal(SIGTERM, SIG_DFL);
        // The exit code follows the shell convention of 128 plus the signal number: 143 on POSIX
        // systems, where SIGTERM is 15.
        QCOMPARE(code, 128 + SIGTERM);
        QVERIFY2(err.contains(QStringLiteral("İşlem durduruldu")), qPrintable(err));
        // The rows of the completed run stay as they were; the stopped run wrote nothing.
        QCOMPARE(puantajRows(), before);
        // Empties PUANTAJ so the next case starts with no rows in the shared installation.
        m_install->dmod.exec(QStringLiteral("DELETE FROM PUANTAJ"));
    }

    // The entry/exit list of a day as the window exports it; refused without the report right.
    void exportPunches()
    {
        // Takes the first person ordered by PS together with the group and department names; the
        // LEFT JOINs still return a person who has neither, with empty names.
        QSqlQuery person = m_install->dmod.exec(QStringLiteral(
            "SELECT FIRST 1 K.PKNO, K.AD, K.SOYAD, G.AD, B.AD, K.BOLUM FROM KIMLIK K LEFT JOIN "
            "GRUP G ON G.KOD = K.GRUP LEFT JOIN BOLUM B ON B.KOD = K.BOLUM ORDER BY K.PS"));
        QVERIFY(person.next());
        const QString card = person.value(0).toString();
        const QDate day(2026, 11, 10);
        // One GIRCIK row on 10.11.2026, in at 08:00 and out at 17:30, in the person's own
        // department. The minute columns count from midnight: 8*60 = 480 and 17*60+30 = 1050.
        m_install->dmod.exec(
            QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, "
                           "CTARIH, CSAAT, CDAKIKA, CTUR, TUS2, BOLUM) VALUES (1, ?, ?, '08:00', "
                           "480, 'N', '1', ?, '17:30', 1050, 'M', '2', ?)"),
            {card, day, day, person.value(5)});
        const QString path = QDir(m_install->home()).filePath(QStringLiteral("gircik.xlsx"));
        const QStringList arguments{"export", "punches",    "--from", "2026-11-10",
                                    "--to",   "10.11.2026", "--out",  path};
        // A second user with the same password; the export run as this user is refused with the
        // Yetki Kısıtlaması message and must not create the output file.
        addTestUser(m_install->dmod, QStringLiteral("MEHMET"), QStringLiteral("admin"));
        QString err;
        QCOMPARE(run(arguments, nullptr, &err, QStringLiteral("MEHMET")), 1);
        QVERIFY2(err.contains(QStringLiteral("Yetki Kısıtlaması")), qPrintable(err));
        QVERIFY(!QFile::exists(path));
        // A .csv output name is refused with exit code 2.
        QCOMPARE(
            run({"export", "punches", "--from", "2026-11-10", "--to", "2026-11-10", "--out", "liste.csv"}),
            2);

        // As ADMIN the export succeeds. Reading the sheet back gives a header row and exactly one
        // data row for the inserted punch, with both dates written as day.month.year.
        QCOMPARE(run(arguments), 0);
        QList<SheetReader::Row> rows;
        QString error;
        QVERIFY2(SheetReader::read(path, &rows, &error), qPrintable(error));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].cells, QStringList({"Kart No", "Adı", "Soyadı", "Giriş Tarihi", "Giriş Saati",
                                             "Giriş Türü", "Giriş Tuşu", "Çıkış Tarihi", "Çıkış Saati",
                                             "Çıkış Türü", "Çıkış Tuşu", "Grubu", "Bölümü"}));
        QCOMPARE(rows[1].cells, QStringList({card, person.value(1).toString(), person.value(2).toString(),
                                             "10.11.2026", "08:00", "N", "1", "10.11.2026", "17:30", "M", "2",
                                             person.value(3).toString(), person.value(4).toString()}));
        // Removes the punch so no GIRCIK rows remain in the shared database.
        m_install->dmod.exec(QStringLiteral("DELETE FROM GIRCIK"));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
