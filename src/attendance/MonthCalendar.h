#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDmod;

// What a day of a person's month was, as the computed daily rows say. The order is the order of precedence
// when a day is several things at once (a leave day is shown as leave even if it is also a holiday).
enum class CalendarDayKind {
    NotComputed, // no daily row yet
    Leave,       // a full-day leave record
    Absent,
    Holiday,  // a holiday on a weekday, not worked
    WeekEnd,  // a holiday on Saturday or Sunday, not worked
    Short,    // worked, but late, left early or with missing time
    Overtime, // worked with overtime
    Worked,
};

struct CalendarDay
{
    QDate date;
    CalendarDayKind kind = CalendarDayKind::NotComputed;
    int workedMinutes = 0;   // every payroll field of the day's rows, overtime included
    int overtimeMinutes = 0; // overtime fields only
    QString label;           // the leave's reason or the row's status
};

// The days of one person's month, first to last, from PUANTAJ and the full-day leave records; three
// statements whatever the month holds. Throws DbError.
QList<CalendarDay> readMonthCalendar(const TDmod &dmod, const QString &card, int year, int month);
