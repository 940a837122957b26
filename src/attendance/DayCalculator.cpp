/*
 * Turns one person's punches, leaves, holiday and shift plan for a single day into one or more
 * attendance rows, optionally recording each decision as a trace. DayCalculator::compute builds a
 * DayWork, whose run() either writes a full-day-leave row at once or loads a shift per record,
 * accepts pairs and single punches, and splits accepted pairs over the shift's bands. A later
 * record with a different department writes the current row and starts a fresh one. closeDay then
 * applies hourly leave, holiday, penalties, normal-first redistribution, missing time and the
 * full-day rule to the last row and writes it. The remaining functions render trace steps as
 * Turkish text and build the PUANTAJ insert statement and its matching row values.
 */
#include "DayCalculator.h"

#include "attendance/Penalty.h"
#include "convert/Conversions.h"

#include <QLocale>
#include <algorithm>

namespace {

// Fallback returned by DayWork::shift() when no shift is loaded, so callers can read shift fields
// without a null check; its fields hold the Shift type's default values.
const Shift EmptyShift{};

// Length of the intersection of [a, b) and [c, d), or 0 when they do not overlap. overlap(480,
// 720, 600, 660) gives 60. overlap(480, 600, 600, 660) gives 0, because touching ends fail the
// strict test 600 < 600.
int overlap(int a, int b, int c, int d)
{
    return (a < d && c < b) ? std::min(b, d) - std::max(a, c) : 0;
}

// -1 before the day (a NULL date too), 0 on it, 1 after it.
int relation(const QDate &date, const QDate &day)
{
    if (!date.isValid() || date < day)
        return -1;
    return date == day ? 0 : 1;
}

// An hourly leave placed in the day frame by mapLeave, where minutes past 1440 belong to the next
// calendar day. end can come out below start; creditHourlyLeave clamps such a credit to zero.
struct LeaveInterval
{
    int start = 0;
    int end = 0;
};

// One day's working state: the accumulators, the flags and the loaded shift.
class DayWork
{
public:
    // Holds references to the tables, person, group and inputs, so they must outlive the object.
    // compute builds it as a temporary and calls run() in the same expression. reset() prepares
    // the first row for the person's card and the day's date.
    DayWork(const RunTables &tables, const PersonInfo &person, const WorkGroup &group,
            const DayInputs &inputs, DailyTrace *trace)
        : m_tables(tables)
        , m_person(person)
        , m_group(group)
        , m_in(inputs)
        , m_trace(trace)
    {
        reset();
    }

    // Computes the whole day once and returns every row written, plus the log lines for single
    // punches.
    DayResult run();

private:
    using Kind = TraceStep::Kind;
    // Adds a step to the trace, if one is kept; `fill` sets its values.
    template <typename Fill> void note(Kind kind, Fill fill) const
    {
        // Returning before fill runs means no trace work is done when no trace is kept.
        if (!m_trace)
            return;
        TraceStep step;
        step.kind = kind;
        // dayStart is set before fill, so a step can override it. SubGroup and HourlyLeaveOutside
        // set 0 because they show raw clock times. clock() uses dayStart to label next-day and
        // previous-day times.
        step.dayStart = shift().nextDay ? 1440 : 0;
        fill(step);
        // Field code 0 means the step names no payroll field, so no name lookup is done.
        if (step.field != 0)
            step.fieldName = m_tables.fieldNames.value(step.field);
        m_trace->steps << step;
    }
    void note(Kind kind) const
    {
        note(kind, [](TraceStep &) {});
    }

    // A span of the day for drawing it, explained by the step noted last.
    void mark(TraceSpan::Kind kind, int from, int to, int field = 0) const
    {
        // The span points at the last step noted, or -1 if none has been noted yet, so a drawing
        // can show why the span exists.
        if (m_trace)
            m_trace->spans << TraceSpan{kind, from, to, field, int(m_trace->steps.size()) - 1};
    }
    int frameMinute(const QDate &date, int minute) const;

    // Falls back to EmptyShift when the plan code matched no shift. m_shift, not this reference,
    // is what tells whether a real shift exists.
    const Shift &shift() const { return m_shift ? *m_shift : EmptyShift; }

    void reset();
    void writeRow();
    void loadShift(int subGroup);
    bool acceptPair(const DayPunch &record, int &entry, int &exit, TraceStep::PairCase &why) const;
    bool acceptSinglePunch(int minute, const QDate &date) const;
    std::optional<LeaveInterval> mapLeave(const DayLeave &leave) const;
    int breakDeduction(int from, int to) const;
    void handleRecord(const DayPunch &record, int index);
    void pairStep(const DayPunch &record, int entry, int exit);
    void bandStep(int band, int entry, int exit);
    void closeDay();
    void creditHourlyLeave();
    void applyHoliday();
    void applyPenalties();
    void normalFirst();
    void missingTime();
    void fullDayRule();

    const RunTables &m_tables;
    const PersonInfo &m_person;
    const WorkGroup &m_group;
    const DayInputs &m_in;
    DailyTrace *m_trace;
    // Collects every row and log line of the day, including rows written early on a department
    // change.
    DayResult m_result;

    // The row being built. writeRow appends a copy, and reset replaces it with a fresh one for the
    // same card and date.
    DayRow m_row;
    // Set by any accepted pair or single punch. applyHoliday reads it to choose between credit and
    // absence, and reset clears it.
    bool m_attended = false;
    // True until bandStep has handled one band. Lateness and the entry text are taken only while
    // it holds. Because the first band clears it, later bands of the same pair skip the lateness
    // excuses. With no shift, no band runs and it stays true.
    bool m_firstPair = true;
    // Points into m_tables.shifts, or is null when the planned code is not a key there. It is
    // reloaded for every record, and the last one loaded governs closeDay.
    const Shift *m_shift = nullptr;
    // Recomputed on each loadShift. It gates lateness, early leave and missing-time computation.
    bool m_normalBand = false;
    // Department of the row being built. It is 0 when the first record has no department, and it
    // is compared with each record's department to detect a change.
    int m_currentDepartment = 0;
};

// Where a recorded clock time lies in the day's frame, before the pair rules clamp it.
int DayWork::frameMinute(const QDate &date, int minute) const
{
    // Shifts a recorded clock time by whole days relative to the day, then by one more day for a
    // next-day shift. For a day shift, 22:00 on the previous day gives 1320 - 1440 = -120. For a
    // next-day shift, 06:00 on the day gives 360 + 1440 = 1800. An invalid date counts as the
    // previous day.
    return minute + 1440 * (relation(date, m_in.date) + (shift().nextDay ? 1 : 0));
}

// Starts an empty row for the same card and date and clears the attended and first-pair flags. The
// loaded shift, m_normalBand and m_currentDepartment are kept. It is called on construction, on a
// department change and for a kind "1" holiday.
void DayWork::reset()
{
    m_row = DayRow{};
    m_row.card = m_person.card;
    m_row.date = m_in.date;
    m_attended = false;
    m_firstPair = true;
}

// Appends the current row to the result. The trace also receives one amount per field, and
// overtime fields (kind "M") are rounded with RoundMinutes exactly as puantajRowValues stores
// them, so the text can show both stored and unrounded minutes.
void DayWork::writeRow()
{
    m_result.rows << m_row;
    note(Kind::RowWritten, [&](TraceStep &step) {
        step.row = m_row;
        for (const int code : m_tables.fieldCodes) {
            const int minutes = m_row.minutes.value(code);
            const bool overtime = m_tables.fieldKinds.value(code) == QLatin1String("M");
            const int written =
                overtime ? int(RoundMinutes(m_tables.overtimeDirection, minutes, m_tables.overtimeStep))
                         : minutes;
            // A field appears only if its written minutes are at least 1 or it carries a day
            // count. A negative value is shown as 0.
            if (written >= 1 || m_row.days.value(code) != 0)
                step.amounts.append({code, m_tables.fieldNames.value(code), std::max(written, 0), minutes,
                                     m_row.days.value(code)});
        }
    });
}

// Chooses the shift code for a sub group. A personal override always wins. Otherwise the group
// plan's code for the sub group is used, and sub group 0 means code 0. If no shift has the chosen
// code, m_shift becomes null.
void DayWork::loadShift(int subGroup)
{
    int code = 0;
    TraceStep::Source source = TraceStep::NotPlanned;
    if (m_in.shiftOverride) {
        code = *m_in.shiftOverride;
        source = TraceStep::PersonalPlan;
    } else {
        // Sub group 0 is never looked up in the plan, even if the plan has a key 0, so it is
        // reported as not planned.
        code = subGroup == 0 ? 0 : m_in.planShifts.value(subGroup, 0);
        if (m_in.planShifts.contains(subGroup) && subGroup != 0)
            source = TraceStep::GroupPlan;
    }
    const auto found = m_tables.shifts.constFind(code);
    m_shift = found == m_tables.shifts.cend() ? nullptr : &*found;
    m_normalBand = shift().hasNormalBand(m_tables.fieldKinds);
    note(m_shift ? Kind::ShiftLoaded : Kind::NoShift, [&](TraceStep &step) {
        step.code = code;
        step.variant = source;
        if (m_shift) {
            step.name = m_shift->name;
            step.from = m_shift->nominalEntry;
            step.to = m_shift->nominalExit;
            // 1 here means the shift has no normal band; the ShiftLoaded text appends a remark for
            // it.
            step.values = {m_normalBand ? 0 : 1};
        }
    });
}

// The pair membership test; `why` tells the case for the explanation.
bool DayWork::acceptPair(const DayPunch &record, int &entry, int &exit, TraceStep::PairCase &why) const
{
    const Shift &s = shift();
    const int turnOver = s.turnOver;
    const int dayEnd = s.dayEnd;
    const int g = relation(record.entryDate, m_in.date);
    const int c = relation(record.exitDate, m_in.date);
    const auto decide = [&why](bool accepted, TraceStep::PairCase reason) {
        why = reason;
        return accepted;
    };
    entry = record.entryMinute;
    exit = record.exitMinute;
    // Day shift. Each branch is chosen by the entry date's relation g, then the exit date's
    // relation c.
    if (!s.nextDay) {
        // Entry before the day. The pair is kept only if it exits on the day after turnOver, and
        // then it counts from turnOver; its exit is not clipped to dayEnd.
        if (g < 0) {
            if (c != 0)
                return decide(false, TraceStep::EntryBeforeExitNotToday);
            if (exit <= turnOver)
                return decide(false, TraceStep::ExitNotAfterTurnOver);
            entry = turnOver;
            return decide(true, TraceStep::EntryBeforeExitAfterTurnOver);
        }
        if (g == 0) {
            if (c < 0)
                return decide(false, TraceStep::ExitBeforeEntry);
            // The raw entry minute is compared with dayEnd, so an entry on the day is refused only
            // when it is past the end of the frame.
            if (entry > dayEnd)
                return decide(false, TraceStep::EntryAfterDayEnd);
            if (c == 0 && exit <= turnOver)
                return decide(false, TraceStep::ExitNotAfterTurnOver);
            entry = std::max(entry, turnOver);
            exit = std::min(c == 0 ? exit : exit + 1440, dayEnd);
            return decide(true, c == 0 ? TraceStep::BothToday : TraceStep::ExitNextDay);
        }
        // Entry after the day, on any later date. It is kept only if the shifted entry lies before
        // dayEnd, and the exit is shifted too and clipped at dayEnd.
        if (entry + 1440 >= dayEnd)
            return decide(false, TraceStep::NextEntryNotBeforeDayEnd);
        entry += 1440;
        exit = std::min(exit + 1440, dayEnd);
        return decide(true, TraceStep::NextEntryBeforeDayEnd);
    }
    // Next-day shift. The previous evening stays in raw minutes and the day itself is shifted by
    // 1440.
    if (g < 0) {
        // Entry the evening before, clamped to turnOver. An exit also before the day stays raw and
        // must pass turnOver. Any later exit is treated as on the day and clipped at dayEnd.
        entry = std::max(entry, turnOver);
        if (c < 0) {
            if (exit <= turnOver)
                return decide(false, TraceStep::ExitNotAfterTurnOver);
            return decide(true, TraceStep::NightBothBefore);
        }
        exit = std::min(exit + 1440, dayEnd);
        return decide(true, TraceStep::NightEntryBefore);
    }
    // Entry on the day and exit not before it. The shifted entry must fall before dayEnd. An exit
    // on the day is shifted and clipped, and an exit after the day is cut to dayEnd.
    if (g == 0 && c >= 0) {
        if (dayEnd <= entry + 1440)
            return decide(false, TraceStep::NightEntryNotBeforeDayEnd);
        exit = c == 0 ? std::min(exit + 1440, dayEnd) : dayEnd;
        entry += 1440;
        return decide(true, c == 0 ? TraceStep::NightEntryToday : TraceStep::NightExitNextDay);
    }
    // Everything left is refused: an exit dated before an entry on the day, or an entry after the
    // day.
    return decide(false, g == 0 ? TraceStep::ExitBeforeEntry : TraceStep::NightEntryNextDay);
}

// A lone punch counts only if it lies strictly inside (turnOver, dayEnd). Any date other than the
// day, earlier or invalid included, is shifted by 1440. With turnOver 300, 04:40 on the day (280)
// is refused, while the same time on another date becomes 1720 and counts if dayEnd exceeds it.
bool DayWork::acceptSinglePunch(int minute, const QDate &date) const
{
    const int m = date == m_in.date ? minute : minute + 1440;
    return shift().turnOver < m && m < shift().dayEnd;
}

// Places an hourly leave in the day frame, or returns nullopt when it does not touch the day.
// autoExit leaves end at the shift's nominal exit.
std::optional<LeaveInterval> DayWork::mapLeave(const DayLeave &leave) const
{
    const Shift &s = shift();
    const int a = leave.start;
    const int b = leave.autoExit ? s.nominalExit : leave.end;
    const int when = relation(leave.date, m_in.date);
    // Day shift: leaves before the day are dropped. A leave on the day is clipped to [turnOver,
    // dayEnd] and must overlap it. A leave on any later date is shifted by 1440 and must start
    // before dayEnd.
    if (!s.nextDay) {
        if (when < 0)
            return std::nullopt;
        if (when == 0) {
            if (a >= s.dayEnd || b <= s.turnOver)
                return std::nullopt;
            return LeaveInterval{std::max(a, s.turnOver), std::min(b, s.dayEnd)};
        }
        if (a + 1440 >= s.dayEnd)
            return std::nullopt;
        return LeaveInterval{std::max(a + 1440, s.turnOver), std::min(b + 1440, s.dayEnd)};
    }
    // Next-day shift: a leave dated before the day keeps raw minutes, with its start raised to
    // turnOver and its end unclipped. One on the day is used only if it starts before turnOver,
    // and it is shifted and clipped at dayEnd. Later dates are dropped.
    if (when < 0) {
        if (b <= s.turnOver)
            return std::nullopt;
        return LeaveInterval{std::max(a, s.turnOver), b};
    }
    if (when == 0) {
        if (a >= s.turnOver)
            return std::nullopt;
        return LeaveInterval{a + 1440, std::min(b + 1440, s.dayEnd)};
    }
    return std::nullopt;
}

// Minutes of [from, to) covered by the shift's existing breaks. For a leave 600–720 and a break
// 690–720 it returns 30, so 90 minutes count as leave.
int DayWork::breakDeduction(int from, int to) const
{
    int total = 0;
    for (const ShiftBreak &pause : shift().breaks) {
        if (pause.exists)
            total += overlap(from, to, pause.start, pause.end);
    }
    return total;
}

DayResult DayWork::run()
{
    // Opens the trace with the date, card, group and the person's department.
    note(Kind::Day, [&](TraceStep &step) {
        step.date = m_in.date;
        step.name = m_person.card;
        step.detail = m_group.name;
        step.code = m_person.group;
        step.values = {m_person.department};
    });
    note(Kind::Records, [&](TraceStep &step) { step.minutes = int(m_in.records.size()); });
    // The day starts in the first record's department, or 0 when there are no records or the first
    // has none.
    m_currentDepartment = m_in.records.isEmpty() ? 0 : m_in.records.first().department.value_or(0);
    if (!m_in.records.isEmpty())
        note(Kind::FirstDepartment, [&](TraceStep &step) { step.code = m_currentDepartment; });

    // A full-day leave writes one row directly. Records, shifts, holidays, hourly leave and
    // absence are never examined, and no shift is loaded, so m_shift stays null.
    if (m_in.fullDayLeave) {
        const DayLeave &leave = *m_in.fullDayLeave;
        m_row.minutes[leave.field] = leave.fullDayMinutes;
        m_row.days[leave.field] = 1;
        // Status and punch texts are cut to 30 characters wherever they are stored on the row.
        m_row.status = leave.reason.left(30);
        m_row.department = m_person.department;
        note(Kind::FullDayLeave, [&](TraceStep &step) {
            step.name = leave.reason;
            step.minutes = leave.fullDayMinutes;
            step.field = leave.field;
        });
        mark(TraceSpan::Kind::FullDayLeave, 0, 1440, leave.field);
        writeRow();
        return m_result;
    }

    // Sub group 1's shift is loaded first, so a day with no records still closes against a shift
    // for holiday and absence. Each record then reloads by its own sub group.
    loadShift(1);
    for (int i = 0; i < m_in.records.size(); ++i)
        handleRecord(m_in.records.at(i), i + 1);
    // closeDay runs even with no records, which is how absence is recorded.
    closeDay();
    return m_result;
}

// Handles one record in order: a department change may flush the row, the record's sub group picks
// the shift, and the record is then judged as a pair or as a single punch. index is 1-based and
// only appears in the trace.
void DayWork::handleRecord(const DayPunch &record, int index)
{
    note(Kind::Record, [&](TraceStep &step) {
        const auto end = [](bool has, const QDate &date, const QString &text) {
            return has ? date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + text : QString();
        };
        step.code = index;
        step.name = end(record.hasEntry, record.entryDate, record.entryText);
        step.detail = end(record.hasExit, record.exitDate, record.exitText);
        step.values = {record.department.value_or(-1)};
    });
    // Only a record that carries a department different from the current one flushes the row. A
    // row written here does not pass through the closing steps, which act only on the row that
    // closeDay writes.
    if (record.department && *record.department != m_currentDepartment) {
        note(Kind::DepartmentChange, [&](TraceStep &step) {
            step.values = {m_currentDepartment, *record.department};
        });
        writeRow();
        reset();
        m_currentDepartment = *record.department;
    }
    // The sub group is chosen from the entry time, or from the exit time when the record has no
    // entry.
    const int clockMinute = record.hasEntry ? record.entryMinute : record.exitMinute;
    const int subGroup = m_group.planSubGroup(clockMinute);
    note(Kind::SubGroup, [&](TraceStep &step) {
        // dayStart 0 because the sub-group time is a raw clock time, not a frame minute.
        step.dayStart = 0;
        step.from = clockMinute;
        step.code = subGroup;
        // The group keeps five sub-group names, so the index is checked before reading one.
        if (subGroup >= 1 && subGroup <= 5)
            step.name = m_group.subGroupNames[subGroup - 1].trimmed();
    });
    loadShift(subGroup);

    if (record.hasEntry && record.hasExit) {
        int entry = 0;
        int exit = 0;
        TraceStep::PairCase why = TraceStep::BothToday;
        if (!acceptPair(record, entry, exit, why)) {
            // A refused pair puts the department back to the person's own, so the next record
            // compares against that.
            m_currentDepartment = m_person.department;
            note(Kind::PairRejected, [&](TraceStep &step) {
                step.variant = why;
                step.from = shift().turnOver;
                step.to = shift().dayEnd;
                step.values = {m_person.department};
            });
            return;
        }
        note(Kind::PairAccepted, [&](TraceStep &step) {
            step.variant = why;
            step.from = entry;
            step.to = exit;
        });
        // The entry text is kept from the first pair, while each accepted pair overwrites the exit
        // text, so the row shows the first entry and the last exit.
        if (m_firstPair)
            m_row.entryText = record.entryText.left(30);
        m_row.exitText = record.exitText.left(30);
        m_row.department = record.department.value_or(m_person.department);
        m_attended = true;
        // Without a shift definition, the pair still marks the person present but adds no minutes.
        // The spans draw each punch from its raw frame position to its clamped one.
        if (!m_shift) {
            note(Kind::NoShiftDefinition);
            mark(TraceSpan::Kind::Punch, frameMinute(record.entryDate, record.entryMinute), entry);
            mark(TraceSpan::Kind::Punch, frameMinute(record.exitDate, record.exitMinute), exit);
            return;
        }
        pairStep(record, entry, exit);
        return;
    }
    // A record without an exit is treated as entry-only, and its entry minute and date are used.
    const bool entryOnly = !record.hasExit;
    const int minute = entryOnly ? record.entryMinute : record.exitMinute;
    const QDate date = entryOnly ? record.entryDate : record.exitDate;
    if (!acceptSinglePunch(minute, date)) {
        note(Kind::SingleRejected, [&](TraceStep &step) {
            step.minutes = date == m_in.date ? minute : minute + 1440;
            step.from = shift().turnOver;
            step.to = shift().dayEnd;
        });
        return;
    }
    // The status names the side that is missing. It is also logged as card, date and status, and a
    // single punch counts as attendance but adds no minutes.
    const QString status = entryOnly ? QStringLiteral("Çıkış Eksik") : QStringLiteral("Giriş Eksik");
    m_result.log
        << QStringLiteral("%1 %2 %3").arg(m_person.card, date.toString(QStringLiteral("dd.MM.yyyy")), status);
    if (entryOnly)
        m_row.entryText = record.entryText.left(30);
    else
        m_row.exitText = record.exitText.left(30);
    m_row.status = status;
    m_attended = true;
    note(Kind::SingleAccepted, [&](TraceStep &step) { step.name = status; });
    // Same shift by 1440 as in acceptSinglePunch, so the drawn mark sits where the test placed it.
    const int frame = date == m_in.date ? minute : minute + 1440;
    mark(TraceSpan::Kind::SinglePunch, frame, frame);
}

// Snaps punches within tolerance to the nominal times, measures lateness and early leave, then
// splits the pair over each used band in order 1 to 6.
void DayWork::pairStep(const DayPunch &record, int entry, int exit)
{
    const Shift &s = shift();
    // Each span is tied to the step that explains it: the tolerance step if a snap happened,
    // otherwise the acceptance step.
    const int acceptedStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    int entryStep = acceptedStep;
    int exitStep = acceptedStep;
    // An entry inside the entry tolerance window counts as the nominal entry. With a window
    // 465–495 and nominal 480, an entry of 490 becomes 480, so no lateness arises.
    if (s.earlyEntryTolerance <= entry && entry <= s.lateEntryTolerance) {
        note(Kind::EntryTolerance, [&](TraceStep &step) {
            step.from = s.earlyEntryTolerance;
            step.to = s.lateEntryTolerance;
            step.minutes = entry;
            step.total = s.nominalEntry;
        });
        entry = s.nominalEntry;
        entryStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    }
    if (s.earlyExitTolerance <= exit && exit <= s.lateExitTolerance) {
        note(Kind::ExitTolerance, [&](TraceStep &step) {
            step.from = s.earlyExitTolerance;
            step.to = s.lateExitTolerance;
            step.minutes = exit;
            step.total = s.nominalExit;
        });
        exit = s.nominalExit;
        exitStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    }
    if (m_trace) {
        m_trace->spans << TraceSpan{TraceSpan::Kind::Punch, frameMinute(record.entryDate, record.entryMinute),
                                    entry, 0, entryStep}
                       << TraceSpan{TraceSpan::Kind::Punch, frameMinute(record.exitDate, record.exitMinute),
                                    exit, 0, exitStep};
    }
    // Lateness is taken only from the first pair and only when the shift has a normal band. It is
    // negative for an early arrival; applyPenalties later turns values below 1 into 0.
    if (m_firstPair && m_normalBand) {
        m_row.lateness = entry - s.nominalEntry;
        note(Kind::Lateness, [&](TraceStep &step) {
            step.from = s.nominalEntry;
            step.to = entry;
            step.minutes = m_row.lateness;
        });
        mark(TraceSpan::Kind::Lateness, s.nominalEntry, entry);
    }
    // Early leave is measured from the later of exit and nominal entry, so it never exceeds the
    // whole shift. With nominal 480–1020 and exit 960 it is 60. Every pair overwrites it, so the
    // last pair's exit decides.
    if (exit < s.nominalExit && m_normalBand) {
        m_row.earlyLeave = s.nominalExit - std::max(exit, s.nominalEntry);
        note(Kind::EarlyLeave, [&](TraceStep &step) {
            step.from = std::max(exit, s.nominalEntry);
            step.to = s.nominalExit;
            step.minutes = m_row.earlyLeave;
        });
        mark(TraceSpan::Kind::EarlyLeave, std::max(exit, s.nominalEntry), s.nominalExit);
    } else {
        m_row.earlyLeave = 0;
    }
    for (int band = 1; band <= 6; ++band) {
        if (s.bands[band - 1].used)
            bandStep(band, entry, exit);
    }
}

// Adds one band's share of a pair to the band's payroll field. Breaks and hourly leaves inside the
// share are removed, lateness and early leave are reduced by breaks and leaves that explain them,
// and the result is held within the band's minimum and maximum.
void DayWork::bandStep(int band, int entry, int exit)
{
    const Shift &s = shift();
    const ShiftBand &b = s.bands[band - 1];
    // A pair that misses the band still ends the first-pair state.
    if (!(b.start < exit && b.end > entry)) {
        note(Kind::BandMissed, [&](TraceStep &step) {
            step.code = band;
            step.from = b.start;
            step.to = b.end;
            step.field = b.payrollField;
        });
        m_firstPair = false;
        return;
    }
    // Example: band 480–1020 with a pair 470–1030 gives 480–1020, 540 minutes. A break 720–750
    // then leaves 510.
    const int from = std::max(b.start, entry);
    const int to = std::min(b.end, exit);
    int worked = to - from;
    note(Kind::BandShare, [&](TraceStep &step) {
        step.code = band;
        step.from = from;
        step.to = to;
        step.values = {b.start, b.end};
        step.minutes = worked;
        step.field = b.payrollField;
    });
    mark(TraceSpan::Kind::Work, from, to, b.payrollField);
    for (const ShiftBreak &pause : s.breaks) {
        if (!pause.exists)
            continue;
        const int inBand = overlap(from, to, pause.start, pause.end);
        worked -= inBand;
        if (inBand > 0) {
            note(Kind::Break, [&](TraceStep &step) {
                step.name = pause.name;
                step.from = pause.start;
                step.to = pause.end;
                step.minutes = inBand;
            });
            mark(TraceSpan::Kind::Break, std::max(from, pause.start), std::min(to, pause.end));
        }
        // A break inside the late span [nominalEntry, entry) is not counted as lateness. With
        // nominal 480, entry 500 and a break 480–490, lateness drops by 10.
        if (m_firstPair && m_row.lateness > 0) {
            const int excused = overlap(s.nominalEntry, entry, pause.start, pause.end);
            m_row.lateness -= excused;
            if (excused > 0)
                note(Kind::BreakExcusesLateness, [&](TraceStep &step) {
                    step.name = pause.name;
                    step.minutes = excused;
                    step.total = m_row.lateness;
                });
        }
        // Likewise, a break inside [exit, nominalExit) is taken off early leave. This check has no
        // first-pair condition, so it is done for each band.
        if (m_row.earlyLeave > 0) {
            const int excused = overlap(exit, s.nominalExit, pause.start, pause.end);
            m_row.earlyLeave -= excused;
            if (excused > 0)
                note(Kind::BreakExcusesEarlyLeave, [&](TraceStep &step) {
                    step.name = pause.name;
                    step.minutes = excused;
                    step.total = m_row.earlyLeave;
                });
        }
    }
    for (const DayLeave &leave : m_in.hourlyLeaves) {
        const std::optional<LeaveInterval> interval = mapLeave(leave);
        if (!interval)
            continue;
        const int ls = interval->start;
        const int le = interval->end;
        // Leave time inside this band's share, minus breaks, is removed from work;
        // creditHourlyLeave later credits the same interval to the leave's own field.
        if (le > from && ls < to) {
            const int coverFrom = std::max(ls, from);
            const int coverTo = std::min(le, to);
            const int covered = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            worked -= covered;
            note(Kind::LeaveInBand, [&](TraceStep &step) {
                step.name = leave.reason;
                step.from = ls;
                step.to = le;
                step.minutes = covered;
            });
        }
        // A leave covering part of the late span excuses it. With nominal 480, leave 420–540 and
        // entry 540, the cover is 480–540, so 60 minutes of lateness are excused.
        if (m_row.lateness > 0 && m_firstPair && s.nominalEntry < le && ls < from) {
            const int coverFrom = std::max(s.nominalEntry, ls);
            const int coverTo = std::min(le, from);
            const int excused = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            m_row.lateness -= excused;
            note(Kind::LeaveExcusesLateness, [&](TraceStep &step) {
                step.name = leave.reason;
                step.minutes = excused;
                step.total = m_row.lateness;
            });
        }
        // A leave reaching past the worked share and starting before nominal exit excuses the part
        // of early leave it covers, [max(start, to), min(end, nominalExit)).
        if (m_row.earlyLeave > 0 && le > to && ls < s.nominalExit) {
            const int coverFrom = std::max(ls, to);
            const int coverTo = std::min(le, s.nominalExit);
            const int excused = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            m_row.earlyLeave -= excused;
            note(Kind::LeaveExcusesEarlyLeave, [&](TraceStep &step) {
                step.name = leave.reason;
                step.minutes = excused;
                step.total = m_row.earlyLeave;
            });
        }
    }
    // A share shorter than the band minimum counts as nothing: with minimum 30, a share of 20 adds
    // 0. A longer share is capped at the maximum.
    if (worked < b.minimum) {
        note(Kind::BelowMinimum, [&](TraceStep &step) {
            step.minutes = worked;
            step.total = b.minimum;
        });
        worked = 0;
    } else if (worked > b.maximum) {
        note(Kind::AboveMaximum, [&](TraceStep &step) {
            step.minutes = worked;
            step.total = b.maximum;
        });
        worked = b.maximum;
    }
    // operator[] creates the field at 0 if absent, so totals add up across bands and pairs.
    int &total = m_row.minutes[b.payrollField];
    total += worked;
    note(Kind::BandAdded, [&](TraceStep &step) {
        step.field = b.payrollField;
        step.minutes = worked;
        step.total = total;
    });
    m_firstPair = false;
}

// At closing, each hourly leave that maps into the day credits its interval, minus breaks, to the
// leave's field. The row status takes the last credited leave's reason; applyHoliday may overwrite
// it later.
void DayWork::creditHourlyLeave()
{
    for (const DayLeave &leave : m_in.hourlyLeaves) {
        const std::optional<LeaveInterval> interval = mapLeave(leave);
        if (!interval) {
            note(Kind::HourlyLeaveOutside, [&](TraceStep &step) {
                step.dayStart = 0;
                step.name = leave.reason;
                step.date = leave.date;
                step.from = leave.start;
                step.to = leave.autoExit ? -1 : leave.end;
            });
            continue;
        }
        // An inverted interval (end before start) is no time off; it must not take time away.
        const int credit =
            std::max(0, interval->end - interval->start - breakDeduction(interval->start, interval->end));
        m_row.status = leave.reason.left(30);
        int &total = m_row.minutes[leave.field];
        total += credit;
        note(Kind::HourlyLeaveCredited, [&](TraceStep &step) {
            step.name = leave.reason;
            step.from = interval->start;
            step.to = interval->end;
            step.minutes = credit;
            step.field = leave.field;
            step.total = total;
        });
        mark(TraceSpan::Kind::Leave, interval->start, interval->end, leave.field);
    }
}

// Picks the holiday code the same way loadShift picks the shift code: a personal override first,
// then the group plan, otherwise 0 and not planned.
void DayWork::applyHoliday()
{
    int code = 0;
    TraceStep::Source source = TraceStep::NotPlanned;
    if (m_in.holidayOverride) {
        code = *m_in.holidayOverride;
        source = TraceStep::PersonalPlan;
    } else {
        code = m_in.planHoliday.value_or(0);
        if (m_in.planHoliday)
            source = TraceStep::GroupPlan;
    }
    const auto found = m_tables.holidays.constFind(code);
    const Shift &s = shift();
    const auto setAbsence = [&](int absence) {
        // No absence, no penalty: a day whose credit covers the required time is not punished.
        m_row.absence = absence;
        // The penalty is the shift's absencePenalty plus the absent minutes. For example, 480
        // absent minutes with an absencePenalty of 60 give 540.
        m_row.absencePenalty = absence >= 1 ? s.absencePenalty + absence : 0;
        note(Kind::Absence, [&](TraceStep &step) {
            step.minutes = m_row.absence;
            step.total = m_row.absencePenalty;
        });
    };
    // An unknown code or 0 means an ordinary day: a person with no accepted punch is absent for
    // the shift's required minutes.
    if (found == m_tables.holidays.cend()) {
        note(Kind::NoHoliday, [&](TraceStep &step) {
            step.code = code;
            step.variant = source;
        });
        if (!m_attended)
            setAbsence(s.requiredMinutes);
        return;
    }
    const HolidayDefinition &holiday = *found;
    note(Kind::Holiday, [&](TraceStep &step) {
        step.code = code;
        step.name = holiday.name;
        step.detail = holiday.kind;
        step.minutes = holiday.minutes;
        step.field = holiday.field;
        step.variant = source;
    });
    const auto outcome = [&](TraceStep::HolidayCase which) {
        note(Kind::HolidayOutcome, [&](TraceStep &step) { step.variant = which; });
    };
    const auto credit = [&](bool add) {
        int &minutes = m_row.minutes[holiday.field];
        // credit(false) replaces the field's minutes with the holiday's, credit(true) adds them;
        // either way the field counts as one day.
        minutes = add ? minutes + holiday.minutes : holiday.minutes;
        m_row.days[holiday.field] = 1;
    };
    // Kind "1": reset drops everything worked, leave credit and lateness included, and clears the
    // attended flag. Only the holiday credit is written, with the person's department. Every span
    // except punches is removed from the drawing.
    if (holiday.kind == QLatin1String("1")) {
        reset();
        credit(false);
        m_row.department = m_person.department;
        outcome(TraceStep::WorkDropped);
        if (m_trace) {
            m_trace->spans.removeIf([](const TraceSpan &span) {
                return span.kind != TraceSpan::Kind::Punch && span.kind != TraceSpan::Kind::SinglePunch;
            });
        }
    } else if (holiday.kind == QLatin1String("2")) {
        // Kind "2": the credit is always added. Someone absent is charged the required minutes
        // less the holiday's, and a result below 1 carries no penalty.
        credit(true);
        outcome(TraceStep::Credited);
        if (!m_attended)
            setAbsence(s.requiredMinutes - holiday.minutes);
    } else if (holiday.kind == QLatin1String("3")) {
        // Kind "3": the credit is given only to someone who did not work.
        if (!m_attended)
            credit(true);
        outcome(m_attended ? TraceStep::WorkedNoCredit : TraceStep::NotWorkedCredit);
    } else if (m_attended) {
        credit(true);
        outcome(TraceStep::WorkedAlsoCredit);
    } else {
        outcome(TraceStep::NotWorkedNoCredit);
        setAbsence(s.requiredMinutes);
    }
    // The holiday name replaces any leave or single-punch status; reaching here requires a defined
    // holiday.
    m_row.status = holiday.name.left(30);
}

// Lateness or early leave below 1, from an early arrival or a late exit, becomes 0. Otherwise
// penaltyMinutes derives the penalty from the minutes and the shift's percent.
void DayWork::applyPenalties()
{
    const Shift &s = shift();
    if (m_row.lateness < 1) {
        m_row.lateness = 0;
    } else {
        m_row.latenessPenalty = penaltyMinutes(m_row.lateness, s.latePercent);
    }
    note(Kind::LatenessPenalty, [&](TraceStep &step) {
        step.minutes = m_row.lateness;
        step.code = s.latePercent;
        step.total = m_row.latenessPenalty;
    });
    if (m_row.earlyLeave < 1) {
        m_row.earlyLeave = 0;
    } else {
        m_row.earlyLeavePenalty = penaltyMinutes(m_row.earlyLeave, s.earlyPercent);
    }
    note(Kind::EarlyLeavePenalty, [&](TraceStep &step) {
        step.minutes = m_row.earlyLeave;
        step.code = s.earlyPercent;
        step.total = m_row.earlyLeavePenalty;
    });
}

// Pools the minutes of every used band and pours them back in band order, filling each band up to
// its maximum. The last band takes the remainder only if it reaches that band's minimum. With
// maxima 480 and 180 and a pool of 600, band 1 gets 480 and band 2 gets 120. Lateness, early leave
// and their penalties are then erased.
void DayWork::normalFirst()
{
    const Shift &s = shift();
    int pool = 0;
    for (const ShiftBand &band : s.bands) {
        if (band.used) {
            pool += m_row.minutes.value(band.payrollField);
            m_row.minutes[band.payrollField] = 0;
        }
    }
    note(Kind::NormalFirst, [&](TraceStep &step) { step.minutes = pool; });
    // The loop stops once the pool is empty, so later bands keep the 0 written above.
    for (int n = 1; n <= 6 && pool > 0; ++n) {
        const ShiftBand &band = s.bands[n - 1];
        if (!band.used)
            continue;
        if (band.maximum < pool) {
            m_row.minutes[band.payrollField] = band.maximum;
            pool -= band.maximum;
        } else {
            if (pool >= band.minimum)
                m_row.minutes[band.payrollField] = pool;
            pool = 0;
        }
        note(Kind::NormalFirstBand, [&](TraceStep &step) {
            step.code = n;
            step.field = band.payrollField;
            step.minutes = m_row.minutes.value(band.payrollField);
        });
    }
    m_row.lateness = 0;
    m_row.latenessPenalty = 0;
    m_row.earlyLeave = 0;
    m_row.earlyLeavePenalty = 0;
    note(Kind::NormalFirstReset);
}

// Missing time is skipped for an absent day and for a shift with no normal band.
void DayWork::missingTime()
{
    if (m_row.absence >= 1 || !m_normalBand) {
        note(Kind::MissingSkipped, [&](TraceStep &step) { step.variant = m_row.absence >= 1 ? 0 : 1; });
        return;
    }
    const Shift &s = shift();
    int present = 0;
    // Present time sums every non-overtime field, so leave and holiday credits count as presence.
    for (const int code : m_tables.fieldCodes) {
        if (m_tables.fieldKinds.value(code) != QLatin1String("M"))
            present += m_row.minutes.value(code);
    }
    // Time already charged as lateness or early leave is not charged again. Required 480, present
    // 420 and lateness 20 give 40 missing; the floor at 0 covers surplus time.
    m_row.missing = std::max(0, s.requiredMinutes - present - m_row.earlyLeave - m_row.lateness);
    m_row.missingPenalty = penaltyMinutes(m_row.missing, s.missingPercent);
    note(Kind::Missing, [&](TraceStep &step) {
        step.values = {s.requiredMinutes, present, m_row.earlyLeave, m_row.lateness};
        step.minutes = m_row.missing;
        step.total = m_row.missingPenalty;
    });
    if (m_row.missing > 0)
        mark(TraceSpan::Kind::Missing, s.nominalEntry, s.nominalExit);
}

// The day counts in the full-day field only when its minutes strictly exceed the threshold. With a
// threshold of 240, exactly 240 does not count.
void DayWork::fullDayRule()
{
    const Shift &s = shift();
    const int minutes = m_row.minutes.value(s.fullDayField);
    const bool fullDay = minutes > s.fullDayThreshold;
    if (fullDay)
        m_row.days[s.fullDayField] = 1;
    note(Kind::FullDay, [&](TraceStep &step) {
        step.field = s.fullDayField;
        step.minutes = minutes;
        step.total = s.fullDayThreshold;
        step.variant = fullDay ? 1 : 0;
    });
}

// The order matters. Leave is credited before the holiday, so a kind "1" reset can drop it.
// Penalties are computed before normal-first, which erases them. Missing time is computed after
// the redistribution and the cleared lateness, and the row is written last.
void DayWork::closeDay()
{
    note(Kind::DayClosed, [&](TraceStep &step) {
        step.code = m_shift ? m_shift->code : 0;
        step.name = m_shift ? m_shift->name : QString();
    });
    // The trace keeps a copy of the governing shift and the index of the closing step for drawing
    // the day.
    if (m_trace && m_shift) {
        m_trace->shift = *m_shift;
        m_trace->shiftStep = int(m_trace->steps.size()) - 1;
    }
    creditHourlyLeave();
    applyHoliday();
    applyPenalties();
    if (shift().normalFirst)
        normalFirst();
    missingTime();
    fullDayRule();
    writeRow();
}

// A null QVariant typed as QString, so the database column receives NULL with a text type.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// Pushes two values, an hours text and the raw minutes. Amounts below 1 become a NULL text and 0,
// so each measure fills an S and a D column.
void appendMinutes(QVariantList &values, int minutes)
{
    if (minutes < 1) {
        values << nullText() << 0;
    } else {
        values << MinutesToHours(minutes) << minutes;
    }
}

} // namespace

namespace {

// A clock value of the day frame: its clock time, and the calendar day when it is not the day itself.
QString clock(int minute, int dayStart = 0)
{
    // The time is folded into 0–1439 even for negative minutes: -120 gives 1320, shown as 22:00.
    // Then a day label is added relative to dayStart. With dayStart 1440, 1500 shows as plain
    // 01:00 and 1320 is labelled as the previous day.
    const QString time = MinutesToTime(((minute % 1440) + 1440) % 1440);
    if (minute - dayStart >= 1440)
        return time + QStringLiteral(" (ertesi gün)");
    if (minute < dayStart)
        return time + QStringLiteral(" (önceki gün)");
    return time;
}

// A duration in words: "7 saat 30 dakika", "45 dakika", "8 saat".
QString duration(int minutes)
{
    // Negative durations show as "0 dakika".
    minutes = std::max(minutes, 0);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return QStringLiteral("%1 dakika").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 saat").arg(hours);
    return QStringLiteral("%1 saat %2 dakika").arg(hours).arg(rest);
}

QString span(int from, int to, int dayStart)
{
    return clock(from, dayStart) + QStringLiteral(" – ") + clock(to, dayStart);
}

QString fieldText(int code, const QString &name)
{
    // A field without a name is shown by its code alone.
    return name.isEmpty() ? QStringLiteral("bordro alanı %1").arg(code)
                          : QStringLiteral("\"%1\" (alan %2)").arg(name).arg(code);
}

QString fieldText(const TraceStep &step)
{
    return fieldText(step.field, step.fieldName);
}

QString departmentText(int code)
{
    // A negative code means none; the Record step passes -1 for a record without a department.
    return code < 0 ? QStringLiteral("bölüm yok") : QStringLiteral("bölüm %1").arg(code);
}

QString sourceText(int source)
{
    switch (source) {
    case TraceStep::PersonalPlan:
        return QStringLiteral("personelin kendi planından");
    case TraceStep::GroupPlan:
        return QStringLiteral("grubun yıllık planından");
    default:
        return QStringLiteral("planda bu gün için satır yok");
    }
}

QString pairCaseText(int pairCase)
{
    switch (pairCase) {
    case TraceStep::EntryBeforeExitNotToday:
        return QStringLiteral("giriş önceki günde, çıkış da bu günde değil");
    case TraceStep::ExitNotAfterTurnOver:
        return QStringLiteral("çıkış, günün başlangıç saatinden sonra değil");
    case TraceStep::EntryBeforeExitAfterTurnOver:
        return QStringLiteral("önceki günden kalan kayıt; giriş günün başlangıç saatinden sayılır");
    case TraceStep::ExitBeforeEntry:
        return QStringLiteral("çıkış girişten önceki günde");
    case TraceStep::EntryAfterDayEnd:
        return QStringLiteral("giriş, günün bitiş saatinden sonra");
    case TraceStep::BothToday:
        return QStringLiteral("giriş ve çıkış bu günde");
    case TraceStep::ExitNextDay:
        return QStringLiteral("giriş bu günde, çıkış ertesi günde");
    case TraceStep::NextEntryNotBeforeDayEnd:
        return QStringLiteral("ertesi günün girişi, günün bitiş saatinden önce değil");
    case TraceStep::NextEntryBeforeDayEnd:
        return QStringLiteral("giriş ertesi günde ama günün bitiş saatinden önce; çıkış en geç günün bitişi");
    case TraceStep::NightBothBefore:
        return QStringLiteral("gece vardiyası: giriş ve çıkış önceki akşam");
    case TraceStep::NightEntryBefore:
        return QStringLiteral("gece vardiyası: giriş önceki akşam, çıkış bu günde");
    case TraceStep::NightEntryNotBeforeDayEnd:
        return QStringLiteral("gece vardiyası: giriş, günün bitiş saatinden önce değil");
    case TraceStep::NightEntryToday:
        return QStringLiteral("gece vardiyası: giriş ve çıkış bu günde");
    case TraceStep::NightExitNextDay:
        return QStringLiteral("gece vardiyası: çıkış ertesi günde, günün bitişinde kesilir");
    default:
        // The default branch covers NightEntryNextDay and any other value.
        return QStringLiteral("gece vardiyası: giriş sonraki günde");
    }
}

QString holidayCaseText(int holidayCase)
{
    switch (holidayCase) {
    case TraceStep::WorkDropped:
        return QStringLiteral("Bu tatilde o günün çalışması sayılmaz, yalnız tatil hakkı yazılır.");
    case TraceStep::Credited:
        return QStringLiteral("Tatil hakkı yazılır.");
    case TraceStep::WorkedNoCredit:
        return QStringLiteral("Çalıştığı için bu tatilin hakkı verilmez.");
    case TraceStep::NotWorkedCredit:
        return QStringLiteral("Çalışmadığı için tatil hakkı verilir.");
    case TraceStep::WorkedAlsoCredit:
        return QStringLiteral("Çalıştığı için tatil hakkı da verilir.");
    default:
        // The default branch covers NotWorkedNoCredit and any other value.
        return QStringLiteral("Çalışmadığı için tatil hakkı verilmez.");
    }
}

QString rowText(const TraceStep &step)
{
    const DayRow &row = step.row;
    QStringList parts{departmentText(row.department)};
    if (!row.entryText.isEmpty() || !row.exitText.isEmpty()) {
        parts << QStringLiteral("giriş %1, çıkış %2")
                     .arg(row.entryText.isEmpty() ? QStringLiteral("yok") : row.entryText,
                          row.exitText.isEmpty() ? QStringLiteral("yok") : row.exitText);
    }
    // Any absence replaces the status with the absence label, as puantajRowValues stores it.
    const QString status = row.absence >= 1 ? QStringLiteral("Devamsız") : row.status;
    if (!status.isEmpty())
        parts << QStringLiteral("durum \"%1\"").arg(status);
    const QList<std::pair<QString, int>> values = {
        {QStringLiteral("devamsızlık"), row.absence},
        {QStringLiteral("devamsızlık cezası"), row.absencePenalty},
        {QStringLiteral("geç kalma"), row.lateness},
        {QStringLiteral("geç kalma cezası"), row.latenessPenalty},
        {QStringLiteral("erken çıkma"), row.earlyLeave},
        {QStringLiteral("erken çıkma cezası"), row.earlyLeavePenalty},
        {QStringLiteral("eksik süre"), row.missing},
        {QStringLiteral("eksik süre cezası"), row.missingPenalty}};
    // Only measures of at least one minute are listed.
    for (const auto &[label, value] : values) {
        if (value >= 1)
            parts << label + QLatin1Char(' ') + duration(value);
    }
    // Amounts come from writeRow, so overtime shows its rounded value and the unrounded one when
    // they differ.
    for (const TraceStep::Amount &amount : step.amounts) {
        QString part =
            fieldText(amount.field, amount.fieldName) + QLatin1Char(' ') + duration(amount.minutes);
        if (amount.minutes != amount.unrounded)
            part += QStringLiteral(" (yuvarlanmadan %1)").arg(duration(amount.unrounded));
        if (amount.days != 0)
            part += QStringLiteral(", %1 gün").arg(amount.days);
        parts << part;
    }
    return QStringLiteral("Yazılan satır: ") + parts.join(QStringLiteral("; "));
}

} // namespace

// Renders one trace step as a Turkish sentence. Step fields are reused per kind (code, name,
// detail, from, to, minutes, total, values, variant), so each case reads them as the noting code
// filled them. An unhandled kind returns an empty string.
QString traceStepText(const TraceStep &step)
{
    using Kind = TraceStep::Kind;
    switch (step.kind) {
    case Kind::Day:
        // The first .arg fills %1 to %4, and the two later ones fill %5 and %6.
        return QStringLiteral("%1 %2, kart %3, %4 (grup %5), %6. Gece yarısını geçen saatler \"ertesi gün\" "
                              "diye yazılır.")
            .arg(step.date.toString(QStringLiteral("dd.MM.yyyy")),
                 QLocale(QLocale::Turkish, QLocale::Turkey).dayName(step.date.dayOfWeek()), step.name,
                 step.detail.isEmpty() ? QStringLiteral("grubu adsız")
                                       : step.detail + QStringLiteral(" grubu"))
            .arg(step.code)
            .arg(departmentText(step.values.value(0)));
    case Kind::Records:
        return step.minutes == 0 ? QStringLiteral("Bu gün için giriş-çıkış kaydı yok.")
                                 : QStringLiteral("Bu güne ait %1 giriş-çıkış kaydı var.").arg(step.minutes);
    case Kind::FirstDepartment:
        if (step.code == 0)
            return QStringLiteral("İlk kayıtta bölüm yazılı değil: gün bölümsüz başlar (bölüm 0).");
        return QStringLiteral("Gün, ilk kaydın bölümüyle başlar (%1).").arg(departmentText(step.code));
    case Kind::FullDayLeave:
        return QStringLiteral(
                   "Tam gün izinli (\"%1\"): %2 %3 alanına yazılır ve 1 gün sayılır; kayıtlara, tatile "
                   "ve devamsızlığa bakılmaz.")
            .arg(step.name, duration(step.minutes), fieldText(step));
    case Kind::Record:
        return QStringLiteral("%1. kayıt: giriş %2, çıkış %3, %4.")
            .arg(step.code)
            .arg(step.name.isEmpty() ? QStringLiteral("yok") : step.name,
                 step.detail.isEmpty() ? QStringLiteral("yok") : step.detail,
                 departmentText(step.values.value(0)));
    case Kind::DepartmentChange:
        return QStringLiteral(
                   "Bölüm değişti (%1 → %2): önceki bölümün satırı yazılır, yeni bölümde sayım baştan "
                   "başlar.")
            .arg(departmentText(step.values.value(0)), departmentText(step.values.value(1)));
    case Kind::SubGroup:
        if (step.code == 0)
            return QStringLiteral("Kaydın saati %1 hiçbir ekibin giriş saatlerine uymuyor (alt grup 0).")
                .arg(clock(step.from, step.dayStart));
        return QStringLiteral("Kaydın saati %1: %2 ekibi (alt grup %3).")
            .arg(clock(step.from, step.dayStart), step.name.isEmpty() ? QStringLiteral("adsız") : step.name)
            .arg(step.code);
    case Kind::ShiftLoaded:
        return QStringLiteral("Vardiya \"%1\" (kod %2), %3: giriş %4, çıkış %5%6.")
            .arg(step.name)
            .arg(step.code)
            .arg(sourceText(step.variant), clock(step.from, step.dayStart), clock(step.to, step.dayStart),
                 step.values.value(0) ? QStringLiteral("; vardiyada normal çalışma bandı yok") : QString());
    case Kind::NoShift:
        if (step.code == 0)
            return QStringLiteral("Vardiya yok: %1.").arg(sourceText(step.variant));
        return QStringLiteral(
                   "Vardiya yok: planda vardiya kodu %1 var (%2) ama böyle bir vardiya tanımlı değil.")
            .arg(step.code)
            .arg(sourceText(step.variant));
    case Kind::PairRejected:
        return QStringLiteral(
                   "Kayıt bu güne sayılmaz: %1 (gün %2 arası). Bölüm yeniden personelin bölümü olur "
                   "(%3).")
            .arg(pairCaseText(step.variant), span(step.from, step.to, step.dayStart),
                 departmentText(step.values.value(0)));
    case Kind::PairAccepted:
        return QStringLiteral("Kayıt bu güne sayılır (%1): giriş %2, çıkış %3.")
            .arg(pairCaseText(step.variant), clock(step.from, step.dayStart), clock(step.to, step.dayStart));
    case Kind::NoShiftDefinition:
        return QStringLiteral("Vardiya tanımı olmadığından çalışma süresi hesaplanmaz.");
    case Kind::SingleRejected:
        return QStringLiteral("Tek okutma (%1) bu güne sayılmaz: gün %2 arası.")
            .arg(clock(step.minutes, step.dayStart), span(step.from, step.to, step.dayStart));
    case Kind::SingleAccepted:
        return QStringLiteral("Tek okutma bu güne sayılır: durum \"%1\"; personel gelmiş sayılır.")
            .arg(step.name);
    case Kind::EntryTolerance:
        return QStringLiteral("Giriş %1, vardiya girişinin hoşgörü aralığında (%2): %3 sayılır.")
            .arg(clock(step.minutes, step.dayStart), span(step.from, step.to, step.dayStart),
                 clock(step.total, step.dayStart));
    case Kind::ExitTolerance:
        return QStringLiteral("Çıkış %1, vardiya çıkışının hoşgörü aralığında (%2): %3 sayılır.")
            .arg(clock(step.minutes, step.dayStart), span(step.from, step.to, step.dayStart),
                 clock(step.total, step.dayStart));
    case Kind::Lateness:
        // A Lateness step is also noted for an on-time or early entry, so values below 1 get their
        // own sentence.
        if (step.minutes < 1)
            return QStringLiteral("Geç kalmadı: giriş %1, vardiya başlangıcı %2.")
                .arg(clock(step.to, step.dayStart), clock(step.from, step.dayStart));
        return QStringLiteral("Geç kaldı: vardiya başlangıcı %1, giriş %2: %3 geç.")
            .arg(clock(step.from, step.dayStart), clock(step.to, step.dayStart), duration(step.minutes));
    case Kind::EarlyLeave:
        return QStringLiteral("Erken çıktı: çıkış %1, vardiya bitişi %2: %3 erken.")
            .arg(clock(step.from, step.dayStart), clock(step.to, step.dayStart), duration(step.minutes));
    case Kind::BandMissed:
        return QStringLiteral("%1. çalışma bandı (%2, %3): bu kaydın süresi bu banda düşmez.")
            .arg(step.code)
            .arg(span(step.from, step.to, step.dayStart), fieldText(step));
    case Kind::BandShare:
        return QStringLiteral("%1. çalışma bandı (%2, %3): bu kayıttan %4 arası, %5.")
            .arg(step.code)
            .arg(span(step.values.value(0), step.values.value(1), step.dayStart), fieldText(step),
                 span(step.from, step.to, step.dayStart), duration(step.minutes));
    case Kind::Break:
        return QStringLiteral("  \"%1\" molası (%2) düşülür: %3.")
            .arg(step.name, span(step.from, step.to, step.dayStart), duration(step.minutes));
    case Kind::BreakExcusesLateness:
        return QStringLiteral(
                   "  Geç kalınan sürenin %1 kadarı \"%2\" molasına denk geliyor: geç kalma %3 kalır.")
            .arg(duration(step.minutes), step.name, duration(step.total));
    case Kind::BreakExcusesEarlyLeave:
        return QStringLiteral(
                   "  Erken çıkılan sürenin %1 kadarı \"%2\" molasına denk geliyor: erken çıkma %3 "
                   "kalır.")
            .arg(duration(step.minutes), step.name, duration(step.total));
    case Kind::LeaveInBand:
        return QStringLiteral("  \"%1\" saatlik izni (%2) bu banttan düşülür, molalar hariç: %3.")
            .arg(step.name, span(step.from, step.to, step.dayStart), duration(step.minutes));
    case Kind::LeaveExcusesLateness:
        return QStringLiteral("  \"%1\" izni geç kalmanın %2 kadarını karşılar: geç kalma %3 kalır.")
            .arg(step.name, duration(step.minutes), duration(step.total));
    case Kind::LeaveExcusesEarlyLeave:
        return QStringLiteral("  \"%1\" izni erken çıkmanın %2 kadarını karşılar: erken çıkma %3 kalır.")
            .arg(step.name, duration(step.minutes), duration(step.total));
    case Kind::BelowMinimum:
        return QStringLiteral("  %1, bandın en az süresinden (%2) kısa: sayılmaz.")
            .arg(duration(step.minutes), duration(step.total));
    case Kind::AboveMaximum:
        return QStringLiteral("  %1, bandın en çok süresiyle (%2) sınırlanır.")
            .arg(duration(step.minutes), duration(step.total));
    case Kind::BandAdded:
        return QStringLiteral("  %1 alanına %2 eklenir (toplam %3).")
            .arg(fieldText(step), duration(step.minutes), duration(step.total));
    case Kind::HourlyLeaveOutside:
        return QStringLiteral("\"%1\" saatlik izni (%2, %3 – %4) bu güne düşmez.")
            .arg(step.name, step.date.toString(QStringLiteral("dd.MM.yyyy")), clock(step.from, step.dayStart),
                 step.to < 0 ? QStringLiteral("vardiya çıkışı") : clock(step.to, step.dayStart));
    case Kind::HourlyLeaveCredited:
        return QStringLiteral("\"%1\" saatlik izni %2: molalar düşülerek %3 %4 alanına yazılır (toplam %5).")
            .arg(step.name, span(step.from, step.to, step.dayStart), duration(step.minutes), fieldText(step),
                 duration(step.total));
    case Kind::Absence:
        return QStringLiteral("Gelmedi: devamsızlık %1, devamsızlık cezası %2.")
            .arg(duration(step.minutes), duration(step.total));
    case Kind::NoHoliday:
        if (step.code == 0)
            return QStringLiteral("Bu gün tatil değil.");
        return QStringLiteral("Planda tatil kodu %1 var (%2) ama böyle bir tatil tanımlı değil.")
            .arg(step.code)
            .arg(sourceText(step.variant));
    case Kind::Holiday:
        return QStringLiteral("Tatil: \"%1\" (kod %2, tür %3), %4; hakkı %5, %6 alanına.")
            .arg(step.name)
            .arg(step.code)
            .arg(step.detail, sourceText(step.variant), duration(step.minutes), fieldText(step));
    case Kind::HolidayOutcome:
        return holidayCaseText(step.variant);
    case Kind::LatenessPenalty:
        if (step.minutes < 1)
            return QStringLiteral("Geç kalma yok, ceza yok.");
        // QString::arg ignores "%%", so the first percent sign stays literal and %2 becomes the
        // percent value.
        return QStringLiteral("Geç kalma %1; %%2 ceza ile ceza süresi %3.")
            .arg(duration(step.minutes), QString::number(step.code), duration(step.total));
    case Kind::EarlyLeavePenalty:
        if (step.minutes < 1)
            return QStringLiteral("Erken çıkma yok, ceza yok.");
        return QStringLiteral("Erken çıkma %1; %%2 ceza ile ceza süresi %3.")
            .arg(duration(step.minutes), QString::number(step.code), duration(step.total));
    case Kind::NormalFirst:
        return QStringLiteral("Önce normal çalışma: bantlarda toplanan %1 baştan dağıtılır.")
            .arg(duration(step.minutes));
    case Kind::NormalFirstBand:
        return QStringLiteral("  %1. bant: %2 %3.")
            .arg(step.code)
            .arg(fieldText(step), duration(step.minutes));
    case Kind::NormalFirstReset:
        return QStringLiteral("  Geç kalma, erken çıkma ve cezaları silinir.");
    case Kind::MissingSkipped:
        return step.variant == 0
                   ? QStringLiteral("Eksik süre: gelmediği gün için hesaplanmaz.")
                   : QStringLiteral("Eksik süre: vardiyada normal çalışma bandı yok, hesaplanmaz.");
    case Kind::Missing:
        return QStringLiteral(
                   "Eksik süre: gereken %1, eksi fazla mesai dışındaki süreler %2, eksi erken çıkma %3, "
                   "eksi geç kalma %4: %5; ceza %6.")
            .arg(duration(step.values.value(0)), duration(step.values.value(1)),
                 duration(step.values.value(2)), duration(step.values.value(3)), duration(step.minutes),
                 duration(step.total));
    case Kind::FullDay:
        return QStringLiteral("Tam gün kuralı: %1 alanında %2, sınır %3: %4")
            .arg(fieldText(step), duration(step.minutes), duration(step.total),
                 step.variant ? QStringLiteral("sınırı aşıyor, 1 gün sayılır.")
                              : QStringLiteral("sınırı aşmıyor, gün sayılmaz."));
    case Kind::DayClosed:
        return step.code == 0 ? QStringLiteral("Gün kapanıyor; vardiya yok.")
                              : QStringLiteral("Gün kapanıyor; geçerli vardiya \"%1\" (kod %2).")
                                    .arg(step.name)
                                    .arg(step.code);
    case Kind::RowWritten:
        return rowText(step);
    }
    return QString();
}

// Returns one text per step in the same order, so a span's step index also indexes this list.
QStringList traceTexts(const DailyTrace &trace)
{
    QStringList texts;
    texts.reserve(trace.steps.size());
    for (const TraceStep &step : trace.steps)
        texts << traceStepText(step);
    return texts;
}

// Keeps references only; the tables, person and group must outlive the calculator.
DayCalculator::DayCalculator(const RunTables &tables, const PersonInfo &person, const WorkGroup &group)
    : m_tables(tables)
    , m_person(person)
    , m_group(group)
{}

DayResult DayCalculator::compute(const DayInputs &inputs, DailyTrace *trace) const
{
    // Each call works on a fresh DayWork, so nothing carries over between days. trace may be null,
    // in which case no steps or spans are recorded.
    return DayWork(m_tables, m_person, m_group, inputs, trace).run();
}

// Builds the insert with 28 fixed columns plus SAAT, DAKIKA and GUN for each field code, in list
// order. For two codes it has 34 placeholders. It must receive the same code list as
// puantajRowValues reads from tables.fieldCodes, or values and columns will not line up.
QString puantajInsertStatement(const QList<int> &fieldCodes)
{
    QString columns = QStringLiteral("PKNO,TARIH,GIRIS,CIKIS,STATUS,SSKD,BOLUM,DEVAMSIZLIKS,DEVAMSIZLIKD,"
                                     "DEVAMSIZLIKG,GECS,GECD,GECG,EKSIKS,"
                                     "EKSIKD,EKSIKG,ERKENS,ERKEND,ERKENG,DEVCEZAS,DEVCEZAD,GECCEZAS,GECCEZAD,"
                                     "EKCEZAS,EKCEZAD,ERCEZAS,ERCEZAD,GIRCIK");
    int count = 28;
    for (const int code : fieldCodes) {
        columns += QStringLiteral(",SAAT%1,DAKIKA%1,GUN%1").arg(code);
        count += 3;
    }
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return QStringLiteral("INSERT INTO PUANTAJ (%1) VALUES (%2)").arg(columns, marks.join(QLatin1Char(',')));
}

// Texts are written as empty strings, never as nulls, so readers see "" for a blank entry or status.
static QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Produces values in the column order of puantajInsertStatement. Card, date, entry, exit, status,
// a fixed 0 and department make 7. Absence, lateness, missing and early leave each give hours,
// minutes and a 0/1 flag, making 12. The four penalties give hours and minutes, making 8, and the
// punch flag adds 1, for 28 in all. Then three values follow per field code.
QVariantList puantajRowValues(const DayRow &row, const RunTables &tables)
{
    QVariantList values;
    values.reserve(28 + 3 * tables.fieldCodes.size());
    values << row.card << row.date << storedText(row.entryText) << storedText(row.exitText)
           << (row.absence >= 1 ? QStringLiteral("Devamsız") : storedText(row.status)) << 0 << row.department;
    appendMinutes(values, row.absence);
    values << (row.absence >= 1 ? 1 : 0);
    appendMinutes(values, row.lateness);
    values << (row.lateness >= 1 ? 1 : 0);
    appendMinutes(values, row.missing);
    values << (row.missing >= 1 ? 1 : 0);
    appendMinutes(values, row.earlyLeave);
    values << (row.earlyLeave >= 1 ? 1 : 0);
    appendMinutes(values, row.absencePenalty);
    appendMinutes(values, row.latenessPenalty);
    appendMinutes(values, row.missingPenalty);
    appendMinutes(values, row.earlyLeavePenalty);
    // 1 when the row has any punch text; otherwise an integer-typed NULL.
    values << ((!row.entryText.isEmpty() || !row.exitText.isEmpty()) ? QVariant(1)
                                                                     : QVariant(QMetaType::fromType<int>()));
    for (const int code : tables.fieldCodes) {
        // Overtime fields store rounded minutes and a NULL day count. Other fields store their raw
        // minutes and their day count.
        if (tables.fieldKinds.value(code) == QLatin1String("M")) {
            appendMinutes(values, int(RoundMinutes(tables.overtimeDirection, row.minutes.value(code),
                                                   tables.overtimeStep)));
            values << QVariant(QMetaType::fromType<int>());
        } else {
            appendMinutes(values, row.minutes.value(code));
            values << row.days.value(code);
        }
    }
    return values;
}
