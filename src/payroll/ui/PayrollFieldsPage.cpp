/*
 * Definition page for payroll fields, registered under Commands::PayrollFields and driven by
 * DefinitionPage. The base page loads the chosen grid record through loadRecord(), which maps it
 * with PayrollFieldRules::entryOf. storeFields() copies the inputs into m_rules.field for the
 * rules to write. The field code is display-only and is never stored from here.
 */
#include "PayrollFieldsPage.h"

#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The registration is made during static initialisation; each call of the factory builds a new
// page.
const PageRegistration registration(Commands::PayrollFields, [](Session &session, QWidget *parent) {
    return new PayrollFieldsPage(session, parent);
});

} // namespace

PayrollFieldsPage::PayrollFieldsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands & ~CommandSet(DeleteAll), parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(30, true, this))
    , m_shortName(textField(7, true, this))
    , m_kind(new QComboBox(this))
    , m_code(new QLineEdit(this))
    , m_coefficient(new QSpinBox(this))
    , m_area(new QComboBox(this))
{
    m_name->setObjectName(QStringLiteral("name"));
    m_shortName->setObjectName(QStringLiteral("shortName"));
    m_kind->setObjectName(QStringLiteral("kind"));
    m_code->setObjectName(QStringLiteral("code"));
    m_coefficient->setObjectName(QStringLiteral("coefficient"));
    m_area->setObjectName(QStringLiteral("area"));
    m_kind->addItem(QStringLiteral("Normal Çalışma (N)"), QStringLiteral("N"));
    m_kind->addItem(QStringLiteral("Fazla Mesai (M)"), QStringLiteral("M"));
    m_kind->addItem(QStringLiteral("Bilgi (B)"), QStringLiteral("B"));
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_coefficient->setRange(0, 999);
    // Only two areas can be chosen. Their texts come from CodeToArea, and storeFields() maps the
    // chosen text back with AreaToCode.
    m_area->addItems({CodeToArea(AreaNormalWork), CodeToArea(AreaOvertime)});

    fieldsLayout()->addRow(QStringLiteral("Alan Adı"), m_name);
    fieldsLayout()->addRow(QStringLiteral("Kısa Adı"), m_shortName);
    fieldsLayout()->addRow(QStringLiteral("Alan Türü"), m_kind);
    fieldsLayout()->addRow(QStringLiteral("Alan Kodu"), m_code);
    fieldsLayout()->addRow(QStringLiteral("Katsayı"), m_coefficient);
    fieldsLayout()->addRow(QStringLiteral("Alan"), m_area);
}

QList<DefinitionPage::GridColumn> PayrollFieldsPage::gridColumns() const
{
    return {{PayrollFieldRules::NameColumn, QStringLiteral("Bordro Alanının Adı")}};
}

void PayrollFieldsPage::loadRecord(const QSqlRecord &record)
{
    const PayrollField field = PayrollFieldRules::entryOf(record);
    // Code 0 is shown as an empty box rather than "0".
    m_code->setText(field.code == 0 ? QString() : QString::number(field.code));
    m_name->setText(field.name);
    m_shortName->setText(field.shortName);
    m_coefficient->setValue(field.coefficient);
    // An area whose text is not one of the two entries likewise keeps the previous choice.
    const int area = m_area->findText(CodeToArea(field.area));
    if (area >= 0)
        m_area->setCurrentIndex(area);
    // Another kind leaves the list as it was.
    const int kind = m_kind->findData(field.kind);
    if (kind >= 0)
        m_kind->setCurrentIndex(kind);
}

// Only the code and the two names are cleared.
void PayrollFieldsPage::clearFields()
{
    m_code->clear();
    m_name->clear();
    m_shortName->clear();
}

void PayrollFieldsPage::beginNewEntry()
{
    // A new entry needs nothing beyond the cleared inputs.
    clearFields();
}

void PayrollFieldsPage::storeFields()
{
    m_rules.field.name = m_name->text();
    m_rules.field.shortName = m_shortName->text();
    // The kind is the item data, "N", "M" or "B", not the caption shown.
    m_rules.field.kind = m_kind->currentData().toString();
    m_rules.field.coefficient = m_coefficient->value();
    m_rules.field.area = AreaToCode(m_area->currentText());
}

QWidget *PayrollFieldsPage::firstField() const
{
    return m_name;
}
