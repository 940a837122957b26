/*
 * Builds the "Yıllık Çalışma Planı" dialog and the PlanPage widget it shares with the person plan
 * window. A PlanPage gathers one code per weekday and a date range, raises transferRequested,
 * reports progress through the callback from progress(), and lists the resulting days in its grid.
 * layOutPlanWindow places a holiday page and a shift page in tabs under a header the caller
 * supplies. TPlanf fills the group list sorted by code; a group change refills the sub-groups and
 * reloads both grids, while a sub-group change reloads only the shift grid. A transfer needs a
 * nonzero group code, plus a nonzero sub-group for shifts, and reloads its page afterwards.
 */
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
#include <memory>

namespace {

// Registered under Commands::YearlyPlan; each call opens its own modal window.
const WindowRegistration registration(Commands::YearlyPlan, [](Session &session, QWidget *parent) {
    TPlanf window(session, parent);
    window.exec();
});

// Turns the choices into (code, name) pairs, keeping their order.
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
    // This order decides which WeekPattern::codes slot each list fills in pattern(): index 0 is
    // "Pazartesi" and index 6 is "Pazar".
    const QStringList names{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                            QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                            QStringLiteral("Pazar")};
    auto *days = new QFormLayout;
    for (int i = 0; i < 7; ++i) {
        m_weekdays[i] = new ChoiceBox(this);
        m_weekdays[i]->setObjectName(QStringLiteral("weekday%1").arg(i));
        m_weekdays[i]->setMinimumWidth(200);
        days->addRow(names.at(i), m_weekdays[i]);
    }
    const QDate today = QDate::currentDate();
    // The range starts as today to seven days later.
    m_fromEdit = Fields::dateEdit(this, today);
    m_fromEdit->setObjectName(QStringLiteral("fromEdit"));
    m_toEdit = Fields::dateEdit(this, today.addDays(7));
    m_toEdit->setObjectName(QStringLiteral("toEdit"));
    days->addRow(QStringLiteral("Başlangıç Tarihi"), m_fromEdit);
    days->addRow(QStringLiteral("Bitiş Tarihi"), m_toEdit);
    m_transferButton = new QPushButton(QStringLiteral("&Aktar"), this);
    m_transferButton->setObjectName(QStringLiteral("transferButton"));
    // The button only forwards the click as a signal; the owning window decides what a transfer
    // does.
    connect(m_transferButton, &QPushButton::clicked, this, &PlanPage::transferRequested);
    m_progressBar = new QProgressBar(this);
    // Stays hidden until the first progress callback sets its range.
    m_progressBar->setVisible(false);

    auto *left = new QVBoxLayout;
    left->addLayout(days);
    left->addWidget(m_transferButton);
    left->addWidget(m_progressBar);
    left->addStretch();

    // Two columns, the date and the caller's header; setDays builds the rows.
    m_model = new RowsModel({QStringLiteral("Planlama Tarihi"), codeHeader}, this);
    m_model->setDateFormat(WindowKit::LongDate);
    m_grid = WindowKit::gridView(m_model, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setColumnWidth(0, 240);
    auto *right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    // Without deletes both delete buttons stay null, and setDays checks for that before touching
    // them.
    if (withDeletes) {
        m_deleteButton = new QPushButton(QStringLiteral("&Sil"), this);
        m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
        m_deleteAllButton = new QPushButton(QStringLiteral("Tü&münü Sil"), this);
        m_deleteAllButton->setObjectName(QStringLiteral("deleteAllButton"));
        connect(m_deleteButton, &QPushButton::clicked, this, &PlanPage::deleteRequested);
        connect(m_deleteAllButton, &QPushButton::clicked, this, &PlanPage::deleteAllRequested);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(m_deleteButton);
        buttons->addWidget(m_deleteAllButton);
        buttons->addStretch();
        right->addLayout(buttons);
    }
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void PlanPage::setChoices(const QList<NamedCode> &choices)
{
    // All seven lists get the same entries, rebuilt for each list.
    for (ChoiceBox *day : m_weekdays)
        day->setEntries(entries(choices));
}

WeekPattern PlanPage::pattern() const
{
    WeekPattern pattern;
    for (int i = 0; i < 7; ++i)
        pattern.codes[i] = m_weekdays[i]->code();
    return pattern;
}

QDate PlanPage::from() const
{
    return m_fromEdit->date();
}

QDate PlanPage::to() const
{
    return m_toEdit->date();
}

void PlanPage::setDays(const QList<PlanDay> &days, int current)
{
    // Kept alongside the model so selectedDate can map a grid row back to its date; both follow
    // the order of days.
    m_days = days;
    QList<QVariantList> rows;
    for (const PlanDay &day : days)
        rows << QVariantList{day.date, day.name};
    m_model->setRows(rows);
    WindowKit::selectRow(m_grid, current);
    // The two delete buttons are created together, so checking one covers both.
    if (m_deleteButton) {
        m_deleteButton->setEnabled(!days.isEmpty());
        m_deleteAllButton->setEnabled(!days.isEmpty());
    }
}

QDate PlanPage::selectedDate() const
{
    const int row = WindowKit::currentRow(m_grid);
    // A negative row means no selection and yields an invalid date.
    return row < 0 ? QDate() : m_days.at(row).date;
}

PlanProgress PlanPage::progress()
{
    // User input waits until the transfer ends; painting goes on, a paint at a time.
    return [this, pace = std::make_shared<WindowKit::PaintPace>()](int done, int total) {
        // The first call sets the range to total and always paints. Later calls update only when
        // pace->due(). Visibility is the first-call test, so finish() must hide the bar before the
        // next transfer, or the new total is never applied.
        if (!m_progressBar->isVisible()) {
            m_progressBar->setRange(0, total);
            m_progressBar->setVisible(true);
        } else if (!pace->due()) {
            return;
        }
        m_progressBar->setValue(done);
        // Repainting runs inside the transfer's own loop; excluding user input keeps clicks from
        // starting another transfer before this one returns.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void PlanPage::finish()
{
    // Hiding the bar also lets the next progress callback set a fresh range.
    m_progressBar->setVisible(false);
}

PlanPages layOutPlanWindow(QDialog *window, QLayout *header, const QString &holidayTab, bool withDeletes)
{
    // The aggregate fills holidays first and shifts second, matching the field order of PlanPages.
    const PlanPages pages{new PlanPage(QStringLiteral("Kullanılan Tatil Tablosu"), withDeletes, window),
                          new PlanPage(QStringLiteral("Kullanılan Mesai Tablosu Adı"), withDeletes, window)};
    pages.holidays->setObjectName(QStringLiteral("holidayPage"));
    pages.shifts->setObjectName(QStringLiteral("shiftPage"));
    auto *tabs = new QTabWidget(window);
    tabs->addTab(pages.holidays, holidayTab);
    tabs->addTab(pages.shifts, QStringLiteral("Çalışm Planı"));
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), window);
    // "Kapa&t" accepts the dialog, which ends exec() in the registered openers.
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(header);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    window->resize(860, 560);
    return pages;
}

TPlanf::TPlanf(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Yıllık Çalışma Planı"));
    m_groupBox = new QComboBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_subGroupBox = new QComboBox(this);
    m_subGroupBox->setObjectName(QStringLiteral("subGroupBox"));
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Ana Grup"), m_groupBox);
    top->addRow(QStringLiteral("Alt Grup"), m_subGroupBox);

    const PlanPages pages = layOutPlanWindow(this, top, QStringLiteral("Tatil Tanımlamaları"), false);
    m_holidayPage = pages.holidays;
    m_shiftPage = pages.shifts;

    WindowKit::guarded(session, [&] {
        m_holidayPage->setChoices(YearlyPlan::holidayKinds(session.dmod()));
        m_shiftPage->setChoices(YearlyPlan::shifts(session.dmod()));
        QList<WorkGroup> groups = loadWorkGroups(session.dmod()).values();
        // Groups are sorted by code so the list order does not depend on the container
        // loadWorkGroups returns.
        std::sort(groups.begin(), groups.end(),
                  [](const WorkGroup &a, const WorkGroup &b) { return a.code < b.code; });
        for (const WorkGroup &group : groups)
            m_groupBox->addItem(group.name, group.code);
    });
    // Connected only after filling, so adding the first item does not set off groupChanged; the
    // explicit call below does the first load.
    connect(m_groupBox, &QComboBox::currentIndexChanged, this, &TPlanf::groupChanged);
    connect(m_subGroupBox, &QComboBox::currentIndexChanged, this, &TPlanf::loadShifts);
    connect(m_holidayPage, &PlanPage::transferRequested, this, &TPlanf::transferHolidays);
    connect(m_shiftPage, &PlanPage::transferRequested, this, &TPlanf::transferShifts);
    groupChanged();
}

int TPlanf::groupCode() const
{
    // No selection gives 0, which both transfers treat as "no group".
    return m_groupBox->currentIndex() < 0 ? 0 : m_groupBox->currentData().toInt();
}

int TPlanf::subGroup() const
{
    return m_subGroupBox->currentIndex() < 0 ? 0 : m_subGroupBox->currentData().toInt();
}

void TPlanf::groupChanged()
{
    // The blocker stops clear() and addItem from calling loadShifts for each change; loadShifts
    // runs once at the end.
    const QSignalBlocker blocker(m_subGroupBox);
    m_subGroupBox->clear();
    WindowKit::guarded(m_session, [&] {
        const WorkGroup group = loadWorkGroups(m_session.dmod()).value(groupCode());
        // When no loaded group matches the selected code, the lookup yields a group with code 0
        // and no sub-groups are added.
        if (group.code != 0) {
            for (const NamedCode &choice : YearlyPlan::subGroups(group))
                m_subGroupBox->addItem(choice.name, choice.code);
        }
    });
    loadHolidays();
    loadShifts();
}

void TPlanf::loadHolidays()
{
    WindowKit::guarded(m_session, [&] {
        const QList<PlanDay> days = YearlyPlan::holidayPlan(m_session.dmod(), groupCode());
        // The row to select comes from YearlyPlan::rowNear for today's date.
        m_holidayPage->setDays(days, YearlyPlan::rowNear(days, QDate::currentDate()));
    });
}

void TPlanf::loadShifts()
{
    WindowKit::guarded(m_session, [&] {
        const QList<PlanDay> days = YearlyPlan::shiftPlan(m_session.dmod(), groupCode(), subGroup());
        m_shiftPage->setDays(days, YearlyPlan::rowNear(days, QDate::currentDate()));
    });
}

void TPlanf::transferHolidays()
{
    // Without a group there is nothing to transfer to, so the click is ignored.
    if (groupCode() == 0)
        return;
    WindowKit::guarded(m_session, [&] {
        YearlyPlan::transferHolidays(m_session, groupCode(), m_holidayPage->from(), m_holidayPage->to(),
                                     m_holidayPage->pattern(), m_holidayPage->progress());
    });
    // Runs whatever guarded returned, so a failed transfer still hides the bar and reloads the
    // grid.
    m_holidayPage->finish();
    loadHolidays();
}

void TPlanf::transferShifts()
{
    // Shift plans belong to a sub-group, so both codes must be set.
    if (groupCode() == 0 || subGroup() == 0)
        return;
    WindowKit::guarded(m_session, [&] {
        YearlyPlan::transferShifts(m_session, groupCode(), subGroup(), m_shiftPage->from(), m_shiftPage->to(),
                                   m_shiftPage->pattern(), m_shiftPage->progress());
    });
    m_shiftPage->finish();
    loadShifts();
}
