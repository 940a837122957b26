#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace Report {

// A value of a report expression. Numbers are fixed-point with four decimals so that sums of money over
// many rows stay exact to the kuruş.
struct Value
{
    enum class Kind { Null, Number, Text, Date, Time };
    static constexpr qint64 Scale = 10000;

    Kind kind = Kind::Null;
    qint64 fixed = 0;
    QString text;
    QDate date;
    QTime time;

    static Value number(qint64 fixed);
    static Value fromVariant(const QVariant &value);
    // "12.5" -> 125000; nullopt for anything but digits with one optional point.
    static std::optional<qint64> parseFixed(const QString &text);

    bool isNull() const { return kind == Kind::Null; }
    double toDouble() const { return double(fixed) / Scale; }
    // Text of the value in the given format ("#,##0.00;; ", "dd.mm.yyyy", "hh:mm", or empty).
    QString format(const QString &pattern) const;
    // Ordering for MIN and MAX; values of different kinds compare by kind.
    bool lessThan(const Value &other) const;
};

// Number text in a Delphi-style mask "positive;negative;zero" with Turkish separators: "#,##0.00;; " prints
// zero as a blank, "#,# " whole units with thousands separators.
QString formatNumber(qint64 fixed, const QString &mask);

} // namespace Report
