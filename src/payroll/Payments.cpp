/*
 * Reads and writes the period, wage and payment tables behind the payment and carry-over windows.
 * Periods come from DONEM, by name or by a day inside them, or from the calendar month. earned and
 * load read one person's wage and payment rows by card and the exact start and end dates. save
 * replaces the payment row and mirrors its amounts into the wage row, and sourceRows with
 * carryOver move one period's remaining amounts into another period's DEVIR column.
 */
#include "Payments.h"

#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QVariant>

namespace Payments {
namespace {

// Only the first row counts; the caller's ORDER BY decides which one wins when several match.
std::optional<Period> firstPeriod(QSqlQuery &query)
{
    if (!query.next())
        return std::nullopt;
    return Period{query.value(0).toDate(), query.value(1).toDate()};
}

QDate dateOr(const QVariant &value, const QDate &fallback)
{
    const QDate date = value.toDate();
    // A null column, or a value that does not convert to a valid date, falls back to the given
    // date.
    return value.isNull() || !date.isValid() ? fallback : date;
}

QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

std::optional<Period> periodByName(const TDmod &dmod, const QString &name)
{
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT BASTAR, BITTAR FROM DONEM WHERE AD = ? ORDER BY KOD"), {name});
    return firstPeriod(query);
}

std::optional<Period> periodContaining(const TDmod &dmod, const QDate &day)
{
    QSqlQuery query = dmod.exec(
        QStringLiteral(
            "SELECT BASTAR, BITTAR FROM DONEM WHERE BASTAR <= ? AND BITTAR >= ? ORDER BY BASTAR, KOD"),
        {day, day});
    return firstPeriod(query);
}

// For example, for a day in February of a leap year, first is the 1st, one month later is the 1st
// of March, and one day back gives the 29th.
Period monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

Earned earned(const TDmod &dmod, const QString &card, const Period &period)
{
    // Wage rows are matched on the exact period bounds, so a period with shifted dates finds no
    // row and reads as zero.
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT NCMAAS, FMUCRET FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"),
        {card, period.start, period.end});
    if (!query.next())
        return {};
    return {query.value(0).toDouble(), query.value(1).toDouble()};
}

Payment load(const TDmod &dmod, const QString &card, const Period &period, const QDate &today)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT NODENEN, NOTARIH, FMODENEN, FMOTARIH FROM ODEME "
                                               "WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"),
                                {card, period.start, period.end});
    if (!query.next())
        return {0, today, 0, today};
    return {query.value(0).toDouble(), dateOr(query.value(1), today), query.value(2).toDouble(),
            dateOr(query.value(3), today)};
}

void save(const TDmod &dmod, const QString &card, const Period &period, const Payment &payment)
{
    Transaction transaction(dmod);
    // Deleting every matching row before the insert leaves exactly one payment row for the person
    // and period, whether none or several existed.
    dmod.exec(QStringLiteral("DELETE FROM ODEME WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"),
              {card, period.start, period.end});
    dmod.exec(QStringLiteral("INSERT INTO ODEME (BASTAR, BITTAR, PKNO, NODENEN, NOTARIH, FMODENEN, FMOTARIH) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {period.start, period.end, card, payment.normal, dateValue(payment.normalDate),
               payment.overtime, dateValue(payment.overtimeDate)});
    // Without a wage row for the period this update changes nothing, while the payment row is
    // still written.
    dmod.exec(QStringLiteral("UPDATE UCRETLER SET NCODENEN = ?, FMODENEN = ? "
                             "WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"),
              {payment.normal, payment.overtime, card, period.start, period.end});
    transaction.commit();
}

std::optional<double> parseAmount(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return 0.0;
    // For example, "1.250,50" has a comma, so the dot goes and the comma becomes a point, giving
    // 1250.50; "1250.50" passes unchanged, and "1.250" without a comma reads as 1.25.
    if (plain.contains(QLatin1Char(','))) {
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

QList<SourceRow> sourceRows(const TDmod &dmod, const Period &source)
{
    // The join in WHERE drops wage rows whose card has no KIMLIK row. In SQL, a null in either
    // remainder makes the summed total null, and it then reads as 0.
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT KIMLIK.PKNO, KIMLIK.AD, KIMLIK.SOYAD, KIMLIK.GRUP, UCRETLER.NCMAAS, "
                                 "UCRETLER.NCODENEN, UCRETLER.NCKALAN, UCRETLER.FMUCRET, UCRETLER.FMODENEN, "
                                 "UCRETLER.FMKALAN, (UCRETLER.NCKALAN + UCRETLER.FMKALAN) "
                                 "FROM KIMLIK, UCRETLER WHERE KIMLIK.PKNO = UCRETLER.PKNO "
                                 "AND UCRETLER.BASTAR = ? AND UCRETLER.BITTAR = ? ORDER BY KIMLIK.PS"),
                  {source.start, source.end});
    QList<SourceRow> rows;
    while (query.next()) {
        SourceRow row;
        row.card = query.value(0).toString();
        row.firstName = query.value(1).toString();
        row.surname = query.value(2).toString();
        row.group = query.value(3).toInt();
        row.normalEarned = query.value(4).toDouble();
        row.normalPaid = query.value(5).toDouble();
        row.normalRemaining = query.value(6).toDouble();
        row.overtimeEarned = query.value(7).toDouble();
        row.overtimePaid = query.value(8).toDouble();
        row.overtimeRemaining = query.value(9).toDouble();
        row.totalRemaining = query.value(10).toDouble();
        rows << row;
    }
    return rows;
}

double carriedAmount(const SourceRow &row, Carried carried)
{
    switch (carried) {
    case Carried::NormalRemaining:
        return row.normalRemaining;
    case Carried::OvertimeRemaining:
        return row.overtimeRemaining;
    case Carried::TotalRemaining:
        break;
    }
    // TotalRemaining, and any value outside the listed cases, sums the two remainders here.
    return row.normalRemaining + row.overtimeRemaining;
}

int carryOver(const TDmod &dmod, const QList<SourceRow> &rows, const Period &target, Carried carried,
              const std::function<void(int)> &progress)
{
    Transaction transaction(dmod);
    // Prepared once inside the transaction and rebound for each row.
    QSqlQuery update = dmod.prepare(
        QStringLiteral("UPDATE UCRETLER SET DEVIR = ? WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?"));
    int changed = 0;
    for (int i = 0; i < rows.size(); ++i) {
        TDmod::execPrepared(update,
                            {carriedAmount(rows.at(i), carried), rows.at(i).card, target.start, target.end});
        // numRowsAffected can be -1 when the driver cannot tell; qMax keeps that from lowering the
        // count, and a card with no target wage row adds 0.
        changed += qMax(0, update.numRowsAffected());
        // progress counts source rows processed, not rows changed.
        if (progress)
            progress(i + 1);
    }
    transaction.commit();
    return changed;
}

} // namespace Payments
