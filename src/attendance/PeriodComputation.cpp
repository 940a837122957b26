/*
 * Implements the period run's per-person steps. The constructor reads the payroll fields, the
 * penalty fields and the amount rounding once and prepares every statement; then computePerson
 * clips the period to the person's hire and leave dates, takes the group's adjustment and working
 * minutes from a per-group cache, reads the summed daily rows and the extras, prices them with
 * priceWageRow and replaces the person's UCRETLER row. insertStatement and writeWageRow walk the
 * same ordered field list and must stay in step column for column. Running totals of the written
 * wages feed the closing lines.
 */
#include "PeriodComputation.h"

#include "attendance/PeriodInputs.h"

#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QSqlQuery>
#include <optional>

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A duration column: NULL below one minute.
QVariant durationValue(qint64 minutes)
{
    // Zero or negative minutes give a NULL column; 90 minutes gives MinutesToHours(90).
    return minutes < 1 ? QVariant(QMetaType::fromType<QString>()) : QVariant(MinutesToHours(int(minutes)));
}

QVariant nullAmount()
{
    // A NULL of double type, written for an extra whose amount is absent.
    return QVariant(QMetaType::fromType<double>());
}

// Columns come in groups: the key columns, three per pay field in BORDRO order, five per
// deviation, the normal and overtime totals, ExtraKinds extras and the trailing amounts;
// writeWageRow appends its values in exactly this order. The DEV prefix, for instance, gives DEVS,
// DEVU, DEVG, DEVCEZAS and DEVCEZAU.
QString insertStatement(const QList<PayField> &fields)
{
    QStringList columns{QStringLiteral("PKNO"), QStringLiteral("BASTAR"), QStringLiteral("BITTAR"),
                        QStringLiteral("DONEM")};
    for (const PayField &field : fields) {
        columns << QStringLiteral("SAAT%1").arg(field.code) << QStringLiteral("UCRET%1").arg(field.code)
                << QStringLiteral("GUN%1").arg(field.code);
    }
    for (const char *deviation : {"DEV", "GEC", "ER", "EK"}) {
        const QString name = QLatin1String(deviation);
        columns << name + QLatin1Char('S') << name + QLatin1Char('U') << name + QLatin1Char('G')
                << name + QStringLiteral("CEZAS") << name + QStringLiteral("CEZAU");
    }
    columns << QStringLiteral("NCSAAT") << QStringLiteral("NCGUN") << QStringLiteral("NCUCRET")
            << QStringLiteral("FMSAAT") << QStringLiteral("FMUCRET");
    for (int kind = 1; kind <= ExtraKinds; ++kind)
        columns << QStringLiteral("EX%1").arg(kind);
    columns << QStringLiteral("EKKES") << QStringLiteral("EKKAZ") << QStringLiteral("AYS")
            << QStringLiteral("AYU") << QStringLiteral("YOLU") << QStringLiteral("YEMEKU")
            << QStringLiteral("NCODENEN") << QStringLiteral("FMODENEN") << QStringLiteral("SSKG")
            << QStringLiteral("TOPEKS") << QStringLiteral("DEVIR");
    // One placeholder per column, so the values bind by position.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO UCRETLER (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QList<PayField> readPayFields(const TDmod &dmod)
{
    QList<PayField> fields;
    // Ordered by KOD, so the field order is the same for the insert's columns, the written values
    // and the reader's sum columns.
    QSqlQuery rows = dmod.exec(QStringLiteral("SELECT KOD, BKOD, CARPAN, CALAN FROM BORDRO ORDER BY KOD"));
    while (rows.next()) {
        // CALAN counts as set only when it is exactly 1.
        fields << PayField{rows.value(0).toInt(), rows.value(1).toString().trimmed(), rows.value(2).toInt(),
                           rows.value(3).toInt() == 1};
    }
    return fields;
}

PenaltyFieldCodes readPenaltyFields(const TDmod &dmod)
{
    PenaltyFieldCodes penalties;
    QSqlQuery row = dmod.exec(QStringLiteral("SELECT KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL FROM GCEZA"));
    // The first three columns fill the cascade in order; without a row every code keeps its
    // PenaltyFieldCodes default.
    if (row.next()) {
        for (int i = 0; i < 3; ++i)
            penalties.cascade[i] = row.value(i).toInt();
        penalties.absencePenalty = row.value(3).toInt();
        penalties.deviation = row.value(4).toInt();
    }
    return penalties;
}

AmountRounding readAmountRounding(const TDmod &dmod)
{
    AmountRounding rounding;
    QSqlQuery row = dmod.exec(QStringLiteral("SELECT UYON, UCRET FROM YUVARLA"));
    // Only the first YUVARLA row is used; without one, AmountRounding keeps its defaults.
    if (row.next()) {
        rounding.direction = row.value(0).toString().trimmed();
        rounding.step = row.value(1).toDouble();
    }
    return rounding;
}

// A person as the period run reads him from KIMLIK.
struct Person
{
    QString card;
    QDate hired;
    QDate left;
    int group = 0;
    double salary = 0;
    double hourlyWage = 0;
    double mealAllowance = 0;
    double travelAllowance = 0;
};

// One group's period data, cached in m_groups so the two queries run once per group per run.
struct GroupPeriod
{
    PeriodAdjustment adjustment;
    int periodMinutes = 0;
};

// The steps of one person: sums his daily rows, prices his wage row and replaces it.
class PeriodSteps final : public PersonSteps
{
public:
    PeriodSteps(const TDmod &dmod, const RunInputs &inputs);

    QStringList openingLines() const override
    {
        return {QStringLiteral("Dönem : ") + dateText(m_inputs.first) + QStringLiteral(" - ") +
                dateText(m_inputs.last)};
    }
    void computePerson(const QSqlQuery &row, RunContext &context) override;
    QStringList closingLines(const RunResult &result) const override;

private:
    const GroupPeriod &groupPeriod(int group, RunContext &context);
    PeriodSums readSums(const QString &card, const QDate &first, const QDate &last);
    PersonExtras readExtras(const Person &person, const QDate &first, const QDate &last);
    void writeWageRow(const QString &card, const GroupPeriod &group, const WageRow &row);

    const TDmod &m_dmod;
    const RunInputs m_inputs;
    const QList<PayField> m_fields;
    const PenaltyFieldCodes m_penalties;
    const AmountRounding m_rounding;
    // The daily rows' sums, the extras and the payments of the period, read at once for everyone.
    PeriodReader m_reader;
    QSqlQuery m_groupPeriod;
    QSqlQuery m_groupMinutes;
    QSqlQuery m_remove;
    QSqlQuery m_insert;
    QHash<int, GroupPeriod> m_groups;
    double m_normalTotal = 0; // the written rows' rounded normal-work and overtime wages
    double m_overtimeTotal = 0;
};

// Members are initialised in declaration order, so m_fields is read before m_reader and m_insert
// use it; declaring it below them would hand them an empty list.
PeriodSteps::PeriodSteps(const TDmod &dmod, const RunInputs &inputs)
    : m_dmod(dmod)
    , m_inputs(inputs)
    , m_fields(readPayFields(dmod))
    , m_penalties(readPenaltyFields(dmod))
    , m_rounding(readAmountRounding(dmod))
    , m_reader(dmod, m_fields, inputs.first, inputs.last)
    , m_groupPeriod(
          dmod.prepare(QStringLiteral("SELECT KOD, ACESAAT, SSKACE, ACFSAAT, SSKACF, EBALAN, CBALAN FROM "
                                      "DONEM WHERE GRUP = ? AND BASTAR = ? AND BITTAR = ?")))
    , m_groupMinutes(dmod.prepare(QStringLiteral("SELECT TSAAT FROM GRUP WHERE KOD = ?")))
    , m_remove(
          dmod.prepare(QStringLiteral("DELETE FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?")))
    , m_insert(dmod.prepare(insertStatement(m_fields)))
{}

// The group's adjustment of the period and its period working minutes, read once per group.
const GroupPeriod &PeriodSteps::groupPeriod(int code, RunContext &context)
{
    // A group already seen is returned from the cache without querying again.
    if (const auto known = m_groups.constFind(code); known != m_groups.constEnd())
        return *known;
    GroupPeriod group;
    TDmod::execPrepared(m_groupPeriod, {code, m_inputs.first, m_inputs.last});
    // Without a DONEM row for this group and period the adjustment stays default-constructed.
    if (m_groupPeriod.next()) {
        PeriodAdjustment &a = group.adjustment;
        a.code = m_groupPeriod.value(0).toInt();
        a.surplusMinutes = m_groupPeriod.value(1).toInt();
        a.surplusDays = m_groupPeriod.value(2).toInt();
        a.shortfallMinutes = m_groupPeriod.value(3).toInt();
        a.shortfallDays = m_groupPeriod.value(4).toInt();
        a.surplusField = m_groupPeriod.value(5).toInt();
        a.shortfallField = m_groupPeriod.value(6).toInt();
    }
    // finish releases the results so the prepared statement can be executed again for the next
    // group.
    m_groupPeriod.finish();
    TDmod::execPrepared(m_groupMinutes, {code});
    if (m_groupMinutes.next())
        group.periodMinutes = m_groupMinutes.value(0).toInt();
    m_groupMinutes.finish();
    // A missing GRUP row or a TSAAT of zero or less is logged only once per group, since the cache
    // keeps later lookups from reaching here.
    if (group.periodMinutes <= 0) {
        context.log(QStringLiteral("%1 numaralı grubun dönem çalışma süresi yok: aylık ücretten "
                                   "hesaplanan tutarlar 0 yazıldı.")
                        .arg(code));
    }
    // insert returns an iterator to the stored copy, so the returned reference points into
    // m_groups.
    return *m_groups.insert(code, group);
}

PeriodSums PeriodSteps::readSums(const QString &card, const QDate &first, const QDate &last)
{
    // The reader decides between its preloaded whole-period sums and a per-person query over the
    // clipped dates.
    return m_reader.sums(card, first, last);
}

// The allowances, the extras booked in the person's days of the period and the payments of the period.
PersonExtras PeriodSteps::readExtras(const Person &person, const QDate &first, const QDate &last)
{
    PersonExtras extras;
    extras.travelPerDay = person.travelAllowance;
    extras.mealPerDay = person.mealAllowance;
    // Each kind and amount pair is copied in the order the reader returns them.
    for (const PeriodExtra &extra : m_reader.extras(person.card, first, last))
        extras.extraSums.append({extra.kind, extra.amount});
    const PeriodPayment paid = m_reader.payment(person.card);
    extras.paidNormal = paid.normal;
    extras.paidOvertime = paid.overtime;
    return extras;
}

// Replaces the person's wage row of the period.
void PeriodSteps::writeWageRow(const QString &card, const GroupPeriod &group, const WageRow &row)
{
    // The old row is deleted first so a rerun replaces it; both statements use the run's full
    // period dates, not the person's clipped ones.
    TDmod::execPrepared(m_remove, {card, m_inputs.first, m_inputs.last});
    const PersonWage &wage = row.wage;
    // DONEM takes the group adjustment's code.
    QVariantList values{card, m_inputs.first, m_inputs.last, group.adjustment.code};
    for (const PayField &field : m_fields) {
        // Three values per field, matching SAAT, UCRET and GUN; a code missing from the hashes
        // gives 0 minutes and therefore a NULL SAAT.
        values << durationValue(wage.minutes.value(field.code)) << wage.amounts.value(field.code)
               << double(wage.days.value(field.code));
    }
    // The order absence, late, early, missing matches the DEV, GEC, ER and EK column prefixes.
    for (const PricedDeviation &deviation : {row.absence, row.late, row.early, row.missing}) {
        values << durationValue(deviation.minutes) << deviation.amount << deviation.days
               << durationValue(deviation.penaltyMinutes) << deviation.penaltyAmount;
    }
    values << durationValue(wage.normalMinutes) << wage.normalDays << row.normalWage
           << durationValue(wage.overtimeMinutes) << row.overtimeWage;
    // The insert has ExtraKinds EX columns, so the values line up only when row.extras holds that
    // many entries.
    for (const std::optional<double> &extra : row.extras)
        values << (extra ? QVariant(*extra) : nullAmount());
    // After EKKES and EKKAZ come AYS and AYU for the adjustment text and amount, YOLU and YEMEKU
    // for travel and meal, the two paid amounts, SSKG, TOPEKS and DEVIR.
    values << row.deductions << row.earnings << wage.adjustmentText << wage.adjustmentAmount << row.travel
           << row.meal << row.paidNormal << row.paidOvertime << wage.socialSecurityDays
           << durationValue(wage.deviationTotal) << row.carriedOver;
    TDmod::execPrepared(m_insert, values);
}

void PeriodSteps::computePerson(const QSqlQuery &personRow, RunContext &context)
{
    // Indexes follow personStatement's column list, so meal is column 6 and travel column 7.
    const Person person{personRow.value(0).toString(), personRow.value(1).toDate(),
                        personRow.value(2).toDate(),   personRow.value(3).toInt(),
                        personRow.value(4).toDouble(), personRow.value(5).toDouble(),
                        personRow.value(6).toDouble(), personRow.value(7).toDouble()};
    // For a period running from the 1st to the 30th and a person hired on the 10th with no leaving
    // date, first becomes the 10th and last stays the 30th, so wholePeriod is false and the reader
    // runs its per-person query.
    const QDate first =
        person.hired.isValid() && person.hired > m_inputs.first ? person.hired : m_inputs.first;
    const QDate last = person.left.isValid() && person.left < m_inputs.last ? person.left : m_inputs.last;

    const GroupPeriod &group = groupPeriod(person.group, context);
    const PeriodSums sums = readSums(person.card, first, last);
    PersonPay pay;
    pay.salary = person.salary;
    pay.hourlyWage = person.hourlyWage;
    pay.periodMinutes = group.periodMinutes;
    // True only when neither the hire date nor the leaving date clipped the period.
    pay.wholePeriod = first == m_inputs.first && last == m_inputs.last;
    const WageRow row = priceWageRow(m_fields, m_penalties, group.adjustment, sums, pay,
                                     readExtras(person, first, last), m_rounding);
    // Each unknown extra kind is logged once per person and left out of the row.
    for (const int kind : row.unknownExtraKinds) {
        context.log(QStringLiteral("%1 : %2 türlü ek kazanç/kesinti tanımlı bir türe ait değil, "
                                   "hesaba katılmadı.")
                        .arg(person.card)
                        .arg(kind));
    }

    writeWageRow(person.card, group, row);
    // The row is counted for the result before the wage totals are added.
    context.rowWritten();
    m_normalTotal += row.normalWage;
    m_overtimeTotal += row.overtimeWage;
}

QStringList PeriodSteps::closingLines(const RunResult &result) const
{
    // Turkish formatting of the totals, for example 1234.5 as "1.234,50".
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return {QStringLiteral("Yazılan Ücret Satırı : ") + QString::number(result.rowsWritten),
            QStringLiteral("Normal Çalışma Ücretleri Toplamı : ") + turkish.toString(m_normalTotal, 'f', 2),
            QStringLiteral("Fazla Mesai Ücretleri Toplamı : ") + turkish.toString(m_overtimeTotal, 'f', 2)};
}

} // namespace

PeriodComputation::PeriodComputation(const TDmod &dmod)
    : ComputationRun(dmod, RunKind::Period)
{}

QString PeriodComputation::activityText(const PeriodRunInputs &inputs)
{
    return runActivityText(RunKind::Period, inputs);
}

ComputationRun::PersonStatement PeriodComputation::personStatement() const
{
    // computePerson reads these columns by index, so their order must stay as listed.
    return {QStringLiteral("PKNO, IGTARIH, ICTARIH, GRUP, MAAS, MSUCRET, GYEMUCRET, GYUCRET"),
            QStringLiteral("PKNO")};
}

std::unique_ptr<PersonSteps> PeriodComputation::start(const RunInputs &inputs)
{
    // A fresh PeriodSteps per run, so its caches, prepared statements and totals belong to that
    // run only.
    return std::make_unique<PeriodSteps>(m_dmod, inputs);
}
