#pragma once

#include <QList>
#include <QString>

class TDmod;

// Punch-time rounding windows (SAATYUV): a punch of kind "G" (entry) or "C" (exit) whose clock minute
// falls into a window of its kind is moved into the window's target range.
struct RoundingWindow
{
    int code = 0;
    int start = 0;       // DAKBAS, inclusive
    int end = 0;         // DAKBIT, inclusive
    int targetStart = 0; // DEGBASDAK
    int targetEnd = 0;   // DEGBITDAK
    QString kind;        // TUR
};

class PunchRounding
{
public:
    PunchRounding() = default;
    explicit PunchRounding(QList<RoundingWindow> windows);
    // Reads the windows ordered by start, then end; throws DbError.
    static PunchRounding load(const TDmod &dmod);

    // The first window of the kind (by start, then end) holding the minute gives
    // targetStart + minute mod (targetEnd - targetStart). A target range of length 0 maps every punch
    // to its start. No window: the minute is unchanged.
    int round(const QString &kind, int minute) const;

private:
    QList<RoundingWindow> m_windows;
};
