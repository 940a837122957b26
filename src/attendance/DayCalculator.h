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

// The explanation of a day: every step the computation took, in Turkish, one step a line, with the
// stretches of the day those steps decided and the shift the day closed with.
struct DailyTrace
{
    QStringList steps;
    QList<TraceSpan> spans;
    std::optional<Shift> shift;
    int shiftStep = -1; // the step naming that shift
};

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

// Minutes as the explanation and the run log show them: HH:MM, hours past 23 allowed.
QString traceMinutes(int minutes);
