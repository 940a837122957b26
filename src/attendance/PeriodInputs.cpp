#include "PeriodInputs.h"

#include "storage/TDmod.h"

namespace {

// The database compares cards without their trailing blanks; so do the readings kept here.
QString cardKey(QString card)
{
    while (card.endsWith(QLatin1Char(' ')))
        card.chop(1);
    return card;
}

// The sums of the daily rows, in the order sumsFrom reads them; columns prefixed with the table's alias.
QString sumColumns(const QList<PayField> &fields, const QString &alias)
{
    QString sql;
    for (const char *column : {"DEVAMSIZLIKD", "DEVCEZAD", "EKSIKD", "EKCEZAD", "GECD", "GECCEZAD", "ERKEND",
                               "ERCEZAD", "GIRCIK", "SSKD", "DEVAMSIZLIKG", "EKSIKG", "GECG", "ERKENG"}) {
        if (!sql.isEmpty())
            sql += QStringLiteral(", ");
        sql += QStringLiteral("SUM(") + alias + QLatin1String(column) + QLatin1Char(')');
    }
    for (const PayField &field : fields)
        sql += QStringLiteral(", SUM(%1DAKIKA%2), SUM(%1GUN%2)").arg(alias).arg(field.code);
    return sql;
}

} // namespace

PeriodReader::PeriodReader(const TDmod &dmod, const QList<PayField> &fields, const QDate &first,
                           const QDate &last)
    : m_dmod(dmod)
    , m_fields(fields)
    , m_first(first)
    , m_last(last)
{
    // The period's rows of every person, each table read once through its date (or in one pass where it
    // has no date index); the run asks only for its own people. The daily rows are fetched through the date
    // index and sorted by card. Walking the by-card index instead saves the sort only while the table holds
    // little more than the period: it visits every card's keys of every year, and with five years of
    // history it costs twice the sort (bench/period_sums_plans.sh).
    QSqlQuery sums =
        dmod.exec(QStringLiteral("SELECT PKNO, ") + sumColumns(fields, QString()) +
                      QStringLiteral(" FROM PUANTAJ WHERE TARIH >= ? AND TARIH <= ? GROUP BY PKNO "
                                     "PLAN SORT (PUANTAJ INDEX (IX_PUANTAJ_TARIH))"),
                  {first, last});
    while (sums.next())
        m_sums.insert(cardKey(sums.value(0).toString()), sumsFrom(sums, 1));

    QSqlQuery extras =
        dmod.exec(QStringLiteral("SELECT PKNO, TURKOD, SUM(MIKTAR) FROM AVANS WHERE TARIH >= ? "
                                 "AND TARIH <= ? GROUP BY PKNO, TURKOD ORDER BY PKNO, TURKOD"),
                  {first, last});
    while (extras.next()) {
        m_extras[cardKey(extras.value(0).toString())].append(
            {extras.value(1).toInt(), extras.value(1).toString(), extras.value(2).toDouble()});
    }

    QSqlQuery payments =
        dmod.exec(QStringLiteral("SELECT PKNO, NODENEN, FMODENEN FROM ODEME WHERE BASTAR = ? AND BITTAR = ?"),
                  {first, last});
    while (payments.next()) {
        const QString key = cardKey(payments.value(0).toString());
        if (!m_payments.contains(key))
            m_payments.insert(key, {payments.value(1).toDouble(), payments.value(2).toDouble()});
    }
}

PeriodSums PeriodReader::sumsFrom(const QSqlQuery &query, int column) const
{
    PeriodSums sums;
    qint64 *const fixed[] = {
        &sums.absence,      &sums.absencePenalty,     &sums.missing,     &sums.missingPenalty,
        &sums.late,         &sums.latePenalty,        &sums.early,       &sums.earlyPenalty,
        &sums.attendedDays, &sums.socialSecurityDays, &sums.absenceDays, &sums.missingDays,
        &sums.lateDays,     &sums.earlyDays};
    for (qint64 *value : fixed)
        *value = query.value(column++).toLongLong();
    for (const PayField &field : m_fields) {
        sums.minutes[field.code] = query.value(column++).toLongLong();
        sums.days[field.code] = query.value(column++).toLongLong();
    }
    return sums;
}

PeriodSums PeriodReader::sums(const QString &card, const QDate &first, const QDate &last)
{
    if (isWholePeriod(first, last)) {
        const auto found = m_sums.constFind(cardKey(card));
        if (found != m_sums.cend())
            return *found;
        // No daily rows: every sum is NULL, read as 0.
        PeriodSums none;
        for (const PayField &field : std::as_const(m_fields)) {
            none.minutes[field.code] = 0;
            none.days[field.code] = 0;
        }
        return none;
    }
    if (!m_personSums) {
        m_personSums =
            m_dmod.prepare(QStringLiteral("SELECT ") + sumColumns(m_fields, QString()) +
                           QStringLiteral(" FROM PUANTAJ WHERE PKNO = ? AND TARIH >= ? AND "
                                          "TARIH <= ? PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))"));
    }
    PeriodSums sums;
    TDmod::execPrepared(*m_personSums, {card, first, last});
    if (m_personSums->next())
        sums = sumsFrom(*m_personSums, 0);
    m_personSums->finish();
    return sums;
}

QList<PeriodExtra> PeriodReader::extras(const QString &card, const QDate &first, const QDate &last)
{
    if (isWholePeriod(first, last))
        return m_extras.value(cardKey(card));
    if (!m_personExtras) {
        m_personExtras = m_dmod.prepare(
            QStringLiteral("SELECT TURKOD, SUM(MIKTAR) FROM AVANS WHERE PKNO = ? AND TARIH >= ? AND "
                           "TARIH <= ? GROUP BY TURKOD ORDER BY TURKOD"));
    }
    QList<PeriodExtra> extras;
    TDmod::execPrepared(*m_personExtras, {card, first, last});
    while (m_personExtras->next()) {
        extras.append({m_personExtras->value(0).toInt(), m_personExtras->value(0).toString(),
                       m_personExtras->value(1).toDouble()});
    }
    m_personExtras->finish();
    return extras;
}

PeriodPayment PeriodReader::payment(const QString &card) const
{
    return m_payments.value(cardKey(card));
}
