#include "PeriodComputation.h"

#include "attendance/PeriodInputs.h"
#include "attendance/RunGuard.h"

#include "convert/Conversions.h"
#include "personnel/OrgLists.h"
#include "personnel/PersonnelFilter.h"
#include "storage/DirectConnection.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTime>
#include <optional>

namespace {

constexpr int ExtraKinds = 6; // UCRETLER.EX1..EX6

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

PeriodRunResult refused(const QString &title, const QString &text)
{
    PeriodRunResult result;
    result.outcome = PeriodRunResult::Outcome::Refused;
    result.errorTitle = title;
    result.errorText = text;
    return result;
}

// A duration column: NULL below one minute.
QVariant durationValue(qint64 minutes)
{
    return minutes < 1 ? QVariant(QMetaType::fromType<QString>()) : QVariant(MinutesToHours(int(minutes)));
}

QVariant nullAmount()
{
    return QVariant(QMetaType::fromType<double>());
}

// Takes up to `wanted` minutes out of field `code`; returns what the field could not give.
qint64 takeMinutes(QHash<int, qint64> &minutes, int code, qint64 wanted)
{
    if (!minutes.contains(code))
        return wanted;
    const qint64 held = minutes.value(code);
    if (held >= wanted) {
        minutes[code] = held - wanted;
        return 0;
    }
    minutes[code] = 0;
    return wanted - held;
}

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
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO UCRETLER (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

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

struct GroupPeriod
{
    PeriodAdjustment adjustment;
    int periodMinutes = 0;
};

} // namespace

PersonWage computePersonWage(const QList<PayField> &fields, const PenaltyFieldCodes &penalties,
                             const PeriodAdjustment &adjustment, const PeriodSums &sums, const PersonPay &pay)
{
    PersonWage wage;
    for (const PayField &field : fields) {
        wage.minutes[field.code] = sums.minutes.value(field.code, 0);
        wage.days[field.code] = sums.days.value(field.code, 0);
    }
    wage.socialSecurityDays = sums.socialSecurityDays;
    wage.monthlyRate = pay.periodMinutes > 0 ? pay.salary / pay.periodMinutes : 0.0;

    // Absence counts as time of the deviation field; its penalty is first paid from its own field.
    if (wage.minutes.contains(penalties.deviation))
        wage.minutes[penalties.deviation] += sums.absence;
    const qint64 absencePenaltyLeft =
        takeMinutes(wage.minutes, penalties.absencePenalty, sums.absencePenalty);
    wage.deviationTotal = sums.missing + sums.late + sums.early;
    if (wage.minutes.contains(penalties.deviation))
        wage.minutes[penalties.deviation] += wage.deviationTotal;
    qint64 penalty = sums.missingPenalty + absencePenaltyLeft + sums.latePenalty + sums.earlyPenalty;

    if (pay.wholePeriod) {
        if (wage.minutes.contains(adjustment.surplusField)) {
            wage.minutes[adjustment.surplusField] += adjustment.surplusMinutes;
            wage.days[adjustment.surplusField] += adjustment.surplusDays - adjustment.shortfallDays;
        }
        takeMinutes(wage.minutes, adjustment.shortfallField, adjustment.shortfallMinutes);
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

    for (const int code : penalties.cascade) {
        if (penalty <= 0)
            break;
        penalty = takeMinutes(wage.minutes, code, penalty);
    }
    wage.penaltyLeft = penalty;

    for (const PayField &field : fields) {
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
            wage.amounts[field.code] = pricedRate * -minutes;
        }
    }
    return wage;
}

PeriodComputation::PeriodComputation(const TDmod &dmod)
    : m_dmod(dmod)
{}

QString PeriodComputation::activityText(const PeriodRunInputs &inputs)
{
    return QStringLiteral("Aylık Puantaj. ") + dateText(inputs.first) + QStringLiteral(" ile ") +
           dateText(inputs.last) + QStringLiteral(" tarihleri arası.");
}

void PeriodComputation::log(PeriodRunResult &result, const QString &line) const
{
    result.log << line;
    if (m_logLine)
        m_logLine(line);
}

PeriodRunResult PeriodComputation::run(const PeriodRunInputs &inputs)
{
    m_stop = false;
    if (const auto refusal = checkRunRange(inputs.first, inputs.last, inputs.cardFrom, inputs.cardTo))
        return refused(refusal->title, refusal->text);

    PeriodRunResult result;
    try {
        QString filterError;
        const std::optional<SqlCondition> condition =
            runPersonCondition(m_dmod, inputs.cardFrom, inputs.cardTo, inputs.filter, &filterError);
        if (!condition)
            return refused(QStringLiteral("Filtre Hatası"), filterError);
        const RunGuard guard(m_dmod, RunKind::Period);
        if (!guard.acquired())
            return refused(RunGuard::busyTitle(), guard.busyText());

        BulkTransaction transaction(m_dmod);
        PeriodProgress progress;
        progress.personCount =
            m_dmod
                .scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK") + condition->where(),
                        condition->values)
                .toInt();
        result.personCount = progress.personCount;

        QList<PayField> fields;
        QSqlQuery fieldRows =
            m_dmod.exec(QStringLiteral("SELECT KOD, BKOD, CARPAN, CALAN FROM BORDRO ORDER BY KOD"));
        while (fieldRows.next()) {
            fields << PayField{fieldRows.value(0).toInt(), fieldRows.value(1).toString().trimmed(),
                               fieldRows.value(2).toInt(), fieldRows.value(3).toInt() == 1};
        }
        PenaltyFieldCodes penalties;
        QSqlQuery penaltyRow =
            m_dmod.exec(QStringLiteral("SELECT KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL FROM GCEZA"));
        if (penaltyRow.next()) {
            for (int i = 0; i < 3; ++i)
                penalties.cascade[i] = penaltyRow.value(i).toInt();
            penalties.absencePenalty = penaltyRow.value(3).toInt();
            penalties.deviation = penaltyRow.value(4).toInt();
        }
        QString roundDirection;
        double roundStep = 0;
        QSqlQuery roundRow = m_dmod.exec(QStringLiteral("SELECT UYON, UCRET FROM YUVARLA"));
        if (roundRow.next()) {
            roundDirection = roundRow.value(0).toString().trimmed();
            roundStep = roundRow.value(1).toDouble();
        }

        log(result, QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
        log(result, QStringLiteral("İşlem Tarihi : ") + dateText(QDate::currentDate()));
        log(result, QStringLiteral("Dönem : ") + dateText(inputs.first) + QStringLiteral(" - ") +
                        dateText(inputs.last));
        log(result,
            QStringLiteral("İşlem Yapılan Personel Sayısı = ") + QString::number(progress.personCount));
        log(result, QStringLiteral("Hesaplama Başlangıcı : ") + timeText());

        // The daily rows' sums, the extras and the payments of the period, read at once.
        PeriodReader reader(m_dmod, fields, inputs.first, inputs.last);
        QSqlQuery groupPeriod =
            m_dmod.prepare(QStringLiteral("SELECT KOD, ACESAAT, SSKACE, ACFSAAT, SSKACF, EBALAN, CBALAN FROM "
                                          "DONEM WHERE GRUP = ? AND BASTAR = ? "
                                          "AND BITTAR = ?"));
        QSqlQuery groupMinutes = m_dmod.prepare(QStringLiteral("SELECT TSAAT FROM GRUP WHERE KOD = ?"));
        QSqlQuery remove = m_dmod.prepare(
            QStringLiteral("DELETE FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"));
        QSqlQuery insert = m_dmod.prepare(insertStatement(fields));
        QHash<int, GroupPeriod> groups;

        QList<Person> persons;
        QSqlQuery personRows =
            m_dmod.exec(QStringLiteral("SELECT PKNO, IGTARIH, ICTARIH, GRUP, MAAS, MSUCRET, "
                                       "GYEMUCRET, GYUCRET FROM KIMLIK") +
                            condition->where() + QStringLiteral(" ORDER BY PKNO"),
                        condition->values);
        while (personRows.next()) {
            persons << Person{personRows.value(0).toString(), personRows.value(1).toDate(),
                              personRows.value(2).toDate(),   personRows.value(3).toInt(),
                              personRows.value(4).toDouble(), personRows.value(5).toDouble(),
                              personRows.value(6).toDouble(), personRows.value(7).toDouble()};
        }

        for (const Person &person : persons) {
            const QDate first =
                person.hired.isValid() && person.hired > inputs.first ? person.hired : inputs.first;
            const QDate last = person.left.isValid() && person.left < inputs.last ? person.left : inputs.last;

            if (!groups.contains(person.group)) {
                GroupPeriod group;
                TDmod::execPrepared(groupPeriod, {person.group, inputs.first, inputs.last});
                if (groupPeriod.next()) {
                    PeriodAdjustment &a = group.adjustment;
                    a.code = groupPeriod.value(0).toInt();
                    a.surplusMinutes = groupPeriod.value(1).toInt();
                    a.surplusDays = groupPeriod.value(2).toInt();
                    a.shortfallMinutes = groupPeriod.value(3).toInt();
                    a.shortfallDays = groupPeriod.value(4).toInt();
                    a.surplusField = groupPeriod.value(5).toInt();
                    a.shortfallField = groupPeriod.value(6).toInt();
                }
                groupPeriod.finish();
                TDmod::execPrepared(groupMinutes, {person.group});
                if (groupMinutes.next())
                    group.periodMinutes = groupMinutes.value(0).toInt();
                groupMinutes.finish();
                if (group.periodMinutes <= 0) {
                    log(result, QStringLiteral("%1 numaralı grubun dönem çalışma süresi yok: aylık ücretten "
                                               "hesaplanan tutarlar 0 yazıldı.")
                                    .arg(person.group));
                }
                groups.insert(person.group, group);
            }
            const GroupPeriod &group = groups[person.group];

            const PeriodSums periodSums = reader.sums(person.card, first, last);

            PersonPay pay;
            pay.salary = person.salary;
            pay.hourlyWage = person.hourlyWage;
            pay.periodMinutes = group.periodMinutes;
            pay.wholePeriod = first == inputs.first && last == inputs.last;
            const PersonWage wage = computePersonWage(fields, penalties, group.adjustment, periodSums, pay);

            QVariant extraSums[ExtraKinds];
            for (QVariant &value : extraSums)
                value = nullAmount();
            double deductions = 0;
            double earnings = 0;
            for (const PeriodExtra &extra : reader.extras(person.card, first, last)) {
                const int kind = extra.kind;
                const double amount = extra.amount;
                if (kind < 1 || kind > ExtraKinds) {
                    log(result, QStringLiteral("%1 : %2 türlü ek kazanç/kesinti tanımlı bir türe ait değil, "
                                               "hesaba katılmadı.")
                                    .arg(person.card, extra.kindText));
                    continue;
                }
                extraSums[kind - 1] = amount;
                (amount < 0 ? deductions : earnings) += amount;
            }

            const PeriodPayment paid = reader.payment(person.card);
            const double paidNormal = paid.normal;
            const double paidOvertime = paid.overtime;

            TDmod::execPrepared(remove, {person.card, inputs.first, inputs.last});

            const double rate = wage.monthlyRate;
            QVariantList values{person.card, inputs.first, inputs.last, group.adjustment.code};
            for (const PayField &field : fields) {
                values << durationValue(wage.minutes.value(field.code)) << wage.amounts.value(field.code)
                       << double(wage.days.value(field.code));
            }
            const struct
            {
                qint64 total;
                qint64 days;
                qint64 penalty;
            } deviations[] = {
                {periodSums.absence, periodSums.absenceDays, periodSums.absencePenalty},
                {periodSums.late, periodSums.lateDays, periodSums.latePenalty},
                {periodSums.early, periodSums.earlyDays, periodSums.earlyPenalty},
                {periodSums.missing, periodSums.missingDays, periodSums.missingPenalty},
            };
            for (const auto &deviation : deviations) {
                values << durationValue(deviation.total) << -(rate * deviation.total) << deviation.days
                       << durationValue(deviation.penalty) << -(rate * deviation.penalty);
            }
            const double normalWage = RoundAmount(roundDirection, wage.normalAmount, roundStep);
            const double overtimeWage = RoundAmount(roundDirection, wage.overtimeAmount, roundStep);
            values << durationValue(wage.normalMinutes) << wage.normalDays << normalWage
                   << durationValue(wage.overtimeMinutes) << overtimeWage;
            for (const QVariant &value : extraSums)
                values << value;
            values << deductions << earnings << wage.adjustmentText << wage.adjustmentAmount
                   << person.travelAllowance * periodSums.attendedDays
                   << person.mealAllowance * periodSums.attendedDays << paidNormal << paidOvertime
                   << wage.socialSecurityDays << durationValue(wage.deviationTotal) << 0.0;
            TDmod::execPrepared(insert, values);
            ++result.rowsWritten;
            result.normalTotal += normalWage;
            result.overtimeTotal += overtimeWage;

            ++progress.personsDone;
            if (m_progress)
                m_progress(progress);
            if (m_stop) {
                log(result, QStringLiteral("*** Hesaplama İşlemi İptal Edildi ***"));
                log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
                result.outcome = PeriodRunResult::Outcome::Stopped;
                result.rowsWritten = 0;
                return result; // the transaction rolls back: the old wage rows stay
            }
        }
        transaction.commit();
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        log(result, QStringLiteral("Yazılan Ücret Satırı : ") + QString::number(result.rowsWritten));
        log(result, QStringLiteral("Normal Çalışma Ücretleri Toplamı : ") +
                        turkish.toString(result.normalTotal, 'f', 2));
        log(result, QStringLiteral("Fazla Mesai Ücretleri Toplamı : ") +
                        turkish.toString(result.overtimeTotal, 'f', 2));
        log(result, QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***"));
        log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = PeriodRunResult::Outcome::Completed;
    } catch (const DbError &failure) {
        log(result, failure.message());
        log(result, QStringLiteral("*** Hesaplama İşlemi Hata Nedeniyle Geri Alındı ***"));
        log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = PeriodRunResult::Outcome::Failed;
        result.errorTitle = QStringLiteral("Veri Tabanı Hatası");
        result.errorText = failure.message();
        result.rowsWritten = 0;
    }
    return result;
}
