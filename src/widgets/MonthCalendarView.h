#pragma once

#include "attendance/MonthCalendar.h"

#include <QWidget>

// One person's month as a calendar: each day coloured by what it was, with its worked time. Clicking a day
// (or Enter on the day chosen with the arrow keys) asks for its timeline.
class MonthCalendarView : public QWidget
{
    Q_OBJECT

public:
    explicit MonthCalendarView(QWidget *parent = nullptr);

    void setDays(const QList<CalendarDay> &days);
    const QList<CalendarDay> &days() const { return m_days; }
    QDate currentDate() const;
    void setCurrentDate(const QDate &date);
    // The day under a point; invalid for none.
    QDate dateAt(const QPoint &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QString kindName(CalendarDayKind kind);
    static QColor kindColour(const CalendarDay &day);

signals:
    void dayActivated(const QDate &date);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF cellRect(int index) const;
    int firstColumn() const;

    QList<CalendarDay> m_days;
    int m_current = -1;
};
