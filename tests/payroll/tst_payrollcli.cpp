/*
 * Runs pdks-cli through runCli as different users against a test installation, then reads the
 * affected tables back to check what was written. initTestCase creates group 1, payroll field 1,
 * the extra types "Avans" and "Prim" and the users AYSE and MEHMET. init empties OZELIZIN, AVANS,
 * UCRETLER and KIMLIK and adds the two people again, so each test sees the same register. The
 * data-driven tests pair command-line arguments with the expected exit code, a piece of stderr and
 * the rows that should exist afterwards. Input files for --from-file are written to a temporary
 * directory held for the whole run.
 */
#include "TestInstallation.h"

#include "storage/PayrollColumns.h"
#include "transfer/SpreadsheetExport.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// pdks-cli leave add, extras add, carry-over and raise on a small register.
// People: 00001 Ali Yılmaz (PS 1, MAAS 10000, group 1 working 13500 minutes) and 00002 Ayşe Kaya (PS 2,
// MAAS 20000, group 1). Payroll field 1 "Yıllık İzin". Extra types 1 "Avans" (-) and 2 "Prim" (+).
// User AYSE has the rights IZIN and EKKK; MEHMET has none.
class PayrollCliTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Holds the CSV and xlsx input files; QTemporaryDir removes them when the test object is
    // destroyed.
    QTemporaryDir m_files;

    const TDmod &dmod() const { return m_install->dmod; }

    // Every user has the password "parola" from initTestCase. out and err are filled only when
    // given; the tests treat exit code 0 as success and 1 as refusal.
    int run(const QString &user, const QStringList &arguments, QString *out = nullptr, QString *err = nullptr)
    {
        const CliRun result = runCli(m_install->home(), user, QStringLiteral("parola"), arguments);
        if (out)
            *out = result.out;
        if (err)
            *err = result.err;
        return result.code;
    }

    // The bytes are written unchanged; callers pass UTF-8 text, so Turkish letters in the CSV
    // arrive as UTF-8.
    QString writeText(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // "card date start end credited field reason type" of every leave row, by SIRA.
    QStringList leaveRows()
    {
        // NULL columns turn into empty strings, which leaves double spaces in the expected rows:
        // an hourly leave has no SURESAAT, and a full-day leave has no start or end time.
        QSqlQuery query = dmod().exec(QStringLiteral(
            "SELECT PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, EBALAN, MAZERET, TIP FROM OZELIZIN "
            "ORDER BY SIRA"));
        QStringList rows;
        while (query.next()) {
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(query.value(0).toString(), query.value(1).toDate().toString(Qt::ISODate),
                             query.value(2).toString(), query.value(3).toString(), query.value(4).toString(),
                             query.value(5).toString(), query.value(6).toString(), query.value(7).toString());
        }
        return rows;
    }

    // "card date type amount handed-over" of every extras row, by key.
    QStringList extraRows()
    {
        // MIKTAR goes through QString::number, so 1250.5 prints as "1250.5" and 300 as "300", with
        // no fixed decimals.
        QSqlQuery query =
            dmod().exec(QStringLiteral("SELECT PKNO, TARIH, TURKOD, MIKTAR, VTARIH FROM AVANS ORDER BY KOD"));
        QStringList rows;
        while (query.next()) {
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(query.value(0).toString(), query.value(1).toDate().toString(Qt::ISODate),
                             query.value(2).toString(), QString::number(query.value(3).toDouble()),
                             query.value(4).toDate().toString(Qt::ISODate));
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // 13500 minutes is 225 hours, the divisor that turns the raised salary into the hourly
        // wage checked in raise.
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (1, 'Merkez', 13500)"));
        // Field KOD 1 is what appears in EBALAN in every expected leave row.
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, ?, 'N')"),
                    {QStringLiteral("Yıllık İzin")});
        addPayrollFieldColumns(dmod(), 1);
        // The sign '-' makes "Avans" amounts stored negative, and '+' keeps "Prim" amounts
        // positive.
        dmod().exec(QStringLiteral("INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (1, 'Avans', '-')"));
        dmod().exec(QStringLiteral("INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (2, 'Prim', '+')"));
        addTestUser(dmod(), QStringLiteral("AYSE"), QStringLiteral("parola"),
                    {{QStringLiteral("IZIN"), -1}, {QStringLiteral("EKKK"), -1}});
        // MEHMET has no rights, yet raise succeeds for him below, while leave and extras refuse
        // him.
        addTestUser(dmod(), QStringLiteral("MEHMET"), QStringLiteral("parola"));
    }

    void init()
    {
        for (const char *table : {"OZELIZIN", "AVANS", "UCRETLER", "KIMLIK"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Every person is in group 1 with IGTARIH 1 January 2020; PS decides the order in which
        // raise reads KIMLIK.
        const auto person = [&](int ps, const QString &card, const QString &name, const QString &surname,
                                double salary) {
            dmod().exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, GRUP, MAAS, IGTARIH) VALUES "
                                       "(?, ?, ?, ?, 1, ?, ?)"),
                        {ps, card, name, surname, salary, QDate(2020, 1, 1)});
        };
        person(1, QStringLiteral("00001"), QStringLiteral("Ali"), QStringLiteral("Yılmaz"), 10000);
        person(2, QStringLiteral("00002"), QStringLiteral("Ayşe"), QStringLiteral("Kaya"), 20000);
    }

    void addForOnePerson_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");

        // "9:05" is stored as "09:05"; without --paid the type is "Ücretsiz", and SURESAAT stays
        // empty for an hourly leave.
        const QStringList hourly{"leave",      "add",     "--card",  "00001",      "--from",
                                 "2026-03-02", "--start", "9:05",    "--end",      "11:30",
                                 "--reason",   "Hasta",   "--field", "Yıllık İzin"};
        QTest::newRow("hourly") << "AYSE" << hourly << 0 << ""
                                << QStringList{"00001 2026-03-02 09:05 11:30  1 Hasta Ücretsiz"};
        QTest::newRow("leave without the right")
            << "MEHMET" << hourly << 1 << "Yetki Kısıtlaması" << QStringList{};
        // Dates in ISO form and in dd.MM.yyyy form are both accepted; --from to --to gives one row
        // per day, 10 to 12 March, each credited 07:30.
        QTest::newRow("full day, three days, paid")
            << "AYSE" << QStringList{"leave",      "add",         "--card",     "00002",       "--from",
                                     "10.03.2026", "--to",        "2026-03-12", "--credited",  "07:30",
                                     "--reason",   "Yıllık İzin", "--field",    "Yıllık İzin", "--paid"}
            << 0 << ""
            << QStringList{"00002 2026-03-10   07:30 1 Yıllık İzin Ücretli",
                           "00002 2026-03-11   07:30 1 Yıllık İzin Ücretli",
                           "00002 2026-03-12   07:30 1 Yıllık İzin Ücretli"};
        // A start time without an end time is refused and nothing is written.
        QTest::newRow("no end time") << "AYSE"
                                     << QStringList{"leave",    "add",        "--card",  "00001",
                                                    "--from",   "2026-03-02", "--start", "09:00",
                                                    "--reason", "Hasta",      "--field", "Yıllık İzin"}
                                     << 1 << "İzin bitiş saati alanını boş bırakamazsınız" << QStringList{};
        QTest::newRow("unknown card")
            << "AYSE" << QStringList{"leave",      "add",   "--card",   "00009", "--from",  "2026-03-02",
                                     "--credited", "08:00", "--reason", "Hasta", "--field", "Yıllık İzin"}
            << 1 << "\"00009\" kart numaralı bir personel yok" << QStringList{};

        // "1250,5" uses a decimal comma; because "Avans" carries '-', it is stored as -1250.5, and
        // VTARIH defaults to the date.
        const QStringList advance{"extras",     "add",    "--card", "00001",    "--date",
                                  "2026-03-05", "--type", "Avans",  "--amount", "1250,5"};
        QTest::newRow("deduction") << "AYSE" << advance << 0 << ""
                                   << QStringList{"00001 2026-03-05 1 -1250.5 2026-03-05"};
        QTest::newRow("extras without the right")
            << "MEHMET" << advance << 1 << "Yetki Kısıtlaması" << QStringList{};
        // --handed-over fills VTARIH, here 10 March, separately from TARIH.
        QTest::newRow("earning handed over later")
            << "AYSE" << QStringList{"extras", "add",  "--card",   "00002", "--date",        "2026-03-05",
                                     "--type", "Prim", "--amount", "300",   "--handed-over", "10.03.2026"}
            << 0 << "" << QStringList{"00002 2026-03-05 2 300 2026-03-10"};
        // A zero amount is refused with the same message as an empty amount.
        QTest::newRow("zero amount") << "AYSE"
                                     << QStringList{"extras",     "add",    "--card", "00001",    "--date",
                                                    "2026-03-05", "--type", "Avans",  "--amount", "0"}
                                     << 1 << "Miktarı alanını boş bırakamazsınız" << QStringList{};
        QTest::newRow("unknown type")
            << "AYSE" << QStringList{"extras",     "add",    "--card", "00001",    "--date",
                                     "2026-03-05", "--type", "Yol",    "--amount", "10"}
            << 1 << "\"Yol\" adlı bir kesinti ya da kazanç türü yok" << QStringList{};
    }

    // The one-person "leave add" and "extras add" write one table each; rows shows it afterwards.
    void addForOnePerson()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        QString err;
        // For successful rows the expected message is empty, and contains("") is always true, so
        // only the exit code and rows are checked.
        QCOMPARE(run(user, arguments, nullptr, &err), exitCode);
        QVERIFY2(err.contains(message), qPrintable(err));
        // The first argument picks which table is compared: OZELIZIN for "leave", AVANS for
        // "extras".
        QCOMPARE(arguments.first() == QLatin1String("leave") ? leaveRows() : extraRows(), rows);
    }

    // A file with a bad row writes nothing and names every bad row; the good file is written whole.
    void leaveFromFile()
    {
        const QString bad = writeText(
            QStringLiteral("izin.csv"),
            QStringLiteral("Kart No;Başlangıç;Bitiş;Baş. Saati;Bit. Saati;Hakedilen;Mazeret;Tip;Alan\n"
                           "00001;02.03.2026;;08:00;10:00;;Hasta;Ücretli;Yıllık İzin\n"
                           "00007;03.03.2026;;08:00;10:00;;Hasta;;Yıllık İzin\n"
                           "2;04.03.2026;05.03.2026;;;08:00;Görevli;;\n"
                           "00002;31.02.2026;;;;08:00;Görevli;;Yıllık İzin\n")
                .toUtf8());
        QString err;
        QCOMPARE(run(QStringLiteral("AYSE"), {"leave", "add", "--from-file", bad}, nullptr, &err), 1);
        QCOMPARE(
            err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QStringList({"Satır 3: \"00007\" kart numaralı bir personel yok.",
                         "Satır 4: İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen ekleneceği "
                         "bordro alanını belirtiniz..!",
                         "Satır 5: Başlangıç tarihi okunamadı (yyyy-aa-gg ya da gg.aa.yyyy).",
                         "Dosyada 3 hatalı satır var; hiçbir kayıt yazılmadı."}));
        QCOMPARE(leaveRows(), QStringList{});

        // The same file without its bad rows; the row without a field takes --field.
        const QString good =
            writeText(QStringLiteral("izin-iyi.csv"),
                      QStringLiteral("00001;02.03.2026;;08:00;10:00;;Hasta;Ücretli;Yıllık İzin\n"
                                     "2;04.03.2026;05.03.2026;;;08:00;Görevli;;\n")
                          .toUtf8());
        // With no header the file is still read; the card "2" resolves to 00002, and its empty
        // field takes --field. The range 04 to 05 March gives two rows with the default type
        // "Ücretsiz".
        QCOMPARE(run(QStringLiteral("AYSE"), {"leave", "add", "--from-file", good, "--field", "Yıllık İzin"}),
                 0);
        QCOMPARE(leaveRows(), QStringList({"00001 2026-03-02 08:00 10:00  1 Hasta Ücretli",
                                           "00002 2026-03-04   08:00 1 Görevli Ücretsiz",
                                           "00002 2026-03-05   08:00 1 Görevli Ücretsiz"}));
    }

    // An .xlsx as a spreadsheet program saves it: dates as day numbers, amounts as numbers.
    void extrasFromXlsx()
    {
        // writeXlsx stores the dates and amounts as cell values, not as text, so the CLI must read
        // typed cells.
        Spreadsheet::Table table;
        table.headers = {"Kart No", "Tarih", "Tür", "Miktar", "Veriliş Tarihi"};
        table.rows = {
            {QStringLiteral("00001"), QDate(2026, 3, 5), QStringLiteral("Avans"), 250.0, QVariant()},
            {QStringLiteral("00002"), QDate(2026, 3, 6), QStringLiteral("Prim"), 1000.25, QDate(2026, 3, 9)}};
        const QString good = m_files.filePath(QStringLiteral("ekler.xlsx"));
        QCOMPARE(Spreadsheet::writeXlsx(good, table), Spreadsheet::WriteResult::Written);
        QCOMPARE(run(QStringLiteral("AYSE"), {"extras", "add", "--from-file", good}), 0);
        // The empty handed-over cell defaults to the date, and "Avans" 250 is stored as -250.
        QCOMPARE(extraRows(), QStringList({"00001 2026-03-05 1 -250 2026-03-05",
                                           "00002 2026-03-06 2 1000.25 2026-03-09"}));

        dmod().exec(QStringLiteral("DELETE FROM AVANS"));
        table.rows << QVariantList{QStringLiteral("00002"), QDate(2026, 3, 6), QStringLiteral("Prim"), -5.0,
                                   QVariant()};
        const QString bad = m_files.filePath(QStringLiteral("ekler-hatali.xlsx"));
        QCOMPARE(Spreadsheet::writeXlsx(bad, table), Spreadsheet::WriteResult::Written);
        QString err;
        QCOMPARE(run(QStringLiteral("AYSE"), {"extras", "add", "--from-file", bad}, nullptr, &err), 1);
        QVERIFY2(err.startsWith(QStringLiteral("Satır 4: Miktar")), qPrintable(err));
        QCOMPARE(extraRows(), QStringList{});
    }

    // Source March: 00001 NCKALAN 150 (NCUCRET 1000, paid 850), FMKALAN 50 (FMUCRET 80, paid 30);
    // 00002 NCKALAN -20, FMKALAN 0. Target April has a wage row only for 00001.
    void carryOver_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("carried");
        // Without --amount the overtime remainder is carried: 80 - 30 = 50; "normal" gives 1000 -
        // 850 = 150 and "total" gives 200.
        QTest::newRow("overtime by default") << QString() << 50.0;
        QTest::newRow("normal") << "normal" << 150.0;
        QTest::newRow("total") << "total" << 200.0;
    }

    void carryOver()
    {
        QFETCH(QString, amount);
        QFETCH(double, carried);
        const auto wage = [&](const QString &card, const QDate &first, const QDate &last, double normal,
                              double normalPaid, double overtime, double overtimePaid) {
            dmod().exec(
                QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, NCODENEN, FMUCRET, "
                               "FMODENEN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {card, first, last, normal, normalPaid, overtime, overtimePaid});
        };
        wage(QStringLiteral("00001"), QDate(2026, 3, 1), QDate(2026, 3, 31), 1000, 850, 80, 30);
        // 00002 has no April row, so only one wage row gets a carry-over, as the output message
        // checks.
        wage(QStringLiteral("00002"), QDate(2026, 3, 1), QDate(2026, 3, 31), 0, 20, 0, 0);
        wage(QStringLiteral("00001"), QDate(2026, 4, 1), QDate(2026, 4, 30), 0, 0, 0, 0);
        QStringList arguments{"carry-over",    "--source-from", "2026-03-01",  "--source-to", "2026-03-31",
                              "--target-from", "01.04.2026",    "--target-to", "30.04.2026"};
        if (!amount.isEmpty())
            arguments << "--amount" << amount;
        QString out;
        QCOMPARE(run(QStringLiteral("AYSE"), arguments, &out), 0);
        QVERIFY2(out.contains(QStringLiteral("(1 ücret satırına devir yazıldı)")), qPrintable(out));
        QCOMPARE(dmod()
                     .scalar(QStringLiteral("SELECT DEVIR FROM UCRETLER WHERE PKNO = '00001' AND BASTAR = ?"),
                             {QDate(2026, 4, 1)})
                     .toDouble(),
                 carried);
    }

    // Without --yes nothing changes; with it 10 % on 10000 gives 11000 and an hourly wage of
    // 11000 / 225 = 48.888889.
    void raise()
    {
        // Without --yes the command only lists old salary, new salary and difference in Turkish
        // form, and MAAS stays 10000. The card range 1 to 1 selects only 00001.
        const QStringList arguments{"raise", "--rate", "10", "--card-from", "1", "--card-to", "1"};
        QString out;
        QCOMPARE(run(QStringLiteral("MEHMET"), arguments, &out), 0);
        QVERIFY2(out.contains(QStringLiteral("10.000,00     11.000,00      1.000,00")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Listelenen Personel Sayısı : 1")));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT MAAS FROM KIMLIK WHERE PKNO = '00001'")).toDouble(),
                 10000.0);

        // With --yes, EMAAS keeps the old 10000, MAAS becomes 11000 and NSUCRET is 11000 / 225.
        QCOMPARE(run(QStringLiteral("MEHMET"), arguments + QStringList{"--yes"}), 0);
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT MAAS, EMAAS, NSUCRET FROM KIMLIK ORDER BY PS"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toDouble(), 11000.0);
        QCOMPARE(query.value(1).toDouble(), 10000.0);
        QCOMPARE(QString::number(query.value(2).toDouble(), 'f', 6), QStringLiteral("48.888889"));
        // 00002 lies outside the card range and keeps 20000.
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toDouble(), 20000.0);

        QString err;
        // "Merkz" matches no group name, so the command exits with 1 even with --yes.
        QCOMPARE(run(QStringLiteral("MEHMET"), {"raise", "--rate", "10", "--group", "Merkz", "--yes"},
                     nullptr, &err),
                 1);
        QVERIFY2(err.contains(QStringLiteral("\"Merkz\" adlı bir kayıt yok")), qPrintable(err));
        // With no card range or group, 00002 is raised too: 20000 × 1.10 = 22000.
        QCOMPARE(run(QStringLiteral("MEHMET"), {"raise", "--rate", "10", "--yes"}, nullptr, &err), 0);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT MAAS FROM KIMLIK WHERE PKNO = '00002'")).toDouble(),
                 22000.0);
        // A wrong password makes the run fail with exit code 1 even with --yes.
        QCOMPARE(run(QStringLiteral("MEHMET"), {"raise", "--rate", "10", "--password", "yanlis", "--yes"}),
                 1);
    }
};

// QTEST_GUILESS_MAIN is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(PayrollCliTest)
#include "tst_payrollcli.moc"
