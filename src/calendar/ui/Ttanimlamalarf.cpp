/*
 * Builds the "Çalışma Sistemleri" window, whose six tabs follow the order of the Page enum. Four
 * tabs are NameListPage instances that differ only by their NameList. The fifth is the company
 * page, and the sixth is whatever page another subsystem placed in pageMakers. At static
 * initialization each menu command is added to windowOpeners with a lambda that opens a modal
 * window on that command's page. Each page fills its widgets from a QSqlRecord in loadRecord and
 * copies them into its rules object in storeFields. The company page swaps its name widget between
 * a drop-down over the page's rows and a plain edit used while a new entry is typed.
 */
#include "Ttanimlamalarf.h"

#include "shell/Session.h"
#include "shell/ui/TAnaf.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Looks the column up by name. A column missing from the record gives an invalid QVariant, which
// converts to an empty string.
QString text(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toString();
}

void registerPage(const QString &command, Ttanimlamalarf::Page page)
{
    // The page is captured by value, so each opener remembers its own tab. The window lives on the
    // stack: exec() blocks until the modal window closes, and the window is destroyed when the
    // lambda returns.
    windowOpeners().insert(command, [page](Session &session, QWidget *parent) {
        Ttanimlamalarf window(session, page, parent);
        window.exec();
    });
}

// The page another subsystem registered for the command; none when it is not part of the program.
DefinitionPage *makePage(const QString &command, Session &session, QWidget *parent)
{
    // A command with no registered maker gives a default-constructed PageMaker, which tests false,
    // so the result is null.
    const PageMaker make = pageMakers().value(command);
    return make ? make(session, parent) : nullptr;
}

// Runs once while this file's statics are initialized. The bool exists only to give the
// registration calls a place to run.
const bool registered = [] {
    registerPage(Commands::Departments, Ttanimlamalarf::Departments);
    registerPage(Commands::Services, Ttanimlamalarf::Services);
    registerPage(Commands::Statuses, Ttanimlamalarf::Statuses);
    registerPage(Commands::Jobs, Ttanimlamalarf::Jobs);
    registerPage(Commands::Companies, Ttanimlamalarf::Companies);
    registerPage(Commands::PayrollFields, Ttanimlamalarf::PayrollFields);
    return true;
}();

} // namespace

// A single class serves all four lists: the NameList supplies the row label, and NameListRules
// receives the same list.
NameListPage::NameListPage(Session &session, const NameList &list, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(list, session.dmod(), session.dialogs())
    , m_name(textField(30, true, this))
{
    m_name->setObjectName(QStringLiteral("name"));
    fieldsLayout()->addRow(list.label, m_name);
}

QList<DefinitionPage::GridColumn> NameListPage::gridColumns() const
{
    // The grid shows only the AD column, headed by the list's own label.
    return {{QStringLiteral("AD"), m_rules.list().label}};
}

void NameListPage::loadRecord(const QSqlRecord &record)
{
    m_name->setText(text(record, "AD"));
}

void NameListPage::clearFields()
{
    m_name->clear();
}

void NameListPage::storeFields()
{
    // Only the name is handed to the rules; nothing else is edited on this page.
    m_rules.name = m_name->text();
}

QWidget *NameListPage::firstField() const
{
    return m_name;
}

CompanyPage::CompanyPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_session(session)
    , m_rules(session.dmod(), session.dialogs())
    , m_nameStack(new QStackedWidget(this))
    , m_nameList(new QComboBox(this))
    , m_newName(textField(50, false, this))
    , m_address(textField(45, true, this))
    , m_phone1(textField(16, true, this))
    , m_phone2(textField(16, true, this))
    , m_fax(textField(16, true, this))
    , m_province(textField(20, true, this))
    , m_district(textField(20, true, this))
    , m_ssk(textField(30, true, this))
    , m_default(new QCheckBox(QStringLiteral("İşlemlerde Bu Firmayı Varsayılan Olarak Göster"), this))
{
    // The grid is hidden because the company drop-down itself moves between rows: it shares
    // rowsModel(), and activated() selects that row.
    grid()->hide();
    m_nameList->setObjectName(QStringLiteral("nameList"));
    m_newName->setObjectName(QStringLiteral("name"));
    m_default->setObjectName(QStringLiteral("default"));
    // The company name keeps what is typed, double quotes included.
    m_nameList->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the shared row model. The text
    // stays as edit text, and storeFields reads it through currentText().
    m_nameList->setInsertPolicy(QComboBox::NoInsert);
    // This limit matches the 50 characters of m_newName, so both name widgets accept the same
    // length.
    m_nameList->lineEdit()->setMaxLength(50);
    m_nameList->setModel(rowsModel());
    connect(m_nameList, &QComboBox::activated, this, &CompanyPage::setCurrentRow);
    m_nameStack->addWidget(m_nameList);
    m_nameStack->addWidget(m_newName);
    // Fixes the stack to the drop-down's height so both name widgets occupy the same row height.
    m_nameStack->setFixedHeight(m_nameList->sizeHint().height());

    fieldsLayout()->addRow(QStringLiteral("Firma Adı"), m_nameStack);
    fieldsLayout()->addRow(QStringLiteral("Adres"), m_address);
    fieldsLayout()->addRow(QStringLiteral("Telefon-1"), m_phone1);
    fieldsLayout()->addRow(QStringLiteral("Telefon-2"), m_phone2);
    fieldsLayout()->addRow(QStringLiteral("Fax"), m_fax);
    fieldsLayout()->addRow(QStringLiteral("Bulunduğu İl"), m_province);
    fieldsLayout()->addRow(QStringLiteral("İlçe"), m_district);
    fieldsLayout()->addRow(QStringLiteral("SSK Numarası"), m_ssk);
    fieldsLayout()->addRow(m_default);
}

QList<DefinitionPage::GridColumn> CompanyPage::gridColumns() const
{
    return {{CompanyRules::NameColumn, QStringLiteral("Firma Adı")}};
}

void CompanyPage::showList(bool list)
{
    // The cast gives both branches a common pointer type, which the conditional operator needs for
    // QComboBox* and QLineEdit*.
    m_nameStack->setCurrentWidget(list ? static_cast<QWidget *>(m_nameList) : m_newName);
}

void CompanyPage::loadRecord(const QSqlRecord &record)
{
    showList(true);
    // The index is set first because setCurrentIndex replaces the edit text with the item's text.
    // The setEditText call below then overwrites it with the record's name.
    m_nameList->setCurrentIndex(currentRow());
    const CompanyRules::Entry entry = CompanyRules::entryOf(record);
    m_nameList->setEditText(entry.name);
    m_address->setText(entry.address);
    m_phone1->setText(entry.phone1);
    m_phone2->setText(entry.phone2);
    m_fax->setText(entry.fax);
    m_province->setText(entry.province);
    m_district->setText(entry.district);
    m_ssk->setText(entry.ssk);
    m_default->setChecked(entry.isDefault);
}

void CompanyPage::clearFields()
{
    showList(true);
    m_nameList->setEditText(QString());
    // m_newName is cleared as well, even though it is hidden, so the next new entry starts empty.
    for (QLineEdit *edit : {m_newName, m_address, m_phone1, m_phone2, m_fax, m_province, m_district, m_ssk})
        edit->clear();
    m_default->setChecked(false);
}

void CompanyPage::beginNewEntry()
{
    // clearFields switches back to the drop-down, so showList(false) must come after it or the
    // plain edit would stay hidden.
    clearFields();
    showList(false);
}

void CompanyPage::storeFields()
{
    // The name comes from whichever widget is in use: the plain edit for a new entry, otherwise
    // the drop-down's current text.
    m_rules.entry = {isNewEntry() ? m_newName->text() : m_nameList->currentText(),
                     m_address->text(),
                     m_phone1->text(),
                     m_phone2->text(),
                     m_fax->text(),
                     m_province->text(),
                     m_district->text(),
                     m_ssk->text(),
                     m_default->isChecked()};
}

QWidget *CompanyPage::firstField() const
{
    // Returns the widget that showList made visible for the same mode, so focus never lands on a
    // hidden widget.
    return isNewEntry() ? static_cast<QWidget *>(m_newName) : m_nameList;
}

// Every reload follows a command or the page being shown: the main window's "Firma : " follows too.
void CompanyPage::reloadLists()
{
    // The drop-down needs no refill because it reads rowsModel() directly; only the main window
    // status is refreshed.
    refreshMainWindowStatus();
}

QVariant CompanyPage::initialKey()
{
    // Yields the default company's key so the page opens on that company. On a DbError it yields a
    // null QVariant.
    try {
        return CompanyRules::defaultCompanyKey(m_session.dmod());
    } catch (const DbError &) {
        return {}; // the reload that follows reports the error
    }
}

Ttanimlamalarf::Ttanimlamalarf(Session &session, Page page, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Çalışma Sistemleri"), parent)
{
    // The order must match the Page enum, because m_pages.at(page) indexes this list. For example,
    // Companies is 4, which selects the fifth entry, CompanyPage.
    const QList<QPair<DefinitionPage *, QString>> pages{
        {new NameListPage(session, NameList::departments(), this), QStringLiteral("Bölümler")},
        {new NameListPage(session, NameList::services(), this), QStringLiteral("Servisler")},
        {new NameListPage(session, NameList::statuses(), this), QStringLiteral("Durum")},
        {new NameListPage(session, NameList::jobs(), this), QStringLiteral("Görevler")},
        {new CompanyPage(session, this), QStringLiteral("Firma")},
        {makePage(Commands::PayrollFields, session, this), QStringLiteral("Bordro")},
    };
    for (const auto &[each, title] : pages) {
        // A null page gets no tab but is still appended to m_pages, so every later index stays
        // aligned with the enum.
        if (each)
            addPage(each, title);
        m_pages << each;
    }
    // Falls back to the first tab when the requested page is null, for example PayrollFields when
    // no maker was registered.
    showPage(m_pages.at(page) ? m_pages.at(page) : m_pages.first());
}
