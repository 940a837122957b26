#include "TPlanf.h"

#include "calendar/WorkGroup.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const WindowRegistration registration(Commands::YearlyPlan, [](Session &session, QWidget *parent) {
    TPlanf window(session, parent);
    window.exec();
});

QList<std::pair<int, QString>> entries(const QList<NamedCode> &choices)
{
    QList<std::pair<int, QString>> list;
    for (const NamedCode &choice : choices)
        list.append({choice.code, choice.name});
    return list;
}

} // namespace

PlanPage::PlanPage(const QString &codeHeader, bool withDeletes, QWidget *parent)
    : QWidget(parent)
{
    const QStringList names{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                            QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                            QStringLiteral("Pazar")};
    auto *days = new QFormLayout;
    for (int i = 0; i < 7; ++i) {
        weekdays[i] = new ChoiceBox(this);
        weekdays[i]->setMinimumWidth(200);
        days->addRow(names.at(i), weekdays[i]);
    }
    const QDate today = QDate::currentDate();
    fromEdit = Fields::dateEdit(this, today);
    toEdit = Fields::dateEdit(this, today.addDays(7));
    days->addRow(QStringLiteral("Başlangıç Tarihi"), fromEdit);
    days->addRow(QStringLiteral("Bitiş Tarihi"), toEdit);
    transferButton = new QPushButton(QStringLiteral("&Aktar"), this);
    progressBar = new QProgressBar(this);
    progressBar->setVisible(false);

    auto *left = new QVBoxLayout;
    left->addLayout(days);
    left->addWidget(transferButton);
    left->addWidget(progressBar);
    left->addStretch();

    m_model = new RowsModel({QStringLiteral("Planlama Tarihi"), codeHeader}, this);
    m_model->setDateFormat(WindowKit::LongDate);
    grid = WindowKit::gridView(m_model, this);
    grid->setColumnWidth(0, 240);
    auto *right = new QVBoxLayout;
    right->addWidget(grid, 1);
    if (withDeletes) {
        deleteButton = new QPushButton(QStringLiteral("&Sil"), this);
        deleteAllButton = new QPushButton(QStringLiteral("Tü&münü Sil"), this);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(deleteButton);
        buttons->addWidget(deleteAllButton);
        buttons->addStretch();
        right->addLayout(buttons);
    }
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void PlanPage::setChoices(const QList<NamedCode> &choices)
{
    for (ChoiceBox *day : weekdays)
        day->setEntries(entries(choices));
}

WeekPattern PlanPage::pattern() const
{
    WeekPattern pattern;
    for (int i = 0; i < 7; ++i)
        pattern.codes[i] = weekdays[i]->code();
    return pattern;
}

QDate PlanPage::from() const
{
    return fromEdit->date();
}

QDate PlanPage::to() const
{
    return toEdit->date();
}

void PlanPage::setDays(const QList<PlanDay> &days, int current)
{
    m_days = days;
    QList<QVariantList> rows;
    for (const PlanDay &day : days)
        rows << QVariantList{day.date, day.name};
    m_model->setRows(rows);
    WindowKit::selectRow(grid, current);
    if (deleteButton) {
        deleteButton->setEnabled(!days.isEmpty());
        deleteAllButton->setEnabled(!days.isEmpty());
    }
}

QDate PlanPage::selectedDate() const
{
    const int row = WindowKit::currentRow(grid);
    return row < 0 ? QDate() : m_days.at(row).date;
}

PlanProgress PlanPage::progress()
{
    // User input waits until the transfer ends; painting goes on.
    return [this](int done, int total) {
        if (!progressBar->isVisible()) {
            progressBar->setRange(0, total);
            progressBar->setVisible(true);
        }
        progressBar->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void PlanPage::finish()
{
    progressBar->setVisible(false);
}

TPlanf::TPlanf(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Yıllık Çalışma Planı"));
    groupBox = new QComboBox(this);
    subGroupBox = new QComboBox(this);
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Ana Grup"), groupBox);
    top->addRow(QStringLiteral("Alt Grup"), subGroupBox);

    holidayPage = new PlanPage(QStringLiteral("Kullanılan Tatil Tablosu"), false, this);
    shiftPage = new PlanPage(QStringLiteral("Kullanılan Mesai Tablosu Adı"), false, this);
    auto *tabs = new QTabWidget(this);
    tabs->addTab(holidayPage, QStringLiteral("Tatil Tanımlamaları"));
    tabs->addTab(shiftPage, QStringLiteral("Çalışm Planı"));
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    resize(860, 560);

    WindowKit::guarded(session, [&] {
        holidayPage->setChoices(YearlyPlan::holidayKinds(session.dmod()));
        shiftPage->setChoices(YearlyPlan::shifts(session.dmod()));
        QList<WorkGroup> groups = loadWorkGroups(session.dmod()).values();
        std::sort(groups.begin(), groups.end(),
                  [](const WorkGroup &a, const WorkGroup &b) { return a.code < b.code; });
        for (const WorkGroup &group : groups)
            groupBox->addItem(group.name, group.code);
    });
    connect(groupBox, &QComboBox::currentIndexChanged, this, &TPlanf::groupChanged);
    connect(subGroupBox, &QComboBox::currentIndexChanged, this, &TPlanf::loadShifts);
    connect(holidayPage->transferButton, &QPushButton::clicked, this, &TPlanf::transferHolidays);
    connect(shiftPage->transferButton, &QPushButton::clicked, this, &TPlanf::transferShifts);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    groupChanged();
}

int TPlanf::groupCode() const
{
    return groupBox->currentIndex() < 0 ? 0 : groupBox->currentData().toInt();
}

int TPlanf::subGroup() const
{
    return subGroupBox->currentIndex() < 0 ? 0 : subGroupBox->currentData().toInt();
}

void TPlanf::groupChanged()
{
    const QSignalBlocker blocker(subGroupBox);
    subGroupBox->clear();
    WindowKit::guarded(m_session, [&] {
        const WorkGroup group = loadWorkGroups(m_session.dmod()).value(groupCode());
        if (group.code != 0) {
            for (const NamedCode &choice : YearlyPlan::subGroups(group))
                subGroupBox->addItem(choice.name, choice.code);
        }
    });
    loadHolidays();
    loadShifts();
}

void TPlanf::loadHolidays()
{
    WindowKit::guarded(m_session, [&] {
        const QList<PlanDay> days = YearlyPlan::holidayPlan(m_session.dmod(), groupCode());
        holidayPage->setDays(days, YearlyPlan::rowNear(days, QDate::currentDate()));
    });
}

void TPlanf::loadShifts()
{
    WindowKit::guarded(m_session, [&] {
        const QList<PlanDay> days = YearlyPlan::shiftPlan(m_session.dmod(), groupCode(), subGroup());
        shiftPage->setDays(days, YearlyPlan::rowNear(days, QDate::currentDate()));
    });
}

void TPlanf::transferHolidays()
{
    if (groupCode() == 0)
        return;
    WindowKit::guarded(m_session, [&] {
        YearlyPlan::transferHolidays(m_session, groupCode(), holidayPage->from(), holidayPage->to(),
                                     holidayPage->pattern(), holidayPage->progress());
    });
    holidayPage->finish();
    loadHolidays();
}

void TPlanf::transferShifts()
{
    if (groupCode() == 0 || subGroup() == 0)
        return;
    WindowKit::guarded(m_session, [&] {
        YearlyPlan::transferShifts(m_session, groupCode(), subGroup(), shiftPage->from(), shiftPage->to(),
                                   shiftPage->pattern(), shiftPage->progress());
    });
    shiftPage->finish();
    loadShifts();
}
