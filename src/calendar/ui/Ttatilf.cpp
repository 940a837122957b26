/*
 * Builds the "Tatil Tanımlamaları" window, which holds a single HolidaysPage and is registered as
 * the modal opener for the holidays command. The page edits a holiday's name, earned time as
 * masked clock text, the payroll field it adds to, a count of full days, and one of four
 * calculation kinds shown as radio buttons. The payroll field choices come from HolidayRules in
 * reloadLists. After a save attempt, focusField may open the payroll fields window when the rules
 * report an accepted offer, then refills the choices and selects the first one.
 */
#include "Ttatilf.h"

#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Registered during static initialization. The window lives on the stack and is destroyed once
// exec() returns.
const WindowRegistration registration(Commands::Holidays, [](Session &session, QWidget *parent) {
    Ttatilf window(session, parent);
    window.exec();
});

} // namespace

HolidaysPage::HolidaysPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_session(session)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(30, false, this))
    , m_earnedTime(new QLineEdit(this))
    , m_payrollField(new QComboBox(this))
    , m_fullDays(new QSpinBox(this))
    , m_kinds(new QButtonGroup(this))
{
    m_name->setObjectName(QStringLiteral("name"));
    m_earnedTime->setObjectName(QStringLiteral("earnedTime"));
    m_payrollField->setObjectName(QStringLiteral("payrollField"));
    m_fullDays->setObjectName(QStringLiteral("fullDays"));
    // Under the 99:99 mask every digit is optional, and ";0" makes unfilled positions show as '0'.
    // storeFields reads displayText(), which includes the colon and those blank characters.
    m_earnedTime->setInputMask(QStringLiteral("99:99;0"));
    m_earnedTime->setMaximumWidth(60);
    // The full-day count accepts only 0 to 999.
    m_fullDays->setRange(0, 999);
    fieldsLayout()->addRow(QStringLiteral("Adı"), m_name);

    auto *payrollBox = new QGroupBox(QStringLiteral(" Bordro Alanları "), this);
    auto *payrollFields = new QFormLayout(payrollBox);
    payrollFields->addRow(QStringLiteral("Hakedilen Süre"), m_earnedTime);
    payrollFields->addRow(QStringLiteral("Ekleneceği Bordro Alanı"), m_payrollField);
    auto *fullDaysRow = new QHBoxLayout;
    fullDaysRow->addWidget(m_fullDays);
    fullDaysRow->addWidget(new QLabel(QStringLiteral("Tam Gün Ekle"), payrollBox));
    fullDaysRow->addStretch();
    payrollFields->addRow(QStringLiteral("Normal Çalışma Alanına"), fullDaysRow);
    fieldsLayout()->addRow(payrollBox);

    auto *kindBox = new QGroupBox(QStringLiteral(" Çalışmanın Hesaplama Türü "), this);
    // Bolds the checked option so the chosen calculation kind stands out.
    kindBox->setStyleSheet(QStringLiteral("QRadioButton:checked { font-weight: bold; }"));
    auto *kindColumn = new QVBoxLayout(kindBox);
    const QStringList kinds{QStringLiteral("Çalışmasını görme ve yalınız tatilden doğan hakkını ver"),
                            QStringLiteral("Tatilden doğan hakkını ve çalışmasını plana uygun olarak ver"),
                            QStringLiteral("Tatilden doğan hakkını görme ve yalnızca çalışmasını ver"),
                            QStringLiteral("Eğer çalışmış ise plana uygun olarak tatilinide ver")};
    // Button ids run from 1 to 4, equal to the stored kind, so loadRecord can look a button up
    // directly by entry.kind.
    for (int kind = 1; kind <= kinds.size(); ++kind) {
        auto *option = new QRadioButton(kinds.at(kind - 1), kindBox);
        option->setObjectName(QStringLiteral("kind") + QString::number(kind));
        m_kinds->addButton(option, kind);
        kindColumn->addWidget(option);
    }
    fieldsLayout()->addRow(kindBox);
}

QList<DefinitionPage::GridColumn> HolidaysPage::gridColumns() const
{
    return {{HolidayRules::NameColumn, QStringLiteral("Tatil ve İzin Adları")}};
}

void HolidaysPage::reloadLists()
{
    ChoiceBox::fill(m_payrollField, m_rules.payrollFields());
}

void HolidaysPage::loadRecord(const QSqlRecord &record)
{
    const HolidayRules::Entry entry = HolidayRules::entryOf(record);
    m_name->setText(entry.name);
    // Another kind (a row saved with no option chosen) leaves the options as they were.
    if (QAbstractButton *option = m_kinds->button(entry.kind))
        option->setChecked(true);
    m_earnedTime->setText(entry.earnedTime);
    m_fullDays->setValue(entry.fullDays);
    // Selects the entry whose data matches the stored payroll field number.
    ChoiceBox::select(m_payrollField, entry.payrollField);
}

void HolidaysPage::clearFields()
{
    m_name->clear();
    m_earnedTime->clear();
    // The calculation kind options are not reset here; they keep their previous choice.
    m_fullDays->setValue(0);
    // Index -1 leaves no selection, so currentData() is invalid and storeFields stores 0 as the
    // payroll field.
    m_payrollField->setCurrentIndex(-1);
}

void HolidaysPage::beginNewEntry()
{
    m_name->clear();
}

void HolidaysPage::storeFields()
{
    HolidayRules::Entry &entry = m_rules.entry;
    entry.name = m_name->text();
    // displayText() is used rather than text(), so the mask's separator and blank characters are
    // saved as shown.
    entry.earnedTime = m_earnedTime->displayText();
    entry.payrollField = m_payrollField->currentData().toInt();
    entry.fullDays = m_fullDays->value();
    // checkedId() is -1 when no option is checked; qMax turns that into 0.
    entry.kind = qMax(m_kinds->checkedId(), 0);
}

QWidget *HolidaysPage::firstField() const
{
    return m_name;
}

void HolidaysPage::focusField(int field)
{
    // The payroll fields window is opened before focus is set, so the combo box has already been
    // refilled when it receives focus.
    if (m_rules.payrollFieldOffer() == HolidayRules::Offer::Accepted)
        openPayrollFields();
    // Any offer state other than None sends focus to the payroll field, and so does a failed
    // payroll field check.
    if (m_rules.payrollFieldOffer() != HolidayRules::Offer::None || field == HolidayRules::PayrollField)
        m_payrollField->setFocus();
    else if (field == HolidayRules::EarnedTime)
        m_earnedTime->setFocus();
    else
        m_name->setFocus();
}

void HolidaysPage::openPayrollFields()
{
    // The window opens only if some subsystem registered an opener for the command and the session
    // passes the BORDRO right check.
    const WindowOpener opener = windowOpeners().value(Commands::PayrollFields);
    if (opener && CheckRight(m_session, QStringLiteral("BORDRO")))
        opener(m_session, window());
    // The list is refilled even if the window did not open. A database failure is shown in a
    // dialog instead of being thrown to the caller.
    try {
        reloadLists();
    } catch (const DbError &failure) {
        showDatabaseError(dialogs(), failure.message());
    }
    // Selects the first payroll field, or nothing when the list is empty.
    m_payrollField->setCurrentIndex(m_payrollField->count() > 0 ? 0 : -1);
}

Ttatilf::Ttatilf(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Tatil Tanımlamaları"), parent)
{
    addPage(new HolidaysPage(session, this));
}
