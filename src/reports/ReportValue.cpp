/*
 * Converts database values into report Values, formats them as text with Turkish separators and
 * Delphi-style patterns, and orders them for MIN and MAX. Numbers are kept as integers scaled by
 * Scale: fromVariant and parseFixed produce that scaled form, and formatNumber rounds it to the
 * mask's decimals before printing. format dispatches on kind. Numbers go through formatNumber or
 * the duration branch, dates through a pattern rewritten for Qt's month letters, and times through
 * the pattern as given.
 */
#include "ReportValue.h"

#include "convert/Conversions.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace Report {

namespace {

// A number pattern that begins with this is read as minutes to print as hours and minutes, not as
// a numeric mask.
const QString DurationPattern = QStringLiteral("hh:mm");

// Built once and reused for the group separator, the decimal point and the upper-casing used to
// order text.
const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// Delphi date patterns write months as "mm"; Qt wants "MM". Minutes stay "mm" after an hour.
QString qtDatePattern(const QString &pattern)
{
    QString result;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // afterHour stays set across non-letters and across m's. "dd.mm.yyyy hh:mm" becomes
        // "dd.MM.yyyy hh:mm": 'y' clears the flag, 'h' sets it, and ':' keeps it, so the minutes
        // stay "mm".
        if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            afterHour = true;
        else if (c.isLetter() && c != QLatin1Char('m'))
            afterHour = false;
        result += (c == QLatin1Char('m') && !afterHour) ? QLatin1Char('M') : c;
    }
    return result;
}

// Rounds a fixed value to a number of decimals, half away from zero.
qint64 roundFixed(qint64 fixed, int decimals)
{
    // step is the number of fixed units in the last kept decimal: 10000 / 10^2 = 100 for two
    // decimals. At four or more decimals the step falls to 1 or 0 and the value is returned as it
    // is. For example, 12345 at two decimals gives (12345+50)/100*100 = 12300, and -12350 gives
    // -12400.
    qint64 step = Value::Scale;
    for (int i = 0; i < decimals; ++i)
        step /= 10;
    if (step <= 1)
        return fixed;
    const qint64 half = step / 2;
    return fixed >= 0 ? (fixed + half) / step * step : -((-fixed + half) / step * step);
}

} // namespace

Value Value::number(qint64 fixed)
{
    Value v;
    v.kind = Kind::Number;
    v.fixed = fixed;
    return v;
}

// A null or invalid QVariant gives Kind::Null. Integer types are multiplied by Scale. Doubles are
// scaled and rounded to the nearest unit, so 1.23456 becomes 12346. A QDateTime keeps both its
// date and its time under Kind::Date.
Value Value::fromVariant(const QVariant &value)
{
    Value v;
    if (value.isNull() || !value.isValid())
        return v;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return number(value.toLongLong() * Scale);
    case QMetaType::Double:
    case QMetaType::Float:
        return number(qRound64(value.toDouble() * Scale));
    case QMetaType::QDate:
        v.kind = Kind::Date;
        v.date = value.toDate();
        return v;
    case QMetaType::QDateTime:
        v.kind = Kind::Date;
        v.date = value.toDateTime().date();
        v.time = value.toDateTime().time();
        return v;
    case QMetaType::QTime:
        v.kind = Kind::Time;
        v.time = value.toTime();
        return v;
    default:
        v.kind = Kind::Text;
        // CHAR columns come padded.
        v.text = value.toString().trimmed();
        return v;
    }
}

// Accepts at most 14 whole digits, so the scaled value fits in qint64. There is no sign or
// grouping. Decimals are right-padded to four, so "3.07" gives 3*10000 + 700 = 30700.
std::optional<qint64> Value::parseFixed(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,14})(?:\\.(\\d{1,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString decimals = match.captured(2);
    decimals = decimals.leftJustified(4, QLatin1Char('0'));
    return match.captured(1).toLongLong() * Scale + decimals.toLongLong();
}

// A negative value uses the second section with its sign dropped, if that section is non-empty.
// Prefix and suffix are the text outside the first and last '#' or '0'. For example, 1234567 with
// "#,##0.00;; " rounds to 1234600 and prints "123,46".
QString formatNumber(qint64 fixed, const QString &mask)
{
    const QStringList sections = mask.split(QLatin1Char(';'));
    QString section = sections.at(0);
    if (fixed < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        fixed = -fixed;
    }
    const auto placeholder = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); };
    qsizetype first = 0;
    while (first < section.size() && !placeholder(section.at(first)))
        ++first;
    // A section without any placeholder is printed as literal text.
    if (first == section.size())
        return section;
    qsizetype last = section.size() - 1;
    while (!placeholder(section.at(last)))
        --last;
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString body = section.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const bool grouping = body.contains(QLatin1Char(','));
    const qint64 rounded = roundFixed(fixed, decimals);
    // The zero section is tested after rounding, so 40 (0.004) at two decimals prints it.
    if (rounded == 0 && sections.size() > 2)
        return sections.at(2);
    const qint64 magnitude = rounded < 0 ? -rounded : rounded;
    // '#' digits are optional: "#,# " prints nothing at all for a zero.
    const bool wholeRequired = body.left(point < 0 ? body.size() : point).contains(QLatin1Char('0'));
    QString whole = QString::number(magnitude / Value::Scale);
    if (!wholeRequired && whole == QLatin1String("0"))
        whole.clear();
    // Separators are inserted from the right every three digits, so 1234567 becomes "1.234.567".
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, turkish().groupSeparator());
    QString text = whole;
    if (decimals > 0) {
        // The remainder is padded to four digits and then cut to the mask's decimals; it is
        // already rounded, so cutting loses nothing.
        const QString fraction =
            QString::number(magnitude % Value::Scale).rightJustified(4, QLatin1Char('0'));
        text += turkish().decimalPoint() + fraction.left(decimals);
    }
    if (rounded < 0)
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

QString Value::format(const QString &pattern) const
{
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return text;
    case Kind::Number:
        if (pattern.isEmpty()) {
            // Plain numbers: no trailing zeros, Turkish decimal comma.
            QString t = formatNumber(fixed, QStringLiteral("0.0000"));
            if (t.contains(turkish().decimalPoint())) {
                while (t.endsWith(QLatin1Char('0')))
                    t.chop(1);
                if (t.endsWith(turkish().decimalPoint()))
                    t.chop(turkish().decimalPoint().size());
            }
            return t;
        }
        if (pattern.startsWith(DurationPattern)) {
            // A number of minutes as a duration whose hours may pass 23; sections as for numbers.
            const QStringList sections = pattern.split(QLatin1Char(';'));
            if (fixed == 0 && sections.size() > 2)
                return sections.at(2);
            // Any fraction of a minute is cut off by the integer division.
            return MinutesToHours(int(fixed / Scale));
        }
        return formatNumber(fixed, pattern);
    case Kind::Date:
        return turkish().toString(date,
                                  pattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : qtDatePattern(pattern));
    case Kind::Time:
        return turkish().toString(time, pattern.isEmpty() ? QStringLiteral("HH:mm") : pattern);
    }
    return {};
}

// Values of different kinds order by enum position: Null, Number, Text, Date, Time. Text compares
// after Turkish upper-casing, so case does not affect order. Dates include their time part.
bool Value::lessThan(const Value &other) const
{
    if (kind != other.kind)
        return int(kind) < int(other.kind);
    switch (kind) {
    case Kind::Number:
        return fixed < other.fixed;
    case Kind::Text:
        return turkish().toUpper(text) < turkish().toUpper(other.text);
    case Kind::Date:
        return QDateTime(date, time) < QDateTime(other.date, other.time);
    case Kind::Time:
        return time < other.time;
    case Kind::Null:
        return false;
    }
    return false;
}

} // namespace Report
