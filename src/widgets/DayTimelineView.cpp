/*
 * Paints one day as a horizontal timeline: an hour scale, three stacked lanes (plan, day, punches)
 * and a legend with the day's status. laneOf picks each part's lane, laneRect gives the lane
 * geometry, and xOf maps minutes onto the width between the margins; partRect combines them.
 * Painting and tooltip hit-testing both use partRect, so a tooltip always matches the drawn shape.
 * setTimeline and clear switch m_empty between the drawing and a placeholder, and setFieldNames
 * supplies the names used for work and leave parts.
 */
#include "DayTimelineView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <iterator>

namespace {

using Kind = TimelinePart::Kind;

// Vertical layout from the top: scale, plan lane, day lane, punch lane and legend, with Gap
// between the lanes and around the legend.
constexpr int Margin = 10;
constexpr int ScaleHeight = 18;
constexpr int PlanHeight = 16;
constexpr int DayHeight = 26;
constexpr int PunchHeight = 18;
constexpr int LegendHeight = 20;
constexpr int Gap = 4;

const QColor LateColour(0xd6, 0x27, 0x28);
const QColor EarlyColour(0xf2, 0x8e, 0x2b);
const QColor MissingColour(0xe1, 0x57, 0x59);
const QColor ToleranceColour(0xb7, 0xd7, 0xb0);
const QColor BreakColour(0xa0, 0xa0, 0xa0);
const QColor PunchColour(0x20, 0x20, 0x20);

QString range(const TimelinePart &part)
{
    return timelineClock(part.from) + QStringLiteral(" - ") + timelineClock(part.to);
}

} // namespace

// Field 1 takes the first colour and the palette repeats every eight fields. The double modulo
// keeps zero and negatives in range: field 0 gives (-1 % 8 + 8) % 8 = 7, the last colour, and
// field 9 gives 0, the first.
QColor payrollFieldColour(int field)
{
    static const QColor palette[] = {QColor(0x4e, 0x79, 0xa7), QColor(0x59, 0xa1, 0x4f),
                                     QColor(0x76, 0xb7, 0xb2), QColor(0xb0, 0x7a, 0xa1),
                                     QColor(0x9c, 0x75, 0x5f), QColor(0x8c, 0x8c, 0x3c),
                                     QColor(0x2f, 0x4b, 0x7c), QColor(0xff, 0x9d, 0xa7)};
    const int count = int(std::size(palette));
    return palette[((field - 1) % count + count) % count];
}

DayTimelineView::DayTimelineView(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void DayTimelineView::setTimeline(const DayTimeline &timeline)
{
    m_timeline = timeline;
    // A timeline with no parts still draws the scale rather than the placeholder.
    m_empty = false;
    update();
}

void DayTimelineView::setFieldNames(const QHash<int, QString> &names)
{
    m_fieldNames = names;
    update();
}

void DayTimelineView::clear()
{
    m_timeline = DayTimeline{};
    m_empty = true;
    update();
}

QSize DayTimelineView::sizeHint() const
{
    return {720, minimumSizeHint().height()};
}

QSize DayTimelineView::minimumSizeHint() const
{
    // Height is 18 + 16 + 26 + 18 + 20 + 4 × 4 + 2 = 116 pixels.
    return {360, ScaleHeight + PlanHeight + DayHeight + PunchHeight + LegendHeight + 4 * Gap + 2};
}

DayTimelineView::Lane DayTimelineView::laneOf(Kind kind)
{
    switch (kind) {
    case Kind::Frame:
    case Kind::Shift:
    case Kind::EntryTolerance:
    case Kind::ExitTolerance:
    case Kind::ShiftBreak:
        return Lane::Plan;
    case Kind::Punch:
    case Kind::SinglePunch:
        return Lane::Punches;
    // Work, Break, Leave, Lateness, EarlyLeave and Missing fall through to the day lane.
    default:
        return Lane::Day;
    }
}

QRect DayTimelineView::laneRect(Lane lane) const
{
    const int left = Margin;
    const int w = width() - 2 * Margin;
    // The lane tops are 18 for plan, 18 + 16 + 4 = 38 for day, and 38 + 26 + 4 = 68 for punches.
    int top = ScaleHeight;
    if (lane == Lane::Plan)
        return {left, top, w, PlanHeight};
    top += PlanHeight + Gap;
    if (lane == Lane::Day)
        return {left, top, w, DayHeight};
    top += DayHeight + Gap;
    return {left, top, w, PunchHeight};
}

double DayTimelineView::xOf(int minute) const
{
    // The span is kept at least 1 so start == end does not divide by zero, and out-of-range
    // minutes are clamped to the edges. With start 0, end 1440 and width 740, minute 720 maps to
    // 10 + 720 × 720 / 1440 = 370.
    const int span = std::max(1, m_timeline.end - m_timeline.start);
    const int clamped = std::clamp(minute, m_timeline.start, m_timeline.end);
    return Margin + double(clamped - m_timeline.start) * (width() - 2 * Margin) / span;
}

QRectF DayTimelineView::partRect(const TimelinePart &part) const
{
    const QRect lane = laneRect(laneOf(part.kind));
    // A punch's box covers both the recorded and the used time with 5 pixels on either side, so
    // hovering either mark hits it; min and max allow from to be later than to.
    if (laneOf(part.kind) == Lane::Punches) {
        const double a = xOf(std::min(part.from, part.to));
        const double b = xOf(std::max(part.from, part.to));
        return QRectF(a - 5, lane.top(), b - a + 10, lane.height());
    }
    double top = lane.top();
    double height = lane.height();
    // Shifts and shift breaks are inset 3 pixels top and bottom. Lateness, early leave and missing
    // time fill the lower half of the day lane, and the rest take the full lane.
    if (part.kind == Kind::Shift || part.kind == Kind::ShiftBreak) {
        top += 3;
        height -= 6;
    } else if (part.kind == Kind::Lateness || part.kind == Kind::EarlyLeave || part.kind == Kind::Missing) {
        top += lane.height() / 2.0;
        height = lane.height() / 2.0;
    }
    const double a = xOf(part.from);
    // The width is at least one pixel, so a zero-length part stays visible and can still be
    // hovered.
    return QRectF(a, top, std::max(1.0, xOf(part.to) - a), height);
}

int DayTimelineView::partAt(const QPoint &point) const
{
    // The search runs backwards because painting follows list order, so the part drawn on top wins
    // where parts overlap.
    for (int i = int(m_timeline.parts.size()) - 1; i >= 0; --i) {
        if (partRect(m_timeline.parts.at(i)).contains(point))
            return i;
    }
    return -1;
}

QString DayTimelineView::titleOf(const TimelinePart &part) const
{
    const auto fieldName = [&] {
        const QString name = m_fieldNames.value(part.field);
        // A field with no name, or an empty one, is shown as "Alan" followed by its number.
        return name.isEmpty() ? QStringLiteral("Alan %1").arg(part.field) : name;
    };
    switch (part.kind) {
    case Kind::Frame:
        return QStringLiteral("Gün çerçevesi ") + range(part);
    case Kind::Shift:
        return QStringLiteral("Vardiya ") + range(part);
    case Kind::EntryTolerance:
        return QStringLiteral("Giriş toleransı ") + range(part);
    case Kind::ExitTolerance:
        return QStringLiteral("Çıkış toleransı ") + range(part);
    case Kind::ShiftBreak:
        return QStringLiteral("Mola ") + range(part);
    case Kind::Work:
        return fieldName() + QLatin1Char(' ') + range(part);
    case Kind::Break:
        return QStringLiteral("Düşülen mola ") + range(part);
    case Kind::Leave:
        return QStringLiteral("İzin (%1) ").arg(fieldName()) + range(part);
    case Kind::Lateness:
        return QStringLiteral("Geç kalma ") + range(part);
    case Kind::EarlyLeave:
        return QStringLiteral("Erken çıkma ") + range(part);
    case Kind::Missing:
        return QStringLiteral("Eksik süre ") + range(part);
    case Kind::Punch:
        // When part.rounded() holds, the title gives both the recorded time (from) and the time
        // used in the computation (to).
        return part.rounded() ? QStringLiteral("Okutma %1, hesapta %2")
                                    .arg(timelineClock(part.from), timelineClock(part.to))
                              : QStringLiteral("Okutma ") + timelineClock(part.from);
    case Kind::SinglePunch:
        return QStringLiteral("Tek okutma ") + timelineClock(part.from);
    }
    return {};
}

QString DayTimelineView::toolTipOf(int part) const
{
    // The -1 that partAt returns for a miss gives an empty tooltip.
    if (part < 0 || part >= m_timeline.parts.size())
        return {};
    const TimelinePart &p = m_timeline.parts.at(part);
    // Both texts are HTML-escaped so that < or & show literally, and white-space:pre keeps the
    // title on one line.
    return QStringLiteral("<p style=\"white-space:pre\"><b>%1</b></p>%2")
        .arg(titleOf(p).toHtmlEscaped(), p.explanation.toHtmlEscaped());
}

bool DayTimelineView::event(QEvent *event)
{
    // Tooltip events are handled fully here, and an empty text hides any tip still showing.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipOf(partAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void DayTimelineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    // The placeholder is drawn only after clear, or before any timeline has been set.
    if (m_empty) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Gün seçilmedi"));
        return;
    }

    // Hour scale: a tick every hour, a label every two (three on strips longer than a day).
    const QRect all(Margin, ScaleHeight, width() - 2 * Margin,
                    laneRect(Lane::Punches).bottom() - ScaleHeight);
    // Integer division drops a trailing partial hour. Start 0 and end 1440 give 24 ticks plus one,
    // labelled every 2 hours, so the labels run 0, 2 and so on up to 24.
    const int hours = (m_timeline.end - m_timeline.start) / 60;
    const int labelEvery = hours > 24 ? 3 : 2;
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    p.setFont(small);
    for (int h = 0; h <= hours; ++h) {
        const int minute = m_timeline.start + h * 60;
        const double x = xOf(minute);
        p.setPen(QColor(0xe4, 0xe4, 0xe4));
        p.drawLine(QPointF(x, all.top()), QPointF(x, all.bottom()));
        if (h % labelEvery == 0) {
            p.setPen(palette().color(QPalette::Text));
            const QString label = timelineClock(minute);
            // The first and last labels stay inside the widget.
            const double left = std::clamp(x - 20, 0.0, width() - 40.0);
            p.drawText(QRectF(left, 0, 40, ScaleHeight), Qt::AlignCenter, label);
        }
    }

    const QRect plan = laneRect(Lane::Plan);
    const QRect day = laneRect(Lane::Day);
    const QRect punches = laneRect(Lane::Punches);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    // The day lane background is drawn first so that parts cover it.
    p.drawRect(day);

    // Parts are drawn in list order, so a later part paints over an earlier one in the same lane.
    for (const TimelinePart &part : std::as_const(m_timeline.parts)) {
        const QRectF r = partRect(part);
        switch (part.kind) {
        case Kind::Frame:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xee, 0xf2, 0xf7));
            p.drawRect(QRectF(r.left(), plan.top(), r.width(), plan.height()));
            break;
        case Kind::Shift:
            p.setPen(QPen(QColor(0x2f, 0x4b, 0x7c), 1.5));
            p.setBrush(QColor(0xd4, 0xdf, 0xee));
            p.drawRect(r);
            break;
        case Kind::EntryTolerance:
        case Kind::ExitTolerance:
            p.setPen(Qt::NoPen);
            // The tolerance is drawn as a hatched layer, then a translucent fill over it.
            p.setBrush(QBrush(ToleranceColour.darker(130), Qt::BDiagPattern));
            p.drawRect(r);
            p.setBrush(QColor(ToleranceColour.red(), ToleranceColour.green(), ToleranceColour.blue(), 140));
            p.drawRect(r);
            break;
        case Kind::ShiftBreak:
            p.setPen(Qt::NoPen);
            p.setBrush(BreakColour);
            p.drawRect(r);
            break;
        case Kind::Work:
            p.setPen(Qt::NoPen);
            p.setBrush(payrollFieldColour(part.field));
            p.drawRect(r);
            break;
        case Kind::Break:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xff, 0xff, 170));
            p.drawRect(r);
            p.setBrush(QBrush(BreakColour.darker(140), Qt::FDiagPattern));
            p.drawRect(r);
            break;
        case Kind::Leave:
            p.setPen(Qt::NoPen);
            p.setBrush(payrollFieldColour(part.field).lighter(150));
            p.drawRect(r);
            p.setBrush(QBrush(payrollFieldColour(part.field).darker(120), Qt::BDiagPattern));
            p.drawRect(r);
            break;
        case Kind::Lateness:
        case Kind::EarlyLeave:
            p.setPen(Qt::NoPen);
            p.setBrush(part.kind == Kind::Lateness ? LateColour : EarlyColour);
            p.drawRect(r);
            break;
        case Kind::Missing:
            p.setPen(QPen(MissingColour, 1));
            p.setBrush(QBrush(MissingColour, Qt::DiagCrossPattern));
            p.drawRect(r);
            break;
        case Kind::Punch:
        case Kind::SinglePunch: {
            // The mark is placed at the used time (to): a dotted line through the day lane, a
            // filled triangle at the top of the punch lane and the used time printed beneath it.
            const double used = xOf(part.to);
            // Single punches use LateColour; ordinary punches use PunchColour.
            const QColor colour = part.kind == Kind::SinglePunch ? LateColour : PunchColour;
            p.setPen(QPen(colour, 1.5, Qt::DotLine));
            p.drawLine(QPointF(used, day.top()), QPointF(used, day.bottom()));
            QPainterPath mark;
            mark.moveTo(used, punches.top());
            mark.lineTo(used - 5, punches.top() + 9);
            mark.lineTo(used + 5, punches.top() + 9);
            mark.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(mark);
            if (part.rounded()) {
                // The recorded time as a hollow mark, joined to the time the computation used.
                const double recorded = xOf(part.from);
                p.setPen(QPen(colour, 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPointF(recorded, punches.top() + 5), 3.5, 3.5);
                p.drawLine(QPointF(recorded, punches.top() + 13), QPointF(used, punches.top() + 13));
            }
            p.setPen(palette().color(QPalette::Text));
            p.setFont(small);
            p.drawText(QRectF(used - 22, punches.top() + 8, 44, punches.height() - 4), Qt::AlignCenter,
                       timelineClock(part.to));
            break;
        }
        }
    }

    // Legend of what this day holds, and its status.
    QList<std::pair<QString, QBrush>> legend;
    // Entries are kept unique by name, so the first brush wins and the legend follows the order of
    // first appearance.
    const auto add = [&](const QString &name, const QBrush &brush) {
        for (const auto &entry : std::as_const(legend)) {
            if (entry.first == name)
                return;
        }
        legend.append({name, brush});
    };
    for (const TimelinePart &part : std::as_const(m_timeline.parts)) {
        // The name uses the stored value even when it is empty; only the work and leave entries
        // use it.
        const QString name = m_fieldNames.value(part.field, QStringLiteral("Alan %1").arg(part.field));
        switch (part.kind) {
        case Kind::Work:
            add(name, payrollFieldColour(part.field));
            break;
        case Kind::Leave:
            add(QStringLiteral("İzin: ") + name, payrollFieldColour(part.field).lighter(150));
            break;
        case Kind::EntryTolerance:
        case Kind::ExitTolerance:
            add(QStringLiteral("Tolerans"), ToleranceColour);
            break;
        case Kind::ShiftBreak:
        case Kind::Break:
            add(QStringLiteral("Mola"), BreakColour);
            break;
        case Kind::Lateness:
            add(QStringLiteral("Geç kalma"), LateColour);
            break;
        case Kind::EarlyLeave:
            add(QStringLiteral("Erken çıkma"), EarlyColour);
            break;
        case Kind::Missing:
            add(QStringLiteral("Eksik süre"), QBrush(MissingColour, Qt::DiagCrossPattern));
            break;
        default:
            break;
        }
    }
    double x = Margin;
    const double top = punches.bottom() + Gap + 4;
    const QFontMetrics metrics(small);
    p.setFont(small);
    for (const auto &[name, brush] : std::as_const(legend)) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
        p.setBrush(brush);
        p.drawRect(QRectF(x, top + 3, 10, 10));
        p.setPen(palette().color(QPalette::Text));
        const int w = metrics.horizontalAdvance(name);
        p.drawText(QPointF(x + 14, top + 12), name);
        // Each entry takes a 14-pixel swatch with its spacing, then the text width and 12 pixels
        // of padding.
        x += 14 + w + 12;
    }
    if (!m_timeline.status.isEmpty()) {
        QFont bold = small;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(palette().color(QPalette::Text));
        // The status is right-aligned in whatever width the legend leaves.
        p.drawText(QRectF(x, top, width() - Margin - x, 16), Qt::AlignRight | Qt::AlignVCenter,
                   m_timeline.status);
    }
}
