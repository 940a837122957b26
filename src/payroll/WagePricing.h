#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// How a person's wage row (UCRETLER) of a period is priced from the sums of his daily rows. Nothing here
// reads or writes the database: the period run reads the inputs and writes the row.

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

// The step and direction of wage-amount rounding (YUVARLA.UYON, UCRET).
struct AmountRounding
{
    QString direction;
    double step = 0;
};

// What the person is paid beside the fields: allowances per attended day (KIMLIK.GYUCRET, GYEMUCRET), the
// period's extras summed per type (AVANS) and the amounts already paid (ODEME).
struct PersonExtras
{
    double travelPerDay = 0;
    double mealPerDay = 0;
    QList<std::pair<int, double>> extraSums; // type code (TURKOD) and sum, in the order read
    double paidNormal = 0;                   // NODENEN
    double paidOvertime = 0;                 // FMODENEN
};

constexpr int ExtraKinds = 6; // UCRETLER.EX1..EX6

// A deviation of the period (absence, lateness, early leave, missing time) and its penalty, priced at the
// monthly rate as negative amounts.
struct PricedDeviation
{
    qint64 minutes = 0;
    double amount = 0;
    qint64 days = 0;
    qint64 penaltyMinutes = 0;
    double penaltyAmount = 0;
};

// Every priced value of a UCRETLER row, minutes as counts (the row holds them as duration texts).
struct WageRow
{
    PersonWage wage;
    PricedDeviation absence, late, early, missing;        // DEV, GEC, ER, EK
    double normalWage = 0;                                // NCUCRET: the normal amount rounded
    double overtimeWage = 0;                              // FMUCRET: the overtime amount rounded
    std::array<std::optional<double>, ExtraKinds> extras; // EX1..EX6, empty for a type not booked
    QList<int> unknownExtraKinds;                         // booked types outside 1..6: left out of the row
    double deductions = 0;                                // EKKES: the negative type sums
    double earnings = 0;                                  // EKKAZ: the others
    double travel = 0;                                    // YOLU
    double meal = 0;                                      // YEMEKU
    double paidNormal = 0;                                // NCODENEN
    double paidOvertime = 0;                              // FMODENEN
    double carriedOver = 0; // DEVIR: the carry-over writes it, the period run starts it at 0
};

// The whole wage row of a person from his period sums.
WageRow priceWageRow(const QList<PayField> &fields, const PenaltyFieldCodes &penalties,
                     const PeriodAdjustment &adjustment, const PeriodSums &sums, const PersonPay &pay,
                     const PersonExtras &extras, const AmountRounding &rounding);
