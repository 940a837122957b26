/*
 * Builds the two panels that show attendance for a card: one day's timeline under a caption, and a
 * month calendar whose chosen day feeds such a timeline. DayTimelinePanel reads the day's
 * explanation through the session each time showDay is called and hands its timeline to
 * DayTimelineView. MonthCalendarPanel reads the month's days into MonthCalendarView and passes
 * clicked or activated dates to its own DayTimelinePanel for the card it holds. All database work
 * runs inside WindowKit::guarded. followGrid and showMonthCalendar are the entry points, and both
 * check the PUANTAJ right before building anything.
 */
#include "DayViews.h"

#include "attendance/DailyComputation.h"
#include "attendance/Shift.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "storage/TDmod.h"
#include "widgets/DayTimelineView.h"
#include "widgets/MonthCalendarView.h"
#include "widgets/WindowKit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dayCaption(const QString &card, const QDate &date)
{
    // Month and weekday names are always Turkish, whatever the user's locale.
    return QStringLiteral("Kart No : %1    %2")
        .arg(card,
             QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QStringLiteral("dd MMMM yyyy dddd")));
}

} // namespace

DayTimelinePanel::DayTimelinePanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_view(new DayTimelineView(this))
    , m_caption(new QLabel(this))
    , m_session(session)
{
    m_view->setObjectName(QStringLiteral("view"));
    m_caption->setObjectName(QStringLiteral("caption"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
}

DayTimelinePanel *DayTimelinePanel::followGrid(Session &session, QTableView *grid, QBoxLayout *layout,
                                               const RowDay &dayOfRow)
{
    bool allowed = false;
    // allowed stays false unless the right check runs to its end and grants the right, so a user
    // without it gets no panel.
    WindowKit::guarded(session, [&] { allowed = HasRight(session, QStringLiteral("PUANTAJ")); });
    if (!allowed)
        return nullptr;
    // The panel is parented to the grid's own parent, so it lives as long as the window that holds
    // the grid; the layout only places it.
    auto *panel = new DayTimelinePanel(session, grid->parentWidget());
    panel->setObjectName(QStringLiteral("dayPanel"));
    layout->addWidget(panel);
    // The panel is the connection's context, so the slot stops when the panel goes. Each selection
    // change maps the current row to a card and date; an empty card from a missing row makes
    // showDay clear the strip.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, panel, [panel, grid, dayOfRow] {
        const auto [card, date] = dayOfRow(WindowKit::currentRow(grid));
        panel->showDay(card, date);
    });
    return panel;
}

void DayTimelinePanel::showDay(const QString &card, const QDate &date)
{
    // Nothing is read for an empty card or an invalid date; the caption and the strip are both
    // cleared.
    if (!date.isValid() || card.isEmpty()) {
        m_caption->clear();
        m_view->clear();
        return;
    }
    WindowKit::guarded(m_session, [&] {
        // Field names are read once, on the first real day shown, and the flag is set only after
        // the view has them.
        if (!m_namesLoaded) {
            QHash<int, QString> names;
            for (const auto &[code, name] : loadPayrollFieldNames(m_session.dmod()))
                names.insert(code, name);
            m_view->setFieldNames(names);
            m_namesLoaded = true;
        }
        const DayExplanation day = explainDay(m_session.dmod(), card, date);
        // A day that cannot be explained keeps its caption with the reason after it, and the strip
        // is cleared so the previous day is not left drawn.
        if (!day.problem.isEmpty()) {
            m_caption->setText(dayCaption(card, date) + QStringLiteral("    ") + day.problem);
            m_view->clear();
            return;
        }
        m_caption->setText(dayCaption(card, date));
        m_view->setTimeline(day.timeline);
    });
}

MonthCalendarPanel::MonthCalendarPanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_previousButton(new QPushButton(QStringLiteral("< &Önceki Ay"), this))
    , m_nextButton(new QPushButton(QStringLiteral("Sonraki &Ay >"), this))
    , m_calendar(new MonthCalendarView(this))
    , m_day(new DayTimelinePanel(session, this))
    , m_session(session)
{
    m_title->setObjectName(QStringLiteral("title"));
    m_previousButton->setObjectName(QStringLiteral("previousButton"));
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_day->setObjectName(QStringLiteral("day"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_previousButton);
    top->addWidget(m_title, 1, Qt::AlignCenter);
    top->addWidget(m_nextButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_calendar, 1);
    layout->addWidget(m_day);
    // The buttons step from the month held and reuse the card last shown.
    connect(m_previousButton, &QPushButton::clicked, this,
            [this] { showMonth(m_card, m_month.addMonths(-1)); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { showMonth(m_card, m_month.addMonths(1)); });
    // The chosen day is drawn for the card whose month is on screen.
    connect(m_calendar, &MonthCalendarView::dayActivated, this,
            [this](const QDate &date) { m_day->showDay(m_card, date); });
}

void MonthCalendarPanel::showMonth(const QString &card, const QDate &anyDayOfMonth)
{
    m_card = card;
    // m_month is always the first of its month, so stepping never lands on a missing day: a month
    // entered on its 31st steps from the 1st.
    m_month = QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    WindowKit::guarded(m_session, [&] {
        // The title joins first and last name from KIMLIK; simplified() collapses doubled or
        // trailing spaces, and a missing person leaves only the card.
        const QVariant name = m_session.dmod().scalar(
            QStringLiteral("SELECT AD || ' ' || SOYAD FROM KIMLIK WHERE PKNO = ?"), {card});
        m_title->setText(QStringLiteral("%1  %2").arg(card, name.toString().simplified()));
        m_calendar->setDays(readMonthCalendar(m_session.dmod(), card, m_month.year(), m_month.month()));
    });
    // setDays put the cursor on the month's first day; this moves it to the requested date when
    // that date is among the days.
    m_calendar->setCurrentDate(anyDayOfMonth);
    // An empty card clears the day strip, so a day from the previous month is never left under a
    // new month.
    m_day->showDay(QString(), QDate());
}

namespace DayViews {

void showMonthCalendar(Session &session, QWidget *parent, const QString &card, const QDate &date)
{
    // An empty card or a user without the right gets no window.
    if (card.isEmpty() || !CheckRight(session, QStringLiteral("PUANTAJ")))
        return;
    // The dialog lives on the stack and exec() blocks until it closes; the panel and the button
    // are its children and go with it.
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Aylık Takvim"));
    auto *panel = new MonthCalendarPanel(session, &window);
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), &window);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(panel, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    panel->showMonth(card, date);
    window.resize(820, 680);
    window.exec();
}

} // namespace DayViews
