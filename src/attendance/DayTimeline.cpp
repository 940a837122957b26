/*
 * Turns the trace of one computed day and the rows it wrote into a timeline for drawing. The
 * shift, when the trace has one, adds its frame, nominal hours, entry and exit tolerance windows
 * and existing breaks. The trace's spans follow, with missing spans cut down to the gaps nothing
 * else covers and punches appended last. The timeline's start and end are then widened to whole
 * hours around every part.
 */
#include "DayTimeline.h"

#include "attendance/Shift.h"

#include <algorithm>

namespace {

using Kind = TimelinePart::Kind;

// Rounds down to a whole hour for negative minutes too: 90 gives 60, -30 gives -60.
int floorHour(int minute)
{
    return minute >= 0 ? minute / 60 * 60 : -((-minute + 59) / 60 * 60);
}

// Mirrors floorHour: 90 gives -floorHour(-90) = 120.
int ceilHour(int minute)
{
    return -floorHour(-minute);
}

// Full-day leave is drawn like any other leave; the fallback after the switch only catches values
// outside the enum.
Kind partKind(TraceSpan::Kind kind)
{
    switch (kind) {
    case TraceSpan::Kind::Work:
        return Kind::Work;
    case TraceSpan::Kind::Break:
        return Kind::Break;
    case TraceSpan::Kind::Leave:
    case TraceSpan::Kind::FullDayLeave:
        return Kind::Leave;
    case TraceSpan::Kind::Punch:
        return Kind::Punch;
    case TraceSpan::Kind::SinglePunch:
        return Kind::SinglePunch;
    case TraceSpan::Kind::Lateness:
        return Kind::Lateness;
    case TraceSpan::Kind::EarlyLeave:
        return Kind::EarlyLeave;
    case TraceSpan::Kind::Missing:
        return Kind::Missing;
    }
    return Kind::Work;
}

// The stretches of [from, to) that none of the covering parts reach.
QList<std::pair<int, int>> uncovered(int from, int to, const QList<TimelinePart> &parts)
{
    QList<std::pair<int, int>> covers;
    for (const TimelinePart &part : parts) {
        const bool covering = part.kind == Kind::Work || part.kind == Kind::Break ||
                              part.kind == Kind::Leave || part.kind == Kind::ShiftBreak ||
                              part.kind == Kind::Lateness || part.kind == Kind::EarlyLeave;
        if (covering && part.from < part.to)
            covers.append({part.from, part.to});
    }
    std::sort(covers.begin(), covers.end());
    QList<std::pair<int, int>> gaps;
    int at = from;
    // The covers are sorted, so at is the end of everything covered so far. For [480, 1020) with
    // covers (500, 600) and (550, 700), this gives the gaps (480, 500) and (700, 1020).
    for (const auto &[a, b] : covers) {
        if (a > at)
            gaps.append({at, std::min(a, to)});
        at = std::max(at, b);
        if (at >= to)
            break;
    }
    if (at < to)
        gaps.append({at, to});
    // Drops gaps of zero or negative length.
    gaps.removeIf([](const std::pair<int, int> &gap) { return gap.second <= gap.first; });
    return gaps;
}

} // namespace

DayTimeline buildDayTimeline(const DailyTrace &trace, const QList<DayRow> &rows)
{
    DayTimeline timeline;
    const auto stepText = [&](int step) {
        return step >= 0 && step < trace.steps.size() ? traceStepText(trace.steps.at(step)) : QString();
    };
    bool late = false;
    bool early = false;
    for (const DayRow &row : rows) {
        late = late || row.lateness > 0;
        early = early || row.earlyLeave > 0;
        // An absence on any row wins over a status; otherwise the last row with a status sets it.
        if (!row.status.isEmpty() || row.absence > 0)
            timeline.status = row.absence > 0 ? QStringLiteral("Devamsız") : row.status;
    }

    if (trace.shift) {
        const Shift &shift = *trace.shift;
        const QString text = stepText(trace.shiftStep);
        timeline.start = floorHour(shift.turnOver);
        // The view spans at least one full day from the hour of the turn-over.
        timeline.end = std::max(timeline.start + 1440, ceilHour(shift.dayEnd));
        timeline.parts << TimelinePart{Kind::Frame, shift.turnOver, shift.dayEnd, 0, text}
                       << TimelinePart{Kind::Shift, shift.nominalEntry, shift.nominalExit, 0, text}
                       << TimelinePart{Kind::EntryTolerance, shift.earlyEntryTolerance,
                                       shift.lateEntryTolerance, 0, text}
                       << TimelinePart{Kind::ExitTolerance, shift.earlyExitTolerance, shift.lateExitTolerance,
                                       0, text};
        for (const ShiftBreak &pause : shift.breaks) {
            if (pause.exists)
                timeline.parts << TimelinePart{Kind::ShiftBreak, pause.start, pause.end, 0,
                                               QStringLiteral("Mola \"%1\"").arg(pause.name)};
        }
    }

    QList<TimelinePart> punches;
    QList<TraceSpan> missing;
    for (const TraceSpan &span : trace.spans) {
        if (span.kind == TraceSpan::Kind::Missing) {
            missing << span;
            continue;
        }
        // Lateness or early leave the rows don't hold is left undrawn, so a span that a break or
        // leave excused doesn't show.
        if ((span.kind == TraceSpan::Kind::Lateness && !late) ||
            (span.kind == TraceSpan::Kind::EarlyLeave && !early))
            continue;
        const TimelinePart part{partKind(span.kind), span.from, span.to, span.field, stepText(span.step)};
        if (part.kind == Kind::Punch || part.kind == Kind::SinglePunch)
            punches << part;
        else if (part.from < part.to)
            timeline.parts << part;
    }
    // Runs after all other spans are in, so a missing stretch only fills what work, breaks, leave,
    // lateness and early leave leave open, and punches aren't counted as cover.
    for (const TraceSpan &span : std::as_const(missing)) {
        for (const auto &[from, to] : uncovered(span.from, span.to, timeline.parts))
            timeline.parts << TimelinePart{Kind::Missing, from, to, 0, stepText(span.step)};
    }
    timeline.parts << punches;
    // Widens the view to whole hours around every part, including punches outside the shift frame.
    for (const TimelinePart &part : std::as_const(timeline.parts)) {
        timeline.start = std::min(timeline.start, floorHour(std::min(part.from, part.to)));
        timeline.end = std::max(timeline.end, ceilHour(std::max(part.from, part.to)));
    }
    return timeline;
}

// Formats a frame minute as zero-padded hours and minutes of the clock.
QString timelineClock(int frameMinute)
{
    const int clock = ShiftFrame::toClock(frameMinute);
    return QStringLiteral("%1:%2")
        .arg(clock / 60, 2, 10, QLatin1Char('0'))
        .arg(clock % 60, 2, 10, QLatin1Char('0'));
}
