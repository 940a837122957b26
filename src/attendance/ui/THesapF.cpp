/*
 * Runs the daily or period attendance computation for a date range, a card range and organisation
 * filters, on two tab pages that buildSelection lays out the same way. dailyRun and periodRun
 * bundle each page's widgets into a RunPage; startOrStop then either starts run or asks the
 * running computation to stop. run executes the computation on the GUI thread. It gathers log
 * lines and progress through handlers and, at a paced rate, paints them and processes events,
 * which is how a stop click or a close attempt reaches the window mid-run. m_running and
 * m_runningCommand are non-null only while run is inside computation->run; they let startOrStop
 * find the live computation and its page, and let reject refuse to close.
 */
#include "THesapF.h"

#include "attendance/DailyComputation.h"
#include "attendance/PeriodComputation.h"
#include "personnel/OrgLists.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"
#include "widgets/WindowKit.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using WindowKit::named;

namespace {

// Each run button shows RunCaption when idle and StopCaption while its run is in progress.
const QString RunCaption = QStringLiteral("&Hesapla");
const QString StopCaption = QStringLiteral("&Durdur");

// Accepts zero to five digits, so an empty field is allowed.
QLineEdit *cardEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
    return edit;
}

} // namespace

THesapF::THesapF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Günlük ve Aylık Puantaj İşlemleri"));
    auto *pages = named(new QTabWidget(this), "pages");
    pages->addTab(buildDailyPage(pages), QStringLiteral("Günlük Puantaj"));
    pages->addTab(buildPeriodPage(pages), QStringLiteral("Aylık Puantaj"));

    auto *closeButton = named(new QPushButton(QStringLiteral("Kapa&t"), this), "closeButton");
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &THesapF::reject);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(closeRow);
    resize(640, 600);
}

QWidget *THesapF::buildDailyPage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), "dailyPage");
    QGridLayout *dates =
        buildSelection(page, m_daily, QStringLiteral("Başlangıç Tarihi"), QStringLiteral("Bitiş Tarihi"));
    // The daily page starts with a range from yesterday to today.
    const QDate today = QDate::currentDate();
    m_daily.firstDate->setDate(today.addDays(-1));
    m_daily.lastDate->setDate(today);

    m_logBox = named(new QPlainTextEdit(page), "logBox");
    m_logBox->setReadOnly(true);
    m_personBar = named(new QProgressBar(page), "personBar");
    m_dayBar = named(new QProgressBar(page), "dayBar");
    for (QProgressBar *bar : {m_personBar, m_dayBar}) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
    m_runButton = named(new QPushButton(RunCaption, page), "runButton");
    auto *results = named(new QPushButton(QStringLiteral("&Puantaj Sonuçları"), page), "resultsButton");
    // The button is enabled only if a window has registered under Commands::AttendanceReview. The
    // click looks the opener up again and does nothing if none is found.
    results->setEnabled(windowOpeners().contains(Commands::AttendanceReview));
    connect(m_runButton, &QPushButton::clicked, this, [this] { startOrStop(dailyRun()); });
    connect(results, &QPushButton::clicked, this, [this] {
        if (const auto opener = windowOpeners().value(Commands::AttendanceReview))
            opener(m_session, this);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_runButton);
    buttons->addWidget(results);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addWidget(m_daily.filters);
    layout->addWidget(m_logBox, 1);
    layout->addWidget(m_personBar);
    layout->addWidget(m_dayBar);
    layout->addLayout(buttons);
    return page;
}

QWidget *THesapF::buildPeriodPage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), "periodPage");
    QGridLayout *dates = buildSelection(page, m_period, QStringLiteral("Dönem Başlangıç Tarihi"),
                                        QStringLiteral("Dönem Bitiş Tarihi"));
    const QDate today = QDate::currentDate();
    // The period page starts with the current month. For example, on 15 March, monthStart is 1
    // March, and adding a month then subtracting a day gives 31 March.
    const QDate monthStart(today.year(), today.month(), 1);
    m_period.firstDate->setDate(monthStart);
    m_period.lastDate->setDate(monthStart.addMonths(1).addDays(-1));
    m_periodLogBox = named(new QPlainTextEdit(page), "periodLogBox");
    m_periodLogBox->setReadOnly(true);
    m_periodBar = named(new QProgressBar(page), "periodBar");
    m_periodBar->setRange(0, 1);
    m_periodBar->setValue(0);
    m_periodRunButton = named(new QPushButton(RunCaption, page), "periodRunButton");
    auto *payroll = named(new QPushButton(QStringLiteral("&Bordro"), page), "payrollButton");
    connect(m_periodRunButton, &QPushButton::clicked, this, [this] { startOrStop(periodRun()); });
    // Enabled only when a payroll window is registered; openPayroll also checks the RAPOR right.
    payroll->setEnabled(windowOpeners().contains(Commands::GeneralPayroll));
    connect(payroll, &QPushButton::clicked, this, &THesapF::openPayroll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_periodRunButton);
    buttons->addWidget(payroll);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addWidget(m_period.filters);
    layout->addWidget(m_periodLogBox, 1);
    layout->addWidget(m_periodBar);
    layout->addLayout(buttons);
    return page;
}

QGridLayout *THesapF::buildSelection(QWidget *page, Selection &fields, const QString &firstLabel,
                                     const QString &lastLabel)
{
    fields.firstDate = named(Fields::dateEdit(page), "firstDate");
    fields.lastDate = named(Fields::dateEdit(page), "lastDate");
    fields.cardFrom = named(cardEdit(page), "cardFrom");
    fields.cardTo = named(cardEdit(page), "cardTo");
    auto *pickFrom = named(new QPushButton(QStringLiteral("..."), page), "pickFrom");
    auto *pickTo = named(new QPushButton(QStringLiteral("..."), page), "pickTo");
    for (QPushButton *button : {pickFrom, pickTo})
        button->setFixedWidth(28);
    // The lambdas capture the two edit pointers by value, so each pick button fills its own field.
    QLineEdit *cardFrom = fields.cardFrom;
    QLineEdit *cardTo = fields.cardTo;
    connect(pickFrom, &QPushButton::clicked, this,
            [this, cardFrom] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this, cardTo] { TPerSecF::pickInto(m_session, cardTo); });

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(firstLabel, page), 0, 0);
    dates->addWidget(fields.firstDate, 0, 1);
    dates->addWidget(new QLabel(lastLabel, page), 1, 0);
    dates->addWidget(fields.lastDate, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), page), 0, 2);
    dates->addWidget(fields.cardFrom, 0, 3);
    dates->addWidget(pickFrom, 0, 4);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), page), 1, 2);
    dates->addWidget(fields.cardTo, 1, 3);
    dates->addWidget(pickTo, 1, 4);
    // "Grup", "Bölüm", "Servis", "Durum", "Görev", "Firma", two to a row.
    fields.filters = new OrgFilterBar(m_session, {}, page);
    return dates;
}

// Escape and the close button both come through reject. Refusing while a run is active keeps the
// dialog alive under a computation that still processes events and paints into its widgets.
void THesapF::reject()
{
    // The run processes window input between persons; closing now would pull the window from under it.
    if (!isRunning())
        QDialog::reject();
}

THesapF::RunPage THesapF::dailyRun() const
{
    return {false, m_daily, m_logBox, m_personBar, m_dayBar, m_runButton};
}

THesapF::RunPage THesapF::periodRun() const
{
    // The period page has no day bar, so days is null, and show skips it.
    return {true, m_period, m_periodLogBox, m_periodBar, nullptr, m_periodRunButton};
}

void THesapF::startOrStop(const RunPage &page)
{
    // One run at a time: the two pages' runs would write the rows the other reads.
    if (isRunning() && m_runningCommand != page.command)
        return;
    const RunKind kind = page.period ? RunKind::Period : RunKind::Daily;
    // The activity is logged on every accepted click, so a stop request is logged as well as a
    // start.
    LogActivity(
        m_session, ActivityLog::AttendanceRuns,
        runActivityText(kind, {page.fields.firstDate->date(), page.fields.lastDate->date(), {}, {}, {}}));
    if (isRunning()) {
        // The stop is only a request. The computation returns on its own terms, and run then
        // resets the caption again.
        m_running->requestStop();
        page.command->setText(RunCaption);
        return;
    }
    run(page);
}

void THesapF::run(const RunPage &page)
{
    page.command->setText(StopCaption);
    page.fields.cardFrom->setFocus();
    const Selection &fields = page.fields;
    const auto name = [&fields](OrgList list) { return fields.filters->box(list)->name(); };
    // The organisation names are passed in the order group, department, service, status, job,
    // company, which is the order RunInputs expects.
    const RunInputs inputs{fields.firstDate->date(),
                           fields.lastDate->date(),
                           fields.cardFrom->text(),
                           fields.cardTo->text(),
                           {name(OrgList::Group), name(OrgList::Department), name(OrgList::Service),
                            name(OrgList::Status), name(OrgList::Job), name(OrgList::Company)}};
    std::unique_ptr<ComputationRun> computation;
    if (page.period)
        computation = std::make_unique<PeriodComputation>(m_session.dmod());
    else
        computation = std::make_unique<DailyComputation>(m_session.dmod());
    // The run reports every day of every person: what it reports reaches the window a paint at a time.
    QStringList newLines;
    std::optional<RunProgress> progress;
    // The log is cleared only when the first lines of this run arrive, so a run refused before it
    // logs anything leaves the last run's log in view.
    bool started = false;
    const auto show = [&] {
        if (!newLines.isEmpty()) {
            // A refused run leaves the last run's log in view.
            if (!started)
                page.log->clear();
            started = true;
            page.log->appendPlainText(newLines.join(QLatin1Char('\n')));
            newLines.clear();
        }
        if (progress) {
            // The maximum of at least 1 keeps the range valid. With personCount 0 the bar spans
            // 0..1 at value 0 instead of showing a busy indicator.
            page.persons->setRange(0, std::max(progress->personCount, 1));
            page.persons->setValue(progress->personsDone);
            if (page.days) {
                page.days->setRange(0, std::max(progress->dayCount, 1));
                page.days->setValue(progress->daysDone);
            }
        }
    };
    WindowKit::PaintPace pace;
    const auto paintNow = [&] {
        // Between due paints, lines and progress only accumulate; the next due paint shows them
        // all.
        if (!pace.due())
            return;
        show();
        // Processing events here is what delivers a stop click to startOrStop while
        // computation->run is still on the stack.
        QCoreApplication::processEvents();
    };
    computation->setLogHandler([&](const QString &line) {
        newLines << line;
        paintNow();
    });
    computation->setProgressHandler([&](const RunProgress &reported) {
        progress = reported;
        paintNow();
    });
    // The computation is published before run starts, so a stop click handled during processEvents
    // can call requestStop on it. The unique_ptr keeps it alive until this function returns.
    m_running = computation.get();
    m_runningCommand = page.command;
    const RunResult result = computation->run(inputs);
    // A final show flushes lines and progress reported since the last due paint.
    show();
    m_running = nullptr;
    m_runningCommand = nullptr;
    page.command->setText(RunCaption);
    // Only refused and failed outcomes open an error message; any other outcome ends without a
    // message.
    if (result.outcome == RunResult::Outcome::Refused || result.outcome == RunResult::Outcome::Failed)
        m_session.dialogs().error(result.errorTitle, result.errorText);
}

void THesapF::openPayroll()
{
    // The payroll window needs the RAPOR right.
    if (!CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    if (const auto opener = windowOpeners().value(Commands::GeneralPayroll))
        opener(m_session, this);
}

namespace {

// A static registration binds Commands::Attendance to an opener that runs a new modal dialog.
const WindowRegistration registration(Commands::Attendance, [](Session &session, QWidget *parent) {
    THesapF window(session, parent);
    window.exec();
});

} // namespace
