/*
 * Defines the "Dönem Tanımlamaları" window and its single page. PeriodsPage fills DefinitionPage's
 * hooks: reloadLists fills the group and payroll-field lists, loadRecord shows a stored entry,
 * storeFields copies the widgets into m_rules.entry, and focusField maps a field number to a
 * widget. The day count is recomputed whenever the start or end date changes. The two filter
 * buttons set or clear m_rules.between and then call refresh().
 */
#include "Tdonemf.h"

#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>

namespace {

const WindowRegistration registration(Commands::Periods, [](Session &session, QWidget *parent) {
    Tdonemf window(session, parent);
    window.exec();
});

// Same as Fields::dateEdit but with an object name, for the start, end and filter dates.
QDateEdit *dateEdit(QWidget *parent, const QString &name)
{
    auto *edit = Fields::dateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The time, payroll field and day count of a shortfall or surplus, on one row.
QGroupBox *adjustmentBox(QWidget *parent, const QString &title, const QString &fieldLabel, QLineEdit *time,
                         QComboBox *field, QSpinBox *days)
{
    auto *box = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(box);
    row->addWidget(time);
    row->addWidget(new QLabel(fieldLabel, box));
    row->addWidget(field, 1);
    row->addWidget(new QLabel(QStringLiteral("Gün"), box));
    row->addWidget(days);
    return box;
}

QLineEdit *timeEdit(QWidget *parent, const QString &name, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The ";0" makes unfilled positions show as '0'. storeFields saves displayText, so an
    // untouched field is stored with those zeros, not as empty text.
    edit->setInputMask(QStringLiteral("99:99;0"));
    edit->setMaximumWidth(60);
    edit->setToolTip(hint);
    return edit;
}

QSpinBox *daysEdit(QWidget *parent, const QString &name, const QString &hint)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(name);
    // Day adjustments are limited to 0 to 99.
    edit->setRange(0, 99);
    edit->setToolTip(hint);
    return edit;
}

QComboBox *choiceEdit(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

PeriodsPage::PeriodsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(30, true, this))
    , m_group(choiceEdit(this, QStringLiteral("group")))
    , m_start(dateEdit(this, QStringLiteral("start")))
    , m_end(dateEdit(this, QStringLiteral("end")))
    , m_dayCount(new QLineEdit(this))
    , m_shortfallTime(timeEdit(this, QStringLiteral("shortfallTime"),
                               QStringLiteral("Bordro Alanına Eklenecek Süreyi Giriniz")))
    , m_shortfallField(choiceEdit(this, QStringLiteral("shortfallField")))
    , m_shortfallDays(daysEdit(this, QStringLiteral("shortfallDays"),
                               QStringLiteral("SSK Alanına Eklenecek Süreyi Giriniz")))
    , m_surplusTime(timeEdit(this, QStringLiteral("surplusTime"),
                             QStringLiteral("Bordro Alanından Çıkartılacak Süreyi Giriniz")))
    , m_surplusField(choiceEdit(this, QStringLiteral("surplusField")))
    , m_surplusDays(daysEdit(this, QStringLiteral("surplusDays"),
                             QStringLiteral("SSK Alanından Çıkartılacak Süreyi Giriniz")))
    , m_filterFrom(dateEdit(this, QStringLiteral("filterFrom")))
    , m_filterTo(dateEdit(this, QStringLiteral("filterTo")))
{
    m_name->setObjectName(QStringLiteral("name"));
    m_dayCount->setObjectName(QStringLiteral("dayCount"));
    m_dayCount->setReadOnly(true);
    // Display only: the value is derived from the two dates and can't be focused or typed into.
    m_dayCount->setFocusPolicy(Qt::NoFocus);
    m_dayCount->setMaximumWidth(60);

    fieldsLayout()->addRow(QStringLiteral("Dönem Adı"), m_name);
    fieldsLayout()->addRow(QStringLiteral("Grubu"), m_group);
    fieldsLayout()->addRow(QStringLiteral("Başlangıç"), m_start);
    fieldsLayout()->addRow(QStringLiteral("Bitiş Tarihi"), m_end);
    fieldsLayout()->addRow(QStringLiteral("Toplam Gün Sayısı"), m_dayCount);
    fieldsLayout()->addRow(adjustmentBox(this, QStringLiteral("Dönemlik Çalışma Eksiği"),
                                         QStringLiteral("Ekleneceği Alan"), m_shortfallTime, m_shortfallField,
                                         m_shortfallDays));
    fieldsLayout()->addRow(adjustmentBox(this, QStringLiteral("Dönemlik Çalışma Fazlası"),
                                         QStringLiteral("Çıkarılacağı Alan"), m_surplusTime, m_surplusField,
                                         m_surplusDays));

    auto *filterBox = new QGroupBox(QStringLiteral(" Filitreleme Bilgileri "), this);
    auto *filterRow = new QHBoxLayout(filterBox);
    auto *between = new QPushButton(QStringLiteral("Arasındaki Dönemler"), filterBox);
    auto *all = new QPushButton(QStringLiteral("Tüm Dönemleri Listele"), filterBox);
    between->setObjectName(QStringLiteral("between"));
    all->setObjectName(QStringLiteral("all"));
    // With autoDefault off, neither filter button becomes the dialog's default button, so Enter in
    // a field does not press one.
    between->setAutoDefault(false);
    all->setAutoDefault(false);
    filterRow->addWidget(m_filterFrom);
    filterRow->addWidget(m_filterTo);
    filterRow->addWidget(between);
    filterRow->addWidget(all);
    fieldsLayout()->addRow(filterBox);

    connect(m_start, &QDateEdit::dateChanged, this, &PeriodsPage::showDayCount);
    connect(m_end, &QDateEdit::dateChanged, this, &PeriodsPage::showDayCount);
    connect(between, &QPushButton::clicked, this, [this] {
        // The range is stored as entered, with no check that from comes before to.
        m_rules.between = std::make_pair(m_filterFrom->date(), m_filterTo->date());
        refresh();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        // Clearing the optional range lists every period again.
        m_rules.between.reset();
        refresh();
    });
    // Shows the count for the dates set at construction, before any dateChanged signal.
    showDayCount();
}

QList<DefinitionPage::GridColumn> PeriodsPage::gridColumns() const
{
    return {{PeriodRules::NameColumn, QStringLiteral("Dönem Adı")}};
}

void PeriodsPage::reloadLists()
{
    // One fetch fills both payroll-field lists.
    const QList<NamedCode> payrollFields = m_rules.payrollFields();
    ChoiceBox::fill(m_group, m_rules.groups());
    ChoiceBox::fill(m_shortfallField, payrollFields);
    ChoiceBox::fill(m_surplusField, payrollFields);
}

void PeriodsPage::showDayCount()
{
    m_dayCount->setText(QString::number(DayCount(m_start->date(), m_end->date())));
}

void PeriodsPage::loadRecord(const QSqlRecord &record)
{
    const PeriodRules::Entry entry = PeriodRules::entryOf(record);
    m_name->setText(entry.name);
    // A code with no matching entry leaves the list with no current entry rather than a stale one.
    ChoiceBox::select(m_group, entry.group);
    m_start->setDate(entry.start);
    m_end->setDate(entry.end);
    m_shortfallTime->setText(entry.shortfallTime);
    ChoiceBox::select(m_shortfallField, entry.shortfallField);
    m_shortfallDays->setValue(entry.shortfallDays);
    m_surplusTime->setText(entry.surplusTime);
    ChoiceBox::select(m_surplusField, entry.surplusField);
    m_surplusDays->setValue(entry.surplusDays);
}

void PeriodsPage::clearFields()
{
    m_name->clear();
    // Index -1 shows no group; storeFields then reads 0 from the empty currentData.
    m_group->setCurrentIndex(-1);
    // Setting both dates fires dateChanged, which updates the day count.
    m_start->setDate(QDate::currentDate());
    m_end->setDate(QDate::currentDate());
    m_shortfallTime->clear();
    m_shortfallField->setCurrentIndex(-1);
    m_shortfallDays->setValue(0);
    m_surplusTime->clear();
    m_surplusField->setCurrentIndex(-1);
    m_surplusDays->setValue(0);
}

void PeriodsPage::beginNewEntry()
{
    m_name->clear();
}

void PeriodsPage::storeFields()
{
    PeriodRules::Entry &entry = m_rules.entry;
    entry.name = m_name->text();
    // With no current entry currentData is invalid and toInt() gives 0.
    entry.group = m_group->currentData().toInt();
    entry.start = m_start->date();
    entry.end = m_end->date();
    // displayText keeps the mask's '0' fillers, so a blank time is saved as zeros.
    entry.shortfallTime = m_shortfallTime->displayText();
    entry.shortfallField = m_shortfallField->currentData().toInt();
    entry.shortfallDays = m_shortfallDays->value();
    entry.surplusTime = m_surplusTime->displayText();
    entry.surplusField = m_surplusField->currentData().toInt();
    entry.surplusDays = m_surplusDays->value();
}

QWidget *PeriodsPage::firstField() const
{
    return m_name;
}

void PeriodsPage::focusField(int field)
{
    // Field numbers map by position: 0 is the name, 2 the shortfall field, 5 the surplus time.
    // Anything outside 0 to 5, such as -1 or 6, focuses the name.
    QWidget *const fields[] = {m_name,         m_group,         m_shortfallField,
                               m_surplusField, m_shortfallTime, m_surplusTime};
    (field >= 0 && field < int(std::size(fields)) ? fields[field] : m_name)->setFocus();
}

Tdonemf::Tdonemf(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Dönem Tanımlamaları"), parent)
{
    // The window holds this one page.
    addPage(new PeriodsPage(session, this));
}
