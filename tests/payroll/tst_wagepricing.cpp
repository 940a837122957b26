/*
 * Prices one person's wage row with priceWageRow and checks the resulting UCRETLER columns against
 * values worked out by hand. Each data row supplies the period sums, the period adjustment, the
 * pay rates, the extras, the rounding and a map of expected columns. pricing() gives every field
 * in Fields a minutes and days entry, prices the row and flattens it with columns() into a map
 * keyed by column name. It then checks only the columns that the row lists. The shared Fields and
 * Penalties tables fix the field codes and the penalty cascade that every hand-worked number
 * relies on.
 */
#include "payroll/WagePricing.h"

#include <QtTest>

// These declarations let the value types travel through QVariant, which QTest::addColumn and
// QFETCH need.
Q_DECLARE_METATYPE(PeriodSums)
Q_DECLARE_METATYPE(PeriodAdjustment)
Q_DECLARE_METATYPE(PersonPay)
Q_DECLARE_METATYPE(PersonExtras)
Q_DECLARE_METATYPE(AmountRounding)

namespace {

// Fields: 1 normal work from the monthly salary; 2 overtime, hourly, +50 %; 3 information, monthly (the
// deviation field); 4 normal work, hourly, +100 %. Penalties are taken from 4, then 1; the absence penalty
// first from 1.
const QList<PayField> Fields{{1, QStringLiteral("N"), 0, true},
                             {2, QStringLiteral("M"), 50, false},
                             {3, QStringLiteral("B"), 0, true},
                             {4, QStringLiteral("N"), 100, false}};
// The cascade is {4, 1, 0}, where the 0 means there is no third field; the "penalty beyond the
// cascade is dropped" row relies on this. The absence penalty goes to field 1 first, and the
// deviations go onto field 3, as the deviation row's SAAT3 shows.
const PenaltyFieldCodes Penalties{{4, 1, 0}, 1, 3};

// 3000 a period over 12000 minutes (200 hours): 0.25 a minute; 30 an hour: 0.5 a minute.
PersonPay pay(bool wholePeriod = false, int periodMinutes = 12000)
{
    // The monthly salary is 3000 and the hourly wage is 30. At the default of 12000 period minutes
    // that gives 3000 / 12000 = 0.25 a minute, and 30 / 60 = 0.5 a minute. If periodMinutes is 0,
    // the monthly rate becomes 0.
    return {3000, 30, periodMinutes, wholePeriod};
}

// Only the listed fields get minutes. Days, deviations and penalties keep their default values.
PeriodSums minutes(std::initializer_list<std::pair<int, qint64>> fieldMinutes)
{
    PeriodSums sums;
    for (const auto &[field, value] : fieldMinutes)
        sums.minutes[field] = value;
    return sums;
}

// The priced row by UCRETLER column; minutes as counts, CEZA_KALAN the penalty no field could hold.
QVariantMap columns(const WageRow &row)
{
    const PersonWage &wage = row.wage;
    QVariantMap shown;
    for (const PayField &field : Fields) {
        // value() gives 0 for a field with no entry, so every field in Fields gets all three
        // columns.
        shown[QStringLiteral("SAAT%1").arg(field.code)] = wage.minutes.value(field.code);
        shown[QStringLiteral("UCRET%1").arg(field.code)] = wage.amounts.value(field.code);
        shown[QStringLiteral("GUN%1").arg(field.code)] = wage.days.value(field.code);
    }
    // Each entry binds a reference to one of the row's priced deviations. The references live only
    // as long as this loop and the row passed in.
    const struct
    {
        const char *name;
        const PricedDeviation &deviation;
    } deviations[] = {{"DEV", row.absence}, {"GEC", row.late}, {"ER", row.early}, {"EK", row.missing}};
    for (const auto &[name, deviation] : deviations) {
        const QString prefix = QLatin1String(name);
        shown[prefix + QLatin1Char('S')] = deviation.minutes;
        shown[prefix + QLatin1Char('U')] = deviation.amount;
        shown[prefix + QLatin1Char('G')] = deviation.days;
        shown[prefix + QStringLiteral("CEZAS")] = deviation.penaltyMinutes;
        shown[prefix + QStringLiteral("CEZAU")] = deviation.penaltyAmount;
    }
    shown[QStringLiteral("NCSAAT")] = wage.normalMinutes;
    shown[QStringLiteral("NCGUN")] = wage.normalDays;
    shown[QStringLiteral("NCUCRET")] = row.normalWage;
    shown[QStringLiteral("FMSAAT")] = wage.overtimeMinutes;
    shown[QStringLiteral("FMUCRET")] = row.overtimeWage;
    // Extra kinds are numbered from 1 and stored at index kind − 1. A kind with no booked amount
    // shows as an invalid QVariant, so it differs from a booked 0.
    for (int kind = 1; kind <= ExtraKinds; ++kind) {
        const std::optional<double> &extra = row.extras[kind - 1];
        shown[QStringLiteral("EX%1").arg(kind)] = extra ? QVariant(*extra) : QVariant();
    }
    QVariantList unknown;
    // The extra kinds that have no column of their own are listed here as ints, to be compared
    // with a QVariantList.
    for (const int kind : row.unknownExtraKinds)
        unknown << kind;
    shown[QStringLiteral("BILINMEYEN_TUR")] = unknown;
    shown[QStringLiteral("EKKES")] = row.deductions;
    shown[QStringLiteral("EKKAZ")] = row.earnings;
    shown[QStringLiteral("AYS")] = wage.adjustmentText;
    shown[QStringLiteral("AYU")] = wage.adjustmentAmount;
    shown[QStringLiteral("YOLU")] = row.travel;
    shown[QStringLiteral("YEMEKU")] = row.meal;
    shown[QStringLiteral("NCODENEN")] = row.paidNormal;
    shown[QStringLiteral("FMODENEN")] = row.paidOvertime;
    shown[QStringLiteral("SSKG")] = wage.socialSecurityDays;
    shown[QStringLiteral("TOPEKS")] = wage.deviationTotal;
    shown[QStringLiteral("DEVIR")] = row.carriedOver;
    shown[QStringLiteral("CEZA_KALAN")] = wage.penaltyLeft;
    return shown;
}

bool same(const QVariant &actual, const QVariant &expected)
{
    if (!expected.isValid() || expected.typeId() == QMetaType::QString ||
        expected.typeId() == QMetaType::QVariantList)
        return actual == expected;
    return qFuzzyCompare(1 + actual.toDouble(), 1 + expected.toDouble());
}

} // namespace

// A person's wage row priced from his period sums: every expectation worked out by hand beside its row.
class WagePricingTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows build on one another's helper values. Each row's comment traces its numbers through
    // the 0.25 and 0.5 rates that come from pay().
    void pricing_data()
    {
        QTest::addColumn<PeriodSums>("sums");
        QTest::addColumn<PeriodAdjustment>("adjustment");
        QTest::addColumn<PersonPay>("pay");
        QTest::addColumn<PersonExtras>("extras");
        QTest::addColumn<AmountRounding>("rounding");
        QTest::addColumn<QVariantMap>("expected");

        // These are default-constructed: no adjustment, no extras, and a rounding that leaves
        // amounts as computed. The rounded rows show the difference, for example NCUCRET 155
        // against UCRET1 150.25.
        const PeriodAdjustment none;
        const PersonExtras noExtras;
        const AmountRounding exact;

        // The days are set only on field 1, so GUN1 and NCGUN both read 5.
        PeriodSums tenDays = minutes({{1, 600}});
        tenDays.days[1] = 5;
        // 600 min × 0.25 = 150; the days go to the normal-work days.
        QTest::newRow("normal work from the monthly salary")
            << tenDays << none << pay() << noExtras << exact
            << QVariantMap{{"SAAT1", 600}, {"UCRET1", 150.0},  {"GUN1", 5},      {"NCSAAT", 600},
                           {"NCGUN", 5},   {"NCUCRET", 150.0}, {"FMUCRET", 0.0}, {"DEVIR", 0.0}};
        // (50 × 0.5 / 100 + 0.5) × 600 = 0.75 × 600 = 450.
        QTest::newRow("overtime from the hourly wage, +50 %")
            << minutes({{2, 600}}) << none << pay() << noExtras << exact
            << QVariantMap{{"UCRET2", 450.0}, {"FMSAAT", 600}, {"FMUCRET", 450.0}, {"NCUCRET", 0.0}};
        // (100 × 0.5 / 100 + 0.5) × 60 = 60, a normal-work field.
        QTest::newRow("hourly normal field, +100 %")
            << minutes({{4, 60}}) << none << pay() << noExtras << exact
            << QVariantMap{{"UCRET4", 60.0}, {"NCSAAT", 60}, {"NCUCRET", 60.0}};
        // 0.25 × −120 = −30, in no total.
        QTest::newRow("information field is a negative amount")
            << minutes({{3, 120}}) << none << pay() << noExtras << exact
            << QVariantMap{{"UCRET3", -30.0}, {"NCSAAT", 0}, {"NCUCRET", 0.0}, {"FMUCRET", 0.0}};
        // No period minutes: the monthly rate is 0, the hourly field is still paid 0.75 × 100.
        QTest::newRow("group without period minutes")
            << minutes({{1, 600}, {2, 100}}) << none << pay(false, 0) << noExtras << exact
            << QVariantMap{{"UCRET1", 0.0}, {"UCRET2", 75.0}, {"NCUCRET", 0.0}, {"FMUCRET", 75.0}};

        // Absence penalty 120 against field 1 holding 90: field 1 → 0, 30 left for the cascade; field 4
        // holds 200 > 30 → 170, paid 1.0 × 170. The penalty's own column: 120, −0.25 × 120 = −30.
        PeriodSums absencePenalty = minutes({{1, 90}, {4, 200}});
        // Only the absence penalty is set. Field 3 gets nothing here because the absence minutes
        // themselves are 0.
        absencePenalty.absencePenalty = 120;
        QTest::newRow("absence penalty beyond its field goes down the cascade")
            << absencePenalty << none << pay() << noExtras << exact
            << QVariantMap{{"SAAT1", 0},      {"SAAT4", 170},      {"UCRET4", 170.0}, {"NCSAAT", 170},
                           {"DEVCEZAS", 120}, {"DEVCEZAU", -30.0}, {"CEZA_KALAN", 0}};

        // Field 3 gets absence 480 and the deviation total 45 + 30 + 15 = 90: 570, −0.25 × 570 = −142.5.
        // Lateness penalty 60: field 4 holds 0, field 1 gives 60 of 1000 → 940, 0.25 × 940 = 235.
        // Each deviation priced at −0.25 a minute: 480 → −120, 30 → −7.5, 15 → −3.75, 45 → −11.25.
        PeriodSums deviations = minutes({{1, 1000}});
        // The days columns (DEVG, GECG, ERG, EKG) come directly from the matching days sums. The
        // lateness penalty's own amount is −0.25 × 60 = −15.
        deviations.absence = 480;
        deviations.absenceDays = 1;
        deviations.late = 30;
        deviations.lateDays = 2;
        deviations.latePenalty = 60;
        deviations.early = 15;
        deviations.earlyDays = 1;
        deviations.missing = 45;
        deviations.missingDays = 1;
        QTest::newRow("deviations onto the deviation field and their own columns")
            << deviations << none << pay() << noExtras << exact
            << QVariantMap{{"SAAT3", 570},  {"UCRET3", -142.5}, {"SAAT1", 940},   {"UCRET1", 235.0},
                           {"DEVS", 480},   {"DEVU", -120.0},   {"DEVG", 1},      {"GECS", 30},
                           {"GECU", -7.5},  {"GECG", 2},        {"GECCEZAS", 60}, {"GECCEZAU", -15.0},
                           {"ERS", 15},     {"ERU", -3.75},     {"ERG", 1},       {"EKS", 45},
                           {"EKU", -11.25}, {"EKG", 1},         {"TOPEKS", 90},   {"NCUCRET", 235.0}};

        // 500 penalty minutes: field 4 gives 100, field 1 gives 300, the third cascade field is none: 100
        // are dropped.
        PeriodSums bigPenalty = minutes({{1, 300}, {4, 100}});
        // The cascade can hold 100 + 300 = 400 of the 500 minutes. The 100 left over show in
        // CEZA_KALAN and are paid nowhere.
        bigPenalty.latePenalty = 500;
        QTest::newRow("penalty beyond the cascade is dropped")
            << bigPenalty << none << pay() << noExtras << exact
            << QVariantMap{{"SAAT1", 0}, {"SAAT4", 0}, {"NCUCRET", 0.0}, {"CEZA_KALAN", 100}};

        // This period is shared by the three adjustment rows. It has 20 days on field 1 and 20
        // social-security days.
        PeriodSums month = minutes({{1, 1200}});
        month.days[1] = 20;
        month.socialSecurityDays = 20;
        // Surplus and shortfall share their first and last two members and differ only in the
        // middle four. The expected values show 600 minutes and one day added here, and 300
        // minutes and one day taken away in the shortfall.
        const PeriodAdjustment surplus{7, 600, 1, 0, 0, 1, 1};
        // Field 1: 1200 + 600 = 1800 (paid 450), days 20 + 1 − 0 = 21; text 10:00, 0.25 × 600 = 150;
        // social-security days 20 − 1.
        QTest::newRow("whole period with a surplus")
            << month << surplus << pay(true) << noExtras << exact
            << QVariantMap{{"SAAT1", 1800},  {"GUN1", 21},   {"UCRET1", 450.0},
                           {"AYS", "10:00"}, {"AYU", 150.0}, {"SSKG", 19}};
        // Joined within the period: no adjustment at all.
        QTest::newRow("part of the period: no adjustment")
            << month << surplus << pay(false) << noExtras << exact
            << QVariantMap{{"SAAT1", 1200}, {"GUN1", 20}, {"AYS", ""}, {"AYU", 0.0}, {"SSKG", 20}};
        // Field 1: 1200 − 300 = 900 (paid 225), days 20 + 0 − 1 = 19; text −05:00, 0.25 × −300 = −75;
        // social-security days 20 − 1.
        const PeriodAdjustment shortfall{7, 0, 0, 300, 1, 1, 1};
        // Field 1 is paid 0.25 × 900 = 225 after the shortfall.
        QTest::newRow("whole period with a shortfall")
            << month << shortfall << pay(true) << noExtras << exact
            << QVariantMap{{"SAAT1", 900},    {"GUN1", 19},   {"UCRET1", 225.0},
                           {"AYS", "-05:00"}, {"AYU", -75.0}, {"SSKG", 19}};
        // The field holds 100 of the 300: it becomes 0; the adjustment is still the whole 300.
        QTest::newRow("shortfall beyond its field")
            << minutes({{1, 100}}) << shortfall << pay(true) << noExtras << exact
            << QVariantMap{{"SAAT1", 0}, {"UCRET1", 0.0}, {"AYS", "-05:00"}, {"AYU", -75.0}};

        // Type 1 −200 is a deduction, 2 and 3 (350.5 and 0) are earnings, type 9 has no column.
        PersonExtras booked;
        // EKKES sums the negative amount, −200. EKKAZ sums 350.5 + 0 = 350.5. Kinds 4 and 6 have
        // no booking and stay invalid. Kind 9 appears only in BILINMEYEN_TUR.
        booked.extraSums = {{1, -200.0}, {2, 350.5}, {3, 0.0}, {9, 40.0}};
        QTest::newRow("extras by type")
            << PeriodSums() << none << pay() << booked << exact
            << QVariantMap{{"EX1", -200.0},     {"EX2", 350.5},
                           {"EX3", 0.0},        {"EX4", QVariant()},
                           {"EX6", QVariant()}, {"EKKES", -200.0},
                           {"EKKAZ", 350.5},    {"BILINMEYEN_TUR", QVariantList{9}}};
        // 20 attended days × 12.5 travel = 250, × 40 meal = 800; payments passed on; nothing carried over.
        PeriodSums attended;
        // Only attended days are set. No field minutes are needed for the allowances.
        attended.attendedDays = 20;
        PersonExtras allowances;
        allowances.travelPerDay = 12.5;
        allowances.mealPerDay = 40;
        allowances.paidNormal = 1000;
        allowances.paidOvertime = 100;
        QTest::newRow("allowances per attended day and payments")
            << attended << none << pay() << allowances << exact
            << QVariantMap{{"YOLU", 250.0},
                           {"YEMEKU", 800.0},
                           {"NCODENEN", 1000.0},
                           {"FMODENEN", 100.0},
                           {"DEVIR", 0.0}};

        // 601 × 0.25 = 150.25 and 7 × 0.75 = 5.25 to steps of 5: up 155 and 10, down 150 and 5; the field
        // amounts stay unrounded.
        QTest::newRow("wages rounded up")
            << minutes({{1, 601}, {2, 7}}) << none << pay() << noExtras
            << AmountRounding{QStringLiteral("+"), 5}
            << QVariantMap{{"UCRET1", 150.25}, {"NCUCRET", 155.0}, {"UCRET2", 5.25}, {"FMUCRET", 10.0}};
        // Rounding down to steps of 5 gives 150.25 → 150 and 5.25 → 5.
        QTest::newRow("wages rounded down")
            << minutes({{1, 601}, {2, 7}}) << none << pay() << noExtras
            << AmountRounding{QStringLiteral("-"), 5} << QVariantMap{{"NCUCRET", 150.0}, {"FMUCRET", 5.0}};
    }

    void pricing()
    {
        QFETCH(PeriodSums, sums);
        QFETCH(PeriodAdjustment, adjustment);
        QFETCH(PersonPay, pay);
        QFETCH(PersonExtras, extras);
        QFETCH(AmountRounding, rounding);
        QFETCH(QVariantMap, expected);
        // Every field has its sums, as the period's sums statement gives them.
        for (const PayField &field : Fields) {
            // Inserting value() keeps any sums a row set and adds zero entries for the other
            // fields in Fields.
            sums.minutes.insert(field.code, sums.minutes.value(field.code));
            sums.days.insert(field.code, sums.days.value(field.code));
        }
        const QVariantMap actual =
            columns(priceWageRow(Fields, Penalties, adjustment, sums, pay, extras, rounding));
        // Only the columns a row lists are checked. The contains check comes first, so a misspelt
        // column fails with its name instead of being compared as invalid.
        for (auto column = expected.cbegin(); column != expected.cend(); ++column) {
            QVERIFY2(actual.contains(column.key()), qPrintable(column.key()));
            QVERIFY2(same(actual.value(column.key()), column.value()),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(column.key(), actual.value(column.key()).toString(),
                                         column.value().toString())));
        }
    }
};

// No application object is created. The pricing needs none.
QTEST_APPLESS_MAIN(WagePricingTest)
#include "tst_wagepricing.moc"
