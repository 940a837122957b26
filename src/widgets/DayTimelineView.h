#pragma once

#include "attendance/DayTimeline.h"

#include <QHash>
#include <QWidget>

// A person's day as a horizontal strip: the shift's plan on top, what happened below it, the punches as
// marks. Hovering a part shows the step of the explanation that produced it.
class DayTimelineView : public QWidget
{
    Q_OBJECT

public:
    explicit DayTimelineView(QWidget *parent = nullptr);

    void setTimeline(const DayTimeline &timeline);
    void setFieldNames(const QHash<int, QString> &names);
    void clear();
    const DayTimeline &timeline() const { return m_timeline; }

    // The part under a point, the one drawn on top; -1 for none.
    int partAt(const QPoint &point) const;
    // The title of a part ("Geç kalma 08:00 - 08:20") and its explanation step, as the tooltip shows them.
    QString toolTipOf(int part) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Lane { Plan, Day, Punches };
    static Lane laneOf(TimelinePart::Kind kind);
    QRect laneRect(Lane lane) const;
    QRectF partRect(const TimelinePart &part) const;
    double xOf(int minute) const;
    QString titleOf(const TimelinePart &part) const;

    DayTimeline m_timeline;
    QHash<int, QString> m_fieldNames;
    bool m_empty = true;
};

// The colour of a payroll field: the same field has the same colour in every view.
QColor payrollFieldColour(int field);
