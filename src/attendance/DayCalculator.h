#pragma once

#include "attendance/DailyInputs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The accumulators of one person, day and department: what one PUANTAJ row holds.
struct DayRow
{
    QString card;
    QDate date;
    QString entryText;
    QString exitText;
    QString status;
    int department = -1;
    int absence = 0;
    int absencePenalty = 0;
    int lateness = 0;
    int latenessPenalty = 0;
    int earlyLeave = 0;
    int earlyLeavePenalty = 0;
    int missing = 0;
    int missingPenalty = 0;
    QHash<int, int> minutes; // payroll field code -> minutes
    QHash<int, int> days;    // payroll field code -> day count

    bool operator==(const DayRow &) const = default;
};

// A stretch of the day the computation settled on, in shift-frame minutes, for drawing the day. A punch
// goes from the recorded time to the time the computation used (equal when nothing moved it).
struct TraceSpan
{
    enum class Kind { Work, Break, Leave, FullDayLeave, Punch, SinglePunch, Lateness, EarlyLeave, Missing };
    Kind kind = Kind::Work;
    int from = 0;
    int to = 0;
    int field = 0; // payroll field of work and leave
    int step = -1; // index of the step that explains it
};

// One step the computation of a day took, as data: what happened, the span of the day it concerns and the
// values it used. Clock values are minutes in the day frame of the shift (from dayStart on, 1440 minutes
// make the day itself); amounts are minutes. traceStepText() words it for the user; a timeline draws the
// spans.
struct TraceStep
{
    enum class Kind {
        Day,               // date, name: card, detail: group name, code: group, values: {department}
        Records,           // minutes: number of entry/exit records
        FirstDepartment,   // code: department
        FullDayLeave,      // name: reason, minutes: credit, field
        Record,            // code: record number, name/detail: entry/exit text, values: {department or -1}
        DepartmentChange,  // values: {from, to}
        SubGroup,          // from: clock minute, code: sub-group, name: its name
        ShiftLoaded,       // code, name, from/to: shift entry/exit, variant: source, values: {no normal band}
        NoShift,           // code: planned shift code, variant: source
        PairRejected,      // variant: PairCase, values: {department}, from/to: day start and end
        PairAccepted,      // from/to: entry and exit, variant: PairCase
        NoShiftDefinition, //
        SingleRejected,    // minutes: punch, from/to: day start and end
        SingleAccepted,    // name: status
        EntryTolerance,    // from/to: tolerance window, minutes: punch, total: shift entry
        ExitTolerance,     // from/to: tolerance window, minutes: punch, total: shift exit
        Lateness,          // from: shift entry, to: entry, minutes: lateness
        EarlyLeave,        // from: exit, to: shift exit, minutes: early leave
        BandMissed,        // code: band, from/to: band, field
        BandShare,         // code: band, from/to: the pair's share, values: {band start, end}, minutes, field
        Break,             // name, from/to: break, minutes: deducted
        BreakExcusesLateness,   // name, minutes: excused, total: lateness left
        BreakExcusesEarlyLeave, // name, minutes: excused, total: early leave left
        LeaveInBand,            // name: reason, from/to: leave, minutes: deducted
        LeaveExcusesLateness,   // name: reason, minutes: excused, total: lateness left
        LeaveExcusesEarlyLeave, // name: reason, minutes: excused, total: early leave left
        BelowMinimum,           // minutes: worked, total: band minimum
        AboveMaximum,           // minutes: worked, total: band maximum
        BandAdded,              // field, minutes: added, total: field total
        HourlyLeaveOutside,     // name: reason, date, from/to: clock times (to -1: at the shift's exit)
        HourlyLeaveCredited,    // name: reason, from/to, minutes: credit, field, total
        Absence,                // minutes: absence, total: penalty
        NoHoliday,              // code: holiday code planned (0: none), variant: source
        Holiday,                // code, name, minutes: credit, field, variant: source, detail: kind
        HolidayOutcome,         // variant: HolidayCase
        LatenessPenalty,        // minutes: lateness (0: none), code: percent, total: penalty
        EarlyLeavePenalty,      // minutes: early leave (0: none), code: percent, total: penalty
        NormalFirst,            // minutes: the bands' total
        NormalFirstBand,        // code: band, field, minutes
        NormalFirstReset,       //
        MissingSkipped,         // variant: 0 absent, 1 no normal band
        Missing,    // values: {required, present, early leave, lateness}, minutes: missing, total: penalty
        FullDay,    // field, minutes, total: threshold, variant: 1 when a full day
        DayClosed,  // name: the shift's name, code: its code (0: none)
        RowWritten, // the row
    };
    // Where the shift or holiday of the day came from.
    enum Source { PersonalPlan, GroupPlan, NotPlanned };
    // How a record stands to the day.
    enum PairCase {
        EntryBeforeExitNotToday,
        ExitNotAfterTurnOver,
        EntryBeforeExitAfterTurnOver,
        ExitBeforeEntry,
        EntryAfterDayEnd,
        BothToday,
        ExitNextDay,
        NextEntryNotBeforeDayEnd,
        NextEntryBeforeDayEnd,
        NightBothBefore,
        NightEntryBefore,
        NightEntryNotBeforeDayEnd,
        NightEntryToday,
        NightExitNextDay,
        NightEntryNextDay,
    };
    enum HolidayCase {
        WorkDropped,
        Credited,
        WorkedNoCredit,
        NotWorkedCredit,
        WorkedAlsoCredit,
        NotWorkedNoCredit
    };

    Kind kind = Kind::Day;
    int dayStart =
        0; // the frame minute where the day's own date begins: 1440 for a shift counted to the next day
    int from = -1;
    int to = -1;
    int minutes = 0;
    int total = 0;
    int code = 0;
    int field = 0;
    int variant = 0;
    QString name;
    QString detail;
    QString fieldName;
    QDate date;
    QList<int> values;
    // RowWritten only: the row, and its payroll fields as written (overtime rounded) with their names.
    struct Amount
    {
        int field = 0;
        QString fieldName;
        int minutes = 0;
        int unrounded = 0;
        int days = 0;
    };
    DayRow row;
    QList<Amount> amounts;
};

// The trace of a day: every step the computation took, in order.
struct DailyTrace
{
    QList<TraceStep> steps;
    // The stretches of the day the steps decided and the shift the day closed with, for drawing the day.
    QList<TraceSpan> spans;
    std::optional<Shift> shift;
    int shiftStep = -1; // the step naming that shift
};

// The step in an HR clerk's words: names, clock times and durations, codes at most in parentheses.
QString traceStepText(const TraceStep &step);
QStringList traceTexts(const DailyTrace &trace);

struct DayResult
{
    QList<DayRow> rows; // one per department, in the order written
    QStringList log;    // run-log lines of the day ("Çıkış Eksik", "Giriş Eksik")
};

// Computes one person-day from its inputs alone: no database, so the bulk run, the per-day reading and
// the explanation all share it. The trace is filled only when one is given.
class DayCalculator
{
public:
    DayCalculator(const RunTables &tables, const PersonInfo &person, const WorkGroup &group);
    DayResult compute(const DayInputs &inputs, DailyTrace *trace = nullptr) const;

private:
    const RunTables &m_tables;
    const PersonInfo &m_person;
    const WorkGroup &m_group;
};

// The PUANTAJ insert of the run: its column list, and the values of a row in that order.
QString puantajInsertStatement(const QList<int> &fieldCodes);
QVariantList puantajRowValues(const DayRow &row, const RunTables &tables);
