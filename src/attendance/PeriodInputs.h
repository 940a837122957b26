#pragma once

#include "attendance/PeriodComputation.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <optional>

class TDmod;

// One AVANS sum of a person and period by kind (TURKOD), in kind order.
struct PeriodExtra
{
    int kind = 0;     // TURKOD; 0 when NULL
    QString kindText; // TURKOD as the run log shows it
    double amount = 0;
};

// ODEME of a person and period; zero when there is none.
struct PeriodPayment
{
    double normal = 0;   // NODENEN
    double overtime = 0; // FMODENEN
};

// What the period run reads per person (the sums of the daily rows, the extras by kind and the payment),
// read for every person of the period at once: one statement per table instead of three per person. A
// person whose days are cut short by hiring or leaving is read on his own, for his own days. The answers
// are those of the per-person statements.
class PeriodReader
{
public:
    // first..last: the period. Throws DbError.
    PeriodReader(const TDmod &dmod, const QList<PayField> &fields, const QDate &first, const QDate &last);

    // Sums of PUANTAJ over first..last of the card.
    PeriodSums sums(const QString &card, const QDate &first, const QDate &last);
    // AVANS of the card over first..last, summed by kind, in kind order.
    QList<PeriodExtra> extras(const QString &card, const QDate &first, const QDate &last);
    // The first ODEME row of the card for exactly the period.
    PeriodPayment payment(const QString &card) const;

private:
    bool isWholePeriod(const QDate &first, const QDate &last) const
    {
        return first == m_first && last == m_last;
    }
    PeriodSums sumsFrom(const QSqlQuery &query, int column) const;

    const TDmod &m_dmod;
    QList<PayField> m_fields;
    QDate m_first;
    QDate m_last;
    QHash<QString, PeriodSums> m_sums;
    QHash<QString, QList<PeriodExtra>> m_extras;
    QHash<QString, PeriodPayment> m_payments;
    std::optional<QSqlQuery> m_personSums;   // prepared on first use
    std::optional<QSqlQuery> m_personExtras; // prepared on first use
};
