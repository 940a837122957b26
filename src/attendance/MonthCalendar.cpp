/*
 * Builds one person's month calendar from the PUANTAJ daily rows and the OZELIZIN leave records.
 * The daily rows are folded per date into DayTotals, the leave dates are collected into a hash,
 * and then every date of the month is classified once, in the precedence order of CalendarDayKind.
 * Worked minutes come from the payroll fields whose kind is M or N, and M fields also count as
 * overtime.
 */
#include "MonthCalendar.h"

#include "attendance/Shift.h"
#include "storage/TDmod.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

// One date's accumulation over every PUANTAJ row of that date: the flags are ORed across the rows
// and the minutes are summed.
struct DayTotals
{
    bool rows = false;
    bool attended = false;
    bool absent = false;
    bool shortDay = false;
    int worked = 0;
    int overtime = 0;
    QString status;
};

} // namespace

QList<CalendarDay> readMonthCalendar(const TDmod &dmod, const QString &card, int year, int month)
{
    const QDate first(year, month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QHash<int, QString> kinds = loadPayrollFieldKinds(dmod);
    // Sorting fixes the column order of the SELECT, so column 7 + i is always the DAKIKA column of
    // codes.at(i); with codes {3, 1}, DAKIKA1 is column 7 and DAKIKA3 is column 8.
    QList<int> codes = kinds.keys();
    std::sort(codes.begin(), codes.end());

    QString columns = QStringLiteral("TARIH, GIRCIK, STATUS, DEVAMSIZLIKD, GECD, ERKEND, EKSIKD");
    for (const int code : std::as_const(codes))
        columns += QStringLiteral(", DAKIKA%1").arg(code);
    QSqlQuery rows = dmod.exec(
        QStringLiteral("SELECT %1 FROM PUANTAJ WHERE PKNO = ? AND TARIH BETWEEN ? AND ?").arg(columns),
        {card, first, last});
    QHash<QDate, DayTotals> totals;
    while (rows.next()) {
        // operator[] inserts a default DayTotals the first time a date is seen, and rows marks
        // that date as computed even if every other flag stays false.
        DayTotals &day = totals[rows.value(0).toDate()];
        day.rows = true;
        day.attended = day.attended || rows.value(1).toInt() == 1;
        day.absent = day.absent || rows.value(3).toInt() > 0;
        day.shortDay = day.shortDay || rows.value(4).toInt() > 0 || rows.value(5).toInt() > 0 ||
                       rows.value(6).toInt() > 0;
        // The first row of the date with a non-empty trimmed status wins; later rows of the same
        // date do not overwrite it.
        if (day.status.isEmpty())
            day.status = rows.value(2).toString().trimmed();
        for (int i = 0; i < codes.size(); ++i) {
            const QString kind = kinds.value(codes.at(i));
            const int minutes = rows.value(7 + i).toInt();
            // An M field adds to both overtime and worked, an N field only to worked, and any
            // other kind is ignored.
            if (kind == QLatin1String("M"))
                day.overtime += minutes;
            if (kind == QLatin1String("M") || kind == QLatin1String("N"))
                day.worked += minutes;
        }
    }

    // Only records with SURESAAT set are read; a second record on the same date replaces the first
    // one's reason, since insert overwrites.
    QSqlQuery leave = dmod.exec(QStringLiteral("SELECT TARIH, MAZERET FROM OZELIZIN WHERE PKNO = ? AND TARIH "
                                               "BETWEEN ? AND ? AND SURESAAT IS NOT NULL"),
                                {card, first, last});
    QHash<QDate, QString> leaveDays;
    while (leave.next())
        leaveDays.insert(leave.value(0).toDate(), leave.value(1).toString().trimmed());

    QList<CalendarDay> days;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        CalendarDay day;
        day.date = date;
        // value() returns a default DayTotals for dates without rows, so t.rows is false there and
        // its label is empty.
        const DayTotals t = totals.value(date);
        day.label = t.status;
        if (leaveDays.contains(date)) {
            day.kind = CalendarDayKind::Leave;
            day.label = leaveDays.value(date);
        } else if (!t.rows) {
            day.kind = CalendarDayKind::NotComputed;
        } else if (t.absent) {
            day.kind = CalendarDayKind::Absent;
        } else if (!t.attended) {
            // A computed day that is neither absent nor attended is shown as a holiday; dayOfWeek
            // 6 and 7 are Saturday and Sunday.
            day.kind = date.dayOfWeek() >= 6 ? CalendarDayKind::WeekEnd : CalendarDayKind::Holiday;
        } else if (t.shortDay) {
            day.kind = CalendarDayKind::Short;
        } else if (t.overtime > 0) {
            day.kind = CalendarDayKind::Overtime;
        } else {
            day.kind = CalendarDayKind::Worked;
        }
        // Minutes are filled only for attended days, whatever kind the day got, so a leave day
        // with attendance still shows them.
        if (t.attended) {
            day.workedMinutes = t.worked;
            day.overtimeMinutes = t.overtime;
        }
        days << day;
    }
    return days;
}
