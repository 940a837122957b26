/*
 * Draws one month of a person's days as a seven-column, six-row grid starting on Monday, with a
 * title, a weekday header and a legend of the kinds that occur. setDays gives the list, whose
 * first entry sets the grid's first column and the title's month. All geometry comes from
 * cellRect, which shifts each index by that first day's weekday; dateAt, tooltips, clicks and
 * painting all go through it. m_current is the keyboard cursor, an index into the list: arrow keys
 * move it, and Enter, Return, Space or a click emit dayActivated for a date.
 */
#include "MonthCalendarView.h"

#include "convert/Conversions.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <iterator>

namespace {

// Fixed pixel sizes of the margin and of the bands above and below the day grid; cellRect and
// paintEvent both subtract them, so changing one moves every cell.
constexpr int Margin = 8;
constexpr int TitleHeight = 24;
constexpr int HeaderHeight = 20;
constexpr int LegendHeight = 40;
// Six rows hold any month: a 31-day month starting on a Sunday fills slots 6 to 36, and slot 36 is
// in row 5.
constexpr int Rows = 6;

QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace

MonthCalendarView::MonthCalendarView(QWidget *parent)
    : QWidget(parent)
{
    // Strong focus lets the widget take keyboard focus by click or tab, which keyPressEvent and
    // the cursor ring both need.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void MonthCalendarView::setDays(const QList<CalendarDay> &days)
{
    m_days = days;
    // A new list puts the cursor on its first day, or -1 when it is empty; callers move it with
    // setCurrentDate.
    m_current = days.isEmpty() ? -1 : 0;
    update();
}

QDate MonthCalendarView::currentDate() const
{
    return m_current >= 0 ? m_days.at(m_current).date : QDate();
}

void MonthCalendarView::setCurrentDate(const QDate &date)
{
    // A date not in the list leaves the cursor where it was.
    for (int i = 0; i < m_days.size(); ++i) {
        if (m_days.at(i).date == date)
            m_current = i;
    }
    update();
}

QSize MonthCalendarView::sizeHint() const
{
    return {560, 420};
}

QSize MonthCalendarView::minimumSizeHint() const
{
    return {420, 320};
}

QString MonthCalendarView::kindName(CalendarDayKind kind)
{
    switch (kind) {
    case CalendarDayKind::NotComputed:
        return QStringLiteral("Hesaplanmadı");
    case CalendarDayKind::Leave:
        return QStringLiteral("İzin");
    case CalendarDayKind::Absent:
        return QStringLiteral("Devamsız");
    case CalendarDayKind::Holiday:
        return QStringLiteral("Tatil");
    case CalendarDayKind::WeekEnd:
        return QStringLiteral("Hafta sonu");
    case CalendarDayKind::Short:
        return QStringLiteral("Geç / eksik");
    case CalendarDayKind::Overtime:
        return QStringLiteral("Fazla mesai");
    case CalendarDayKind::Worked:
        return QStringLiteral("Çalıştı");
    }
    return {};
}

QColor MonthCalendarView::kindColour(const CalendarDay &day)
{
    switch (day.kind) {
    case CalendarDayKind::NotComputed:
        return QColor(0xff, 0xff, 0xff);
    case CalendarDayKind::Leave: {
        // Each kind of leave keeps its own shade.
        static const QColor shades[] = {QColor(0xd4, 0xb9, 0xda), QColor(0xb9, 0xd7, 0xd4),
                                        QColor(0xc9, 0xc3, 0xe6), QColor(0xe8, 0xd5, 0xa8)};
        // The shade is picked by hashing the leave's label into the four entries, so days with the
        // same label share a shade, while different labels may also land on the same one.
        return shades[qHash(day.label) % std::size(shades)];
    }
    case CalendarDayKind::Absent:
        return QColor(0xf3, 0xa6, 0xa7);
    case CalendarDayKind::Holiday:
        return QColor(0xf6, 0xe2, 0x7f);
    case CalendarDayKind::WeekEnd:
        return QColor(0xe3, 0xe3, 0xe3);
    case CalendarDayKind::Short:
        return QColor(0xfb, 0xd0, 0xa0);
    case CalendarDayKind::Overtime:
        return QColor(0xb4, 0xcd, 0xeb);
    case CalendarDayKind::Worked:
        return QColor(0xc8, 0xe6, 0xc1);
    }
    return {};
}

int MonthCalendarView::firstColumn() const
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the first day's column is 0 to 6.
    return m_days.isEmpty() ? 0 : m_days.first().date.dayOfWeek() - 1;
}

QRectF MonthCalendarView::cellRect(int index) const
{
    // At 560 by 420, w = (560 - 16) / 7 ≈ 77.7 and h = (420 - 24 - 20 - 40 - 8) / 6 ≈ 54.7; for a
    // month starting on a Wednesday, slot = 2 + index, so index 5 lands in slot 7, column 0 of row
    // 1.
    const int slot = firstColumn() + index;
    const double w = double(width() - 2 * Margin) / 7;
    const double h = double(height() - TitleHeight - HeaderHeight - LegendHeight - Margin) / Rows;
    return QRectF(Margin + (slot % 7) * w, TitleHeight + HeaderHeight + (slot / 7) * h, w, h);
}

QDate MonthCalendarView::dateAt(const QPoint &point) const
{
    // Cells are searched by index; a point on an empty slot before the first day or after the last
    // matches none and yields an invalid date.
    for (int i = 0; i < m_days.size(); ++i) {
        if (cellRect(i).contains(point))
            return m_days.at(i).date;
    }
    return {};
}

bool MonthCalendarView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QDate date = dateAt(help->pos());
        // On no cell the date is invalid, no day matches and the tooltip is hidden; the event is
        // consumed either way.
        for (const CalendarDay &day : std::as_const(m_days)) {
            if (day.date != date)
                continue;
            QString text =
                QStringLiteral("<b>%1</b><br>%2")
                    .arg(turkish().toString(date, QStringLiteral("dd MMMM yyyy dddd")), kindName(day.kind));
            if (!day.label.isEmpty())
                text += QStringLiteral(": ") + day.label.toHtmlEscaped();
            if (day.workedMinutes > 0)
                text += QStringLiteral("<br>Çalışma %1").arg(MinutesToHours(day.workedMinutes));
            if (day.overtimeMinutes > 0)
                text += QStringLiteral(", fazla mesai %1").arg(MinutesToHours(day.overtimeMinutes));
            QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void MonthCalendarView::mousePressEvent(QMouseEvent *event)
{
    // A click outside every day does nothing; a hit moves the cursor there before the day is
    // announced.
    const QDate date = dateAt(event->position().toPoint());
    if (!date.isValid())
        return;
    setCurrentDate(date);
    emit dayActivated(date);
}

void MonthCalendarView::keyPressEvent(QKeyEvent *event)
{
    // With no days there is no cursor, so keys go on to the base class.
    if (m_current < 0)
        return QWidget::keyPressEvent(event);
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit dayActivated(currentDate());
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    // Steps stop at the month's ends: Up from index 2 gives -5, which is clamped to 0.
    m_current = std::clamp(m_current + step, 0, int(m_days.size()) - 1);
    update();
}

void MonthCalendarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    // An empty month draws only the background.
    if (m_days.isEmpty())
        return;

    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(font().pointSizeF() * 1.15);
    p.setFont(title);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(Margin, 0, width() - 2 * Margin, TitleHeight), Qt::AlignCenter,
               turkish().toString(m_days.first().date, QStringLiteral("MMMM yyyy")));

    p.setFont(font());
    const double w = double(width() - 2 * Margin) / 7;
    for (int column = 0; column < 7; ++column) {
        p.drawText(QRectF(Margin + column * w, TitleHeight, w, HeaderHeight), Qt::AlignCenter,
                   turkish().dayName(column + 1, QLocale::ShortFormat));
    }

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    for (int i = 0; i < m_days.size(); ++i) {
        const CalendarDay &day = m_days.at(i);
        // Each cell is inset 1.5 pixels so neighbouring cells keep a gap.
        const QRectF cell = cellRect(i).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
        p.setBrush(kindColour(day));
        p.drawRoundedRect(cell, 3, 3);
        // The cursor ring shows only while the widget has focus.
        if (i == m_current && hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
        }
        p.setPen(day.kind == CalendarDayKind::NotComputed ? QColor(0x90, 0x90, 0x90)
                                                          : QColor(0x20, 0x20, 0x20));
        QFont number = font();
        number.setBold(true);
        p.setFont(number);
        p.drawText(cell.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(day.date.day()));
        p.setFont(small);
        if (day.workedMinutes > 0) {
            p.drawText(cell.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop,
                       MinutesToHours(day.workedMinutes));
        }
        // The lower line depends on the kind: leave, holiday and weekend show their label; absent
        // and short show the label or else the kind's name; overtime shows the extra time after a
        // plus; the rest show nothing.
        QString lower = day.kind == CalendarDayKind::Leave || day.kind == CalendarDayKind::Holiday ||
                                day.kind == CalendarDayKind::WeekEnd
                            ? day.label
                            : QString();
        if (day.kind == CalendarDayKind::Absent || day.kind == CalendarDayKind::Short)
            lower = day.label.isEmpty() ? kindName(day.kind) : day.label;
        if (day.kind == CalendarDayKind::Overtime)
            lower = QStringLiteral("+") + MinutesToHours(day.overtimeMinutes);
        const QFontMetricsF metrics(small);
        // Text longer than the cell is cut with an ellipsis, at 8 pixels narrower than the cell to
        // match the 4-pixel insets.
        p.drawText(cell.adjusted(4, 2, -4, -3), Qt::AlignLeft | Qt::AlignBottom,
                   metrics.elidedText(lower, Qt::ElideRight, cell.width() - 8));
    }

    // Legend: one chip per kind shown this month.
    QList<CalendarDayKind> shown;
    for (const CalendarDay &day : std::as_const(m_days)) {
        if (!shown.contains(day.kind))
            shown << day.kind;
    }
    // Sorting by the enum's order keeps the legend in the same order whatever order the days came
    // in.
    std::sort(shown.begin(), shown.end());
    p.setFont(small);
    const QFontMetricsF metrics(small);
    double x = Margin;
    double y = height() - LegendHeight + 8;
    for (const CalendarDayKind kind : std::as_const(shown)) {
        // kindColour takes a whole day, so a blank day carrying only the kind gives the legend's
        // colour; for leave, its empty label always picks the same shade.
        CalendarDay sample;
        sample.kind = kind;
        const QString name = kindName(kind);
        const double advance = 16 + metrics.horizontalAdvance(name) + 14;
        if (x + advance > width() - Margin) {
            x = Margin;
            y += 16;
        }
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
        p.setBrush(kindColour(sample));
        p.drawRect(QRectF(x, y, 11, 11));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPointF(x + 16, y + 10), name);
        x += advance;
    }
}
