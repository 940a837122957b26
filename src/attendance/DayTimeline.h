#pragma once

#include "attendance/DayCalculator.h"

#include <QList>
#include <QString>

// One drawn part of a day. Times are shift-frame minutes (24:00 and later belong to the next calendar day).
struct TimelinePart
{
    enum class Kind {
        Frame,          // turn-over to day end: the stretch of clock time the day is judged in
        Shift,          // nominal entry to nominal exit
        EntryTolerance, // entries in it count as on time
        ExitTolerance,  // exits in it count as on time
        ShiftBreak,     // a break of the shift's plan
        Work,           // worked time of a band, in the band's payroll field
        Break,          // break time deducted from a band
        Leave,          // hourly or full-day leave, in the leave's payroll field
        Lateness,
        EarlyLeave,
        Missing,     // required time neither worked nor excused
        Punch,       // a recorded time; from = recorded, to = used (they differ when it was rounded)
        SinglePunch, // an entry without exit or an exit without entry
    };
    Kind kind = Kind::Frame;
    int from = 0;
    int to = 0;
    int field = 0;
    QString explanation; // the step of the day's explanation that produced it

    bool rounded() const { return kind == Kind::Punch && from != to; }
};

// The parts of one person-day, ready to draw: plan parts first, then what happened, punches last.
struct DayTimeline
{
    int start = 0; // the strip: whole hours, at least 24 of them
    int end = 1440;
    QList<TimelinePart> parts;
    QString status; // the status the day closed with ("Devamsız", a leave or holiday name, ...)
};

// Builds the parts from the day's trace and the rows it wrote; drops lateness and early leave that the
// closing rules cancelled, and splits missing time into the gaps of the nominal shift that nothing covers.
DayTimeline buildDayTimeline(const DailyTrace &trace, const QList<DayRow> &rows);

// "08:05" for a frame minute, "+1 08:05" once it is past the day's midnight.
QString timelineClock(int frameMinute);
