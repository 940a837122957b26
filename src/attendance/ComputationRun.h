#pragma once

#include "attendance/RunGuard.h"
#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class TDmod;

// The filters of a run, as the names chosen in the drop-downs; an empty name does not restrict.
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

// What a daily or period run is asked to do: its days and its people.
struct RunInputs
{
    QDate first; // the first and last day as entered
    QDate last;
    QString cardFrom; // PKNO range, compared as text
    QString cardTo;
    DailyFilterNames filter;
};

struct RunProgress
{
    int personsDone = 0;
    int personCount = 0;
    int daysDone = 0; // of the current person
    int dayCount = 0; // 0 for a run that does not go day by day
};

struct RunResult
{
    // Refused: a failed check, or another attendance computation holds the database.
    enum class Outcome { Completed, Stopped, Refused, Failed };
    Outcome outcome = Outcome::Completed;
    QString errorTitle; // Refused and Failed: the message box of the failure
    QString errorText;
    QStringList log; // the run log as the window shows it
    int personCount = 0;
    int personsDone = 0;
    int rowsWritten = 0; // 0 unless the run completed: a stopped or failed run keeps nothing

    bool succeeded() const { return outcome == Outcome::Completed; }
};

// The activity-log text of a run: "<name>. <first> ile <last> tarihleri arası.".
QString runActivityText(RunKind run, const RunInputs &inputs);

// Where a person's step writes its log lines and reports its days and rows.
class RunContext
{
public:
    virtual void log(const QString &line) = 0;
    virtual void dayDone() = 0; // one more day of the current person
    virtual void rowWritten() = 0;

protected:
    ~RunContext() = default;
};

// What one kind of run does: made once the run holds its claim and its transaction, destroyed before the
// transaction ends (its prepared statements belong to it).
class PersonSteps
{
public:
    virtual ~PersonSteps() = default;
    // Lines of the run log after the processing date.
    virtual QStringList openingLines() const { return {}; }
    // Computes and writes one person: a row of personStatement().
    virtual void computePerson(const QSqlQuery &person, RunContext &context) = 0;
    // Lines of the run log once everything is committed, before the completion line.
    virtual QStringList closingLines(const RunResult &) const { return {}; }
};

// The frame of the attendance computations: the checks of dates, cards and filters, the run claim, the one
// transaction committed only when every person is done (a stopped or failed run leaves the tables as they
// were), the person loop with its progress and stop, and the run log. A computation supplies its person
// statement and its person steps.
class ComputationRun
{
public:
    ComputationRun(const TDmod &dmod, RunKind run);
    virtual ~ComputationRun() = default;
    ComputationRun(const ComputationRun &) = delete;
    ComputationRun &operator=(const ComputationRun &) = delete;

    // Called before and after every person and after every day; a window processes its pending input here.
    void setProgressHandler(std::function<void(const RunProgress &)> handler)
    {
        m_progress = std::move(handler);
    }
    // Called with every run-log line as it is written.
    void setLogHandler(std::function<void(const QString &)> handler) { m_logLine = std::move(handler); }
    // Asks the running computation to stop after the current person.
    void requestStop() { m_stop = true; }

    RunResult run(const RunInputs &inputs);

protected:
    struct PersonStatement
    {
        QString columns; // of KIMLIK, PKNO first
        QString order;
    };
    virtual PersonStatement personStatement() const = 0;
    // Reads what the run needs beside the people; throws DbError.
    virtual std::unique_ptr<PersonSteps> start(const RunInputs &inputs) = 0;
    // Days per person for the day progress, 0 when the run does not go day by day.
    virtual int dayCount(const RunInputs &) const { return 0; }

    const TDmod &m_dmod;

private:
    class Loop;

    const RunKind m_run;
    std::function<void(const RunProgress &)> m_progress;
    std::function<void(const QString &)> m_logLine;
    std::atomic<bool> m_stop = false;
};
