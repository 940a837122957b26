#include "DayViews.h"

#include "attendance/DailyComputation.h"
#include "attendance/Shift.h"
#include "shell/Session.h"
#include "storage/TDmod.h"
#include "widgets/DayTimelineView.h"
#include "widgets/MonthCalendarView.h"
#include "widgets/WindowKit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dayCaption(const QString &card, const QDate &date)
{
    return QStringLiteral("Kart No : %1    %2")
        .arg(card,
             QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QStringLiteral("dd MMMM yyyy dddd")));
}

} // namespace

DayTimelinePanel::DayTimelinePanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , view(new DayTimelineView(this))
    , caption(new QLabel(this))
    , m_session(session)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(view);
}

void DayTimelinePanel::showDay(const QString &card, const QDate &date)
{
    if (!date.isValid() || card.isEmpty()) {
        caption->clear();
        view->clear();
        return;
    }
    WindowKit::guarded(m_session, [&] {
        if (!m_namesLoaded) {
            QHash<int, QString> names;
            for (const auto &[code, name] : loadPayrollFieldNames(m_session.dmod()))
                names.insert(code, name);
            view->setFieldNames(names);
            m_namesLoaded = true;
        }
        const DayExplanation day = explainDay(m_session.dmod(), card, date);
        if (!day.problem.isEmpty()) {
            caption->setText(dayCaption(card, date) + QStringLiteral("    ") + day.problem);
            view->clear();
            return;
        }
        caption->setText(dayCaption(card, date));
        view->setTimeline(day.timeline);
    });
}

MonthCalendarPanel::MonthCalendarPanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , title(new QLabel(this))
    , previousButton(new QPushButton(QStringLiteral("< &Önceki Ay"), this))
    , nextButton(new QPushButton(QStringLiteral("Sonraki &Ay >"), this))
    , calendar(new MonthCalendarView(this))
    , day(new DayTimelinePanel(session, this))
    , m_session(session)
{
    auto *top = new QHBoxLayout;
    top->addWidget(previousButton);
    top->addWidget(title, 1, Qt::AlignCenter);
    top->addWidget(nextButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(calendar, 1);
    layout->addWidget(day);
    connect(previousButton, &QPushButton::clicked, this,
            [this] { showMonth(m_card, m_month.addMonths(-1)); });
    connect(nextButton, &QPushButton::clicked, this, [this] { showMonth(m_card, m_month.addMonths(1)); });
    connect(calendar, &MonthCalendarView::dayActivated, this,
            [this](const QDate &date) { day->showDay(m_card, date); });
}

void MonthCalendarPanel::showMonth(const QString &card, const QDate &anyDayOfMonth)
{
    m_card = card;
    m_month = QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    WindowKit::guarded(m_session, [&] {
        const QVariant name = m_session.dmod().scalar(
            QStringLiteral("SELECT AD || ' ' || SOYAD FROM KIMLIK WHERE PKNO = ?"), {card});
        title->setText(QStringLiteral("%1  %2").arg(card, name.toString().simplified()));
        calendar->setDays(readMonthCalendar(m_session.dmod(), card, m_month.year(), m_month.month()));
    });
    calendar->setCurrentDate(anyDayOfMonth);
    day->showDay(QString(), QDate());
}

namespace DayViews {

void showMonthCalendar(Session &session, QWidget *parent, const QString &card, const QDate &date)
{
    if (card.isEmpty() || !CheckRight(session, QStringLiteral("PUANTAJ")))
        return;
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
