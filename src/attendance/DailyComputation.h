#pragma once

#include "attendance/DayCalculator.h"
#include "attendance/DayTimeline.h"
#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class TDmod;

// The filters of a daily run, as the names chosen in the drop-downs; an empty name does not restrict.
struct DailyFilterNames
{
    QString group;      // GRUP.AD
    QString department; // BOLUM.AD
    QString service;    // SERVIS.AD
    QString status;     // DURUM.AD
    QString job;        // GOREV.AD
    QString company;    // FIRMA.AD
};

// The list codes of the chosen names; a name that no row carries is refused with a message in *error.
std::optional<PersonnelFilter> filterOfNames(const TDmod &dmod, const DailyFilterNames &names,
                                             QString *error);

// The people of a daily or period run: the card range (PKNO as text; a start without an end does not
// restrict) and the six filters chosen by name. A name that no row carries is refused with a message in
// *error rather than dropped, since dropping it would recompute everyone.
std::optional<SqlCondition> runPersonCondition(const TDmod &dmod, const QString &cardFrom,
                                               const QString &cardTo, const DailyFilterNames &names,
                                               QString *error);

// The checks of a run's dates and card range, shared by the daily and period runs: the message box's
// title and text of the first that fails, or nothing. A run may span at most a year (366 days) and end by
// 31.12.2100; a card range needs its end once it has a start.
struct RunRangeRefusal
{
    QString title;
    QString text;
};
std::optional<RunRangeRefusal> checkRunRange(const QDate &first, const QDate &last, const QString &cardFrom,
                                             const QString &cardTo);

struct DailyRunInputs
{
    QDate first;
    QDate last;
    QString cardFrom; // PKNO range, compared as text
    QString cardTo;
    DailyFilterNames filter;
};

struct DailyProgress
{
    int personsDone = 0;
    int personCount = 0;
    int daysDone = 0;
    int dayCount = 0; // DayCount(first, last)
};

struct DailyRunResult
{
    // Refused: a failed check, or another attendance computation holds the database.
    enum class Outcome { Completed, Stopped, Refused, Failed };
    Outcome outcome = Outcome::Completed;
    QString errorTitle; // Refused and Failed: the message box of the failure
    QString errorText;
    QStringList log; // the run log as the window shows it
    int personCount = 0;
    int personsDone = 0;
    int rowsWritten = 0;

    bool succeeded() const { return outcome == Outcome::Completed; }
};

// The daily attendance run: replaces the PUANTAJ rows of the chosen people over a date range. Reads each
// person's range in a few statements, computes the days in memory (DayCalculator) and writes through one
// prepared insert, all in one transaction that is committed only when every person is done: a stopped or
// failed run leaves the table as it was.
class DailyComputation
{
public:
    explicit DailyComputation(const TDmod &dmod);

    // Called after every day and person; a window processes its pending input here.
    void setProgressHandler(std::function<void(const DailyProgress &)> handler)
    {
        m_progress = std::move(handler);
    }
    // Called with every run-log line as it is written.
    void setLogHandler(std::function<void(const QString &)> handler) { m_logLine = std::move(handler); }
    // Asks the running computation to stop after the current person.
    void requestStop() { m_stop = true; }

    DailyRunResult run(const DailyRunInputs &inputs);

    // The activity-log text of a run.
    static QString activityText(const DailyRunInputs &inputs);

private:
    void log(DailyRunResult &result, const QString &line) const;

    const TDmod &m_dmod;
    std::function<void(const DailyProgress &)> m_progress;
    std::function<void(const QString &)> m_logLine;
    std::atomic<bool> m_stop = false;
};

// One person-day explained: what the run would write for it and every step that led there.
struct DayExplanation
{
    QString problem; // set when the day is not computed (unknown card, no group, outside employment)
    DailyTrace trace;
    QStringList steps; // the trace in words, a step a line
    QStringList log;
    QList<DayRow> rows;
    DayTimeline timeline;
};
DayExplanation explainDay(const TDmod &dmod, const QString &card, const QDate &date); // throws DbError
