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
#include <QCoreApplication>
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
    pages = new QTabWidget(this);

    // "Toplu Giriş"
    auto *bulkPage = new QWidget(pages);
    filters = new OrgFilterBar(m_session, QString(), bulkPage);
    hiredDate = Fields::dateEdit(filters);
    hiredOnly = new QCheckBox(QStringLiteral("Tarihinden Sonra İşe Girenleri Gösterme"), filters);
    filters->grid()->addWidget(hiredDate, filters->nextRow(), 0, 1, 2);
    filters->grid()->addWidget(hiredOnly, filters->nextRow(), 2, 1, 2);
    chooser = new PersonChooser(bulkPage);

    bulkDate = Fields::dateEdit(bulkPage);
    bulkHanded = Fields::dateEdit(bulkPage);
    bulkType = typeBox(m_session, bulkPage);
    amountEdit = new QLineEdit(bulkPage);
    amountEdit->setMaxLength(20);
    amountEdit->setValidator(TAvansDuzeltF::amountValidator(amountEdit));
    amountEdit->setAlignment(Qt::AlignRight);
    byRate = new QCheckBox(QStringLiteral("Oran Olarak Ver"), bulkPage);
    rateEdit = new QLineEdit(bulkPage);
    rateEdit->setMaxLength(5);
    rateEdit->setValidator(TAvansDuzeltF::amountValidator(rateEdit));
    rateEdit->setAlignment(Qt::AlignRight);
    auto *entryForm = new QFormLayout;
    entryForm->addRow(QStringLiteral("İşlem Tarihi"), bulkDate);
    entryForm->addRow(QStringLiteral("Veriliş Tarihi"), bulkHanded);
    entryForm->addRow(QStringLiteral("Türü"), bulkType);
    entryForm->addRow(QStringLiteral("Verilecek Miktar"), amountEdit);
    entryForm->addRow(QString(), byRate);
    entryForm->addRow(QStringLiteral("Verilecek Oran"), rateEdit);

    progress = new QProgressBar(bulkPage);
    progress->setValue(0);
    bulkAdd = new QPushButton(QStringLiteral("Ekle"), bulkPage);
    auto *bulkClose = new QPushButton(QStringLiteral("Kapat"), bulkPage);
    auto *bulkButtons = new QHBoxLayout;
    bulkButtons->addWidget(progress, 1);
    bulkButtons->addWidget(bulkAdd);
    bulkButtons->addWidget(bulkClose);

    auto *bulkLayout = new QVBoxLayout(bulkPage);
    bulkLayout->addWidget(filters);
    bulkLayout->addWidget(chooser, 1);
    bulkLayout->addLayout(entryForm);
    bulkLayout->addLayout(bulkButtons);

    // "Seçili Kişi Girişi"
    auto *amountPage = new QWidget(pages);
    auto *workBox = new QGroupBox(QStringLiteral(" Çalışma Durumu "), amountPage);
    auto *workGroup = new QButtonGroup(this);
    workBox->setLayout(choiceRow(
        {QStringLiteral("Tümü"), QStringLiteral("Aktif Çalışanlar"), QStringLiteral("İşten Ayrılanlar")},
        employment, workGroup, workBox));
    employment[1]->setChecked(true);
    auto *orderBox = new QGroupBox(QStringLiteral(" Sıralama Şekli "), amountPage);
    auto *orderGroup = new QButtonGroup(this);
    orderBox->setLayout(choiceRow({QStringLiteral("Kart No"), QStringLiteral("Ad"), QStringLiteral("Soyad")},
                                  order, orderGroup, orderBox));
    order[1]->setChecked(true);
    auto *choices = new QHBoxLayout;
    choices->addWidget(workBox);
    choices->addWidget(orderBox);

    amounts = new QTableWidget(0, 6, amountPage);
    amounts->setHorizontalHeaderLabels({QStringLiteral("Kart No"), QStringLiteral("Adı"),
                                        QStringLiteral("Soyadı"), QStringLiteral("İşe Giriş Tarihi"),
                                        QStringLiteral("Maaşı"), QStringLiteral("Miktar")});
    amounts->setItemDelegateForColumn(AmountColumn, new AmountDelegate(amounts));
    amounts->horizontalHeader()->setStretchLastSection(true);

    amountDate = Fields::dateEdit(amountPage);
    amountHanded = Fields::dateEdit(amountPage);
    amountType = typeBox(m_session, amountPage);
    auto *amountForm = new QFormLayout;
    amountForm->addRow(QStringLiteral("İşlem Tarihi"), amountDate);
    amountForm->addRow(QStringLiteral("Veriliş Tarihi"), amountHanded);
    amountForm->addRow(QStringLiteral("Türü"), amountType);

    amountAdd = new QPushButton(QStringLiteral("Ekle"), amountPage);
    clearButton = new QPushButton(QStringLiteral("Temizle"), amountPage);
    auto *amountClose = new QPushButton(QStringLiteral("Kapat"), amountPage);
    auto *amountButtons = new QHBoxLayout;
    amountButtons->addStretch();
    amountButtons->addWidget(amountAdd);
    amountButtons->addWidget(clearButton);
    amountButtons->addWidget(amountClose);

    auto *amountLayout = new QVBoxLayout(amountPage);
    amountLayout->addLayout(choices);
    amountLayout->addWidget(amounts, 1);
    amountLayout->addLayout(amountForm);
    amountLayout->addLayout(amountButtons);

    pages->addTab(bulkPage, QStringLiteral("Toplu Giriş"));
    pages->addTab(amountPage, QStringLiteral("Seçili Kişi Girişi"));
    pages->setCurrentIndex(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(780, 680);

    connect(filters, &OrgFilterBar::changed, this, &TAvansGirisF::reloadPersons);
    connect(hiredOnly, &QCheckBox::toggled, this, &TAvansGirisF::reloadPersons);
    connect(hiredDate, &QDateEdit::dateChanged, this, &TAvansGirisF::reloadPersons);
    connect(byRate, &QCheckBox::toggled, this, &TAvansGirisF::updateRateMode);
    connect(bulkAdd, &QPushButton::clicked, this, &TAvansGirisF::addBulk);
    connect(bulkClose, &QPushButton::clicked, this, &QDialog::reject);
    for (QButtonGroup *group : {workGroup, orderGroup}) {
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                reloadAmounts();
        });
    }
    connect(amountAdd, &QPushButton::clicked, this, &TAvansGirisF::addAmounts);
    connect(clearButton, &QPushButton::clicked, this, &TAvansGirisF::clearAmounts);
    connect(amountClose, &QPushButton::clicked, this, &QDialog::reject);

    updateRateMode();
    reloadPersons();
    reloadAmounts();
}

void TAvansGirisF::updateRateMode()
{
    rateEdit->setEnabled(byRate->isChecked());
    amountEdit->setEnabled(!byRate->isChecked());
}

void TAvansGirisF::reloadPersons()
{
    PersonnelFilter filter;
    filters->fill(filter);
    const QDate hiredBy = hiredOnly->isChecked() ? hiredDate->date() : QDate();
    WindowKit::guarded(m_session, [&] {
        chooser->setPersons(ExtraRecords::bulkPersons(m_session.dmod(), filter, hiredBy));
    });
}

void TAvansGirisF::addBulk()
{
    ExtraRecords::BulkEntry entry;
    entry.typeCode = bulkType->code();
    entry.date = bulkDate->date();
    entry.handedOver = bulkHanded->date();
    entry.byRate = byRate->isChecked();
    entry.rate = rateEdit->text();
    entry.amount = amountEdit->text();
    switch (ExtraRecords::checkBulk(m_session.dialogs(), entry, chooser->chosen().cards())) {
    case ExtraRecords::Input::None:
        break;
    case ExtraRecords::Input::Type:
        bulkType->setFocus();
        return;
    case ExtraRecords::Input::Rate:
        rateEdit->setFocus();
        return;
    case ExtraRecords::Input::Amount:
        amountEdit->setFocus();
        return;
    case ExtraRecords::Input::Persons:
        chooser->personGrid()->setFocus();
        return;
    }
    progress->setMaximum(qMax(1, int(chooser->chosen().cards().size())));
    progress->setValue(0);
    const QString typeName = bulkType->name();
    const bool written = WindowKit::guarded(m_session, [&] {
        ExtraRecords::addBulk(m_session.dmod(), chooser->chosen().cards(), entry, [this](int handled) {
            progress->setValue(handled);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    reloadPersons();
    if (written)
        m_session.dialogs().information(QStringLiteral("İşlem Sonucu"),
                                        ExtraRecords::completionText(typeName));
}

void TAvansGirisF::reloadAmounts()
{
    const Employment chosenEmployment = employment[0]->isChecked()   ? Employment::All
                                        : employment[1]->isChecked() ? Employment::Active
                                                                     : Employment::Left;
    const ExtraRecords::AmountOrder chosenOrder = order[0]->isChecked() ? ExtraRecords::AmountOrder::Card
                                                  : order[1]->isChecked()
                                                      ? ExtraRecords::AmountOrder::Name
                                                      : ExtraRecords::AmountOrder::Surname;
    WindowKit::guarded(m_session, [&] {
        const QList<QVariantList> rows =
            ExtraRecords::amountPersons(m_session.dmod(), chosenEmployment, chosenOrder);
        amounts->setRowCount(0);
        amounts->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            const QVariantList &person = rows.at(row);
            const QStringList texts{person.at(0).toString(),
                                    person.at(1).toString(),
                                    person.at(2).toString(),
                                    person.at(3).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                    WindowKit::money(person.at(4).toDouble()),
                                    QString()};
            for (int column = 0; column < texts.size(); ++column) {
                auto *item = new QTableWidgetItem(texts.at(column));
                if (column != AmountColumn)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (column >= 4)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                amounts->setItem(row, column, item);
            }
        }
    });
}

void TAvansGirisF::clearAmounts()
{
    for (int row = 0; row < amounts->rowCount(); ++row) {
        if (QTableWidgetItem *item = amounts->item(row, AmountColumn))
            item->setText(QString());
    }
}

void TAvansGirisF::addAmounts()
{
    if (ExtraRecords::checkType(m_session.dialogs(), amountType->code()) != ExtraRecords::Input::None) {
        amountType->setFocus();
        return;
    }
    QList<ExtraRecords::AmountLine> lines;
    for (int row = 0; row < amounts->rowCount(); ++row) {
        const QTableWidgetItem *card = amounts->item(row, 0);
        const QTableWidgetItem *amount = amounts->item(row, AmountColumn);
        lines.append({card ? card->text() : QString(), amount ? amount->text() : QString()});
    }
    const QString typeName = amountType->name();
    const bool written = WindowKit::guarded(m_session, [&] {
        ExtraRecords::addAmounts(m_session.dmod(), lines, amountType->code(), amountDate->date(),
                                 amountHanded->date());
    });
    if (!written)
        return;
    m_session.dialogs().information(QStringLiteral("İşlem Sonucu"), ExtraRecords::completionText(typeName));
    clearAmounts();
}

namespace {

// The main window checks the extras right before opening.
const WindowRegistration registration(Commands::Extras, [](Session &session, QWidget *parent) {
    TAvansGirisF window(session, parent);
    window.exec();
});

// The personnel window's extras page adds and corrects one record at a time; both check the extras right.
const PersonRecordRegistration add(PersonRecordCommands::AddExtra, [](Session &session, QWidget *parent,
                                                                      const PersonRecord &person) {
    return TAvansDuzeltF::open(session, parent, person.card, person.firstName, person.surname, 0);
});
const PersonRecordRegistration change(PersonRecordCommands::ChangeExtra, [](Session &session, QWidget *parent,
                                                                            const PersonRecord &person) {
    return TAvansDuzeltF::open(session, parent, person.card, person.firstName, person.surname,
                               person.sequence);
});

} // namespace
