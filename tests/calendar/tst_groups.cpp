/*
 * Drives the group-definition rules and their window against a test database, checking which
 * entries the rules refuse, with which message and field, and what they store. Each test builds a
 * valid entry with groupEntry, changes one part of it, and calls add, change or remove on
 * GroupRules, whose dialogs go to a scripted object that records what is shown and answers from a
 * list. Table contents are read back through the fixture's database access. init empties the
 * group, plan and member tables before every test, and the deletion test expects the first two
 * groups added to get codes 1 and 2. The window test types into Tgrupf's masked line edits, clicks
 * its buttons and reads the stored row.
 */
#include "DefinitionFixture.h"

#include "calendar/ClockInput.h"
#include "calendar/GroupRules.h"
#include "calendar/ui/Tgrupf.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

using Mutation = std::function<void(GroupRules::Entry &)>;
// Registering the function type lets QTest carry a per-row edit of the entry as test data through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Mutation)

namespace {

// The masked time fields display this when empty; the rules read it as no time given, and the
// stored minutes for such a time are -1.
const QString Blank = QStringLiteral("__:__");

// Returns an entry that passes every check: period 225:00 (stored as 13500 minutes), daily 07:30,
// and every turn-over and window time blank, so a row that edits one field trips only the check on
// that field.
GroupRules::Entry groupEntry(const QString &name)
{
    GroupRules::Entry entry;
    entry.name = name;
    entry.periodTime = QStringLiteral("225:00");
    entry.dailyTime = QStringLiteral("07:30");
    entry.turnOverTimes.fill(Blank);
    entry.windowStarts.fill(Blank);
    entry.windowEnds.fill(Blank);
    return entry;
}

} // namespace

class GroupsTest : public DefinitionFixture
{
    Q_OBJECT

public:
    GroupsTest()
        : DefinitionFixture(QStringLiteral("GRUP"))
    {}

private:
    // Reads the first column of the query's first row as an int, so it serves both COUNT(*)
    // queries and single-value lookups such as a member's group code.
    int count(const QString &sql) const { return dmod().scalar(sql).toInt(); }

private slots:
    // The installation is made once for all tests; if it fails, the run stops with its error as
    // the message.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    // Runs before each test so rows and codes left by one test don't reach the next.
    void init() { emptyTables({"GRUP", "PLANA", "PLANG", "KIMLIK"}); }

    // Every check in its order, on "K&aydet" and on "&Değiştir" (of "Merkez", next to "Üretim").
    void checks_data()
    {
        // An empty title marks a row that must succeed; field is what refusedField must return, -1
        // when nothing is refused.
        QTest::addColumn<bool>("changing");
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");

        const QString blankName =
            QStringLiteral("Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz...");
        const QString taken =
            QStringLiteral("Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. Lütfen "
                           "grup adını değiştirin...");
        const QString noTimes =
            QStringLiteral("\"Dönemlik çalışma saati\" veya \"Günlük çalışma saati\" alanlarını "
                           "boş bırakamazsınız...");
        QTest::newRow("blank name on add")
            << false << Mutation([](auto &e) { e.name = QStringLiteral("  "); }) << "Eksik Alan Bilgisi"
            << blankName << int(GroupRules::Name);
        // On change the rules show the title exactly as spelled here, which differs from the add
        // path's title for the same check.
        QTest::newRow("blank name on change") << true << Mutation([](auto &e) { e.name.clear(); })
                                              << "Ekisik Alan Bilgisi" << blankName << int(GroupRules::Name);
        // Double quotes are dropped from names before the blank check, so a name made only of
        // quotes counts as blank.
        QTest::newRow("quotes only is blank")
            << false << Mutation([](auto &e) { e.name = QStringLiteral("\"\""); }) << "Eksik Alan Bilgisi"
            << blankName << int(GroupRules::Name);
        QTest::newRow("duplicate on add")
            << false << Mutation([](auto &e) { e.name = QStringLiteral("Üretim"); }) << "Alan Adı Çakışması"
            << taken << int(GroupRules::Name);
        QTest::newRow("duplicate on change")
            << true << Mutation([](auto &e) { e.name = QStringLiteral("Üretim"); }) << "Alan Adı Çakışması"
            << taken << int(GroupRules::Name);
        // Keeping Merkez's own name on change isn't a clash, since only other groups count, so
        // this row must succeed.
        QTest::newRow("own name on change")
            << true << Mutation([](auto &) {}) << QString() << QString() << -1;
        QTest::newRow("zero period time")
            << false << Mutation([](auto &e) { e.periodTime = QStringLiteral("000:00"); })
            << "Eksik Alan Bilgisi" << noTimes << int(GroupRules::PeriodTime);
        // A zero daily time also reports the period-time field, as both times share one message.
        QTest::newRow("zero daily time on change")
            << true << Mutation([](auto &e) { e.dailyTime = QStringLiteral("00:00"); })
            << "Ekisik Alan Bilgisi" << noTimes << int(GroupRules::PeriodTime);
        // 75 minutes is past 59, so the duration is refused with ClockInput's messages on the
        // daily-time field.
        QTest::newRow("daily minutes past 59")
            << false << Mutation([](auto &e) { e.dailyTime = QStringLiteral("07:75"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidDuration << int(GroupRules::DailyTime);
        // Field numbers for array items are the base plus index plus one: turn-over index 2 maps
        // to TurnOver + 3; 24:00 is past the day's last minute.
        QTest::newRow("turn-over past the day")
            << false << Mutation([](auto &e) { e.turnOverTimes[2] = QStringLiteral("24:00"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidTime << GroupRules::TurnOver + 3;
        // The half-typed 0_:__ in turn-over index 0 is refused as an invalid time and reported as
        // TurnOver + 1.
        QTest::newRow("half-typed turn-over")
            << false << Mutation([](auto &e) { e.turnOverTimes[0] = QStringLiteral("0_:__"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidTime << GroupRules::TurnOver + 1;
        // "8_" reads as 80 hours.
        QTest::newRow("window start past the day")
            << false << Mutation([](auto &e) { e.windowStarts[4] = QStringLiteral("8_:__"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidTime << GroupRules::WindowStart + 5;
    }
    void checks()
    {
        QFETCH(bool, changing);
        QFETCH(Mutation, mutate);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, field);

        // Merkez and Üretim are stored first so duplicate and own-name rows have groups to meet.
        GroupRules rules(dmod(), dialogs());
        rules.entry = groupEntry(QStringLiteral("Merkez"));
        QVERIFY(rules.add());
        rules.entry = groupEntry(QStringLiteral("Üretim"));
        QVERIFY(rules.add());
        // Merkez's row is kept to prove a refusal leaves it as it was; the dialog log is cleared
        // so only the call under test is counted.
        const QSqlRecord before = stored(QStringLiteral("Merkez"));
        dialogs().shown.clear();

        // On change the entry keeps Merkez's name, on add it is Yeni; the period 180:30 differs
        // from the stored 225:00 so a successful change shows in TSAAT.
        rules.entry = groupEntry(changing ? QStringLiteral("Merkez") : QStringLiteral("Yeni"));
        rules.entry.periodTime = QStringLiteral("180:30");
        mutate(rules.entry);
        // change takes Merkez's listed row; add returns an optional, so only whether it holds a
        // value matters.
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("Merkez"))) : rules.add().has_value();

        // A success shows no dialog and stores 180:30 as 180 * 60 + 30 = 10830 minutes.
        if (title.isEmpty()) {
            QVERIFY(done);
            QVERIFY(dialogs().shown.isEmpty());
            QCOMPARE(stored(QStringLiteral("Merkez")).value(QStringLiteral("TSAAT")).toInt(), 180 * 60 + 30);
            return;
        }
        // A refusal shows exactly one error dialog, names the field to focus, adds no group and
        // leaves Merkez unchanged.
        QVERIFY(!done);
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown.first().kind, QStringLiteral("error"));
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(rules.refusedField(), field);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 2);
        QCOMPARE(stored(QStringLiteral("Merkez")), before);
    }

    // What the window's own reading of the entry-window fields stores.
    void windowTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // storedStart and storedEnd are minutes after midnight expected in BASSAAT2 and BITSAAT2.
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<int>("storedEnd");
        QTest::newRow("both blank") << Blank << Blank << -1 << -1;
        // A start with a blank end stores the day's last minute, 23 * 60 + 59 = 1439.
        QTest::newRow("start with blank end") << "08:00" << Blank << 480 << 1439;
        // A blank start stays -1 while the end is still stored, 6 * 60 = 360.
        QTest::newRow("blank start") << Blank << "06:00" << -1 << 360;
        // An end before the start is taken as the next day: 06:00 becomes 360 + 1440 = 1800.
        QTest::newRow("past midnight") << "22:00"
                                       << "06:00" << 1320 << 1800;
        // Equal times, midnight included, aren't moved to the next day.
        QTest::newRow("equal ends") << "08:00"
                                    << "08:00" << 480 << 480;
        QTest::newRow("midnight to midnight") << "00:00"
                                              << "00:00" << 0 << 0;
        // A blank digit counts as 0: _8:3_ reads 08:30 = 510 and 1_:0_ reads 10:00 = 600.
        QTest::newRow("blanks in the parts") << "_8:3_"
                                             << "1_:0_" << 8 * 60 + 30 << 10 * 60;
        // 0_:_0 reads as 00:00 = 0, not as blank; __:05 reads as 5 minutes.
        QTest::newRow("zero with blanks") << "0_:_0"
                                          << "__:05" << 0 << 5;
    }
    void windowTimes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, storedStart);
        QFETCH(int, storedEnd);
        GroupRules rules(dmod(), dialogs());
        rules.entry = groupEntry(QStringLiteral("Vardiya"));
        // Only index 1 is set, so the result lands in the second window's columns and the first
        // must stay -1.
        rules.entry.windowStarts[1] = start;
        rules.entry.windowEnds[1] = end;
        rules.entry.subGroupNames = {QStringLiteral("Sabah"), QStringLiteral("Akşam \"B\"")};
        QVERIFY(rules.add());
        const QSqlRecord row = stored(QStringLiteral("Vardiya"));
        QCOMPARE(row.value(QStringLiteral("BASSAAT2")).toInt(), storedStart);
        QCOMPARE(row.value(QStringLiteral("BITSAAT2")).toInt(), storedEnd);
        // Untouched rows and turn-overs store -1; sub-group names lose their double quotes.
        QCOMPARE(row.value(QStringLiteral("BASSAAT1")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("BITSAAT1")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("GDSAAT2")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("VAD2")).toString(), QStringLiteral("Akşam B"));
    }

    void removeClearsPlansAndMembers()
    {
        GroupRules rules(dmod(), dialogs());
        for (const QString &name : {QStringLiteral("Merkez"), QStringLiteral("Üretim")}) {
            rules.entry = groupEntry(name);
            QVERIFY(rules.add());
        }
        // One plan row in each of PLANA and PLANG and one member in KIMLIK per group code show
        // that removing group 1 leaves group 2 alone.
        for (int group : {1, 2}) {
            dmod().exec(QStringLiteral("INSERT INTO PLANA (TARIH, GKOD, AGKOD, MTKOD) VALUES (?, ?, 1, 1)"),
                        {QDate(2026, 1, 5), group});
            dmod().exec(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, ?, 1)"),
                        {QDate(2026, 1, 4), group});
            dmod().exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, GRUP) VALUES (?, ?, ?)"),
                        {group, QStringLiteral("0000%1").arg(group), group});
        }
        const QSqlRecord merkez = listed(rules, QStringLiteral("Merkez"));

        // No keeps everything.
        QVERIFY(!rules.remove(merkez));
        // The confirmation is shown even when it ends in no deletion; the answer list is empty
        // here.
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Seçili olan grup tanımlamasını silmek istediğinizden emin misiniz ? "));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANA WHERE GKOD = 1")), 1);

        // Yes removes Merkez and its plan rows and sets its member's group to NULL; group 2's
        // plans stay, and its member keeps GRUP 2.
        dialogs().answers = {true};
        QVERIFY(rules.remove(merkez));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANA WHERE GKOD = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANG WHERE GKOD = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KIMLIK WHERE GRUP IS NULL")), 1);
        QCOMPARE(count(QStringLiteral("SELECT GRUP FROM KIMLIK WHERE PS = 2")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANA WHERE GKOD = 2")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANG WHERE GKOD = 2")), 1);

        // removeAll asks once with its own text, then clears every group, every plan row and every
        // member's group.
        dialogs().answers = {true};
        QVERIFY(rules.removeAll());
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Tüm grup tanımlamalarını silmek istediğinizden emin misiniz ? "));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUP")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANA")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PLANG")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KIMLIK WHERE GRUP IS NOT NULL")), 0);
    }

    // The window reads its masked fields as shown, shows blank times as "__:__", and a group loaded and
    // stored again keeps its values (blank times stay -1, a window past midnight stays past midnight).
    void windowFields()
    {
        // The row is written directly: window 2 runs from 1320 (22:00) to 1560, which is 02:00 the
        // next day, turn-over 2 is 1200, and MKOD holds T1 so the later change can be seen to keep
        // it.
        dmod().exec(
            QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2, BASSAAT1, BITSAAT1, BASSAAT2, BITSAAT2, "
                           "BASSAAT3, BITSAAT3, BASSAAT4, BITSAAT4, BASSAAT5, BITSAAT5, TSAAT, GSAAT, "
                           "GDSAAT1, GDSAAT2, GDSAAT3, GDSAAT4, GDSAAT5, MKOD) VALUES (1, 'Üretim', 'Sabah', "
                           "'Gece', 360, 600, 1320, 1560, -1, -1, -1, -1, -1, -1, 13500, 480, 240, 1200, "
                           "-1, -1, -1, 'T1')"));
        Tgrupf window(m_install->session);
        window.show();
        auto field = [&](const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); };
        QCOMPARE(field("name")->text(), QStringLiteral("Üretim"));
        QCOMPARE(field("periodTime")->displayText(), QStringLiteral("225:00"));
        // GSAAT 480 shows as 08:00, and BITSAAT2 shows 1560 - 1440 = 120 minutes as 02:00.
        QCOMPARE(field("dailyTime")->displayText(), QStringLiteral("08:00"));
        QCOMPARE(field("start2")->displayText(), QStringLiteral("22:00"));
        QCOMPARE(field("end2")->displayText(), QStringLiteral("02:00"));
        QCOMPARE(field("start3")->displayText(), Blank);
        QCOMPARE(field("turnOver3")->displayText(), Blank);

        // Typed digits fill the mask; a start typed with a blank end.
        field("start3")->clear();
        field("start3")->setFocus();
        // The digits fill the mask from the left, so 2330 shows as 23:30.
        QTest::keyClicks(field("start3"), QStringLiteral("2330"));
        // The typed double quote is dropped on storing, so the row is still found under Üretim
        // below.
        QTest::keyClicks(field("name"), QStringLiteral("\""));
        auto *page = window.findChild<GroupsPage *>();
        // The Change label shows the page is on the loaded group, not on a new entry.
        QCOMPARE(page->button(DefinitionPage::Change)->text(), QStringLiteral("&Değiştir"));
        page->button(DefinitionPage::Change)->click();
        // Any dialog here is a refusal, and its text becomes the failure message.
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord row = stored(QStringLiteral("Üretim"));
        // Window 2 keeps 1320 and 1560 through the display round trip; window 3 gets 1410 with the
        // blank-end 1439.
        QCOMPARE(row.value(QStringLiteral("BASSAAT2")).toInt(), 1320);
        QCOMPARE(row.value(QStringLiteral("BITSAAT2")).toInt(), 1560);
        QCOMPARE(row.value(QStringLiteral("BASSAAT3")).toInt(), 23 * 60 + 30);
        QCOMPARE(row.value(QStringLiteral("BITSAAT3")).toInt(), 1439);
        QCOMPARE(row.value(QStringLiteral("BASSAAT4")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("GDSAAT3")).toInt(), -1);
        QCOMPARE(row.value(QStringLiteral("GDSAAT2")).toInt(), 1200);
        QCOMPARE(row.value(QStringLiteral("TSAAT")).toInt(), 13500);
        QCOMPARE(row.value(QStringLiteral("GSAAT")).toInt(), 480);
        QCOMPARE(row.value(QStringLiteral("MKOD")).toString(), QStringLiteral("T1"));
    }
};

QTEST_MAIN(GroupsTest)
#include "tst_groups.moc"
