/*
 * Shows one user's activity log in a three-column table of date, time and text, filtered by a kind
 * chosen in a combo box and, when the check box is ticked, by a date range. The constructor builds
 * the filter row, the read-only table over m_model and a close button, then fills the table once.
 * refill runs again on each click of the update button: it reads the log for m_user from the
 * session's temp folder, passes it through ActivityFilter with the current widget values and
 * rebuilds every row of the model.
 */
#include "TUserInfoF.h"

#include "Fields.h"
#include "shell/ActivityFilter.h"
#include "shell/Session.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TUserInfoF::TUserInfoF(Session &session, const QString &user, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_user(user)
{
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri"));
    resize(720, 480);

    // Index 0 is the "Tümü" entry added before the kind names, so each kind sits one past its
    // place in ActivityLog::kindNames(); refill hands the raw index on to ActivityFilter.
    m_kind = new QComboBox(this);
    m_kind->addItem(QStringLiteral("Tümü"));
    m_kind->addItems(ActivityLog::kindNames());
    m_dateRange = new QCheckBox(QStringLiteral("Tarih Aralığı Belirle"), this);
    const QDate today = QDate::currentDate();
    // The range starts as yesterday to today, and both date edits stay disabled until the check
    // box is ticked; the toggled signal enables or disables them together.
    m_from = Fields::dateEdit(this, today.addDays(-1));
    m_to = Fields::dateEdit(this, today);
    for (QDateEdit *date : {m_from, m_to}) {
        date->setEnabled(false);
        connect(m_dateRange, &QCheckBox::toggled, date, &QWidget::setEnabled);
    }
    auto *update = new QPushButton(QStringLiteral("Listeyi Güncelle"), this);
    // Not auto-default, so the button does not become the dialog's default when it takes focus.
    update->setAutoDefault(false);
    connect(update, &QPushButton::clicked, this, &TUserInfoF::refill);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kullanıcı : ") + user, this));
    filters->addSpacing(12);
    filters->addWidget(m_kind);
    filters->addWidget(m_dateRange);
    filters->addWidget(m_from);
    filters->addWidget(m_to);
    filters->addWidget(update);
    filters->addStretch();

    // Three columns, matching the three items that refill appends for each row.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Bilgi")});
    auto *grid = new QTableView(this);
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 220);

    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid);
    layout->addLayout(buttons);

    // Fills the table once, so the dialog opens with the log as the initial filter values select
    // it.
    refill();
}

void TUserInfoF::refill()
{
    // The date edits' values are passed even when the range box is unticked; the second field
    // carries whether the range is in force.
    const ActivityFilter::Criteria criteria{m_kind->currentIndex(), m_dateRange->isChecked(), m_from->date(),
                                            m_to->date()};
    const QList<ActivityLog::Entry> entries =
        ActivityFilter::apply(ActivityLog::read(m_session.settings().tempFolder(), m_user), criteria);
    const QLocale turkish = Fields::turkish();
    // Every row is removed first, so each refill shows only the current result, and an empty
    // result leaves an empty table.
    m_model->removeRows(0, m_model->rowCount());
    for (const ActivityLog::Entry &entry : entries) {
        // The date column uses the Turkish locale's month and day names; the time column is
        // formatted without a locale, as 24-hour HH:mm:ss.
        m_model->appendRow(
            {new QStandardItem(turkish.toString(entry.when.date(), QStringLiteral("dd MMMM yyyy dddd"))),
             new QStandardItem(entry.when.time().toString(QStringLiteral("HH:mm:ss"))),
             new QStandardItem(entry.text)});
    }
}
