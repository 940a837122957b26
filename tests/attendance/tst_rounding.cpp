/*
 * Tests the minute-rounding windows kept in SAATYUV and the rounding step settings kept in
 * YUVARLA, all against one shared TestInstallation. Windows are stored through
 * RoundingWindowRules, which refuses a bad entry by showing a dialog and naming the refused field.
 * PunchRounding::load then reads the stored windows back and rounds a punch given its kind and its
 * minute of the day. Each test function and data row starts with an empty SAATYUV and no recorded
 * dialogs, because cleanup runs after each one. RoundingSteps is checked on its own for saving,
 * loading and the values it falls back to.
 */
#include "TestInstallation.h"

#include "attendance/PunchRounding.h"
#include "attendance/RoundingRules.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

// The empty mask of a time field. The rows below treat it as a blank time; as a target end, it
// stands for a target of length 0.
const QString Blank = QStringLiteral("__:__");

// Builds an entry from clock texts. The kind defaults to "G", which the rows treat as an entry
// punch; "C" rows are exit windows.
RoundingWindowRules::Entry window(const char *start, const char *end, const char *targetStart,
                                  const char *targetEnd, const char *kind = "G")
{
    return {QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(targetStart),
            QString::fromLatin1(targetEnd), QString::fromLatin1(kind)};
}

} // namespace

// Registered so that single entries and lists of them can be test data columns.
Q_DECLARE_METATYPE(RoundingWindowRules::Entry)
using Windows = QList<RoundingWindowRules::Entry>;

class RoundingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }

    // Stores one entry the way the window does: it sets the entry first and then calls add. A
    // refusal comes back as an empty optional, and its dialog is recorded in dialogs().
    bool add(RoundingWindowRules &rules, const RoundingWindowRules::Entry &entry) const
    {
        rules.entry = entry;
        return rules.add().has_value();
    }

private slots:
    void initTestCase()
    {
        // One installation serves every test function and is never rebuilt, so cleanup must undo
        // whatever each row stores.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    void cleanup()
    {
        // Emptying SAATYUV lets every row store its windows from KOD 1 again, which storing relies
        // on. Clearing shown keeps lastTitle and lastText pointing at the current row's dialog.
        dmod().exec(QStringLiteral("DELETE FROM SAATYUV"));
        dialogs().shown.clear();
    }

    // Windows stored through the window's rules in the order given (so KOD order is not DAKBAS order),
    // then a punch rounded as the import rounds it.
    void punchRounding_data()
    {
        QTest::addColumn<Windows>("windows");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("expected");

        // The expected values fit an offset into the 10-minute target: 07:43 is 43 minutes into
        // the window, and 43 mod 10 gives 3, so the punch lands on 08:03. 07:50 gives 50 mod 10 =
        // 0, so it lands on 08:00.
        const RoundingWindowRules::Entry spread = window("07:00", "08:00", "08:00", "08:10");
        QTest::newRow("07:43 spreads to 08:03") << Windows{spread} << "G" << 7 * 60 + 43 << 8 * 60 + 3;
        QTest::newRow("07:50 spreads to 08:00") << Windows{spread} << "G" << 7 * 60 + 50 << 8 * 60;
        QTest::newRow("window start included") << Windows{spread} << "G" << 7 * 60 << 8 * 60;
        QTest::newRow("window end included") << Windows{spread} << "G" << 8 * 60 << 8 * 60;
        QTest::newRow("after the window unchanged") << Windows{spread} << "G" << 8 * 60 + 1 << 8 * 60 + 1;
        QTest::newRow("entry window never touches an exit")
            << Windows{spread} << "C" << 7 * 60 + 43 << 7 * 60 + 43;
        QTest::newRow("exit window") << Windows{window("17:00", "17:30", "17:00", "17:01", "C"), spread}
                                     << "C" << 17 * 60 + 20 << 17 * 60;
        // Both windows hold 07:43. The window starting at 07:00 is stored second, so it has the
        // larger KOD, yet it is still chosen, and the result is 08:03 rather than 09:00.
        QTest::newRow("smaller start wins over smaller code")
            << Windows{window("07:30", "08:00", "09:00", "09:01"), spread} << "G" << 7 * 60 + 43
            << 8 * 60 + 3;
        // Both windows start at 07:00 and hold 07:43. The one ending at 07:50 is chosen, even
        // though it was stored second.
        QTest::newRow("same start: smaller end wins")
            << Windows{spread, window("07:00", "07:50", "10:00", "10:01")} << "G" << 7 * 60 + 43 << 10 * 60;
        // 07:55 lies only in the 07:00-08:00 window, so it spreads as usual: 55 mod 10 gives 5,
        // and the punch lands on 08:05.
        QTest::newRow("same start: past the shorter window")
            << Windows{spread, window("07:00", "07:50", "10:00", "10:01")} << "G" << 7 * 60 + 55
            << 8 * 60 + 5;
        // The "C" window would win on its start and its end, but a "G" punch skips it and is
        // spread by the entry window.
        QTest::newRow("exit window of the same time ignored for an entry")
            << Windows{window("07:00", "07:50", "10:00", "10:01", "C"), spread} << "G" << 7 * 60 + 43
            << 8 * 60 + 3;
        // With a one-minute target, every offset mod 1 is 0, so any punch in the window lands on
        // the target start.
        QTest::newRow("length-1 target maps to its start")
            << Windows{window("07:30", "08:00", "08:00", "08:01")} << "G" << 7 * 60 + 47 << 8 * 60;
        QTest::newRow("length-0 target maps to its start")
            << Windows{window("07:30", "08:00", "08:00", "08:00")} << "G" << 7 * 60 + 47 << 8 * 60;
        QTest::newRow("blank target end is a length-0 target")
            << Windows{window("07:30", "08:00", "08:00", "__:__")} << "G" << 7 * 60 + 47 << 8 * 60;
    }
    void punchRounding()
    {
        QFETCH(Windows, windows);
        QFETCH(QString, kind);
        QFETCH(int, minute);
        QFETCH(int, expected);
        RoundingWindowRules rules(dmod(), dialogs());
        for (const RoundingWindowRules::Entry &entry : windows)
            QVERIFY2(add(rules, entry), qPrintable(dialogs().lastText()));
        // The windows are read back by a freshly loaded PunchRounding, so each row also covers
        // reading SAATYUV.
        QCOMPARE(PunchRounding::load(dmod()).round(kind, minute), expected);
    }

    void checks_data()
    {
        QTest::addColumn<RoundingWindowRules::Entry>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        const QString missing = QStringLiteral("Eksik Alan Bilgisi");
        const QString invalid = QStringLiteral("Gçersiz Bilgi");
        const QString invalidText =
            QStringLiteral("Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" ile "
                           "\"23:59\" arasında bir saat giriniz..!");
        QTest::newRow("start blank")
            << window("__:__", "__:__", "__:__", "__:__") << missing
            << "Giriş Saati bilgisini boş bırakamazsınız. Lütfen giriş saatini girniz..!"
            << int(RoundingWindowRules::Start);
        QTest::newRow("end blank")
            << window("07:00", "__:__", "__:__", "08:10") << missing
            << "Çıkış Saati bilgisini boş bırakamazsınız. Lütfen çıkış saatini girniz..!"
            << int(RoundingWindowRules::End);
        QTest::newRow("target start blank")
            << window("07:00", "08:00", "__:__", "08:10") << missing
            << "Yuvarlanacak Saat bilgisini boş bırakamazsınız. Lütfen yuvarlanacak saati girniz..!"
            << int(RoundingWindowRules::TargetStart);
        // The start 25:00 is out of range, but the blank target start is reported instead. Every
        // blank check runs before any range check.
        QTest::newRow("blanks before the range") << window("25:00", "08:00", "__:__", "08:10") << missing
                                                 << "Yuvarlanacak Saat bilgisini boş bırakamazsınız. Lütfen "
                                                    "yuvarlanacak saati girniz..!"
                                                 << int(RoundingWindowRules::TargetStart);
        // An out-of-range time gets the "invalid" title and text, and the refused field names the
        // first bad time.
        QTest::newRow("start past 23:59") << window("24:00", "08:00", "08:00", "08:10") << invalid
                                          << invalidText << int(RoundingWindowRules::Start);
        QTest::newRow("target end past 23:59") << window("07:00", "08:00", "08:00", "99:00") << invalid
                                               << invalidText << int(RoundingWindowRules::TargetEnd);
    }
    void checks()
    {
        QFETCH(RoundingWindowRules::Entry, entry);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, field);
        RoundingWindowRules rules(dmod(), dialogs());
        // A refused entry must show the expected dialog, name the expected field and store no row
        // at all.
        QVERIFY(!add(rules, entry));
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(rules.refusedField(), field);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM SAATYUV")).toInt(), 0);
    }

    void storing()
    {
        RoundingWindowRules rules(dmod(), dialogs());
        QVERIFY(add(rules, window("07:00", "08:00", "08:00", "08:10")));
        QVERIFY(add(rules, window("16:30", "17:00", "17:00", "__:__", "C")));
        // Ordered by KOD, the rows come out in the order stored, so KOD 1 is the first add and KOD
        // 2 the second.
        QSqlQuery query =
            dmod().exec(QStringLiteral("SELECT KOD, SAATBAS, DAKBAS, SAATBIT, DAKBIT, DEGBASSAAT, "
                                       "DEGBASDAK, DEGBITSAAT, DEGBITDAK, TUR FROM SAATYUV ORDER BY KOD"));
        QVERIFY(query.next());
        QCOMPARE(query.record().value(0).toInt(), 1);
        QVERIFY(query.next());
        // Clock times are stored next to their minute of the day: 16:30 is 16*60+30 = 990, and
        // 17:00 is 1020. The blank target end is stored as 17:00/1020, the same as the target
        // start.
        const QStringList second{"2", "16:30", "990", "17:00", "1020", "17:00", "1020", "17:00", "1020", "C"};
        for (int i = 0; i < second.size(); ++i)
            QCOMPARE(query.value(i).toString(), second.at(i));

        // "&Değiştir" updates the row shown, by its KOD.
        QSqlQuery first = dmod().exec(QStringLiteral("SELECT * FROM SAATYUV WHERE KOD = 1"));
        QVERIFY(first.next());
        // change takes the shown row's record and rewrites that row by its KOD. It replaces the
        // start (06:45 = 6*60+45 = 405), the target end and the kind, and row 2 keeps its 990.
        rules.entry = window("06:45", "07:15", "07:15", "07:20", "C");
        QVERIFY(rules.change(first.record()));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT DAKBAS FROM SAATYUV WHERE KOD = 1")).toInt(), 405);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT DEGBITSAAT FROM SAATYUV WHERE KOD = 1")).toString(),
                 QStringLiteral("07:20"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT TUR FROM SAATYUV WHERE KOD = 1")).toString(),
                 QStringLiteral("C"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT DAKBAS FROM SAATYUV WHERE KOD = 2")).toInt(), 990);
    }

    void leavingATimeField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The untouched mask counts as valid, so leaving an empty field alone raises no error.
        QTest::newRow("untouched") << Blank << true;
        QTest::newRow("00:00") << "00:00" << true;
        QTest::newRow("23:59") << "23:59" << true;
        QTest::newRow("24:00") << "24:00" << false;
        QTest::newRow("minutes past 59") << "07:60" << false;
        // A partly typed mask is refused, as are clock values past 23:59.
        QTest::newRow("half typed") << "7_:__" << false;
    }
    void leavingATimeField()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(RoundingWindowRules::isValidTime(text), valid);
    }

    void steps()
    {
        // The rows expect minuteStepLeft to turn "00" into "01" and to keep "15" as it is.
        QCOMPARE(RoundingSteps::minuteStepLeft(QStringLiteral("00")), QStringLiteral("01"));
        QCOMPARE(RoundingSteps::minuteStepLeft(QStringLiteral("15")), QStringLiteral("15"));

        RoundingSteps steps;
        // A zero minute step is saved, and the load below reads it back as 1.
        steps.minuteStep = 0;
        steps.minuteDirection = QStringLiteral("+");
        steps.amountStep = 0.05;
        steps.amountDirection = QStringLiteral("-");
        RoundingSteps::save(dmod(), steps);
        // The settings live in a single YUVARLA row.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM YUVARLA")).toInt(), 1);
        RoundingSteps loaded = RoundingSteps::load(dmod());
        QCOMPARE(loaded.minuteStep, 1);
        QCOMPARE(loaded.minuteDirection, QStringLiteral("+"));
        QCOMPARE(loaded.amountStep, 0.05);
        QCOMPARE(loaded.amountDirection, QStringLiteral("-"));

        // A direction that is neither "+" nor "-", or that is NULL, loads as "+".
        dmod().exec(QStringLiteral("UPDATE YUVARLA SET SYON = 'x', UYON = NULL"));
        loaded = RoundingSteps::load(dmod());
        QCOMPARE(loaded.minuteDirection, QStringLiteral("+"));
        QCOMPARE(loaded.amountDirection, QStringLiteral("+"));
    }
};

QTEST_GUILESS_MAIN(RoundingTest)
#include "tst_rounding.moc"
