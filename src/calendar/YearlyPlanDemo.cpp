/*
 * Fills the demo plan for the current year through PlanTransfer::write, with no confirmation. Each
 * crew gets a weekly shift pattern, each group gets Sundays as weekly holiday with public and
 * religious holidays written over them, and two cards get overrides for this week. The order
 * matters: the single-day holiday writes come after the Sunday pass, since each write first
 * deletes its own range.
 */
#include "PersonPlan.h"
#include "YearlyPlan.h"
#include "shell/Demo.h"

namespace {

// Demo codes: groups 1 "Merkez" (one crew) and 2 "Üretim" (crews 1 "Sabah", 2 "Akşam", 3 "Gece"); shifts 1
// "Gündüz 08-17", 2 "Vardiya 08-16", 3 "Vardiya 16-24", 4 "Gece 00-08", 5 "Cumartesi 08-13"; holiday kinds
// 1 "Hafta Tatili", 2 "Genel Tatil", 3 "Dini Bayram".
struct CrewPlan
{
    int group;
    int subGroup;
    int weekdayShift;
    int saturdayShift; // 0: the crew does not work on Saturday
};

// Crew 1 of group 1 works shift 1 on weekdays and shift 5 on Saturday; the three crews of group 2
// work shifts 2, 3 and 4 on weekdays only.
constexpr CrewPlan Crews[] = {{1, 1, 1, 5}, {2, 1, 2, 0}, {2, 2, 3, 0}, {2, 3, 4, 0}};

constexpr int WeeklyHoliday = 1;
constexpr int PublicHoliday = 2;
constexpr int ReligiousHoliday = 3;

QList<QPair<QDate, int>> publicHolidays(int year)
{
    QList<QPair<QDate, int>> days;
    // The fixed dates recur every year; religious holidays are listed for 2026 only, three days
    // from 20 March and four from 27 May.
    for (const auto &[month, day] : {std::pair{1, 1}, {4, 23}, {5, 1}, {5, 19}, {7, 15}, {8, 30}, {10, 29}})
        days.append({QDate(year, month, day), PublicHoliday});
    if (year == 2026) {
        for (const QDate &start : {QDate(2026, 3, 20), QDate(2026, 5, 27)}) {
            const int length = start.month() == 3 ? 3 : 4;
            for (int i = 0; i < length; ++i)
                days.append({start.addDays(i), ReligiousHoliday});
        }
    }
    return days;
}

WeekPattern everyDay(int code)
{
    WeekPattern pattern;
    // All seven weekdays get the code, so a one-day range gets its row whatever weekday it falls
    // on.
    pattern.codes.fill(code);
    return pattern;
}

const DemoFill plans(80, [](const DemoContext &demo) {
    const QDate first(demo.today.year(), 1, 1);
    const QDate last(demo.today.year(), 12, 31);
    for (const CrewPlan &crew : Crews) {
        WeekPattern pattern;
        for (int day = 0; day < 5; ++day)
            pattern.codes[day] = crew.weekdayShift;
        pattern.codes[5] = crew.saturdayShift;
        PlanTransfer::write(demo.dmod, YearlyPlan::shiftTarget(crew.group, crew.subGroup), first, last,
                            pattern);
    }
    WeekPattern sundays;
    sundays.codes[6] = WeeklyHoliday;
    for (const int group : {1, 2}) {
        PlanTransfer::write(demo.dmod, YearlyPlan::holidayTarget(group), first, last, sundays);
        for (const auto &[day, kind] : publicHolidays(demo.today.year()))
            PlanTransfer::write(demo.dmod, YearlyPlan::holidayTarget(group), day, day, everyDay(kind));
    }
    // Two people work another crew's shift for this week, Monday to Friday.
    const QDate monday = demo.today.addDays(1 - demo.today.dayOfWeek());
    WeekPattern weekdays;
    for (const auto &[card, shift] : {std::pair{QStringLiteral("00003"), 2}, {QStringLiteral("00022"), 3}}) {
        weekdays.codes.fill(0);
        for (int day = 0; day < 5; ++day)
            weekdays.codes[day] = shift;
        // The range covers the whole week, clearing any weekend overrides too, but only Monday to
        // Friday get rows.
        PlanTransfer::write(demo.dmod, PersonPlan::shiftTarget(card), monday, monday.addDays(6), weekdays);
    }
});

} // namespace
