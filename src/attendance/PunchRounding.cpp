/*
 * Holds the SAATYUV rounding windows sorted by start, then end, built from a list or read from the
 * table. It moves a punch minute of a given kind into the target range of the first window that
 * holds that minute.
 */
#include "PunchRounding.h"

#include "storage/TDmod.h"

#include <QSqlQuery>
#include <algorithm>

PunchRounding::PunchRounding(QList<RoundingWindow> windows)
    : m_windows(std::move(windows))
{
    // The sort is stable, so windows with equal start and end keep their given order, and the
    // earlier of them wins in round.
    std::stable_sort(m_windows.begin(), m_windows.end(),
                     [](const RoundingWindow &a, const RoundingWindow &b) {
                         return a.start != b.start ? a.start < b.start : a.end < b.end;
                     });
}

PunchRounding PunchRounding::load(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral(
        "SELECT KOD, DAKBAS, DAKBIT, DEGBASDAK, DEGBITDAK, TUR FROM SAATYUV ORDER BY DAKBAS, DAKBIT"));
    QList<RoundingWindow> windows;
    while (query.next()) {
        windows.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                        query.value(3).toInt(), query.value(4).toInt(), query.value(5).toString().trimmed()});
    }
    return PunchRounding(windows);
}

int PunchRounding::round(const QString &kind, int minute) const
{
    for (const RoundingWindow &window : m_windows) {
        if (window.kind != kind || minute < window.start || minute > window.end)
            continue;
        const int length = window.targetEnd - window.targetStart;
        if (length == 0)
            return window.targetStart;
        // The offset is the minute modulo the target length, not its distance from the window
        // start: a target of 480..490 has length 10, so minute 477 maps to 480 + 7 = 487.
        return window.targetStart + minute % length;
    }
    return minute;
}
