/*
 * Builds the window for extra earning and deduction types as a DefinitionWindow with a single
 * ExtraTypesPage. The page maps a name field and a sign checkbox onto ExtraTypeRules. loadRecord
 * fills the widgets from a row, storeFields copies them into m_rules.entry, and the shared
 * DefinitionPage logic does the rest.
 */
#include "Tavturf.h"

#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

const WindowRegistration registration(Commands::ExtraTypes, [](Session &session, QWidget *parent) {
    Tavturf window(session, parent);
    window.exec();
});

} // namespace

ExtraTypesPage::ExtraTypesPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(30, false, this))
    , m_deduction(new QCheckBox(QStringLiteral("Hesaplamada eksi ( - ) değer olarak göster"), this))
{
    m_name->setObjectName(QStringLiteral("name"));
    m_deduction->setObjectName(QStringLiteral("deduction"));
    fieldsLayout()->addRow(QStringLiteral("Kesinti Türü"), m_name);
    fieldsLayout()->addRow(m_deduction);
}

QList<DefinitionPage::GridColumn> ExtraTypesPage::gridColumns() const
{
    return {{ExtraTypeRules::NameColumn, QStringLiteral("Kesinti Türünün Adı")}};
}

void ExtraTypesPage::loadRecord(const QSqlRecord &record)
{
    const ExtraTypeRules::Entry entry = ExtraTypeRules::entryOf(record);
    m_name->setText(entry.name);
    // A checked box marks the type as a deduction, shown as a negative value in calculations.
    m_deduction->setChecked(entry.deduction);
}

void ExtraTypesPage::clearFields()
{
    m_name->clear();
    m_deduction->setChecked(false);
}

void ExtraTypesPage::beginNewEntry()
{
    m_name->clear();
}

void ExtraTypesPage::storeFields()
{
    // The name is copied as typed, without trimming. The rules work from this entry, not from the
    // widgets.
    m_rules.entry = {m_name->text(), m_deduction->isChecked()};
}

QWidget *ExtraTypesPage::firstField() const
{
    return m_name;
}

Tavturf::Tavturf(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Personel Kesinti Türleri"), parent)
{
    addPage(new ExtraTypesPage(session, this));
}
