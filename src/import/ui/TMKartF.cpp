/*
 * Builds the "Özel Kart Tanımları" window: one DefinitionPage whose fields edit a
 * SpecialCardRules::Entry, registered so that Commands::SpecialCards opens it modally. The base
 * page works through the overrides: loadRecord fills the fields from a record, clearFields empties
 * them, storeFields copies every field into m_rules.entry for the rules to check and write, and
 * focusField takes the field a refused check names. A card is either a leave card or a department
 * transfer card; the kind radio buttons enable one group of fields and disable the other, while
 * storeFields still copies both groups. reloadLists refills the two code lists from the rules and
 * keeps the chosen code where it still exists.
 */
#include "TMKartF.h"

#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>

namespace {

// Each run of the command builds a fresh window on the stack and blocks in exec until it closes.
const WindowRegistration registration(Commands::SpecialCards, [](Session &session, QWidget *parent) {
    TMKartF window(session, parent);
    window.exec();
});

// A mask with '0' blanks hides typed zeros from text(); the shown text keeps them.
int durationMinutes(const QLineEdit *edit)
{
    // Any negative result from TimeToMinutes is stored as 0 minutes.
    return qMax(TimeToMinutes(edit->displayText()), 0);
}

QGroupBox *choiceBox(const QString &title, QRadioButton *first, QRadioButton *second, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

// Code 0 chooses nothing.
void selectCode(QComboBox *combo, int code)
{
    // findData returns -1 for a code missing from the list, so an unknown code also leaves the
    // combo with no selection.
    combo->setCurrentIndex(code == 0 ? -1 : combo->findData(code));
}

} // namespace

SpecialCardsPage::SpecialCardsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_card(textField(5, false, this))
    , m_tolerance(Fields::durationEdit(this))
    , m_leaveKind(new QRadioButton(QStringLiteral("İzin Kartı"), this))
    , m_departmentKind(new QRadioButton(QStringLiteral("Bölümler Arası Geçiş Kartı"), this))
    , m_leaveFields(new QGroupBox(this))
    , m_payrollField(new QComboBox(this))
    , m_excuse(new QComboBox(this))
    , m_maxLeave(Fields::durationEdit(this))
    , m_paid(new QRadioButton(QStringLiteral("Ücretli İzin"), this))
    , m_unpaid(new QRadioButton(QStringLiteral("Ücretsiz İzin"), this))
    , m_wholeDay(new QRadioButton(QStringLiteral("Tam Günlük"), this))
    , m_hourly(new QRadioButton(QStringLiteral("Saatlik"), this))
    , m_autoExit(new QCheckBox(QStringLiteral("Otomatik Çıkış Tamamla"), this))
    , m_departmentFields(new QGroupBox(this))
    , m_department(new QComboBox(this))
{
    // Each field gets a fixed object name so it can be found with findChild.
    const std::pair<QWidget *, const char *> names[] = {
        {m_card, "card"},
        {m_tolerance, "tolerance"},
        {m_leaveKind, "leaveKind"},
        {m_departmentKind, "departmentKind"},
        {m_payrollField, "payrollField"},
        {m_excuse, "excuse"},
        {m_maxLeave, "maxLeave"},
        {m_paid, "paid"},
        {m_unpaid, "unpaid"},
        {m_wholeDay, "wholeDay"},
        {m_hourly, "hourly"},
        {m_autoExit, "autoExit"},
        {m_department, "department"},
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    button(Save)->setText(QStringLiteral("&Kaydet"));
    // The base names the toggled command "İptal"; this window's is "İ&ptal" (connected after the base).
    connect(button(NewEntry), &QPushButton::clicked, this, [this] {
        // This runs after the base handler has switched modes, so the caption changes only on
        // entering new-entry mode.
        if (isNewEntry())
            button(NewEntry)->setText(QStringLiteral("İ&ptal"));
    });

    // Digits only, and an empty text is accepted; the length limit comes from textField (5).
    m_card->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_card));
    m_excuse->setEditable(true);
    // The items are suggestions only: the combo is editable, so any text up to 15 characters can
    // be typed.
    m_excuse->addItems({QStringLiteral("Görevli"), QStringLiteral("Hasta"), QStringLiteral("Yıllık İzin"),
                        QStringLiteral("Raporlu"), QStringLiteral("Özel"), QStringLiteral("SSK Vizite")});
    m_excuse->lineEdit()->setMaxLength(15);
    // "Belirtin" is edit text, not an item, so currentText returns it, and storeFields saves it,
    // when nothing else is chosen or typed.
    m_excuse->setEditText(QStringLiteral("Belirtin"));
    // These checks are made before the toggled connection, so they emit nothing; clearFields never
    // resets the radio pairs, so they keep the last loaded choice.
    m_leaveKind->setChecked(true);
    m_paid->setChecked(true);
    m_wholeDay->setChecked(true);

    fieldsLayout()->addRow(QStringLiteral("Kart No"), m_card);
    fieldsLayout()->addRow(QStringLiteral("GeçişToleransı"), m_tolerance);
    fieldsLayout()->addRow(choiceBox(QStringLiteral(" Kart Türü "), m_leaveKind, m_departmentKind, this));

    auto *leave = new QFormLayout(m_leaveFields);
    leave->addRow(QStringLiteral("Ekleneceği Bordro Alanı"), m_payrollField);
    leave->addRow(QStringLiteral("Mazeret"), m_excuse);
    leave->addRow(QStringLiteral("Maksimum İzin Süresi"), m_maxLeave);
    leave->addRow(choiceBox(QStringLiteral(" Türü "), m_paid, m_unpaid, m_leaveFields));
    leave->addRow(choiceBox(QStringLiteral(" Süre "), m_wholeDay, m_hourly, m_leaveFields));
    leave->addRow(m_autoExit);
    fieldsLayout()->addRow(m_leaveFields);

    auto *department = new QFormLayout(m_departmentFields);
    department->addRow(QStringLiteral("Geçiş Yapılan Bölüm"), m_department);
    fieldsLayout()->addRow(m_departmentFields);

    connect(m_leaveKind, &QRadioButton::toggled, this, &SpecialCardsPage::enableKindFields);
    // toggled fires only on a change, so one direct call sets the groups for the initial
    // leave-card choice.
    enableKindFields();
}

QList<DefinitionPage::GridColumn> SpecialCardsPage::gridColumns() const
{
    return {{SpecialCardRules::CardColumn, QStringLiteral("Kart No")},
            {SpecialCardRules::KindColumn, QStringLiteral("Kart Türü")}};
}

void SpecialCardsPage::enableKindFields()
{
    // Only m_leaveKind is connected: the two kind buttons share one box and are auto-exclusive, so
    // checking the department button also toggles this one.
    m_leaveFields->setEnabled(m_leaveKind->isChecked());
    m_departmentFields->setEnabled(!m_leaveKind->isChecked());
}

void SpecialCardsPage::reloadLists()
{
    const auto fill = [](QComboBox *combo, const QList<QPair<int, QString>> &entries) {
        // The code is saved before clear() drops the selection; for example, department 7 stays
        // chosen if the new list still holds 7, otherwise nothing is chosen.
        const int chosen = combo->currentData().toInt();
        combo->clear();
        for (const auto &[code, name] : entries)
            combo->addItem(name, code);
        selectCode(combo, chosen);
    };
    fill(m_payrollField, m_rules.payrollFields());
    fill(m_department, m_rules.departments());
}

void SpecialCardsPage::loadRecord(const QSqlRecord &record)
{
    // The kind decides which fields are loaded; fields of the other kind keep what they showed
    // before.
    const SpecialCardRules::Entry card = SpecialCardRules::entryOf(record);
    m_card->setText(card.cardNumber);
    Fields::setDurationMinutes(m_tolerance, card.toleranceMinutes);
    (card.isLeave ? m_leaveKind : m_departmentKind)->setChecked(true);
    if (card.isLeave) {
        selectCode(m_payrollField, card.payrollField);
        m_excuse->setEditText(card.excuse);
        Fields::setDurationMinutes(m_maxLeave, card.maxLeaveMinutes);
        (card.paid ? m_paid : m_unpaid)->setChecked(true);
        (card.wholeDay ? m_wholeDay : m_hourly)->setChecked(true);
        m_autoExit->setChecked(card.autoExit);
    } else {
        selectCode(m_department, card.department);
    }
}

void SpecialCardsPage::clearFields()
{
    // Only texts, durations, list choices and the check box are reset; the card kind and the paid
    // and duration radio buttons stay as they were.
    m_card->clear();
    Fields::setDurationMinutes(m_tolerance, 0);
    Fields::setDurationMinutes(m_maxLeave, 0);
    m_payrollField->setCurrentIndex(-1);
    m_department->setCurrentIndex(-1);
    m_excuse->setEditText(QStringLiteral("Belirtin"));
    m_autoExit->setChecked(false);
}

void SpecialCardsPage::storeFields()
{
    SpecialCardRules::Entry &entry = m_rules.entry;
    entry.cardNumber = m_card->text();
    // Reads the shown text (see durationMinutes), so an edit showing "00:30" stores 30 minutes.
    entry.toleranceMinutes = durationMinutes(m_tolerance);
    entry.isLeave = m_leaveKind->isChecked();
    // With no selection, currentData is an invalid QVariant and toInt gives 0, the same code
    // selectCode treats as "nothing chosen".
    entry.payrollField = m_payrollField->currentData().toInt();
    // On an editable combo currentText is the edit text, so a typed excuse is stored even when it
    // matches no item.
    entry.excuse = m_excuse->currentText();
    entry.maxLeaveMinutes = durationMinutes(m_maxLeave);
    entry.paid = m_paid->isChecked();
    entry.wholeDay = m_wholeDay->isChecked();
    entry.autoExit = m_autoExit->isChecked();
    entry.department = m_department->currentData().toInt();
}

QWidget *SpecialCardsPage::firstField() const
{
    return m_card;
}

void SpecialCardsPage::focusField(int field)
{
    // Only the two list fields have their own focus targets; any other field code, the card number
    // included, falls back to the card field.
    switch (field) {
    case SpecialCardRules::PayrollField:
        m_payrollField->setFocus();
        break;
    case SpecialCardRules::DepartmentField:
        m_department->setFocus();
        break;
    default:
        m_card->setFocus();
    }
}

TMKartF::TMKartF(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Özel Kart Tanımları"), parent)
{
    // The window holds this one page; the page gets the session for both its rules and its
    // dialogs.
    addPage(new SpecialCardsPage(session, this));
}
