/*
 * Exercises LogoTransfer, its settings file and the TTransferWinLogoF window against a test
 * installation that initTestCase seeds once with two payroll fields and five people, of whom three
 * fall in the transfer period. The input helper builds a LogoTransferInput with a fixed mark and
 * code for each quantity row. transferLines runs the transfer and reads the written file back as
 * decoded lines, so most tests compare text rather than bytes. Data-driven tests cover the plain
 * helpers for fixed-column lines, decimal hours and file names. The window tests drive the grid
 * through emitted cellClicked signals and count the dialogs the installation records, and the last
 * test requires the command-line run to write the same bytes as the window.
 */
#include "TestInstallation.h"


#include "convert/Codepage.h"
#include "shell/IniFile.h"
#include "storage/PayrollColumns.h"
#include "transfer/LogoTransfer.h"
#include "transfer/ui/TTransferWinLogoF.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

// The Logo transfer file: fixed-column lines, the person selection, decimal and classic hours, the settings
// file and the file errors.
//
// Fixture (March 2026): payroll fields 1 "Normal Çalışma" and 2 "Fazla Mesai".
//   00001 S1 Ali Yılmaz, BHNO 123456789, group 1: 26 days; field 1 26 days 07:30; field 2 3 days 12:45;
//         absence 1 day 07:30; lateness 2 days 01:00; missing time 0 days 00:20.
//   00002 S2 Ayşe Öztürk, BHNO 1234, group 1: 20 days; field 1 20 days 208:00; field 2 0 days, no hours.
//   00003 S3: only a February wage row. 00004 S4: left on 2026-02-20. 00005 S5: group 2.
// Marks: field 1 days+hours "N1", field 2 hours "FM", absence days "DV", lateness none "GK",
// missing time days+hours "EK", early leave none.
class LogoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // The transfer period. Person 3's only wage row lies in the month before it, and person 4 left
    // before it starts, so both are expected to drop out of every file.
    const QDate m_first{2026, 3, 1};
    const QDate m_last{2026, 3, 31};

    // Database access of the shared installation; it is valid only after initTestCase has created
    // m_install.
    const TDmod &dmod() const { return m_install->dmod; }

    // Inserts one KIMLIK row with a fixed hire date. Without a leave date, ICTARIH is bound to a
    // null QVariant of date type rather than an untyped one.
    void addPerson(int ps, const QString &card, const QString &sicil, const QString &name,
                   const QString &surname, const QString &bank, int group, const QDate &left = {})
    {
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, SICILNO, AD, SOYAD, BHNO, GRUP, IGTARIH, ICTARIH) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {ps, card, sicil, name, surname, bank, group, QDate(2020, 1, 1),
             left.isValid() ? QVariant(left) : QVariant(QMetaType::fromType<QDate>())});
    }

    // Inserts one UCRETLER row for a card and period, with the extra columns taken from the map.
    // Names and values are appended in the same iteration, so they stay paired even though
    // QVariantMap iterates in key order.
    void addWages(const QString &card, const QDate &first, const QDate &last, const QVariantMap &columns)
    {
        QStringList names{QStringLiteral("PKNO"), QStringLiteral("BASTAR"), QStringLiteral("BITTAR")};
        QVariantList values{card, first, last};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        // One ? is written per column name, so the number of placeholders always equals the number
        // of bound values.
        dmod().exec(QStringLiteral("INSERT INTO UCRETLER (%1) VALUES (%2)")
                        .arg(names.join(QLatin1Char(',')),
                             QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    values);
    }

    // Builds a transfer input for the test period with Turkish number formatting and the quantity
    // rows the transfer itself reports. It then overwrites each row's marks and code by position
    // from the table below.
    LogoTransferInput input(const QString &fileName) const
    {
        LogoTransferInput in;
        in.fileName = fileName;
        in.firstDate = m_first;
        in.lastDate = m_last;
        in.locale = QLocale(QLocale::Turkish, QLocale::Turkey);
        in.quantities = LogoTransfer(dmod()).quantities();
        // Rows with neither mark (GK and the last, codeless row) get no @2 line in the file, as
        // the expected text in transferFile shows.
        const struct
        {
            bool day;
            bool hour;
            const char *code;
        } marks[] = {{true, true, "N1"},   {false, true, "FM"}, {true, false, "DV"},
                     {false, false, "GK"}, {true, true, "EK"},  {false, false, ""}};
        for (int i = 0; i < in.quantities.size(); ++i) {
            in.quantities[i].day = marks[i].day;
            in.quantities[i].hour = marks[i].hour;
            in.quantities[i].code = QString::fromLatin1(marks[i].code);
        }
        return in;
    }

    // Runs the transfer, then reads the file back from code page 1254 and splits it on CRLF. A
    // file that cannot be opened yields an empty list, which makes the caller's comparison fail.
    QStringList transferLines(const LogoTransferInput &in)
    {
        const LogoTransferResult result = LogoTransfer(dmod()).run(in);
        // QVERIFY2 returns from its enclosing function on failure, so that function must return
        // void. The lambda supplies one: the failure is still recorded while this helper goes on
        // to return a list.
        [&] { QVERIFY2(result.ok, qPrintable(result.error)); }();
        QFile file(in.fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QStringList lines = fromCp1254(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last line end
        return lines;
    }

private slots:
    // Builds the fixture shared by all tests. Payroll field 2 is inserted before field 1, yet the
    // window test expects field 1 in the grid's first row.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, ?, 'M')"),
                    {QStringLiteral("Fazla Mesai")});
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, ?, 'N')"),
                    {QStringLiteral("Normal Çalışma")});
        // Called for both fields before any wage row that fills GUN1, SAAT1, GUN2 or SAAT2 is
        // inserted.
        addPayrollFieldColumns(dmod(), 1);
        addPayrollFieldColumns(dmod(), 2);

        addPerson(1, QStringLiteral("00001"), QStringLiteral("S1"), QStringLiteral("Ali"),
                  QStringLiteral("Yılmaz"), QStringLiteral("123456789"), 1);
        // Person 1 carries a value for every quantity, including 00:20 of missing time with zero
        // days, so each combination of marks shows up in the output.
        addWages(QStringLiteral("00001"), m_first, m_last,
                 {{QStringLiteral("NCGUN"), 26},
                  {QStringLiteral("GUN1"), 26},
                  {QStringLiteral("SAAT1"), QStringLiteral("07:30")},
                  {QStringLiteral("GUN2"), 3},
                  {QStringLiteral("SAAT2"), QStringLiteral("12:45")},
                  {QStringLiteral("DEVG"), 1},
                  {QStringLiteral("DEVS"), QStringLiteral("07:30")},
                  {QStringLiteral("GECG"), 2},
                  {QStringLiteral("GECS"), QStringLiteral("01:00")},
                  {QStringLiteral("EKG"), 0},
                  {QStringLiteral("EKS"), QStringLiteral("00:20")}});
        addPerson(2, QStringLiteral("00002"), QStringLiteral("S2"), QStringLiteral("Ayşe"),
                  QStringLiteral("Öztürk"), QStringLiteral("1234"), 1);
        // Person 2 has no SAAT2, DEVS or EKS values, and the file is expected to write these as 0
        // hours. The four-character bank number checks how short numbers are placed.
        addWages(QStringLiteral("00002"), m_first, m_last,
                 {{QStringLiteral("NCGUN"), 20},
                  {QStringLiteral("GUN1"), 20},
                  {QStringLiteral("SAAT1"), QStringLiteral("208:00")},
                  {QStringLiteral("GUN2"), 0},
                  {QStringLiteral("DEVG"), 0},
                  {QStringLiteral("EKG"), 0}});
        // Persons 3, 4 and 5 each fail one selection rule: no wage row in the period, a leave date
        // before it, and group 2.
        addPerson(3, QStringLiteral("00003"), QStringLiteral("S3"), QStringLiteral("C"), QStringLiteral("C"),
                  QStringLiteral("123456789"), 1);
        addWages(QStringLiteral("00003"), QDate(2026, 2, 1), QDate(2026, 2, 28),
                 {{QStringLiteral("NCGUN"), 20}});
        addPerson(4, QStringLiteral("00004"), QStringLiteral("S4"), QStringLiteral("D"), QStringLiteral("D"),
                  QStringLiteral("123456789"), 1, QDate(2026, 2, 20));
        addWages(QStringLiteral("00004"), m_first, m_last, {{QStringLiteral("NCGUN"), 20}});
        addPerson(5, QStringLiteral("00005"), QStringLiteral("S5"), QStringLiteral("E"), QStringLiteral("E"),
                  QStringLiteral("123456789"), 2);
        addWages(QStringLiteral("00005"), m_first, m_last, {{QStringLiteral("NCGUN"), 20}});
    }

    // Each LineField reads as start column, width and text, as the expected lines show. The text
    // is placed at its start column and padded with spaces to its width or cut to it, and the line
    // ends where the last field ends; for example, {4, 6} makes a 10-character line.
    void fixedLine_data()
    {
        QTest::addColumn<QList<LineField>>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("padded to the last field")
            << QList<LineField>{{0, 2, "@1"}, {4, 6, "ab"}} << "@1  ab    ";
        QTest::newRow("long text cut") << QList<LineField>{{0, 2, "@2"}, {3, 4, "abcdefgh"}} << "@2 abcd";
        QTest::newRow("21 characters into 20")
            << QList<LineField>{{0, 2, "@1"}, {3, 20, "ABCDEFGHIJKLMNOPQRSTU"}} << "@1 ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("empty text keeps spaces") << QList<LineField>{{0, 2, "@1"}, {2, 3, ""}} << "@1   ";
    }
    void fixedLine()
    {
        QFETCH(QList<LineField>, fields);
        QFETCH(QString, line);
        QCOMPARE(fixedColumnLine(fields), line);
    }

    // The stored hours:minutes become a decimal number of hours, formatted by the pattern, and the
    // Turkish locale writes the decimal point as a comma. For example, 07:30 is 7.5 hours, so 0.##
    // gives 7,5 and 0.00 gives 7,50; 00:20 is 20/60 = 0.333…, which rounds to 0,33.
    void decimalHours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("half hour") << "07:30"
                                   << "0.##"
                                   << "7,5";
        QTest::newRow("whole hours") << "208:00"
                                     << "0.##"
                                     << "208";
        QTest::newRow("third rounded") << "00:20"
                                       << "0.##"
                                       << "0,33";
        QTest::newRow("fixed decimals") << "07:30"
                                        << "0.00"
                                        << "7,50";
        QTest::newRow("two integer digits") << "07:30"
                                            << "00.00"
                                            << "07,50";
    }
    void decimalHours()
    {
        QFETCH(QString, stored);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(LogoTransfer::decimalHours(stored, pattern, QLocale(QLocale::Turkish, QLocale::Turkey)),
                 text);
    }

    // Group 1 alone, so person 5 is left out. Each person writes an @1 line followed by one @2
    // line for each quantity row that has a day or hour mark.
    void transferFile()
    {
        const QString path = QDir(m_install->home()).filePath(QStringLiteral("Bordro.ltx"));
        LogoTransferInput in = input(path);
        in.lists.group = 1;
        // Only the marked parts are filled. DV has only a day mark, so its 07:30 of absence is
        // written as 0 hours; FM has only an hour mark, so person 1's 3 days become 0. From
        // 123456789 the line writes 789 at column 4, 456 at column 11 and 123 near the end, while
        // 1234 leaves column 4 blank and writes 4 and 123.
        const QStringList expected = {
            "#Logo Data Transfer File#",
            "#Type PUANTAJ.DEF#",
            "",
            "@1  789    456    S1         Ali                  Yılmaz               123    26     26     26  "
            "  ",
            "@2  1      26                   7,5                                       N1    ",
            "@2  1      0                    12,75                                     FM    ",
            "@2  1      1                    0                                         DV    ",
            "@2  1      0                    0,33                                      EK    ",
            "@1         4      S2         Ayşe                 Öztürk               123    20     20     20  "
            "  ",
            "@2  1      20                   208                                       N1    ",
            "@2  1      0                    0                                         FM    ",
            "@2  1      0                    0                                         DV    ",
            "@2  1      0                    0                                         EK    ",
        };
        QCOMPARE(transferLines(in), expected);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("Y\xFDlmaz")); // code page 1254
        // The raw bytes confirm the CRLF line ends and the empty third line, which the splitting
        // in transferLines hides.
        QVERIFY(bytes.startsWith("#Logo Data Transfer File#\r\n#Type PUANTAJ.DEF#\r\n\r\n@1"));

        // Classic time writes the stored hours:minutes text unchanged instead of a decimal. cardTo
        // limits the file to person 1, whose N1 and FM lines are items 4 and 5, after the three
        // header lines and the @1 line.
        in.classicTime = true;
        in.cardTo = QStringLiteral("00001");
        QCOMPARE(transferLines(in).mid(4, 2),
                 QStringList(
                     {"@2  1      26                   07:30                                     N1    ",
                      "@2  1      0                    12:45                                     FM    "}));
    }

    // Group 0 applies no group filter, and an empty card bound leaves that side open. Both bounds
    // are inclusive and persons 3 and 4 drop out in every row, so the range 00002 to 00004 leaves
    // only S2.
    void selection_data()
    {
        QTest::addColumn<QString>("cardFrom");
        QTest::addColumn<QString>("cardTo");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("everyone of the period") << ""
                                                << "" << 0 << QStringList{"S1", "S2", "S5"};
        QTest::newRow("group") << ""
                               << "" << 1 << QStringList{"S1", "S2"};
        QTest::newRow("from only") << "00002"
                                   << "" << 0 << QStringList{"S2", "S5"};
        QTest::newRow("to only") << ""
                                 << "00002" << 0 << QStringList{"S1", "S2"};
        QTest::newRow("both") << "00002"
                              << "00004" << 0 << QStringList{"S2"};
    }
    void selection()
    {
        QFETCH(QString, cardFrom);
        QFETCH(QString, cardTo);
        QFETCH(int, group);
        QFETCH(QStringList, codes);
        LogoTransferInput in = input(QDir(m_install->home()).filePath(QStringLiteral("Secim.ltx")));
        in.cardFrom = cardFrom;
        in.cardTo = cardTo;
        in.lists.group = group;
        for (LogoQuantity &quantity : in.quantities)
            quantity.day = quantity.hour = false; // header lines only
        QStringList found;
        // Skips the three header lines; the personnel code sits in the 10 columns that start at
        // column 18 of each @1 line.
        for (const QString &line : transferLines(in).mid(3))
            found << line.mid(18, 10).trimmed();
        QCOMPARE(found, codes);
    }

    // Writes a settings file by hand with one valid and one non-numeric layout value. It checks
    // that loading falls back to the defaults where a value is missing or unreadable, and that
    // saving and loading again keeps every choice.
    void settingsRoundTrip()
    {
        const QString path = LogoTransfer::settingsPath(m_install->home());
        {
            IniFile ini(path);
            ini.setValue(QStringLiteral("Screen"), QStringLiteral("typStart"), QStringLiteral("5"));
            ini.setValue(QStringLiteral("Screen"), QStringLiteral("nrCount"), QStringLiteral("abc"));
            QVERIFY(ini.save());
        }
        const QList<LogoQuantity> rows = LogoTransfer(dmod()).quantities();
        const LogoSettings defaults = LogoTransfer::loadSettings(path, rows);
        QCOMPARE(defaults.fileName, QString());
        QCOMPARE(defaults.classicTime, false);
        QCOMPARE(defaults.timeFormat, QStringLiteral("0.##"));
        QCOMPARE(defaults.layout.typStart, 5);
        // nrCount was stored as abc, which does not parse, so the default 6 is kept, while
        // typStart's 5 is taken.
        QCOMPARE(defaults.layout.nrCount, 6);
        QCOMPARE(defaults.layout.totDaysStart, 92);

        LogoSettings chosen = defaults;
        chosen.fileName = QStringLiteral("/tmp/Bordro.ltx");
        chosen.classicTime = true;
        chosen.timeFormat = QStringLiteral("0.00");
        chosen.quantities[0].day = true;
        chosen.quantities[0].code = QStringLiteral("N1");
        chosen.quantities[5].hour = true;
        QVERIFY(LogoTransfer::saveSettings(path, chosen));

        const LogoSettings read = LogoTransfer::loadSettings(path, rows);
        QCOMPARE(read.fileName, chosen.fileName);
        QCOMPARE(read.classicTime, true);
        QCOMPARE(read.timeFormat, QStringLiteral("0.00"));
        // typStart survives the save even though the test changed only the marks, codes, file name
        // and time format.
        QCOMPARE(read.layout.typStart, 5);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(read.quantities[i].day, chosen.quantities[i].day);
            QCOMPARE(read.quantities[i].hour, chosen.quantities[i].hour);
            QCOMPARE(read.quantities[i].code, chosen.quantities[i].code);
        }
        // Rows are saved under 1-based keys: row 0 becomes BKod1 and BGun1, and row 5 becomes
        // BSaat6. A set mark is stored as X, an unset one reads back empty, and there is no key
        // beyond the last row.
        IniFile ini(path);
        QVERIFY(ini.load());
        QCOMPARE(ini.value(QStringLiteral("Screen"), QStringLiteral("BKod1")), QStringLiteral("N1"));
        QCOMPARE(ini.value(QStringLiteral("Screen"), QStringLiteral("BGun1")), QStringLiteral("X"));
        QCOMPARE(ini.value(QStringLiteral("Screen"), QStringLiteral("BSaat6")), QStringLiteral("X"));
        QCOMPARE(ini.value(QStringLiteral("Screen"), QStringLiteral("BGun6")), QString());
        QVERIFY(!ini.contains(QStringLiteral("Screen"), QStringLiteral("BKod7")));
        // Removed so that these choices do not stay in the installation's home for later tests.
        QFile::remove(path);
    }

    // .ltx is appended unless the name already ends in it; any other extension stays in front of
    // it.
    void fileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("default name") << "/d/Bordro"
                                      << "/d/Bordro.ltx";
        QTest::newRow("other extension") << "/d/a.txt"
                                         << "/d/a.txt.ltx";
        QTest::newRow("already .ltx") << "/d/a.ltx"
                                      << "/d/a.ltx";
    }
    void fileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(LogoTransfer::transferFileName(chosen), name);
    }

    // The window: the grid rows, the click marks, and a file that cannot be created.
    void window()
    {
        TTransferWinLogoF window(m_install->session);
        auto *grid = namedChild<QTableWidget>(&window, "grid");
        QCOMPARE(window.windowTitle(), QStringLiteral("Kestrin Bordro Transfer Modülü (Logo Windows)"));
        // There is one grid row per quantity row: column 0 holds the name and column 3 the code.
        // The mark cell is not editable, while the code cell is.
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Normal Çalışma"));
        QCOMPARE(grid->item(5, 0)->text(), QStringLiteral("Erken Çıkma"));
        QVERIFY(!(grid->item(2, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(2, 3)->flags() & Qt::ItemIsEditable);

        // A click on column 1 toggles the day mark, and a click on the name column leaves it
        // alone. So click, name click, click ends true and then false.
        emit grid->cellClicked(2, 1);
        emit grid->cellClicked(2, 0);
        QCOMPARE(window.shownQuantities().at(2).day, true);
        emit grid->cellClicked(2, 1);
        QCOMPARE(window.shownQuantities().at(2).day, false);

        // The time format field is enabled only for decimal time.
        namedChild<QRadioButton>(&window, "classicTime")->setChecked(true);
        QVERIFY(!namedChild<QLineEdit>(&window, "timeFormat")->isEnabled());
        namedChild<QRadioButton>(&window, "decimalTime")->setChecked(true);
        QVERIFY(namedChild<QLineEdit>(&window, "timeFormat")->isEnabled());

        // Normal work's days go to Logo's code N01.
        grid->item(0, 1)->setText(QStringLiteral("X"));
        grid->item(0, 3)->setText(QStringLiteral("N01"));

        // The folder yok is not created, so the file cannot be opened. The row 0 mark and code set
        // above keep the missing-codes question away, which leaves the file error as the only
        // dialog.
        m_install->dialogs.shown.clear();
        namedChild<QLineEdit>(&window, "fileEdit")
            ->setText(QDir(m_install->home()).filePath(QStringLiteral("yok/Bordro.ltx")));
        window.transfer();
        QCOMPARE(m_install->dialogs.shown.size(), 1); // normal work's days are marked and coded: only the file
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Dosya Hatası"));
        QVERIFY(!m_install->dialogs.lastText().isEmpty());

        // A successful transfer of a marked and coded field writes the file without a question.
        m_install->dialogs.shown.clear();
        // The same window now writes into an existing folder for the test period; any question or
        // error dialog fails the test and prints its text.
        namedChild<QLineEdit>(&window, "fileEdit")
            ->setText(QDir(m_install->home()).filePath(QStringLiteral("Pencere.ltx")));
        namedChild<QDateEdit>(&window, "firstDate")->setDate(m_first);
        namedChild<QDateEdit>(&window, "lastDate")->setDate(m_last);
        window.transfer();
        for (const auto &shown : std::as_const(m_install->dialogs.shown))
            QVERIFY2(shown.kind != QLatin1String("question") && shown.kind != QLatin1String("error"),
                     qPrintable(shown.text));
        QVERIFY(QFile::exists(QDir(m_install->home()).filePath(QStringLiteral("Pencere.ltx"))));
    }

    // Without a marked row that has a Logo code the file would carry day counts only: the window asks first.
    void transferWithoutCodes_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        // A question is asked unless a row is both marked and coded, and a code of only spaces
        // counts as none. The file is written when no question is asked or after Yes, and not
        // after No.
        QTest::newRow("nothing marked, No") << false << "" << false << true << false;
        QTest::newRow("nothing marked, Yes") << false << "" << true << true << true;
        QTest::newRow("marked without code") << true << "  " << false << true << false;
        QTest::newRow("code without mark") << false << "N01" << false << true << false;
        QTest::newRow("marked with code") << true << "N01" << false << false << true;
    }
    void transferWithoutCodes()
    {
        QFETCH(bool, marked);
        QFETCH(QString, code);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        const QString path = QDir(m_install->home()).filePath(QStringLiteral("Kodsuz.ltx"));
        QFile::remove(path);
        // A fresh window for each data row. All mark and code cells are emptied first, so row 0 is
        // the only row that can count.
        TTransferWinLogoF window(m_install->session);
        auto *grid = namedChild<QTableWidget>(&window, "grid");
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 1; column <= 3; ++column)
                grid->item(row, column)->setText(QString());
        }
        if (marked)
            emit grid->cellClicked(0, 1);
        grid->item(0, 3)->setText(code);
        namedChild<QLineEdit>(&window, "fileEdit")->setText(path);
        namedChild<QDateEdit>(&window, "firstDate")->setDate(m_first);
        namedChild<QDateEdit>(&window, "lastDate")->setDate(m_last);
        m_install->dialogs.shown.clear();
        // The queued reply for the question dialog; the recorded dialogs show whether the question
        // was asked.
        m_install->dialogs.answers = {answer};
        window.transfer();
        QCOMPARE(!m_install->dialogs.shown.isEmpty(), asked);
        if (asked) {
            QCOMPARE(m_install->dialogs.shown.first().kind, QStringLiteral("question"));
            QCOMPARE(m_install->dialogs.shown.first().title, QStringLiteral("Uyarı"));
        }
        QCOMPARE(QFile::exists(path), written);
        // Cleared so that a leftover reply cannot answer a dialog in a later test.
        m_install->dialogs.answers.clear();
    }

    // pdks-cli transfer logo writes the window's file for the same period, from the marks and codes the
    // window saved; without a login nothing is written.
    void commandLineMatchesWindow()
    {
        const QString windowFile = QDir(m_install->home()).filePath(QStringLiteral("Pencere2.ltx"));
        const QString cliFile = QDir(m_install->home()).filePath(QStringLiteral("Komut.ltx"));
        {
            // The window lives in its own block so that it is destroyed before the command-line
            // run.
            TTransferWinLogoF window(m_install->session);
            auto *grid = namedChild<QTableWidget>(&window, "grid");
            // Column 1 is the day mark and column 2 the hour mark, giving the same marks as
            // input(): N1 and EK get both, FM hours and DV days, while GK and ER stay unmarked.
            for (const auto &[row, column] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 1}, {4, 1}, {4, 2}})
                emit grid->cellClicked(row, column);
            const char *codes[] = {"N1", "FM", "DV", "GK", "EK", "ER"};
            for (int row = 0; row < 6; ++row)
                grid->item(row, 3)->setText(QString::fromLatin1(codes[row]));
            // Must run before runCli below, which reads these saved settings.
            window.saveSettings();
            namedChild<QLineEdit>(&window, "fileEdit")->setText(windowFile);
            namedChild<QDateEdit>(&window, "firstDate")->setDate(m_first);
            namedChild<QDateEdit>(&window, "lastDate")->setDate(m_last);
            m_install->dialogs.shown.clear();
            window.transfer();
            QVERIFY(m_install->dialogs.shown.isEmpty());
        }
        // Runs the command line as ADMIN with the given password for the same period, with the
        // start written year first and the end day first. It returns the exit code and passes the
        // error text out through err.
        const auto run = [&](const QString &password, QString *err) {
            const CliRun result =
                runCli(m_install->home(), QStringLiteral("ADMIN"), password,
                       {QStringLiteral("transfer"), QStringLiteral("logo"), QStringLiteral("--from"),
                        QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("31.03.2026"),
                        QStringLiteral("--out"), cliFile});
            *err = result.err;
            return result.code;
        };
        QString err;
        // A wrong password gives exit code 1 and must leave no file behind.
        QCOMPARE(run(QStringLiteral("yanlis"), &err), 1);
        QVERIFY(!QFile::exists(cliFile));
        err.clear();
        QCOMPARE(run(QStringLiteral("admin"), &err), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QFile window(windowFile);
        QFile cli(cliFile);
        QVERIFY(window.open(QIODevice::ReadOnly));
        QVERIFY(cli.open(QIODevice::ReadOnly));
        const QByteArray bytes = cli.readAll();
        // The byte comparison checks encoding, line ends and column layout at once.
        QCOMPARE(bytes, window.readAll());
        // 00001, 00002 and 00005: 00003 has only a February row and 00004 left in February.
        QCOMPARE(bytes.count("\r\n@1"), 3);
    }
};

QTEST_MAIN(LogoTest)
#include "tst_logo.moc"
