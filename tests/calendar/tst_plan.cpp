/*
 * Checks the yearly plan transfers of a group. A weekly pattern is written over a date range into
 * PLANG (holiday kinds) or PLANA (shifts) after a confirmation. The tests cover range edge cases,
 * refusal, rollback when an insert fails, the sub-group choices offered for a group, the plan grid
 * and the row picked near a date. Reference tables are filled once for all tests. init empties
 * both plan tables and the dialog record before each test, so results depend only on what the test
 * itself writes.
 */
#include "TestInstallation.h"

#include "calendar/WorkGroup.h"
#include "calendar/YearlyPlan.h"

#include <QtTest>

// Lets WeekPattern travel in a QTest data column.
Q_DECLARE_METATYPE(WeekPattern)

namespace {

// Monday 5 January 2026 to Sunday 18 January 2026: two whole weeks.
const QDate Monday(2026, 1, 5);

// Takes (weekday, code) pairs with 1 for Monday through 7 for Sunday and stores each code at index
// weekday − 1. For example, {{3, 1}} sets codes[2], Wednesday, and days not listed keep the
// default empty value.
WeekPattern pattern(std::initializer_list<std::pair<int, int>> days)
{
    WeekPattern week;
    for (const auto &[weekday, code] : days)
        week.codes[weekday - 1] = code;
    return week;
}

// Column 0 is read as a date-time and cut to its date; column 1 is read as an integer code.
QList<QPair<QDate, int>> rows(const TDmod &dmod, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = dmod.exec(sql, values);
    QList<QPair<QDate, int>> list;
    while (query.next())
        list.append({query.value(0).toDateTime().date(), query.value(1).toInt()});
    return list;
}

// One group's holiday rows in date order, so they line up with the expected date lists.
QList<QPair<QDate, int>> holidayRows(const TDmod &dmod, int group)
{
    return rows(dmod, QStringLiteral("SELECT TARIH, TTKOD FROM PLANG WHERE GKOD = ? ORDER BY TARIH"),
                {group});
}

} // namespace

class PlanTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // Holiday kinds 1–3 and shift codes 1–2 that the transfers and the grid name lookups refer
        // to.
        for (const auto &[code, name] :
             {std::pair{1, "Hafta Tatili"}, {2, "Genel Tatil"}, {3, "Dini Bayram"}})
            install.dmod.exec(QStringLiteral("INSERT INTO TATIL (KOD, AD) VALUES (?, ?)"),
                              {code, QString::fromUtf8(name)});
        for (const auto &[code, name] : {std::pair{1, "Gündüz"}, {2, "Akşam"}})
            install.dmod.exec(QStringLiteral("INSERT INTO PUANBILGI (KOD, AD) VALUES (?, ?)"),
                              {code, QString::fromUtf8(name)});
        // 1: three crews; 2: no sub-group names; 3: the first name blank, the second filled (window
        // 20:00-04:00).
        install.dmod.exec(
            QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2, VAD3, BASSAAT1, BITSAAT1, BASSAAT2, "
                           "BITSAAT2, BASSAAT3, BITSAAT3) VALUES (1, 'Üretim', 'Sabah', 'Akşam', 'Gece', "
                           "360, 600, 840, 1080, 1320, 1560)"));
        install.dmod.exec(
            QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2) VALUES (2, 'Merkez', '', '')"));
        // BITSAAT2 1680 is above 1440 (24 × 60), which lets the window run past midnight: 1680 −
        // 1440 = 240, i.e. 04:00.
        install.dmod.exec(
            QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2, BASSAAT2, BITSAAT2) VALUES (3, 'Gece "
                           "Ekibi', ' ', 'Gece', 1200, 1680)"));
    }

    // Each test starts with no plan rows, no recorded messages and no queued answers.
    void init()
    {
        install.dmod.exec(QStringLiteral("DELETE FROM PLANG"));
        install.dmod.exec(QStringLiteral("DELETE FROM PLANA"));
        install.dialogs.shown.clear();
        install.dialogs.answers.clear();
    }

    void holidayTransfer_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<WeekPattern>("week");
        QTest::addColumn<QList<QDate>>("expected"); // days of group 1 after the transfer, over the old plan
        // The old plan: every day of the two weeks has kind 2.
        QList<QDate> everyDay;
        // The fourteen dates of the two weeks, used as the default expectation.
        for (int i = 0; i < 14; ++i)
            everyDay << Monday.addDays(i);
        const QDate wednesday = Monday.addDays(2);
        // Only Wednesday is in range, and the pattern gives it code 1; every date keeps a row.
        QTest::newRow("a single day") << wednesday << wednesday << pattern({{3, 1}}) << everyDay;
        // With the start after the end nothing is replaced. The code check below never sees a day
        // inside the range, so every code must still be 2.
        QTest::newRow("start after end") << wednesday << Monday << pattern({{1, 1}, {2, 1}}) << everyDay;
        // Monday to Sunday of week one with only Sunday set: Monday to Saturday lose their rows,
        // Sunday gets code 1 and week two is untouched.
        QList<QDate> sundaysInFirstWeek = everyDay.mid(7);
        sundaysInFirstWeek.prepend(Monday.addDays(6));
        QTest::newRow("empty weekdays clear their days")
            << Monday << Monday.addDays(6) << pattern({{7, 1}}) << sundaysInFirstWeek;
        // An all-empty pattern over week two deletes those seven days and leaves week one.
        QTest::newRow("all empty clears the range")
            << Monday.addDays(7) << Monday.addDays(13) << WeekPattern() << everyDay.mid(0, 7);
    }
    void holidayTransfer()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(WeekPattern, week);
        QFETCH(QList<QDate>, expected);
        // Both groups start with code 2 on all fourteen days, so changes outside the range or to
        // group 2 would show.
        WeekPattern every;
        every.codes.fill(2);
        for (const int group : {1, 2})
            PlanTransfer::replace(install.dmod, YearlyPlan::holidayTarget(group), Monday, Monday.addDays(13),
                                  every);
        // One yes for the confirmation transferHolidays asks.
        install.dialogs.answers = {true};
        QVERIFY(YearlyPlan::transferHolidays(install.session, 1, from, to, week));
        QCOMPARE(install.dialogs.shown.first().title, QStringLiteral("Velta Uyarı"));
        QList<QDate> days;
        for (const auto &[day, code] : holidayRows(install.dmod, 1)) {
            days << day;
            // Inside the range the pattern's code, outside it the old one.
            QCOMPARE(code, from <= day && day <= to ? week.codeFor(day) : 2);
        }
        QCOMPARE(days, expected);
        QCOMPARE(holidayRows(install.dmod, 2).size(), 14); // another group is not touched
    }

    void noAnswerTransfersNothing()
    {
        // Declining the confirmation makes the transfer return false without writing any shift
        // row.
        install.dialogs.answers = {false};
        QVERIFY(
            !YearlyPlan::transferShifts(install.session, 1, 1, Monday, Monday.addDays(6), pattern({{1, 1}})));
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PLANA")).toInt(), 0);
    }

    void failureKeepsOldPlan()
    {
        WeekPattern every;
        every.codes.fill(2);
        PlanTransfer::replace(install.dmod, YearlyPlan::holidayTarget(1), Monday, Monday.addDays(13), every);
        // The insert of the second Friday fails after the range delete and the earlier inserts.
        install.dmod.exec(QStringLiteral("CREATE EXCEPTION E_TEST_PLAN 'plan refused'"));
        install.dmod.exec(QStringLiteral("CREATE TRIGGER PLANG_TEST FOR PLANG BEFORE INSERT AS BEGIN IF "
                                         "(NEW.TARIH = '2026-01-16') THEN EXCEPTION E_TEST_PLAN; END"));
        WeekPattern ones;
        ones.codes.fill(1);
        install.dialogs.answers = {true};
        // The database error reaches the caller as DbError.
        QVERIFY_THROWS_EXCEPTION(
            DbError, YearlyPlan::transferHolidays(install.session, 1, Monday, Monday.addDays(13), ones));
        // Dropped before reading so no later insert hits the trigger.
        install.dmod.exec(QStringLiteral("DROP TRIGGER PLANG_TEST"));
        install.dmod.exec(QStringLiteral("DROP EXCEPTION E_TEST_PLAN"));
        // All fourteen old rows with code 2 are back, so neither the range delete nor the earlier
        // inserts persisted.
        const auto plan = holidayRows(install.dmod, 1);
        QCOMPARE(plan.size(), 14);
        for (const auto &[day, code] : plan)
            QCOMPARE(code, 2);
    }

    void subGroupKeys_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QStringList>("names");
        // Group 1's times fall in windows 360–600, 840–1080 and 1320–1560, so 900 lies in the
        // second one. For group 3, 1300 lies inside 1200–1680.
        QTest::addColumn<int>("entryMinute"); // an entry the daily computation reads
        QTest::newRow("three crews") << 1 << QList<int>{1, 2, 3} << QStringList{"Sabah", "Akşam", "Gece"}
                                     << 900;
        // A group without sub-group names offers one choice, code 1, named after the group.
        QTest::newRow("no sub-group names") << 2 << QList<int>{1} << QStringList{"Merkez"} << 480;
        // A blank first name is skipped and the second crew keeps its code 2.
        QTest::newRow("first name blank") << 3 << QList<int>{2} << QStringList{"Gece"} << 1300;
    }
    void subGroupKeys()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, offered);
        QFETCH(QStringList, names);
        QFETCH(int, entryMinute);
        // Groups are looked up by code.
        const WorkGroup workGroup = loadWorkGroups(install.dmod).value(group);
        QList<int> numbers;
        QStringList shown;
        for (const NamedCode &choice : YearlyPlan::subGroups(workGroup)) {
            numbers << choice.code;
            shown << choice.name;
        }
        QCOMPARE(numbers, offered);
        QCOMPARE(shown, names);
        // The plan written for each offered sub-group is the plan the daily lookup finds for its crew.
        for (int i = 0; i < numbers.size(); ++i) {
            install.dialogs.answers = {true};
            // Only Monday is written, with codes 1, 2, 1 in turn (i % 2 + 1), so neighbouring
            // sub-groups get different plans.
            QVERIFY(YearlyPlan::transferShifts(install.session, group, numbers.at(i), Monday, Monday,
                                               pattern({{1, i % 2 + 1}})));
        }
        // The sub-group the daily lookup picks for this entry minute must be one that was offered,
        // and its PLANA row must hold the code written for that index.
        const int found = workGroup.planSubGroup(entryMinute);
        QVERIFY(numbers.contains(found));
        QCOMPARE(
            install.dmod
                .scalar(QStringLiteral("SELECT MTKOD FROM PLANA WHERE GKOD = ? AND TARIH = ? AND AGKOD = ?"),
                        {group, Monday, found})
                .toInt(),
            numbers.indexOf(found) % 2 + 1);
        // The grid for that sub-group shows just the single Monday written.
        const QList<PlanDay> grid = YearlyPlan::shiftPlan(install.dmod, group, found);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.first().date, Monday);
    }

    void gridHidesDeletedDefinitions()
    {
        // Code 9 has no TATIL row, so the grid leaves that day out. The other day shows the name
        // of kind 3.
        install.dmod.exec(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, 1, 9)"),
                          {Monday});
        install.dmod.exec(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, 1, 3)"),
                          {Monday.addDays(1)});
        const QList<PlanDay> grid = YearlyPlan::holidayPlan(install.dmod, 1);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.first().name, QStringLiteral("Dini Bayram"));
    }

    void rowNear_data()
    {
        // The expected result is the first row dated from today up to six days on. With none, it
        // is 0, and with no rows it is −1.
        QTest::addColumn<QList<int>>("offsets"); // plan days relative to today
        QTest::addColumn<int>("row");
        QTest::newRow("today") << QList<int>{-3, 0, 4} << 1;
        QTest::newRow("a later day of the week") << QList<int>{-3, 2, 4} << 1;
        QTest::newRow("six days on") << QList<int>{-3, 6} << 1;
        QTest::newRow("nothing within seven days") << QList<int>{-3, 7} << 0;
        QTest::newRow("empty") << QList<int>{} << -1;
    }
    void rowNear()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, row);
        // A fixed date rather than the current one, so the cases do not depend on when the test
        // runs.
        const QDate today(2026, 6, 10);
        QList<PlanDay> days;
        for (const int offset : offsets)
            days.append({today.addDays(offset), 1, QStringLiteral("x")});
        QCOMPARE(YearlyPlan::rowNear(days, today), row);
    }
};

QTEST_MAIN(PlanTest)
#include "tst_plan.moc"
