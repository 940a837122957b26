#include "TIzinEkleF.h"

#include "LeaveFields.h"
#include "TIzinDuzeltF.h"
#include "personnel/OrgLists.h"
#include "personnel/PersonnelFilter.h"
#include "personnel/PersonnelRegister.h"
#include "personnel/ui/WindowKit.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct FilterList
{
    const char *label;
    OrgList list;
};
const FilterList FilterLists[6] = {
    {"Grup", OrgList::Group},   {"Bölüm", OrgList::Department}, {"Servis", OrgList::Service},
    {"Durum", OrgList::Status}, {"Görev", OrgList::Job},        {"Firma", OrgList::Company},
};

QListWidget *chosenList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TIzinEkleF::TIzinEkleF(Session &session, QWidget *parent, const QString &card, const QString &name)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel İzin Girişi"));

    auto *filterBox = new QGroupBox(QStringLiteral(" Filitreleme "), this);
    auto *filterGrid = new QGridLayout(filterBox);
    for (int i = 0; i < 6; ++i) {
        lists[i] = new ChoiceBox(filterBox);
        WindowKit::guarded(m_session, [&] {
            QList<std::pair<int, QString>> entries;
            for (const OrgEntry &entry : OrgLists::entries(m_session.dmod(), FilterLists[i].list))
                entries.append({entry.code, entry.name});
            lists[i]->setEntries(entries);
        });
        filterGrid->addWidget(new QLabel(QString::fromUtf8(FilterLists[i].label), filterBox), i / 2,
                              (i % 2) * 2);
        filterGrid->addWidget(lists[i], i / 2, (i % 2) * 2 + 1);
    }
    auto *workBox = new QGroupBox(QStringLiteral(" Çalışma Bilgileri "), filterBox);
    auto *workLayout = new QHBoxLayout(workBox);
    auto *workGroup = new QButtonGroup(this);
    const QStringList workCaptions{QStringLiteral("Tümü"), QStringLiteral("Aktif Çalışanlar"),
                                   QStringLiteral("İşten Ayrılanlar")};
    for (int i = 0; i < 3; ++i) {
        employment[i] = new QRadioButton(workCaptions.at(i), workBox);
        workGroup->addButton(employment[i], i);
        workLayout->addWidget(employment[i]);
    }
    employment[1]->setChecked(true);
    filterGrid->addWidget(workBox, 3, 0, 1, 4);

    m_model =
        new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")}, this);
    persons = WindowKit::gridView(m_model, this);
    chosenCards = chosenList(this);
    chosenNames = chosenList(this);
    addOne = new QPushButton(QStringLiteral(">"), this);
    addAll = new QPushButton(QStringLiteral(">>"), this);
    removeOne = new QPushButton(QStringLiteral("<"), this);
    removeAll = new QPushButton(QStringLiteral("<<"), this);
    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    for (QPushButton *button : {addOne, addAll, removeOne, removeAll})
        moveButtons->addWidget(button);
    moveButtons->addStretch();
    auto *choosing = new QHBoxLayout;
    choosing->addWidget(persons, 3);
    choosing->addLayout(moveButtons);
    choosing->addWidget(chosenCards, 1);
    choosing->addWidget(chosenNames, 2);

    fields = new LeaveFields(m_session, this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), fields->startDate);
    form->addRow(QStringLiteral("Bitiş Tarihi"), fields->endDate);
    form->addRow(QStringLiteral("Başlangıç Saati"), fields->startTime);
    form->addRow(QStringLiteral("Bitiş Saati"), fields->endTime);
    form->addRow(QStringLiteral("Hakedilen Süre"), fields->credited);
    form->addRow(QStringLiteral("Mazeret"), fields->reason);
    form->addRow(QStringLiteral("Ekleneceği  Alan"), fields->field);
    auto *leaveLayout = new QHBoxLayout;
    auto *choices = new QVBoxLayout;
    choices->addWidget(fields->payBox);
    choices->addWidget(fields->kindBox);
    choices->addStretch();
    leaveLayout->addLayout(choices);
    leaveLayout->addLayout(form);

    progress = new QProgressBar(this);
    progress->setValue(0);
    addButton = new QPushButton(QStringLiteral("Ekle"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(addButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterBox);
    layout->addLayout(choosing);
    layout->addLayout(leaveLayout);
    layout->addLayout(buttons);
    resize(760, 640);

    for (ChoiceBox *list : lists)
        connect(list, &QComboBox::currentIndexChanged, this, &TIzinEkleF::reloadPersons);
    connect(workGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            reloadPersons();
    });
    connect(addOne, &QPushButton::clicked, this, &TIzinEkleF::addCurrentPerson);
    connect(persons, &QTableView::doubleClicked, this, &TIzinEkleF::addCurrentPerson);
    connect(addAll, &QPushButton::clicked, this, &TIzinEkleF::addEveryPerson);
    connect(removeOne, &QPushButton::clicked, this, &TIzinEkleF::removeSelected);
    connect(removeAll, &QPushButton::clicked, this, &TIzinEkleF::removeEveryone);
    connect(chosenCards, &QListWidget::itemDoubleClicked, this, &TIzinEkleF::removeSelected);
    connect(chosenNames, &QListWidget::itemDoubleClicked, this, &TIzinEkleF::removeSelected);
    connect(chosenCards, &QListWidget::itemSelectionChanged, this,
            [this] { mirrorSelection(chosenCards, chosenNames); });
    connect(chosenNames, &QListWidget::itemSelectionChanged, this,
            [this] { mirrorSelection(chosenNames, chosenCards); });
    connect(addButton, &QPushButton::clicked, this, &TIzinEkleF::addLeave);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    reloadPersons();
    if (!card.isEmpty()) {
        m_chosen.add(card, name);
        showChosen();
        for (ChoiceBox *list : lists)
            list->setEnabled(false);
        for (QPushButton *button : {addOne, addAll, removeOne, removeAll})
            button->setEnabled(false);
        // A double click would do what the disabled buttons do.
        persons->setEnabled(false);
        chosenCards->setEnabled(false);
        chosenNames->setEnabled(false);
    }
}

void TIzinEkleF::reloadPersons()
{
    PersonnelFilter filter;
    int *codes[6] = {&filter.group,  &filter.department, &filter.service,
                     &filter.status, &filter.job,        &filter.company};
    for (int i = 0; i < 6; ++i)
        *codes[i] = lists[i]->code();
    filter.employment = employment[0]->isChecked()   ? Employment::All
                        : employment[1]->isChecked() ? Employment::Active
                                                     : Employment::Left;
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person :
             PersonnelRegister::list(m_session.dmod(), filter, PersonSearch::Card, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        m_model->setRows(rows);
        WindowKit::selectRow(persons, 0);
    });
}

void TIzinEkleF::addCurrentPerson()
{
    const int row = WindowKit::currentRow(persons);
    if (row < 0)
        return;
    const QVariantList &person = m_model->rows().at(row);
    if (m_chosen.add(person.at(0).toString(),
                     person.at(1).toString() + QLatin1Char(' ') + person.at(2).toString()))
        showChosen();
}

void TIzinEkleF::addEveryPerson()
{
    for (const QVariantList &person : m_model->rows())
        m_chosen.add(person.at(0).toString(),
                     person.at(1).toString() + QLatin1Char(' ') + person.at(2).toString());
    showChosen();
}

void TIzinEkleF::removeSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : chosenCards->selectionModel()->selectedRows())
        rows << index.row();
    m_chosen.removeAt(rows);
    showChosen();
}

void TIzinEkleF::removeEveryone()
{
    m_chosen.clear();
    showChosen();
}

void TIzinEkleF::showChosen()
{
    m_mirroring = true;
    chosenCards->clear();
    chosenNames->clear();
    chosenCards->addItems(m_chosen.cards());
    chosenNames->addItems(m_chosen.names());
    m_mirroring = false;
}

void TIzinEkleF::mirrorSelection(QListWidget *from, QListWidget *to)
{
    if (m_mirroring)
        return;
    m_mirroring = true;
    to->clearSelection();
    for (const QModelIndex &index : from->selectionModel()->selectedRows()) {
        if (QListWidgetItem *item = to->item(index.row()))
            item->setSelected(true);
    }
    to->setCurrentRow(from->currentRow(), QItemSelectionModel::NoUpdate);
    m_mirroring = false;
}

void TIzinEkleF::addLeave()
{
    const LeaveForm form = fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    if (failed != LeaveRecords::Input::None) {
        fields->focus(failed);
        return;
    }
    progress->setMaximum(qMax(1, int(m_chosen.cards().size() * LeaveRecords::days(form).size())));
    progress->setValue(0);
    const bool written = WindowKit::guarded(m_session, [&] {
        LeaveRecords::add(m_session.dmod(), m_chosen.cards(), form, [this](int rows) {
            progress->setValue(rows);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    if (written)
        accept();
}

void TIzinEkleF::openForPerson(Session &session, QWidget *parent, const QString &card, const QString &name)
{
    if (!CheckRight(session, LeaveRecords::Right))
        return;
    TIzinEkleF window(session, parent, card, name);
    window.exec();
}

namespace {

const WindowRegistration registration(Commands::Leave, [](Session &session, QWidget *parent) {
    TIzinEkleF window(session, parent);
    window.exec();
});

// The personnel window's leave page adds and corrects through these windows; both check the leave right.
const PersonRecordRegistration
    addFromPersonnel(PersonRecordCommands::AddLeave,
                     [](Session &session, QWidget *parent, const PersonRecord &person) {
                         TIzinEkleF::openForPerson(session, parent, person.card,
                                                   person.firstName + QLatin1Char(' ') + person.surname);
                         return true;
                     });
const PersonRecordRegistration
    changeFromPersonnel(PersonRecordCommands::ChangeLeave,
                        [](Session &session, QWidget *parent, const PersonRecord &person) {
                            return TIzinDuzeltF::correct(session, parent, person.card, person.firstName,
                                                         person.surname, person.sequence);
                        });

} // namespace
