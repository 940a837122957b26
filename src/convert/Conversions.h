#pragma once

#include <QDate>
#include <QString>

// Conversions between clock text, minute counts, day counts and payroll areas used by every computation.

// "HH:MM" (more hour digits allowed for durations) to hours * 60 + minutes.
// The untouched clock mask "__:__" and an empty text give -1 (no time given); other malformed text gives -1
// too.
int TimeToMinutes(const QString &text);

// Minute count to clock text "HH:MM" with two-digit hours and minutes (hours wrap at 24).
QString MinutesToTime(int minutes);

// Duration text "HH:MM" with at least two hour digits; hours are not bounded by 23. Negative values get a
// "-".
QString MinutesToHours(int minutes);

// Number of lines of a text file; 0 when it cannot be read.
int CountLines(const QString &path);

// Days from first to last, both included (1 to 31 January gives 31); 0 when last is before first.
int DayCount(const QDate &first, const QDate &last);

// Payroll-field areas: "Normal Çalışma" is 1, "Fazla Mesai" is 2; an unknown name gives 0 and an unknown code
// "".
inline constexpr int AreaNormalWork = 1;
inline constexpr int AreaOvertime = 2;
int AreaToCode(const QString &area);
QString CodeToArea(int code);

// Rounds to a multiple of step: "+" up, "-" down. A step of 0 (or less) leaves the value unchanged,
// as does any other direction text.
qint64 RoundMinutes(const QString &direction, qint64 value, qint64 step);
double RoundAmount(const QString &direction, double value, double step);
