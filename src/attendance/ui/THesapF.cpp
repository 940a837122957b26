#include "THesapF.h"

#include "attendance/DailyComputation.h"
#include "personnel/OrgLists.h"
#include "personnel/ui/TPerSecF.h"
#include "personnel/ui/WindowKit.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"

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

namespace {

const QString RunCaption = QStringLiteral("&Hesapla");
const QString StopCaption = QStringLiteral("&Durdur");

QDateEdit *dateEdit(const QDate &date, QWidget *parent)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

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
    // The period computation is not built yet; its page shows but cannot be used.
    pages->setTabEnabled(1, false);

    const QDate today = QDate::currentDate();
    firstDate = dateEdit(today.addDays(-1), dailyPage);
    lastDate = dateEdit(today, dailyPage);
    cardFrom = cardEdit(dailyPage);
    cardTo = cardEdit(dailyPage);
    pickFrom = new QPushButton(QStringLiteral("..."), dailyPage);
    pickTo = new QPushButton(QStringLiteral("..."), dailyPage);
    for (QPushButton *button : {pickFrom, pickTo})
        button->setFixedWidth(28);
    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardTo); });

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), dailyPage), 0, 0);
    dates->addWidget(firstDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), dailyPage), 1, 0);
    dates->addWidget(lastDate, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), dailyPage), 0, 2);
    dates->addWidget(cardFrom, 0, 3);
    dates->addWidget(pickFrom, 0, 4);
    dates->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), dailyPage), 1, 2);
    dates->addWidget(cardTo, 1, 3);
    dates->addWidget(pickTo, 1, 4);

    auto *filters = new QGroupBox(dailyPage);
    auto *filterGrid = new QGridLayout(filters);
    const struct
    {
        ChoiceBox *&box;
        const char *label;
        OrgList list;
    } choices[] = {
        {group, "Grup", OrgList::Group},        {department, "Bölüm", OrgList::Department},
        {service, "Servis", OrgList::Service},  {status, "Durum", OrgList::Status},
        {job, "Görev", OrgList::Job},           {company, "Firma", OrgList::Company},
    };
    int index = 0;
    for (const auto &choice : choices) {
        choice.box = new ChoiceBox(filters);
        WindowKit::guarded(m_session, [&] {
            QStringList names;
            for (const OrgEntry &entry : OrgLists::entries(m_session.dmod(), choice.list))
                names << entry.name;
            choice.box->setNames(names);
        });
        filterGrid->addWidget(new QLabel(QString::fromUtf8(choice.label), filters), index / 2, (index % 2) * 2);
        filterGrid->addWidget(choice.box, index / 2, (index % 2) * 2 + 1);
        ++index;
    }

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
    connect(runButton, &QPushButton::clicked, this, &THesapF::startOrStop);
    connect(resultsButton, &QPushButton::clicked, this, [this] {
        if (const auto opener = windowOpeners().value(Commands::AttendanceReview))
            opener(m_session, this);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(runButton);
    buttons->addWidget(resultsButton);
    auto *daily = new QVBoxLayout(dailyPage);
    daily->addLayout(dates);
    daily->addWidget(filters);
    daily->addWidget(logBox, 1);
    daily->addWidget(personBar);
    daily->addWidget(dayBar);
    daily->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(640, 560);
}

void THesapF::reject()
{
    // The run processes window input between persons; closing now would pull the window from under it.
    if (!isRunning())
        QDialog::reject();
}

void THesapF::startOrStop()
{
    LogActivity(m_session, ActivityLog::AttendanceRuns,
                DailyComputation::activityText({firstDate->date(), lastDate->date(), {}, {}, {}}));
    if (isRunning()) {
        m_running->requestStop();
        runButton->setText(RunCaption);
        return;
    }
    runDaily();
}

void THesapF::runDaily()
{
    runButton->setText(StopCaption);
    cardFrom->setFocus();
    const DailyRunInputs inputs{firstDate->date(),
                                lastDate->date(),
                                cardFrom->text(),
                                cardTo->text(),
                                {group->name(), department->name(), service->name(), status->name(), job->name(),
                                 company->name()}};
    DailyComputation computation(m_session.dmod());
    bool started = false;
    computation.setLogHandler([&](const QString &line) {
        if (!started)
            logBox->clear();
        started = true;
        logBox->appendPlainText(line);
    });
    computation.setProgressHandler([&](const DailyProgress &progress) {
        personBar->setRange(0, std::max(progress.personCount, 1));
        personBar->setValue(progress.personsDone);
        dayBar->setRange(0, std::max(progress.dayCount, 1));
        dayBar->setValue(progress.daysDone);
        QCoreApplication::processEvents();
    });
    m_running = &computation;
    const DailyRunResult result = computation.run(inputs);
    m_running = nullptr;
    runButton->setText(RunCaption);
    if (result.outcome == DailyRunResult::Outcome::Refused || result.outcome == DailyRunResult::Outcome::Failed)
        m_session.dialogs().error(result.errorTitle, result.errorText);
}

namespace {

const WindowRegistration registration(Commands::Attendance, [](Session &session, QWidget *parent) {
    THesapF window(session, parent);
    window.exec();
});

} // namespace
