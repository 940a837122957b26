#include "TestInstallation.h"

#include "attendance/RunGuard.h"
#include "convert/Codepage.h"
#include "import/SpecialCards.h"
#include "import/TerminalImport.h"
#include "punches/ManualPunches.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Installation.h"
#include "storage/Generators.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// The test terminal type writes the minute before the hour, so the hour is cut short at the line's end:
//   "CCCCC DD.MM.YYYY K TTT MM HH"
TerminalLayout testLayout()
{
    TerminalLayout layout;
    layout.name = QStringLiteral("Test");
    layout.card = {1, 5};
    layout.day = {7, 2};
    layout.month = {10, 2};
    layout.year = {13, 4};
    layout.key = {18, 1};
    layout.terminal = {20, 3};
    layout.minute = {24, 2};
    layout.hour = {27, 2};
    layout.entryKey = QStringLiteral("1");
    layout.exitKey = QStringLiteral("2");
    return layout;
}

// One punch line: date "dd.MM.yyyy", time "HH:MM".
QString punch(const QString &card, const QString &date, const QString &time,
              const QString &key = QStringLiteral("1"), const QString &terminal = QStringLiteral("T01"))
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(card.leftJustified(5), date, key, terminal, time.mid(3, 2), time.left(2));
}

struct Counters
{
    int imported, undefined, invalid, repeated, terminal, special;
};

QList<int> counterList(const ImportCounters &c)
{
    return {c.imported, c.undefinedCard,   c.invalidDateTime,
            c.repeated, c.invalidTerminal, c.invalidSpecialCard};
}

const QDateTime RunTime(QDate(2026, 3, 7), QTime(10, 15, 30));

} // namespace

class ImportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    QString m_file;

    const TDmod &dmod() const { return m_install->dmod; }
    QString temp() const { return m_install->settings.tempFolder(); }

    void writeFile(const QStringList &lines) const
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &line : lines)
            file.write(toCp1254(line + QStringLiteral("\r\n")));
    }
    QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TerminalImportResult run(bool keyOption = false, int tolerance = 5,
                             const ImportProgressCallback &progress = {})
    {
        TerminalImportInput input;
        input.layout = TerminalLayouts::find(dmod(), QStringLiteral("Test"));
        input.filePath = m_file;
        input.tolerance = tolerance;
        input.keyOption = keyOption;
        input.now = RunTime;
        return TerminalImport(m_install->session).run(input, progress);
    }

    // Every entry/exit row as "card entry - exit", each end "dd.MM.yyyy HH:MM/minute" or "-".
    QStringList punchRows() const
    {
        QSqlQuery query = dmod().exec(QStringLiteral(
            "SELECT PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA, BOLUM FROM GIRCIK ORDER BY SIRA"));
        QStringList rows;
        const auto end = [&](int column) {
            if (query.value(column).isNull())
                return QStringLiteral("-");
            return query.value(column).toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                   query.value(column + 1).toString() + QLatin1Char('/') + query.value(column + 2).toString();
        };
        while (query.next()) {
            QString row =
                query.value(0).toString() + QLatin1Char(' ') + end(1) + QStringLiteral(" - ") + end(4);
            if (!query.value(7).isNull())
                row += QStringLiteral(" bölüm ") + query.value(7).toString();
            rows << row;
        }
        return rows;
    }
    // Leave records as "card date start-end length field kind excuse", blanks as "-".
    QStringList leaveRows() const
    {
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT PKNO, TARIH, BASSAAT, BASDAKIKA, BITSAAT, "
                                                     "BITDAKIKA, SURESAAT, SUREDAKIKA, EBALAN, TIP, MAZERET "
                                                     "FROM OZELIZIN ORDER BY SIRA"));
        QStringList rows;
        while (query.next()) {
            QStringList items{query.value(0).toString(),
                              query.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy"))};
            for (int column = 2; column <= 10; ++column)
                items << (query.value(column).isNull() ? QStringLiteral("-")
                                                       : query.value(column).toString());
            rows << items.join(QLatin1Char(' '));
        }
        return rows;
    }
    static QStringList errorTexts(const TerminalImportResult &result)
    {
        QStringList texts;
        for (const ImportError &error : result.errors)
            texts << error.reason + QLatin1Char('|') + error.item;
        return texts;
    }

    void addGroup(int code, int windowStart, int windowEnd, int turnOver, const QString &terminal = {})
    {
        const QVariant none(QMetaType::fromType<int>());
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, GDSAAT1, MKOD) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {code, QStringLiteral("Grup %1").arg(code), QStringLiteral("Ekip"),
                     windowStart < 0 ? none : windowStart, windowEnd < 0 ? none : windowEnd,
                     turnOver < 0 ? none : turnOver, terminal});
    }
    void addPerson(int number, const QString &card, int group)
    {
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, GRUP) VALUES (?, ?, 'Ad', 'Soyad', ?)"),
            {number, card, group});
    }
    void addCard(const QString &number, int tolerance, bool leave, bool wholeDay, int field, int maxLeave = 0)
    {
        SpecialCard card;
        card.card = number;
        card.tolerance = tolerance;
        card.kind = leave ? SpecialCard::LeaveKind : SpecialCard::DepartmentKind;
        card.field = field;
        card.maxLeave = maxLeave;
        card.leaveLength = maxLeave;
        card.paid = QStringLiteral("Ücretli");
        card.excuse = QStringLiteral("Görevli");
        card.lengthKind = wholeDay ? QStringLiteral("T") : QStringLiteral("S");
        card.autoExit = QStringLiteral("0");
        insertSpecialCard(dmod(), card);
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        m_file = m_install->home() + QStringLiteral("/Terminal/test.txt");
        QVERIFY(QDir().mkpath(m_install->home() + QStringLiteral("/Terminal")));
        TerminalLayouts::insert(dmod(), testLayout());
        // Group 1: a night crew entering 21:00-23:00 whose day turns over at 12:00. Group 2: no windows, so
        // every day turns over at 0. Group 3: only its terminal T02 counts.
        addGroup(1, 21 * 60, 23 * 60, 12 * 60);
        addGroup(2, -1, -1, -1);
        addGroup(3, -1, -1, -1, QStringLiteral("T02"));
        addPerson(1, QStringLiteral("00001"), 1);
        addPerson(2, QStringLiteral("00002"), 2);
        addPerson(3, QStringLiteral("00003"), 3);
        addPerson(7, QStringLiteral("0007"), 2);
        addCard(QStringLiteral("90001"), 5, true, false, 1);     // hourly leave, 5 minutes to punch it
        addCard(QStringLiteral("90002"), 0, false, false, 3);    // to department 3
        addCard(QStringLiteral("90003"), 0, true, true, 5, 450); // whole-day leave of 07:30
        addCard(QStringLiteral("90004"), 0, true, false, 1);     // hourly leave, any delay
    }
    void init()
    {
        for (const char *table : {"GIRCIK", "OZELIZIN", "AKTARILAN"})
            dmod().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        for (const char *name : {"/ERMart2026.Err", "/ER2026.Err", "/TR032026.Tnf"})
            QFile::remove(temp() + QLatin1String(name));
        QFile::remove(m_file);
    }

    void punches_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("keyOption");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("counters"); // imported, undefined, invalid, repeated, terminal, special
        QTest::addColumn<QStringList>("errors");

        const QString d7 = QStringLiteral("07.03.2026");
        const QString d8 = QStringLiteral("08.03.2026");
        const QString p1 = QStringLiteral("00001");
        const QString p2 = QStringLiteral("00002");

        // 22:00 lies in the night window (turn-over 12:00): 06:00 next day is before the turn-over, so it
        // closes the open entry of the day before.
        QTest::newRow("night crew across midnight")
            << QStringList{punch(p1, d7, "22:00"), punch(p1, d8, "06:00")} << false
            << QStringList{"00001 07.03.2026 22:00/1320 - 08.03.2026 06:00/360"}
            << QList<int>{2, 0, 0, 0, 0, 0} << QStringList{};
        // Turn-over 0: each later punch of the day closes the open entry, the next one opens a new row.
        QTest::newRow("four punches, two rows")
            << QStringList{punch(p2, d7, "08:00"), punch(p2, d7, "12:00"), punch(p2, d7, "13:00"),
                           punch(p2, d7, "17:00")}
            << false
            << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 12:00/720",
                           "00002 07.03.2026 13:00/780 - 07.03.2026 17:00/1020"}
            << QList<int>{4, 0, 0, 0, 0, 0} << QStringList{};
        // 08:03 is within 5 minutes of the stored 08:00: a repeat, but still the person's punch, so the leave
        // card after it starts a leave (one minute after 08:03, within its 5 minutes).
        QTest::newRow("repeat, then special card")
            << QStringList{punch(p2, d7, "08:00"), punch(p2, d7, "08:03"), punch("90001", d7, "08:04")}
            << false << QStringList{"00002 07.03.2026 08:00/480 - -"} << QList<int>{2, 0, 0, 1, 0, 0}
            << QStringList{"Kart Tekrarı|08:03"};
        QTest::newRow("special card before any person punch")
            << QStringList{punch("90001", d7, "08:04"), punch(p2, d7, "08:05")} << false
            << QStringList{"00002 07.03.2026 08:05/485 - -"} << QList<int>{1, 0, 0, 0, 0, 1}
            << QStringList{"Geçersiz M. Kartı|90001"};
        // A one-digit hour fails the time check; 25:99 has no range check: minute 1599, stored text 02:39.
        QTest::newRow("time texts") << QStringList{QStringLiteral("00002 07.03.2026 1 T01 30 8"),
                                                   punch(p2, d7, "25:99")}
                                    << false << QStringList{"00002 07.03.2026 02:39/1599 - -"}
                                    << QList<int>{1, 0, 1, 0, 0, 0} << QStringList{"Geçersiz Saat|8:30"};
        QTest::newRow("invalid date")
            << QStringList{punch(p2, "31.02.2026", "08:00")} << false << QStringList{}
            << QList<int>{0, 0, 1, 0, 0, 0} << QStringList{"Geçersiz Tarih|31.02.2026"};
        // The card column holds "0007 ": looked up with its blank, it is not the person "0007".
        QTest::newRow("trailing blank in the card")
            << QStringList{punch("0007", d7, "08:00"), punch("   ", d7, "08:00")} << false << QStringList{}
            << QList<int>{0, 2, 0, 0, 0, 0} << QStringList{"Tanımsız Kart|0007 ", "Tanımsız Kart|     "};
        // Turkish letters reach the items through the code page; blanks after the last item belong to none.
        QTest::newRow("Turkish letters, trailing blanks")
            << QStringList{punch("0Ş002", d7, "08:00"), punch("00003", d7, "08:00", "1", "TŞ2"),
                           punch(p2, d7, "08:00") + QStringLiteral("   ")}
            << false << QStringList{"00002 07.03.2026 08:00/480 - -"} << QList<int>{1, 1, 0, 0, 1, 0}
            << QStringList{"Tanımsız Kart|0Ş002", "Geçersiz Terminal|TŞ2"};
        QTest::newRow("terminal of another group")
            << QStringList{punch("00003", d7, "08:00", "1", "T01"), punch("00003", d7, "08:10", "1", "T02")}
            << false << QStringList{"00003 07.03.2026 08:10/490 - -"} << QList<int>{1, 0, 0, 0, 1, 0}
            << QStringList{"Geçersiz Terminal|T01"};
        // Exit key first: with the key option the later entry completes that exit; without it the two
        // punches are entries (17:00 then 08:00 cannot close 17:00).
        const QStringList exitFirst{punch(p2, d7, "17:00", "2"), punch(p2, d7, "08:00", "1")};
        QTest::newRow("key on") << exitFirst << true
                                << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020"}
                                << QList<int>{2, 0, 0, 0, 0, 0} << QStringList{};
        QTest::newRow("key off") << exitFirst << false
                                 << QStringList{"00002 07.03.2026 17:00/1020 - -",
                                                "00002 07.03.2026 08:00/480 - -"}
                                 << QList<int>{2, 0, 0, 0, 0, 0} << QStringList{};
        // With the key option an exit key closes yesterday's open entry, whatever the clock says.
        QTest::newRow("key on, exit next day")
            << QStringList{punch(p2, d7, "16:00", "1"), punch(p2, d8, "00:30", "2")} << true
            << QStringList{"00002 07.03.2026 16:00/960 - 08.03.2026 00:30/30"} << QList<int>{2, 0, 0, 0, 0, 0}
            << QStringList{};
    }
    void punches()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, keyOption);
        writeFile(lines);
        const TerminalImportResult result = run(keyOption);
        QCOMPARE(result.outcome, TerminalImportResult::Outcome::Done);
        QTEST(punchRows(), "rows");
        QTEST(counterList(result.counters), "counters");
        QTEST(errorTexts(result), "errors");
    }

    void specialCards_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("leaves");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("counters");
        QTest::addColumn<QStringList>("errors");

        const QString d7 = QStringLiteral("07.03.2026");
        const QString p2 = QStringLiteral("00002");
        // The person leaves at 12:00 (stored minute 720); the card is punched at 12:10.
        const QStringList leaving{punch(p2, d7, "08:00"), punch(p2, d7, "12:00", "2")};
        QTest::newRow("time-out") << (leaving + QStringList{punch("90001", d7, "12:10")}) << QStringList{}
                                  << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 12:00/720"}
                                  << QList<int>{2, 0, 0, 1, 0, 0} << QStringList{"M. Kartı Süre Aşımı|12:10"};
        QTest::newRow("no time limit") << (leaving + QStringList{punch("90004", d7, "12:10")})
                                       << QStringList{"00002 07.03.2026 12:10 730 - - - - 1 Ücretli Görevli"}
                                       << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 12:00/720"}
                                       << QList<int>{3, 0, 0, 0, 0, 0} << QStringList{};
        // The second card punch is within 5 minutes of the open leave's start; the return at 13:00 then
        // closes that leave (turn-over 0, start 12:01 before 13:01).
        QTest::newRow("hourly repeat, then return")
            << (leaving + QStringList{punch("90001", d7, "12:01"), punch("90001", d7, "12:03"),
                                      punch(p2, d7, "13:00"), punch("90001", d7, "13:01")})
            << QStringList{"00002 07.03.2026 12:01 721 13:01 781 - - 1 Ücretli Görevli"}
            << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 12:00/720",
                           "00002 07.03.2026 13:00/780 - -"}
            << QList<int>{5, 0, 0, 1, 0, 0} << QStringList{"Kart Tekrarı (M)|12:03"};
        // The first department card marks the row the entry created; after the exit completed that row
        // there is no new row to mark.
        QTest::newRow("department card after a completing exit")
            << QStringList{punch(p2, d7, "08:00"), punch("90002", d7, "08:01"), punch("90002", d7, "08:02"),
                           punch(p2, d7, "17:00", "2"), punch("90002", d7, "17:01")}
            << QStringList{} << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020 bölüm 3"}
            << QList<int>{2, 0, 0, 0, 0, 2}
            << QStringList{"Geçersiz M. Kartı|90002", "Geçersiz M. Kartı|90002"};
    }
    void specialCards()
    {
        QFETCH(QStringList, lines);
        writeFile(lines);
        const TerminalImportResult result = run();
        QCOMPARE(result.outcome, TerminalImportResult::Outcome::Done);
        QTEST(leaveRows(), "leaves");
        QTEST(punchRows(), "rows");
        QTEST(counterList(result.counters), "counters");
        QTEST(errorTexts(result), "errors");
    }

    // The same file read twice: the second reading finds every person punch on file, and each card after one
    // finds its own effect on file too, so every line is a repeat and nothing changes.
    void sameFileTwice()
    {
        const QString d7 = QStringLiteral("07.03.2026");
        const QString d8 = QStringLiteral("08.03.2026");
        const QString p2 = QStringLiteral("00002");
        const QStringList lines{punch(p2, d7, "08:00"),      punch("90002", d7, "08:01"),
                                punch(p2, d7, "12:00", "2"), punch("90001", d7, "12:01"),
                                punch(p2, d8, "08:00"),      punch("90003", d8, "08:01")};
        const QStringList rows{"00002 07.03.2026 08:00/480 - 07.03.2026 12:00/720 bölüm 3",
                               "00002 08.03.2026 08:00/480 - -"};
        const QStringList leaves{"00002 07.03.2026 12:01 721 - - - - 1 Ücretli Görevli",
                                 "00002 08.03.2026 - - - - 07:30 450 5 Ücretli Görevli"};

        writeFile(lines);
        TerminalImportResult result = run();
        QCOMPARE(counterList(result.counters), (QList<int>{5, 0, 0, 0, 0, 0}));
        QCOMPARE(punchRows(), rows);
        QCOMPARE(leaveRows(), leaves);

        writeFile(lines);
        result = run();
        QCOMPARE(counterList(result.counters), (QList<int>{0, 0, 0, 6, 0, 0}));
        QCOMPARE(errorTexts(result),
                 (QStringList{"Kart Tekrarı|08:00", "Kart Tekrarı (M)|08:01", "Kart Tekrarı|12:00",
                              "Kart Tekrarı (M)|12:01", "Kart Tekrarı|08:00", "Kart Tekrarı (M)|08:01"}));
        QCOMPARE(punchRows(), rows);
        QCOMPARE(leaveRows(), leaves);
    }

    // Years of earlier entry and exit rows cost an import nothing: it reads the days around the file's.
    void earlierYearsAreNotRead()
    {
        const QString card = QStringLiteral("00002");
        const QDate historyStart(2024, 3, 1);
        const int historyDays = int(historyStart.daysTo(QDate(2026, 3, 1)));
        {
            Transaction transaction(dmod());
            const int firstKey = reserveKeys(dmod(), GircikKeyGenerator, historyDays);
            QSqlQuery insert = dmod().prepare(QStringLiteral(
                "INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT) "
                "VALUES (?, ?, ?, 480, '08:00', ?, 1020, '17:00')"));
            for (int day = 0; day < historyDays; ++day) {
                const QDate date = historyStart.addDays(day);
                TDmod::execPrepared(insert, {firstKey + day, card, date, date});
            }
            transaction.commit();
        }
        // A first import: the run's own attachment has read the definitions and the table descriptions.
        writeFile({punch(QStringLiteral("00001"), QStringLiteral("06.03.2026"), QStringLiteral("22:00"))});
        QCOMPARE(run().counters.imported, 1);
        writeFile({punch(card, QStringLiteral("07.03.2026"), QStringLiteral("08:00")),
                   punch(card, QStringLiteral("07.03.2026"), QStringLiteral("17:00"), QStringLiteral("2")),
                   punch(card, QStringLiteral("08.03.2026"), QStringLiteral("08:00"))});

        const qint64 before = recordsRead(dmod());
        const TerminalImportResult result = run();
        const qint64 read = recordsRead(dmod()) - before;
        QCOMPARE(result.counters.imported, 3);
        // The history holds 730 rows; the days around the file hold none.
        QVERIFY2(read < historyDays, qPrintable(QString::number(read)));
        QCOMPARE(punchRows().size(), historyDays + 1 + 2);
    }

    // Each person of a file finds their own stored rows, by the entry date or by the exit date alone.
    void storedRowsOfManyPeople()
    {
        const auto removePeople = [&] {
            dmod().exec(QStringLiteral("DELETE FROM KIMLIK WHERE PKNO LIKE '201%'"));
        };
        removePeople();
        constexpr int People = 37;
        const QDate day(2026, 3, 7);
        QStringList lines;
        QStringList expected;
        {
            Transaction transaction(dmod());
            const int firstKey = reserveKeys(dmod(), GircikKeyGenerator, People);
            QSqlQuery openEntry = dmod().prepare(QStringLiteral(
                "INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT) VALUES (?, ?, ?, 480, '08:00')"));
            QSqlQuery exitOnly = dmod().prepare(QStringLiteral(
                "INSERT INTO GIRCIK (SIRA, PKNO, CTARIH, CDAKIKA, CSAAT) VALUES (?, ?, ?, 1020, '17:00')"));
            for (int i = 0; i < People; ++i) {
                const QString card = QStringLiteral("201%1").arg(i, 2, 10, QLatin1Char('0'));
                addPerson(2000 + i, card, 2);
                if (i % 2 == 0) {
                    // An open entry: the file's 17:00 closes it.
                    TDmod::execPrepared(openEntry, {firstKey + i, card, day});
                    lines << punch(card, QStringLiteral("07.03.2026"), QStringLiteral("17:00"));
                    expected << card + QStringLiteral(" 07.03.2026 08:00/480 - 07.03.2026 17:00/1020");
                } else {
                    // An exit alone, found by its date only: the file's 17:02 repeats it.
                    TDmod::execPrepared(exitOnly, {firstKey + i, card, day});
                    lines << punch(card, QStringLiteral("07.03.2026"), QStringLiteral("17:02"));
                    expected << card + QStringLiteral(" - - 07.03.2026 17:00/1020");
                }
            }
            transaction.commit();
        }
        writeFile(lines);
        const TerminalImportResult result = run();
        removePeople();
        QCOMPARE(counterList(result.counters), (QList<int>{19, 0, 0, 18, 0, 0}));
        QCOMPARE(punchRows(), expected);
    }

    // Every leave record of the person and day gives way to one whole-day record; other days stay.
    void wholeDayLeave()
    {
        const QString insert = QStringLiteral("INSERT INTO OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BASDAKIKA, "
                                              "EBALAN, TIP, MAZERET) VALUES (?, ?, ?, "
                                              "'09:00', 540, 1, 'Ücretli', 'Hasta')");
        dmod().exec(insert, {1, QStringLiteral("00002"), QDate(2026, 3, 7)});
        dmod().exec(insert, {2, QStringLiteral("00002"), QDate(2026, 3, 7)});
        dmod().exec(insert, {3, QStringLiteral("00002"), QDate(2026, 3, 6)});
        writeFile({punch("00002", "07.03.2026", "08:00"), punch("90003", "07.03.2026", "08:01")});
        const TerminalImportResult result = run();
        QCOMPARE(counterList(result.counters), (QList<int>{2, 0, 0, 0, 0, 0}));
        QCOMPARE(leaveRows(), (QStringList{"00002 06.03.2026 09:00 540 - - - - 1 Ücretli Hasta",
                                           "00002 07.03.2026 - - - - 07:30 450 5 Ücretli Görevli"}));
    }

    // A run with errors appends one block to each error file and one to the transfer file; the terminal
    // file is emptied; a second run over it finds nothing and writes no block.
    void filesAfterRun()
    {
        const QString good = punch("00002", "07.03.2026", "08:00");
        const QString unknown = punch("12345", "07.03.2026", "08:00");
        const QString badTime = QStringLiteral("00002 07.03.2026 1 T01 3x 08");
        writeFile({good, unknown, QStringLiteral("   "), badTime});
        QCOMPARE(run().outcome, TerminalImportResult::Outcome::Done);

        const QByteArray header = "*********************************  07 Mart 2026 Cumartesi 10:15:30 "
                                  "********************************\r\n";
        const QByteArray errorBlock = header + toCp1254(unknown + "\r\n" + badTime + "\r\n\r\n");
        QCOMPARE(fileBytes(temp() + QStringLiteral("/ERMart2026.Err")), errorBlock);
        QCOMPARE(fileBytes(temp() + QStringLiteral("/ER2026.Err")), errorBlock);
        QCOMPARE(fileBytes(temp() + QStringLiteral("/TR032026.Tnf")), header + toCp1254(good + "\r\n\r\n"));
        QCOMPARE(QFileInfo(m_file).size(), 0);
        m_install->settings.reload();
        QCOMPARE(m_install->settings.loadedDate(), QStringLiteral("07 Mart 2026 Cumartesi  10:15:30"));

        const TerminalImportResult again = run();
        QCOMPARE(counterList(again.counters), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(fileBytes(temp() + QStringLiteral("/ER2026.Err")), errorBlock);
        QCOMPARE(fileBytes(temp() + QStringLiteral("/TR032026.Tnf")), header + toCp1254(good + "\r\n\r\n"));
        QCOMPARE(punchRows().size(), 1);
    }

    // A database error in the middle of a run leaves the tables, the terminal file and the log files as
    // they were; once the fault is gone the same file imports completely, exactly once.
    void databaseErrorChangesNothing()
    {
        const QStringList lines{punch("00002", "07.03.2026", "08:00"), punch("00001", "07.03.2026", "22:00"),
                                punch("00002", "07.03.2026", "17:00", "2")};
        writeFile(lines);
        const QByteArray before = fileBytes(m_file);
        const QString loadedBefore = m_install->settings.loadedDate();
        dmod().exec(QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'refused'"));
        dmod().exec(QStringLiteral("CREATE TRIGGER TEST_REFUSE FOR GIRCIK BEFORE INSERT AS BEGIN "
                                   "IF (NEW.PKNO = '00001') THEN EXCEPTION TEST_REFUSED; END"));
        const TerminalImportResult failed = run();
        dmod().exec(QStringLiteral("DROP TRIGGER TEST_REFUSE"));
        dmod().exec(QStringLiteral("DROP EXCEPTION TEST_REFUSED"));

        QCOMPARE(failed.outcome, TerminalImportResult::Outcome::DatabaseError);
        QVERIFY(failed.messageText.contains(QStringLiteral("refused")));
        QCOMPARE(punchRows(), QStringList{});
        QCOMPARE(fileBytes(m_file), before);
        QVERIFY(!QFileInfo::exists(temp() + QStringLiteral("/TR032026.Tnf")));
        m_install->settings.reload();
        QCOMPARE(m_install->settings.loadedDate(), loadedBefore);

        QCOMPARE(run().counters.imported, 3);
        QCOMPARE(run().counters.imported, 0);
        QCOMPARE(punchRows(), (QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020",
                                           "00001 07.03.2026 22:00/1320 - -"}));
    }

    // Lines the fetch program appends while the run goes stay in the file for the next run.
    void linesAppendedDuringRunStay()
    {
        const QString late = punch("00002", "07.03.2026", "17:00", "2");
        writeFile({punch("00002", "07.03.2026", "08:00")});
        bool appended = false;
        const TerminalImportResult first = run(false, 5, [&](const TerminalImportProgress &) {
            if (appended)
                return;
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write(toCp1254(late + QStringLiteral("\r\n")));
            appended = true;
        });
        QCOMPARE(first.counters.imported, 1);
        QCOMPARE(fileBytes(m_file), toCp1254(late + QStringLiteral("\r\n")));
        QCOMPARE(run().counters.imported, 1);
        QCOMPARE(punchRows(), QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020"});
        QCOMPARE(QFileInfo(m_file).size(), 0);
    }

    // pdks-cli import: login, the right, the run; the exit code says only whether the run could be done.
    void commandLine_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // a line of the output, or of the error for a failure

        const QStringList test{QStringLiteral("--type"), QStringLiteral("Test")};
        QTest::newRow("imported, one line rejected")
            << "AYSE" << -1 << test << 0 << QStringLiteral("Aktarilan Kayit Sayisi: 1");
        QTest::newRow("without the right")
            << "MEHMET" << 0 << test << 1 << QStringLiteral("Yetki Kısıtlaması");
        QTest::newRow("unknown type")
            << "AYSE" << -1 << QStringList{QStringLiteral("--type"), QStringLiteral("Yok")} << 1
            << QStringLiteral("Saat Tipi Hatası");
        QTest::newRow("missing file")
            << "AYSE" << -1 << (test + QStringList{QStringLiteral("--file"), QStringLiteral("yok.txt")}) << 1
            << QStringLiteral("İsimli dosya bulunamıyor");
    }
    void commandLine()
    {
        QFETCH(QString, user);
        QFETCH(int, right);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        if (!dmod().exists(QStringLiteral("SELECT KAD FROM KULLANICI WHERE KAD = ?"), {user}))
            addTestUser(dmod(), user, QStringLiteral("parola"), {{QStringLiteral("SGBA"), right}});
        const QString bad = punch("12345", "07.03.2026", "08:00");
        writeFile({punch("00002", "07.03.2026", "08:00"), bad});
        QFile::remove(m_install->settings.tempFolder() + QLatin1Char('/') + user + QStringLiteral(".Anf"));
        // The terminal type's own file is the default.
        dmod().exec(QStringLiteral("UPDATE SAAT SET TRANSFILE = 'Terminal/test.txt' WHERE TIP = 'Test'"));

        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        CliContext context{m_install->settings,      arguments, user,
                           QStringLiteral("parola"), outStream, errStream};
        QCOMPARE(cliCommands().value(QStringLiteral("import")).run(context), exitCode);
        outStream.flush();
        errStream.flush();
        QVERIFY2((exitCode == 0 ? out : err).contains(output), qPrintable(out + err));
        if (exitCode != 0) {
            QCOMPARE(punchRows(), QStringList{});
            return;
        }
        QVERIFY(out.contains(bad + QStringLiteral(" | Tanımsız Kart | 12345")));
        QCOMPARE(punchRows(), QStringList{"00002 07.03.2026 08:00/480 - -"});
        const QList<ActivityLog::Entry> entries = ActivityLog::read(m_install->settings.tempFolder(), user);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].kind, 2);
        QCOMPARE(entries[0].text,
                 QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : 1 Tanımsız Kart : 1 "
                                "Geçersiz Tarih ve Saat : 0 Kart Tekrarı : 0"));
    }

    // A run stopped between its commit and the trimming of the file: the next run skips exactly the part
    // already stored, and only that part.
    void stoppedBeforeTrimming_data()
    {
        QTest::addColumn<bool>("replaced"); // the fetch program wrote a new file meanwhile
        QTest::addColumn<int>("imported");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("lines appended") << false << 1
                                        << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020",
                                                       "00002 08.03.2026 08:00/480 - -"};
        // A new file of the same length that does not start with the stored part is read whole.
        QTest::newRow("file replaced") << true << 2
                                       << QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020",
                                                      "00002 08.03.2026 08:00/480 - 08.03.2026 17:00/1020"};
    }
    void stoppedBeforeTrimming()
    {
        QFETCH(bool, replaced);
        QFETCH(int, imported);
        QFETCH(QStringList, rows);
        const QStringList first{punch("00002", "07.03.2026", "08:00"), punch("00002", "07.03.2026", "17:00")};
        writeFile(first);
        TerminalImportInput input;
        input.layout = TerminalLayouts::find(dmod(), QStringLiteral("Test"));
        input.filePath = m_file;
        input.now = RunTime;
        struct Stopped
        {
        };
        input.committed = [] { throw Stopped{}; };
        QVERIFY_THROWS_EXCEPTION(Stopped, TerminalImport(m_install->session).run(input));
        QCOMPARE(fileBytes(m_file).count('\n'), 2);

        const QString late = punch("00002", "08.03.2026", "08:00");
        if (replaced) {
            writeFile({late, punch("00002", "08.03.2026", "17:00")});
        } else {
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::Append));
            file.write(toCp1254(late + QStringLiteral("\r\n")));
        }
        const TerminalImportResult result = run();
        QCOMPARE(result.outcome, TerminalImportResult::Outcome::Done);
        QCOMPARE(result.counters.imported, imported);
        QCOMPARE(errorTexts(result), QStringList{});
        QCOMPARE(punchRows(), rows);
        QCOMPARE(QFileInfo(m_file).size(), 0);
        // Nothing is skipped once the file was trimmed: the same lines written again are read again.
        writeFile(first);
        QCOMPARE(run().counters.repeated, 2);
    }

    // A byte that code page 1254 does not define refuses its own line only, named by its number.
    void undefinedByte()
    {
        QString bad = punch("00002", "07.03.2026", "12:00");
        bad[6] = QChar(char16_t(0x81));
        const QString second = punch("00002", "07.03.2026", "17:00");
        writeFile({punch("00002", "07.03.2026", "08:00"), bad, second});
        const TerminalImportResult result = run();
        QCOMPARE(result.outcome, TerminalImportResult::Outcome::Done);
        QCOMPARE(result.counters.imported, 2);
        QCOMPARE(result.counters.invalidLine, 1);
        QCOMPARE(errorTexts(result), QStringList{"Geçersiz Karakter|Satır 2"});
        QCOMPARE(punchRows(), QStringList{"00002 07.03.2026 08:00/480 - 07.03.2026 17:00/1020"});
        QVERIFY(fileBytes(temp() + QStringLiteral("/ER2026.Err"))
                    .contains(toCp1254(bad + QStringLiteral("\r\n"))));
    }

    // The import and the manual entry of punches exclude each other on every workstation; the attendance
    // computations are another family and do not stop them.
    void punchWritersExcludeEachOther_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        QTest::newRow("import running")
            << int(RunKind::Import) << true
            << QStringLiteral("Terminalden bilgi aktarımı sürüyor. Lütfen bitmesini "
                              "bekleyiniz..!");
        QTest::newRow("manual entry running")
            << int(RunKind::PunchEntry) << true
            << QStringLiteral(
                   "Giriş çıkış kayıtlarının elle düzeltilmesi sürüyor. Lütfen bitmesini bekleyiniz..!");
        QTest::newRow("daily run running") << int(RunKind::Daily) << false << QString();
    }
    void punchWritersExcludeEachOther()
    {
        QFETCH(int, held);
        QFETCH(bool, refused);
        QFETCH(QString, text);
        TDmod other(QStringLiteral("other"));
        QString error;
        QVERIFY2(Installation::connect(m_install->settings, other, &error), qPrintable(error));
        writeFile({punch("00002", "07.03.2026", "08:00")});
        {
            const RunGuard guard(other, RunKind(held));
            QVERIFY(guard.acquired());
            const TerminalImportResult result = run();
            QCOMPARE(result.outcome == TerminalImportResult::Outcome::Busy, refused);
            m_install->dialogs.shown.clear();
            const bool added = Punches::addManualPunches(
                m_install->session, {{QDate(2026, 3, 9), 480, QDate(2026, 3, 9), 1020}, 0, 0, {"00001"}},
                {[](int) { return 0; }});
            QCOMPARE(added, !refused);
            if (refused) {
                QCOMPARE(result.messageText, text);
                QCOMPARE(m_install->dialogs.lastText(), text);
                QCOMPARE(punchRows(), QStringList{});
                QCOMPARE(fileBytes(m_file),
                         toCp1254(punch("00002", "07.03.2026", "08:00") + QStringLiteral("\r\n")));
            }
        }
        // The claim ends with its holder.
        if (refused)
            QCOMPARE(run().counters.imported, 1);
        QCOMPARE(punchRows().size(), refused ? 1 : 2);
    }

    // Two pdks-cli imports of one file at once: one takes the file, the other is refused or finds it
    // emptied; every punch is stored once under its own number.
    void twoProcessesImportOnce()
    {
        const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pdks-cli");
        if (!QFileInfo::exists(cli))
            QSKIP("pdks-cli is not built beside the tests");
        QStringList lines;
        const QDate first(2026, 1, 1);
        for (int day = 0; day < 300; ++day) {
            const QString date = first.addDays(day).toString(QStringLiteral("dd.MM.yyyy"));
            lines << punch("00002", date, "08:00") << punch("00002", date, "17:00");
        }
        writeFile(lines);
        QList<QProcess *> processes;
        for (int i = 0; i < 2; ++i) {
            auto *process = new QProcess(this);
            process->start(cli, {QStringLiteral("--home"), m_install->home(), QStringLiteral("--user"),
                                 QStringLiteral("ADMIN"), QStringLiteral("--password"),
                                 QStringLiteral("admin"), QStringLiteral("import"), QStringLiteral("--type"),
                                 QStringLiteral("Test"), QStringLiteral("--file"), m_file});
            processes << process;
        }
        int imported = 0;
        for (QProcess *process : std::as_const(processes)) {
            QVERIFY(process->waitForFinished(120000));
            const QString out = QString::fromUtf8(process->readAllStandardOutput());
            const QString err = QString::fromUtf8(process->readAllStandardError());
            if (process->exitCode() == 0) {
                const QRegularExpressionMatch count =
                    QRegularExpression(QStringLiteral("Aktarilan Kayit Sayisi: (\\d+)")).match(out);
                QVERIFY2(count.hasMatch(), qPrintable(out));
                imported += count.captured(1).toInt();
            } else {
                QVERIFY2(err.contains(QStringLiteral("Terminalden bilgi aktarımı sürüyor")), qPrintable(err));
            }
            delete process;
        }
        QCOMPARE(imported, 600);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM GIRCIK")).toInt(), 300);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(DISTINCT SIRA) FROM GIRCIK")).toInt(), 300);
        QCOMPARE(QFileInfo(m_file).size(), 0);
    }

    // Random and truncated lines never stop the run: every non-blank line is imported or reported, and
    // the counters add up to the reports.
    void fuzzedLines()
    {
        QRandomGenerator random(20260307);
        QStringList lines;
        const QString valid = punch("00002", "07.03.2026", "08:00");
        for (int i = 0; i < 400; ++i) {
            QString line;
            switch (i % 4) {
            case 0: // a valid line cut anywhere
                line = valid.left(int(random.bounded(valid.size() + 1)));
                break;
            case 1: // printable noise
                for (int n = int(random.bounded(60)); n > 0; --n)
                    line += QChar(char16_t(0x20 + random.bounded(0x5f)));
                break;
            case 2: // a valid line with characters replaced by any byte
                line = valid;
                for (int n = 1 + int(random.bounded(4)); n > 0; --n)
                    line[int(random.bounded(valid.size()))] = QChar(char16_t(1 + random.bounded(255)));
                break;
            default: // very long lines
                line = QString(int(random.bounded(2000)), QLatin1Char('9'));
            }
            line.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
            lines << line;
        }
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &line : lines)
            file.write(line.toLatin1() + "\n");
        file.close();
        int nonBlank = 0;
        for (const QString &line : lines)
            nonBlank += line.trimmed().isEmpty() ? 0 : 1;

        const TerminalImportResult result = run(false, 0);
        QCOMPARE(result.outcome, TerminalImportResult::Outcome::Done);
        QCOMPARE(result.counters.imported + result.errors.size(), nonBlank);
        QCOMPARE(result.counters.errorSum(), result.errors.size());
        QCOMPARE(result.imported.size(), result.counters.imported);
    }
};

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
