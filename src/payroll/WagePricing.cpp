/*
 * Prices one person's payroll period. computePersonWage copies each field's minutes and days, then
 * adds absence and deviation time to the deviation field. For a whole period it applies the
 * surplus or shortfall adjustment. It then takes penalty minutes from the cascade fields and
 * prices each field by its kind. priceWageRow adds the rounded normal and overtime totals, the
 * priced deviations and the extras, split into earnings and deductions. It also adds travel and
 * meal pay per attended day.
 */
#include "WagePricing.h"

#include "convert/Conversions.h"

namespace {

// Takes up to `wanted` minutes out of field `code`; returns what the field could not give.
qint64 takeMinutes(QHash<int, qint64> &minutes, int code, qint64 wanted)
{
    // A field the person does not have gives nothing, so the whole amount is returned as unpaid.
    if (!minutes.contains(code))
        return wanted;
    const qint64 held = minutes.value(code);
    // For example, holding 120 with 90 wanted leaves 30 and returns 0. Holding 60 with 90 wanted
    // leaves 0 and returns 30.
    if (held >= wanted) {
        minutes[code] = held - wanted;
        return 0;
    }
    minutes[code] = 0;
    return wanted - held;
}

// A deviation and its penalty as negative amounts at the monthly rate.
PricedDeviation priceDeviation(double monthlyRate, qint64 minutes, qint64 days, qint64 penalty)
{
    // monthlyRate is per minute, so minutes times rate is money. Negated, it counts as a
    // reduction.
    return {minutes, -(monthlyRate * minutes), days, penalty, -(monthlyRate * penalty)};
}

} // namespace

PersonWage computePersonWage(const QList<PayField> &fields, const PenaltyFieldCodes &penalties,
                             const PeriodAdjustment &adjustment, const PeriodSums &sums, const PersonPay &pay)
{
    PersonWage wage;
    for (const PayField &field : fields) {
        // Every listed field gets an entry, 0 when the sums lack it. So the contains() checks
        // below are true only for codes of listed fields.
        wage.minutes[field.code] = sums.minutes.value(field.code, 0);
        wage.days[field.code] = sums.days.value(field.code, 0);
    }
    wage.socialSecurityDays = sums.socialSecurityDays;
    // Salary per minute of the period, for example 18000 over 9000 minutes is 2. With no period
    // minutes the rate is 0 and monthly amounts come out 0.
    wage.monthlyRate = pay.periodMinutes > 0 ? pay.salary / pay.periodMinutes : 0.0;

    // Absence counts as time of the deviation field; its penalty is first paid from its own field.
    if (wage.minutes.contains(penalties.deviation))
        wage.minutes[penalties.deviation] += sums.absence;
    // The absence penalty is paid first from its own field. Only the part that field cannot cover
    // joins the general penalty pool.
    const qint64 absencePenaltyLeft =
        takeMinutes(wage.minutes, penalties.absencePenalty, sums.absencePenalty);
    wage.deviationTotal = sums.missing + sums.late + sums.early;
    if (wage.minutes.contains(penalties.deviation))
        wage.minutes[penalties.deviation] += wage.deviationTotal;
    // The pool taken later from the cascade fields: missing, late and early penalties plus the
    // unpaid absence penalty.
    qint64 penalty = sums.missingPenalty + absencePenaltyLeft + sums.latePenalty + sums.earlyPenalty;

    if (pay.wholePeriod) {
        if (wage.minutes.contains(adjustment.surplusField)) {
            wage.minutes[adjustment.surplusField] += adjustment.surplusMinutes;
            // The surplus field's days change by the net of surplus and shortfall days.
            wage.days[adjustment.surplusField] += adjustment.surplusDays - adjustment.shortfallDays;
        }
        // The part of the shortfall the field cannot cover is dropped, not added to the penalty.
        takeMinutes(wage.minutes, adjustment.shortfallField, adjustment.shortfallMinutes);
        // Any shortfall of a minute or more decides the text, amount and days. Otherwise the
        // surplus is used, even when it is 0.
        if (adjustment.shortfallMinutes >= 1) {
            wage.adjustmentText = QStringLiteral("-") + MinutesToHours(adjustment.shortfallMinutes);
            wage.adjustmentAmount = wage.monthlyRate * -adjustment.shortfallMinutes;
            wage.socialSecurityDays -= adjustment.shortfallDays;
        } else {
            wage.adjustmentText = MinutesToHours(adjustment.surplusMinutes);
            wage.adjustmentAmount = wage.monthlyRate * adjustment.surplusMinutes;
            wage.socialSecurityDays -= adjustment.surplusDays;
        }
    }

    // Fields are drained in cascade order until the penalty is used up. For example, a penalty of
    // 90 with 60 in the first field takes 30 from the next.
    for (const int code : penalties.cascade) {
        if (penalty <= 0)
            break;
        penalty = takeMinutes(wage.minutes, code, penalty);
    }
    // Penalty minutes no cascade field could cover.
    wage.penaltyLeft = penalty;

    for (const PayField &field : fields) {
        // The rate is per minute. With rate 1 and percent 50, pricedRate is 1.5, so 120 minutes
        // give 180.
        const double rate = field.monthly ? wage.monthlyRate : pay.hourlyWage / 60.0;
        const double pricedRate = field.percent * rate / 100.0 + rate;
        const qint64 minutes = wage.minutes.value(field.code);
        if (field.kind == QLatin1String("N")) {
            wage.amounts[field.code] = pricedRate * minutes;
            wage.normalMinutes += minutes;
            wage.normalDays += wage.days.value(field.code);
            wage.normalAmount += wage.amounts[field.code];
        } else if (field.kind == QLatin1String("M")) {
            wage.amounts[field.code] = pricedRate * minutes;
            wage.overtimeMinutes += minutes;
            wage.overtimeAmount += wage.amounts[field.code];
        } else {
            // Fields of any other kind, such as "B", are priced negative and stay out of the
            // normal and overtime totals.
            wage.amounts[field.code] = pricedRate * -minutes;
        }
    }
    return wage;
}

WageRow priceWageRow(const QList<PayField> &fields, const PenaltyFieldCodes &penalties,
                     const PeriodAdjustment &adjustment, const PeriodSums &sums, const PersonPay &pay,
                     const PersonExtras &extras, const AmountRounding &rounding)
{
    WageRow row;
    row.wage = computePersonWage(fields, penalties, adjustment, sums, pay);
    const double rate = row.wage.monthlyRate;
    row.absence = priceDeviation(rate, sums.absence, sums.absenceDays, sums.absencePenalty);
    row.late = priceDeviation(rate, sums.late, sums.lateDays, sums.latePenalty);
    row.early = priceDeviation(rate, sums.early, sums.earlyDays, sums.earlyPenalty);
    row.missing = priceDeviation(rate, sums.missing, sums.missingDays, sums.missingPenalty);
    // Only the totals are rounded. The per-field amounts stay unrounded.
    row.normalWage = RoundAmount(rounding.direction, row.wage.normalAmount, rounding.step);
    row.overtimeWage = RoundAmount(rounding.direction, row.wage.overtimeAmount, rounding.step);
    for (const auto &[kind, amount] : extras.extraSums) {
        // Kinds outside 1 to ExtraKinds are reported rather than priced. Kind k fills extras[k -
        // 1].
        if (kind < 1 || kind > ExtraKinds) {
            row.unknownExtraKinds << kind;
            continue;
        }
        row.extras[kind - 1] = amount;
        (amount < 0 ? row.deductions : row.earnings) += amount;
    }
    // Travel and meal are paid per attended day, not per field day.
    row.travel = extras.travelPerDay * sums.attendedDays;
    row.meal = extras.mealPerDay * sums.attendedDays;
    row.paidNormal = extras.paidNormal;
    row.paidOvertime = extras.paidOvertime;
    return row;
}
