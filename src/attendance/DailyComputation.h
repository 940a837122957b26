#pragma once

#include "attendance/ComputationRun.h"
#include "attendance/DayCalculator.h"
#include "attendance/DayTimeline.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDmod;

using DailyRunInputs = RunInputs;
using DailyProgress = RunProgress;
using DailyRunResult = RunResult;

// The daily attendance run: replaces the PUANTAJ rows of the chosen people over a date range. Reads each
// person's range in a few statements and computes the days in memory (DayCalculator), writing through one
// prepared insert; the run frame keeps it all in one transaction.
class DailyComputation : public ComputationRun
{
public:
    explicit DailyComputation(const TDmod &dmod);

    // The activity-log text of a run.
    static QString activityText(const DailyRunInputs &inputs);

protected:
    PersonStatement personStatement() const override;
    std::unique_ptr<PersonSteps> start(const RunInputs &inputs) override;
    int dayCount(const RunInputs &inputs) const override;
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
