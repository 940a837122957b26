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
#include "widgets/TPerSecF.h"
#include "widgets/WindowKit.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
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

namespace {

const QString RunCaption = QStringLiteral("&Hesapla");
const QString StopCaption = QStringLiteral("&Durdur");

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
    pages = new QTabWidget(this);
    dailyPage = new QWidget(pages);
    periodPage = new QWidget(pages);
    pages->addTab(dailyPage, QStringLiteral("Günlük Puantaj"));
    pages->addTab(periodPage, QStringLiteral("Aylık Puantaj"));

    const QDate today = QDate::currentDate();
    const auto [dates, filters] =
        buildSelection(dailyPage, daily, QStringLiteral("Başlangıç Tarihi"), QStringLiteral("Bitiş Tarihi"));
    daily.firstDate->setDate(today.addDays(-1));
    daily.lastDate->setDate(today);

    logBox = new QPlainTextEdit(dailyPage);
    logBox->setReadOnly(true);
    personBar = new QProgressBar(dailyPage);
    dayBar = new QProgressBar(dailyPage);
    for (QProgressBar *bar : {personBar, dayBar}) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
    runButton = new QPushButton(RunCaption, dailyPage);
    resultsButton = new QPushButton(QStringLiteral("&Puantaj Sonuçları"), dailyPage);
    resultsButton->setEnabled(windowOpeners().contains(Commands::AttendanceReview));
    connect(runButton, &QPushButton::clicked, this, [this] { startOrStop(dailyRun()); });
    connect(resultsButton, &QPushButton::clicked, this, [this] {
        if (const auto opener = windowOpeners().value(Commands::AttendanceReview))
            opener(m_session, this);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(runButton);
    buttons->addWidget(resultsButton);
    auto *dailyLayout = new QVBoxLayout(dailyPage);
    dailyLayout->addLayout(dates);
    dailyLayout->addWidget(filters);
    dailyLayout->addWidget(logBox, 1);
    dailyLayout->addWidget(personBar);
    dailyLayout->addWidget(dayBar);
    dailyLayout->addLayout(buttons);

    const auto [periodDates, periodFilters] = buildSelection(
        periodPage, period, QStringLiteral("Dönem Başlangıç Tarihi"), QStringLiteral("Dönem Bitiş Tarihi"));
    const QDate monthStart(today.year(), today.month(), 1);
    period.firstDate->setDate(monthStart);
    period.lastDate->setDate(monthStart.addMonths(1).addDays(-1));
    periodLogBox = new QPlainTextEdit(periodPage);
    periodLogBox->setReadOnly(true);
    periodBar = new QProgressBar(periodPage);
    periodBar->setRange(0, 1);
    periodBar->setValue(0);
    periodRunButton = new QPushButton(RunCaption, periodPage);
    payrollButton = new QPushButton(QStringLiteral("&Bordro"), periodPage);
    connect(periodRunButton, &QPushButton::clicked, this, [this] { startOrStop(periodRun()); });
    payrollButton->setEnabled(windowOpeners().contains(Commands::GeneralPayroll));
    connect(payrollButton, &QPushButton::clicked, this, &THesapF::openPayroll);
    auto *periodButtons = new QHBoxLayout;
    periodButtons->addStretch();
    periodButtons->addWidget(periodRunButton);
    periodButtons->addWidget(payrollButton);
    auto *periodLayout = new QVBoxLayout(periodPage);
    periodLayout->addLayout(periodDates);
    periodLayout->addWidget(periodFilters);
    periodLayout->addWidget(periodLogBox, 1);
    periodLayout->addWidget(periodBar);
    periodLayout->addLayout(periodButtons);

    closeButton = new QPushButton(QStringLiteral("Kapa&t"), this);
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

std::pair<QGridLayout *, QGroupBox *>
THesapF::buildSelection(QWidget *page, Selection &fields, const QString &firstLabel, const QString &lastLabel)
{
    fields.firstDate = Fields::dateEdit(page);
    fields.lastDate = Fields::dateEdit(page);
    fields.cardFrom = cardEdit(page);
    fields.cardTo = cardEdit(page);
    fields.pickFrom = new QPushButton(QStringLiteral("..."), page);
    fields.pickTo = new QPushButton(QStringLiteral("..."), page);
    for (QPushButton *button : {fields.pickFrom, fields.pickTo})
        button->setFixedWidth(28);
    QLineEdit *cardFrom = fields.cardFrom;
    QLineEdit *cardTo = fields.cardTo;
    connect(fields.pickFrom, &QPushButton::clicked, this,
            [this, cardFrom] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(fields.pickTo, &QPushButton::clicked, this,
            [this, cardTo] { TPerSecF::pickInto(m_session, cardTo); });

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(firstLabel, page), 0, 0);
    dates->addWidget(fields.firstDate, 0, 1);
    dates->addWidget(new QLabel(lastLabel, page), 1, 0);
    dates->addWidget(fields.lastDate, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), page), 0, 2);
    dates->addWidget(fields.cardFrom, 0, 3);
    dates->addWidget(fields.pickFrom, 0, 4);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), page), 1, 2);
    dates->addWidget(fields.cardTo, 1, 3);
    dates->addWidget(fields.pickTo, 1, 4);

    auto *filters = new QGroupBox(page);
    auto *filterGrid = new QGridLayout(filters);
    const struct
    {
        ChoiceBox *&box;
        const char *label;
        OrgList list;
    } choices[] = {
        {fields.group, "Grup", OrgList::Group},       {fields.department, "Bölüm", OrgList::Department},
        {fields.service, "Servis", OrgList::Service}, {fields.status, "Durum", OrgList::Status},
        {fields.job, "Görev", OrgList::Job},          {fields.company, "Firma", OrgList::Company},
    };
    int index = 0;
    for (const auto &choice : choices) {
        choice.box = new ChoiceBox(filters);
        WindowKit::guarded(m_session, [&] {
            QStringList names;
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), choice.list))
                names << entry.name;
            choice.box->setNames(names);
        });
        filterGrid->addWidget(new QLabel(QString::fromUtf8(choice.label), filters), index / 2,
                              (index % 2) * 2);
        filterGrid->addWidget(choice.box, index / 2, (index % 2) * 2 + 1);
        ++index;
    }
    return {dates, filters};
}

void THesapF::reject()
{
    // The run processes window input between persons; closing now would pull the window from under it.
    if (!isRunning())
        QDialog::reject();
}

THesapF::RunPage THesapF::dailyRun() const
{
    return {false, daily, logBox, personBar, dayBar, runButton};
}

THesapF::RunPage THesapF::periodRun() const
{
    return {true, period, periodLogBox, periodBar, nullptr, periodRunButton};
}

void THesapF::startOrStop(const RunPage &page)
{
    // One run at a time: the two pages' runs would write the rows the other reads.
    if (isRunning() && m_runningCommand != page.command)
        return;
    const RunKind kind = page.period ? RunKind::Period : RunKind::Daily;
    LogActivity(
        m_session, ActivityLog::AttendanceRuns,
        runActivityText(kind, {page.fields.firstDate->date(), page.fields.lastDate->date(), {}, {}, {}}));
    if (isRunning()) {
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
    const RunInputs inputs{fields.firstDate->date(),
                           fields.lastDate->date(),
                           fields.cardFrom->text(),
                           fields.cardTo->text(),
                           {fields.group->name(), fields.department->name(), fields.service->name(),
                            fields.status->name(), fields.job->name(), fields.company->name()}};
    std::unique_ptr<ComputationRun> computation;
    if (page.period)
        computation = std::make_unique<PeriodComputation>(m_session.dmod());
    else
        computation = std::make_unique<DailyComputation>(m_session.dmod());
    // A refused run leaves the last run's log in view.
    bool started = false;
    computation->setLogHandler([&](const QString &line) {
        if (!started)
            page.log->clear();
        started = true;
        page.log->appendPlainText(line);
    });
    computation->setProgressHandler([&](const RunProgress &progress) {
        page.persons->setRange(0, std::max(progress.personCount, 1));
        page.persons->setValue(progress.personsDone);
        if (page.days) {
            page.days->setRange(0, std::max(progress.dayCount, 1));
            page.days->setValue(progress.daysDone);
        }
        QCoreApplication::processEvents();
    });
    m_running = computation.get();
    m_runningCommand = page.command;
    const RunResult result = computation->run(inputs);
    m_running = nullptr;
    m_runningCommand = nullptr;
    page.command->setText(RunCaption);
    if (result.outcome == RunResult::Outcome::Refused || result.outcome == RunResult::Outcome::Failed)
        m_session.dialogs().error(result.errorTitle, result.errorText);
}

void THesapF::openPayroll()
{
    if (!CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    if (const auto opener = windowOpeners().value(Commands::GeneralPayroll))
        opener(m_session, this);
}

namespace {

const WindowRegistration registration(Commands::Attendance, [](Session &session, QWidget *parent) {
    THesapF window(session, parent);
    window.exec();
});

} // namespace
