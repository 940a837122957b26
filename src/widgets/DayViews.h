#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class DayTimelineView;
class MonthCalendarView;
class QBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class Session;

// A day's timeline with a caption, following a card and date: reads the day's explanation when shown.
class DayTimelinePanel : public QWidget
{
    Q_OBJECT

public:
    explicit DayTimelinePanel(Session &session, QWidget *parent = nullptr);

    // Computes the day in memory (nothing is written) and draws it; a day that cannot be computed shows
    // why. An invalid date clears the strip.
    void showDay(const QString &card, const QDate &date);

    // The card and day of a grid's row; an empty card for a row that is not there.
    using RowDay = std::function<std::pair<QString, QDate>(int row)>;
    // For a user with the attendance right, a panel named "dayPanel" added to `layout` that shows the day of
    // the grid's selected row; without the right, nothing is added and the result is null.
    static DayTimelinePanel *followGrid(Session &session, QTableView *grid, QBoxLayout *layout,
                                        const RowDay &dayOfRow);

private:
    DayTimelineView *m_view = nullptr;
    QLabel *m_caption = nullptr;
    Session &m_session;
    bool m_namesLoaded = false;
};

// One person's month as a calendar, with the timeline of the chosen day under it and buttons for the
// months before and after.
class MonthCalendarPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MonthCalendarPanel(Session &session, QWidget *parent = nullptr);

    void showMonth(const QString &card, const QDate &anyDayOfMonth);

private:
    QLabel *m_title = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    MonthCalendarView *m_calendar = nullptr;
    DayTimelinePanel *m_day = nullptr;
    Session &m_session;
    QString m_card;
    QDate m_month;
};

namespace DayViews {

// "Aylık Takvim" for a person, opened on the month of the date; needs the attendance right.
void showMonthCalendar(Session &session, QWidget *parent, const QString &card, const QDate &date);

} // namespace DayViews
