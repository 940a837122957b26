#pragma once

#include "attendance/DailyComputation.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class TDmod;

struct PeriodRunInputs
{
    QDate first; // the period's first and last day as entered
    QDate last;
    QString cardFrom; // PKNO range, compared as text
    QString cardTo;
    DailyFilterNames filter;
};

struct PeriodProgress
{
    int personsDone = 0;
    int personCount = 0;
};

struct PeriodRunResult
{
    // Refused: a failed check, or another attendance computation holds the database.
    enum class Outcome { Completed, Stopped, Refused, Failed };
    Outcome outcome = Outcome::Completed;
    QString errorTitle;
    QString errorText;
    QStringList log;
    int personCount = 0;
    int rowsWritten = 0;
    double normalTotal = 0;   // the written rows' normal-work wages (UCRETN), rounded as stored
    double overtimeTotal = 0; // and overtime wages (UCRETM)

    bool succeeded() const { return outcome == Outcome::Completed; }
};

// A payroll field as the wage rule sees it (BORDRO).
struct PayField
{
    int code = 0;
    QString kind;         // BKOD: "N" normal work, "M" overtime, "B" information
    int percent = 0;      // CARPAN
    bool monthly = false; // CALAN 1: priced from the monthly salary
};

// Where penalties and deviations move minutes (GCEZA); 0 names no field.
struct PenaltyFieldCodes
{
    int cascade[3] = {0, 0, 0}; // KESAL1..3
    int absencePenalty = 0;     // DEVKESAL
    int deviation = 0;          // EKAL
};

// The group's shortfall and surplus of a period (DONEM); all zero when the group has no row for it.
struct PeriodAdjustment
{
    int code = 0;
    int surplusMinutes = 0;   // ACESAAT
    int surplusDays = 0;      // SSKACE
    int shortfallMinutes = 0; // ACFSAAT
    int shortfallDays = 0;    // SSKACF
    int surplusField = 0;     // EBALAN
    int shortfallField = 0;   // CBALAN
};

// One person's sums of the period's daily rows.
struct PeriodSums
{
    QHash<int, qint64> minutes; // per payroll field
    QHash<int, qint64> days;
    qint64 absence = 0, absencePenalty = 0, missing = 0, missingPenalty = 0;
    qint64 late = 0, latePenalty = 0, early = 0, earlyPenalty = 0;
    qint64 absenceDays = 0, missingDays = 0, lateDays = 0, earlyDays = 0;
    qint64 attendedDays = 0;
    qint64 socialSecurityDays = 0;
};

struct PersonPay
{
    double salary = 0;     // MAAS, per period
    double hourlyWage = 0; // MSUCRET
    int periodMinutes = 0; // GRUP.TSAAT
    bool wholePeriod = false;
};

// The wage row of one person before the extras and payments are added.
struct PersonWage
{
    QHash<int, qint64> minutes;
    QHash<int, qint64> days;
    QHash<int, double> amounts;
    qint64 normalMinutes = 0, normalDays = 0, overtimeMinutes = 0;
    double normalAmount = 0, overtimeAmount = 0;
    qint64 deviationTotal = 0;
    qint64 penaltyLeft = 0; // penalty minutes no cascade field could hold
    QString adjustmentText;
    double adjustmentAmount = 0;
    qint64 socialSecurityDays = 0;
    double monthlyRate = 0; // MAAS / TSAAT per minute, 0 when TSAAT is 0
};

// Moves the penalties and the period adjustment between the fields and prices every field.
PersonWage computePersonWage(const QList<PayField> &fields, const PenaltyFieldCodes &penalties,
                             const PeriodAdjustment &adjustment, const PeriodSums &sums,
                             const PersonPay &pay);

// The period run: replaces the UCRETLER row of each chosen person for the period from the sums of the
// person's daily rows, in one transaction committed after the last person.
class PeriodComputation
{
public:
    explicit PeriodComputation(const TDmod &dmod);

    void setProgressHandler(std::function<void(const PeriodProgress &)> handler)
    {
        m_progress = std::move(handler);
    }
    void setLogHandler(std::function<void(const QString &)> handler) { m_logLine = std::move(handler); }
    // Asks the run to stop after the current person; nothing of the run is kept.
    void requestStop() { m_stop = true; }

    PeriodRunResult run(const PeriodRunInputs &inputs);

    static QString activityText(const PeriodRunInputs &inputs);

private:
    void log(PeriodRunResult &result, const QString &line) const;

    const TDmod &m_dmod;
    std::function<void(const PeriodProgress &)> m_progress;
    std::function<void(const QString &)> m_logLine;
    std::atomic<bool> m_stop = false;
};
