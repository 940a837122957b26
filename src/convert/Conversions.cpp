/*
 * Implements the helpers declared in Conversions.h. TimeToMinutes is a hand-written scanner that
 * skips blanks and bounds the digit counts, returning -1 on any mismatch. MinutesToTime and
 * MinutesToHours share hoursText, which writes digits backwards into a fixed buffer. The rounding
 * helpers floor to a multiple of step and then move up or down by direction. The remaining
 * functions count lines, count days and map payroll area names to codes.
 */
#include "Conversions.h"

#include <QFile>
#include <cmath>
#include <iterator>

namespace {

// The blanks a time text may carry around its numbers: ASCII space, tab, line feed, vertical tab, form feed,
// carriage return.
bool isBlank(QChar ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// "H...H:MM" of a count of minutes: at least two hour digits, written straight into the text.
QString hoursText(qint64 minutes, bool negative)
{
    // 24 units cover the values the callers pass: from an int, at most 8 hour digits plus a colon,
    // two minute digits and a sign.
    char16_t text[24];
    char16_t *end = text + std::size(text);
    char16_t *at = end;
    const qint64 mins = minutes % 60;
    qint64 hours = minutes / 60;
    *--at = char16_t(u'0' + mins % 10);
    *--at = char16_t(u'0' + mins / 10);
    *--at = u':';
    int digits = 0;
    do {
        *--at = char16_t(u'0' + hours % 10);
        hours /= 10;
        ++digits;
    } while (hours > 0 || digits < 2);
    if (negative)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar *>(at), end - at);
}

} // namespace

// "H:M" with 1-4 hour digits and 1-2 minute digits, blanks allowed around each number; minutes up to 59.
int TimeToMinutes(const QString &text)
{
    const QChar *at = text.constData();
    const QChar *const end = at + text.size();
    const auto skipBlanks = [&] {
        while (at != end && isBlank(*at))
            ++at;
    };
    // Reads up to maxDigits digits. It gives -1 when there are no digits or when one more digit
    // follows the limit.
    const auto number = [&](int maxDigits) {
        int value = 0;
        int digits = 0;
        for (; at != end && isDigit(*at); ++at, ++digits) {
            if (digits == maxDigits)
                return -1;
            value = value * 10 + (at->unicode() - u'0');
        }
        return digits == 0 ? -1 : value;
    };
    skipBlanks();
    const int hours = number(4);
    skipBlanks();
    // For example, " 7 : 5 " gives 425. "12345:00" fails because the fifth hour digit makes
    // number() return -1.
    if (hours < 0 || at == end || *at != u':')
        return -1;
    ++at;
    skipBlanks();
    const int minutes = number(2);
    skipBlanks();
    // at != end rejects trailing text such as "10:30x". The mask text "__:__" has no digits and
    // fails earlier.
    if (minutes < 0 || at != end || minutes > 59)
        return -1;
    return hours * 60 + minutes;
}

QString MinutesToTime(int minutes)
{
    // The double modulo wraps negative values too: -30 gives 1410, which is "23:30", and 1500
    // gives 60, which is "01:00".
    return hoursText(((minutes % 1440) + 1440) % 1440, false);
}

QString MinutesToHours(int minutes)
{
    // Takes the absolute value in qint64 so INT_MIN does not overflow.
    return hoursText(std::abs(qint64(minutes)), minutes < 0);
}

int CountLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    bool pendingText = false;
    char buffer[65536];
    qint64 read;
    // Counts '\n' bytes and adds one for a final line without a newline. "a\nb" gives 2, "a\n"
    // gives 1, an empty file gives 0, and CRLF endings count once.
    while ((read = file.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < read; ++i) {
            if (buffer[i] == '\n') {
                ++lines;
                pendingText = false;
            } else {
                pendingText = true;
            }
        }
    }
    return pendingText ? lines + 1 : lines;
}

int DayCount(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    // Both ends are counted, so equal dates give 1.
    return int(first.daysTo(last)) + 1;
}

int AreaToCode(const QString &area)
{
    const QString trimmed = area.trimmed();
    if (trimmed == QStringLiteral("Normal Çalışma"))
        return AreaNormalWork;
    if (trimmed == QStringLiteral("Fazla Mesai"))
        return AreaOvertime;
    return 0;
}

QString CodeToArea(int code)
{
    switch (code) {
    case AreaNormalWork:
        return QStringLiteral("Normal Çalışma");
    case AreaOvertime:
        return QStringLiteral("Fazla Mesai");
    default:
        return {};
    }
}

qint64 RoundMinutes(const QString &direction, qint64 value, qint64 step)
{
    if (step <= 0)
        return value;
    // Floor division that also works for negative values.
    qint64 down = value / step * step;
    // C++ division truncates toward zero, so negative values need a correction. With value -7 and
    // step 5, down is first -5, which is above -7, so it becomes -10; "+" then gives -5 and "-"
    // gives -10.
    if (down > value)
        down -= step;
    // A value already on a step is returned unchanged for every direction.
    if (down == value)
        return value;
    if (direction == QLatin1String("+"))
        return down + step;
    if (direction == QLatin1String("-"))
        return down;
    return value;
}

double RoundAmount(const QString &direction, double value, double step)
{
    // Written as !(step > 0) so that a NaN step also returns the value unchanged.
    if (!(step > 0))
        return value;
    const double quotient = value / step;
    const double nearest = std::round(quotient);
    // Amounts like 12.34 with step 0.01 are not exact in binary; treat a hair's breadth as a whole step.
    if (std::fabs(quotient - nearest) < 1e-7)
        return nearest * step;
    // For example, 12.345 with step 0.01 gives a quotient of about 1234.5, so "+" gives 12.35 and
    // "-" gives 12.34.
    if (direction == QLatin1String("+"))
        return std::ceil(quotient) * step;
    if (direction == QLatin1String("-"))
        return std::floor(quotient) * step;
    return value;
}
