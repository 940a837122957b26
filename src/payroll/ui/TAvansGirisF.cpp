/*
 * Window with two tabs for booking extra earnings and deductions. "Toplu Giriş" picks persons
 * through the organisation filters and a PersonChooser, then books one amount or rate for all of
 * them with a progress bar. "Seçili Kişi Girişi" lists persons in a table whose last column takes
 * a separate amount for each row; all rows are handed to ExtraRecords::addAmounts together. The
 * constructor builds both tabs before loading either list, because the loads read widgets from
 * both. The file also registers this window and the personnel window's add and change commands,
 * which open TAvansDuzeltF.
 */
#include "TAvansGirisF.h"

#include "TAvansDuzeltF.h"
#include "payroll/ExtraRecords.h"
#include "personnel/PersonnelFilter.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The last of the table's six columns, "Miktar", and the only one the user can edit.
const int AmountColumn = 5;

ChoiceBox *typeBox(Session &session, QWidget *parent)
{
    auto *box = new ChoiceBox(parent);
    WindowKit::guarded(session, [&] {
        QList<std::pair<int, QString>> entries;
        for (const ExtraRecords::ExtraType &entry : ExtraRecords::types(session.dmod()))
            entries.append({entry.code, entry.name});
        box->setEntries(entries);
    });
    return box;
}

// buttons must have room for one pointer per caption. Each button's id in the group is its index,
// so m_employment and m_order, built from three captions, get three buttons each.
QHBoxLayout *choiceRow(const QStringList &captions, QRadioButton **buttons, QButtonGroup *group,
                       QWidget *parent)
{
    auto *row = new QHBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
        buttons[i] = new QRadioButton(captions.at(i), parent);
        group->addButton(buttons[i], i);
        row->addWidget(buttons[i]);
    }
    return row;
}

// The amount cells take only what an amount is typed with.
class AmountDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a line-edit editor gets the amount validator; any other editor is returned unchanged.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(TAvansDuzeltF::amountValidator(line));
        return editor;
    }
};

} // namespace

TAvansGirisF::TAvansGirisF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Ek Kesinti  ve Kazanç Girişleri"));
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(buildBulkPage(), QStringLiteral("Toplu Giriş"));
    pages->addTab(buildAmountPage(), QStringLiteral("Seçili Kişi Girişi"));
    // The window opens on the per-person tab.
    pages->setCurrentIndex(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(780, 680);

    // The rate mode is set before the lists load, so the amount and rate boxes start consistent
    // with the unchecked rate box.
    updateRateMode();
    reloadPersons();
    reloadAmounts();
}

// "Toplu Giriş"
QWidget *TAvansGirisF::buildBulkPage()
{
    auto *bulkPage = new QWidget(this);
    m_filters = new OrgFilterBar(m_session, QString(), bulkPage);
    m_filters->setObjectName(QStringLiteral("filters"));
    m_hiredDate = Fields::dateEdit(m_filters);
    m_hiredDate->setObjectName(QStringLiteral("hiredDate"));
    m_hiredOnly = new QCheckBox(QStringLiteral("Tarihinden Sonra İşe Girenleri Gösterme"), m_filters);
    m_hiredOnly->setObjectName(QStringLiteral("hiredOnly"));
    // The hired date and its check box go on the filter bar's own grid, each on a new row after
    // the bar's filters.
    m_filters->grid()->addWidget(m_hiredDate, m_filters->nextRow(), 0, 1, 2);
    m_filters->grid()->addWidget(m_hiredOnly, m_filters->nextRow(), 2, 1, 2);
    m_chooser = new PersonChooser(bulkPage);
    m_chooser->setObjectName(QStringLiteral("chooser"));

    m_bulkDate = Fields::dateEdit(bulkPage);
    m_bulkDate->setObjectName(QStringLiteral("bulkDate"));
    m_bulkHanded = Fields::dateEdit(bulkPage);
    m_bulkHanded->setObjectName(QStringLiteral("bulkHanded"));
    m_bulkType = typeBox(m_session, bulkPage);
    m_bulkType->setObjectName(QStringLiteral("bulkType"));
    m_amountEdit = new QLineEdit(bulkPage);
    m_amountEdit->setObjectName(QStringLiteral("amountEdit"));
    // The amount takes up to 20 characters and the rate up to 5; both use the same
    // digits-and-separator validator.
    m_amountEdit->setMaxLength(20);
    m_amountEdit->setValidator(TAvansDuzeltF::amountValidator(m_amountEdit));
    m_amountEdit->setAlignment(Qt::AlignRight);
    m_byRate = new QCheckBox(QStringLiteral("Oran Olarak Ver"), bulkPage);
    m_byRate->setObjectName(QStringLiteral("byRate"));
    m_rateEdit = new QLineEdit(bulkPage);
    m_rateEdit->setObjectName(QStringLiteral("rateEdit"));
    m_rateEdit->setMaxLength(5);
    m_rateEdit->setValidator(TAvansDuzeltF::amountValidator(m_rateEdit));
    m_rateEdit->setAlignment(Qt::AlignRight);
    auto *entryForm = new QFormLayout;
    entryForm->addRow(QStringLiteral("İşlem Tarihi"), m_bulkDate);
    entryForm->addRow(QStringLiteral("Veriliş Tarihi"), m_bulkHanded);
    entryForm->addRow(QStringLiteral("Türü"), m_bulkType);
    entryForm->addRow(QStringLiteral("Verilecek Miktar"), m_amountEdit);
    entryForm->addRow(QString(), m_byRate);
    entryForm->addRow(QStringLiteral("Verilecek Oran"), m_rateEdit);

    m_progress = new QProgressBar(bulkPage);
    m_progress->setValue(0);
    m_bulkAdd = new QPushButton(QStringLiteral("Ekle"), bulkPage);
    m_bulkAdd->setObjectName(QStringLiteral("bulkAdd"));
    auto *bulkClose = new QPushButton(QStringLiteral("Kapat"), bulkPage);
    auto *bulkButtons = new QHBoxLayout;
    bulkButtons->addWidget(m_progress, 1);
    bulkButtons->addWidget(m_bulkAdd);
    bulkButtons->addWidget(bulkClose);

    auto *bulkLayout = new QVBoxLayout(bulkPage);
    bulkLayout->addWidget(m_filters);
    bulkLayout->addWidget(m_chooser, 1);
    bulkLayout->addLayout(entryForm);
    bulkLayout->addLayout(bulkButtons);

    connect(m_filters, &OrgFilterBar::changed, this, &TAvansGirisF::reloadPersons);
    connect(m_hiredOnly, &QCheckBox::toggled, this, &TAvansGirisF::reloadPersons);
    // A date change reloads the list even while the check box is off; the date then has no effect
    // on the list.
    connect(m_hiredDate, &QDateEdit::dateChanged, this, &TAvansGirisF::reloadPersons);
    connect(m_byRate, &QCheckBox::toggled, this, &TAvansGirisF::updateRateMode);
    connect(m_bulkAdd, &QPushButton::clicked, this, &TAvansGirisF::addBulk);
    connect(bulkClose, &QPushButton::clicked, this, &QDialog::reject);
    return bulkPage;
}

// "Seçili Kişi Girişi"
QWidget *TAvansGirisF::buildAmountPage()
{
    auto *amountPage = new QWidget(this);
    auto *workBox = new QGroupBox(QStringLiteral(" Çalışma Durumu "), amountPage);
    auto *workGroup = new QButtonGroup(this);
    workBox->setLayout(choiceRow(
        {QStringLiteral("Tümü"), QStringLiteral("Aktif Çalışanlar"), QStringLiteral("İşten Ayrılanlar")},
        m_employment, workGroup, workBox));
    // The list starts with active employees sorted by first name.
    m_employment[1]->setChecked(true);
    auto *orderBox = new QGroupBox(QStringLiteral(" Sıralama Şekli "), amountPage);
    auto *orderGroup = new QButtonGroup(this);
    orderBox->setLayout(choiceRow({QStringLiteral("Kart No"), QStringLiteral("Ad"), QStringLiteral("Soyad")},
                                  m_order, orderGroup, orderBox));
    m_order[1]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        m_employment[i]->setObjectName(QStringLiteral("employment%1").arg(i));
        m_order[i]->setObjectName(QStringLiteral("order%1").arg(i));
    }
    auto *choices = new QHBoxLayout;
    choices->addWidget(workBox);
    choices->addWidget(orderBox);

    m_amounts = new QTableWidget(0, 6, amountPage);
    m_amounts->setObjectName(QStringLiteral("amounts"));
    m_amounts->setHorizontalHeaderLabels({QStringLiteral("Kart No"), QStringLiteral("Adı"),
                                          QStringLiteral("Soyadı"), QStringLiteral("İşe Giriş Tarihi"),
                                          QStringLiteral("Maaşı"), QStringLiteral("Miktar")});
    m_amounts->setItemDelegateForColumn(AmountColumn, new AmountDelegate(m_amounts));
    m_amounts->horizontalHeader()->setStretchLastSection(true);

    m_amountDate = Fields::dateEdit(amountPage);
    m_amountDate->setObjectName(QStringLiteral("amountDate"));
    m_amountHanded = Fields::dateEdit(amountPage);
    m_amountHanded->setObjectName(QStringLiteral("amountHanded"));
    m_amountType = typeBox(m_session, amountPage);
    m_amountType->setObjectName(QStringLiteral("amountType"));
    auto *amountForm = new QFormLayout;
    amountForm->addRow(QStringLiteral("İşlem Tarihi"), m_amountDate);
    amountForm->addRow(QStringLiteral("Veriliş Tarihi"), m_amountHanded);
    amountForm->addRow(QStringLiteral("Türü"), m_amountType);

    m_amountAdd = new QPushButton(QStringLiteral("Ekle"), amountPage);
    m_amountAdd->setObjectName(QStringLiteral("amountAdd"));
    m_clearButton = new QPushButton(QStringLiteral("Temizle"), amountPage);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    auto *amountClose = new QPushButton(QStringLiteral("Kapat"), amountPage);
    auto *amountButtons = new QHBoxLayout;
    amountButtons->addStretch();
    amountButtons->addWidget(m_amountAdd);
    amountButtons->addWidget(m_clearButton);
    amountButtons->addWidget(amountClose);

    auto *amountLayout = new QVBoxLayout(amountPage);
    amountLayout->addLayout(choices);
    amountLayout->addWidget(m_amounts, 1);
    amountLayout->addLayout(amountForm);
    amountLayout->addLayout(amountButtons);

    for (QButtonGroup *group : {workGroup, orderGroup}) {
        // idToggled fires for the button going off and for the one going on; reacting only to the
        // checked one reloads once per switch.
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                reloadAmounts();
        });
    }
    connect(m_amountAdd, &QPushButton::clicked, this, &TAvansGirisF::addAmounts);
    connect(m_clearButton, &QPushButton::clicked, this, &TAvansGirisF::clearAmounts);
    connect(amountClose, &QPushButton::clicked, this, &QDialog::reject);
    return amountPage;
}

void TAvansGirisF::updateRateMode()
{
    // Exactly one of the amount and the rate is enabled at a time.
    m_rateEdit->setEnabled(m_byRate->isChecked());
    m_amountEdit->setEnabled(!m_byRate->isChecked());
}

void TAvansGirisF::reloadPersons()
{
    PersonnelFilter filter;
    m_filters->fill(filter);
    // With the box off an invalid QDate is passed as the hire cutoff.
    const QDate hiredBy = m_hiredOnly->isChecked() ? m_hiredDate->date() : QDate();
    WindowKit::guarded(m_session, [&] {
        m_chooser->setPersons(ExtraRecords::bulkPersons(m_session.dmod(), filter, hiredBy));
    });
}

void TAvansGirisF::addBulk()
{
    ExtraRecords::BulkEntry entry;
    entry.typeCode = m_bulkType->code();
    entry.date = m_bulkDate->date();
    entry.handedOver = m_bulkHanded->date();
    entry.byRate = m_byRate->isChecked();
    entry.rate = m_rateEdit->text();
    entry.amount = m_amountEdit->text();
    // Only the first failing input is reported; its widget gets the focus and nothing is written.
    switch (ExtraRecords::checkBulk(m_session.dialogs(), entry, m_chooser->chosen().cards())) {
    case ExtraRecords::Input::None:
        break;
    case ExtraRecords::Input::Type:
        m_bulkType->setFocus();
        return;
    case ExtraRecords::Input::Rate:
        m_rateEdit->setFocus();
        return;
    case ExtraRecords::Input::Amount:
        m_amountEdit->setFocus();
        return;
    case ExtraRecords::Input::Persons:
        m_chooser->personGrid()->setFocus();
        return;
    }
    // qMax keeps the maximum at 1 or more; a 0..0 range would turn the bar into a busy indicator.
    m_progress->setMaximum(qMax(1, int(m_chooser->chosen().cards().size())));
    m_progress->setValue(0);
    // The type name is taken before the write for the completion message.
    const QString typeName = m_bulkType->name();
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    const bool written = WindowKit::guarded(m_session, [&] {
        ExtraRecords::addBulk(m_session.dmod(), m_chooser->chosen().cards(), entry,
                              [&bar](int handled) { bar.report(handled); });
    });
    // The bar is finished and the person list reloaded whether or not the write succeeded; the
    // message is shown only on success.
    bar.finish();
    reloadPersons();
    if (written)
        m_session.dialogs().information(QStringLiteral("İşlem Sonucu"),
                                        ExtraRecords::completionText(typeName));
}

void TAvansGirisF::reloadAmounts()
{
    // The checked button picks the value by index. Example: "Soyad", the third order button, gives
    // AmountOrder::Surname.
    const Employment chosenEmployment = m_employment[0]->isChecked()   ? Employment::All
                                        : m_employment[1]->isChecked() ? Employment::Active
                                                                       : Employment::Left;
    const ExtraRecords::AmountOrder chosenOrder = m_order[0]->isChecked() ? ExtraRecords::AmountOrder::Card
                                                  : m_order[1]->isChecked()
                                                      ? ExtraRecords::AmountOrder::Name
                                                      : ExtraRecords::AmountOrder::Surname;
    WindowKit::guarded(m_session, [&] {
        const QList<QVariantList> rows =
            ExtraRecords::amountPersons(m_session.dmod(), chosenEmployment, chosenOrder);
        // Clearing to zero rows first drops every old item, so amounts typed before a reload are
        // lost.
        m_amounts->setRowCount(0);
        m_amounts->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            const QVariantList &person = rows.at(row);
            // Each row holds the card number, first name, surname, hire date and salary, followed
            // by an empty amount cell.
            const QStringList texts{person.at(0).toString(),
                                    person.at(1).toString(),
                                    person.at(2).toString(),
                                    person.at(3).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                    WindowKit::money(person.at(4).toDouble()),
                                    QString()};
            for (int column = 0; column < texts.size(); ++column) {
                auto *item = new QTableWidgetItem(texts.at(column));
                // Every cell except the amount is read-only; the salary and amount cells are
                // right-aligned.
                if (column != AmountColumn)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (column >= 4)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_amounts->setItem(row, column, item);
            }
        }
    });
}

void TAvansGirisF::clearAmounts()
{
    // Only the amount cells are emptied; the persons stay listed.
    for (int row = 0; row < m_amounts->rowCount(); ++row) {
        if (QTableWidgetItem *item = m_amounts->item(row, AmountColumn))
            item->setText(QString());
    }
}

void TAvansGirisF::addAmounts()
{
    // Only the type is checked here; the amount texts, empty ones included, go to
    // ExtraRecords::addAmounts as typed.
    if (ExtraRecords::checkType(m_session.dialogs(), m_amountType->code()) != ExtraRecords::Input::None) {
        m_amountType->setFocus();
        return;
    }
    QList<ExtraRecords::AmountLine> lines;
    for (int row = 0; row < m_amounts->rowCount(); ++row) {
        const QTableWidgetItem *card = m_amounts->item(row, 0);
        const QTableWidgetItem *amount = m_amounts->item(row, AmountColumn);
        // A row without an item gets an empty text in its place.
        lines.append({card ? card->text() : QString(), amount ? amount->text() : QString()});
    }
    const QString typeName = m_amountType->name();
    const bool written = WindowKit::guarded(m_session, [&] {
        ExtraRecords::addAmounts(m_session.dmod(), lines, m_amountType->code(), m_amountDate->date(),
                                 m_amountHanded->date());
    });
    // After a failed write the typed amounts stay in place; they are cleared only after the
    // success message.
    if (!written)
        return;
    m_session.dialogs().information(QStringLiteral("İşlem Sonucu"), ExtraRecords::completionText(typeName));
    clearAmounts();
}

namespace {

// The main window checks the extras right before opening.
const WindowRegistration registration(Commands::Extras, [](Session &session, QWidget *parent) {
    // Runs modally; the result of exec() is not used.
    TAvansGirisF window(session, parent);
    window.exec();
});

// The personnel window's extras page adds and corrects one record at a time; both check the extras right.
const PersonRecordRegistration add(PersonRecordCommands::AddExtra, [](Session &session, QWidget *parent,
                                                                      const PersonRecord &person) {
    // Code 0 opens the window for a new record of this person.
    return TAvansDuzeltF::open(session, parent, person.card, person.firstName, person.surname, 0);
});
const PersonRecordRegistration change(PersonRecordCommands::ChangeExtra, [](Session &session, QWidget *parent,
                                                                            const PersonRecord &person) {
    // The person's sequence is passed as the record code, so the window opens that record for
    // correction. The result is true only when a record was saved.
    return TAvansDuzeltF::open(session, parent, person.card, person.firstName, person.surname,
                               person.sequence);
});

} // namespace
