#include "Tgceklef.h"

#include "personnel/OrgLists.h"
#include "personnel/PersonnelRegister.h"
#include "personnel/ui/WindowKit.h"
#include "punches/ManualPunches.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "storage/TDmod.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QDateEdit *dateEdit(QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QLineEdit *toleranceEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(QStringLiteral("99"));
    edit->setMaximumWidth(40);
    return edit;
}

} // namespace

Tgceklef::Tgceklef(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Giriş Çıkış Ekleme"));
    const QStringList captions{QStringLiteral("Grup"),  QStringLiteral("Bölüm"), QStringLiteral("Servis"),
                               QStringLiteral("Durum"), QStringLiteral("Görev"), QStringLiteral("Firma")};
    const OrgList orgLists[6] = {OrgList::Group,  OrgList::Department, OrgList::Service,
                                 OrgList::Status, OrgList::Job,        OrgList::Company};
    auto *filters = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lists[i] = new ChoiceBox(this);
        WindowKit::guarded(m_session, [&] {
            QList<std::pair<int, QString>> entries;
            for (const OrgEntry &entry : OrgLists::entries(m_session.dmod(), orgLists[i]))
                entries.append({entry.code, entry.name});
            lists[i]->setEntries(entries);
        });
        filters->addWidget(new QLabel(captions.at(i), this), i / 3 * 2, i % 3);
        filters->addWidget(lists[i], i / 3 * 2 + 1, i % 3);
        connect(lists[i], &QComboBox::currentIndexChanged, this, &Tgceklef::reloadPersons);
    }

    m_persons =
        new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")}, this);
    grid = WindowKit::gridView(m_persons, this);
    cards = new QListWidget(this);
    names = new QListWidget(this);
    cards->setMaximumWidth(80);
    auto *addOne = new QPushButton(QStringLiteral(">"), this);
    auto *addEvery = new QPushButton(QStringLiteral(">>"), this);
    auto *removeOne = new QPushButton(QStringLiteral("<"), this);
    auto *removeEvery = new QPushButton(QStringLiteral("<<"), this);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *button : {addOne, addEvery, removeOne, removeEvery})
        moves->addWidget(button);
    moves->addStretch();
    auto *people = new QHBoxLayout;
    people->addWidget(grid, 3);
    people->addLayout(moves);
    people->addWidget(cards, 1);
    people->addWidget(names, 2);

    entryDate = dateEdit(this);
    entryTime = Fields::clockEdit(this);
    entryTolerance = toleranceEdit(this);
    exitDate = dateEdit(this);
    exitTime = Fields::clockEdit(this);
    exitTolerance = toleranceEdit(this);
    auto *times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Giriş Tarihi"), this), 0, 0);
    times->addWidget(entryDate, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Giriş Saati"), this), 0, 2);
    times->addWidget(entryTime, 0, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 0, 4);
    times->addWidget(entryTolerance, 0, 5);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Tarihi"), this), 1, 0);
    times->addWidget(exitDate, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), this), 1, 2);
    times->addWidget(exitTime, 1, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 1, 4);
    times->addWidget(exitTolerance, 1, 5);

    progress = new QProgressBar(this);
    progress->setValue(0);
    auto *storeButton = new QPushButton(QStringLiteral("&Ekle"), this);
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(storeButton);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(people, 1);
    layout->addLayout(times);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(addOne, &QPushButton::clicked, this, &Tgceklef::addCurrent);
    connect(grid, &QTableView::doubleClicked, this, &Tgceklef::addCurrent);
    connect(addEvery, &QPushButton::clicked, this, &Tgceklef::addAll);
    connect(removeOne, &QPushButton::clicked, this, &Tgceklef::removeSelected);
    connect(cards, &QListWidget::itemDoubleClicked, this, &Tgceklef::removeSelected);
    connect(names, &QListWidget::itemDoubleClicked, this, &Tgceklef::removeSelected);
    connect(removeEvery, &QPushButton::clicked, this, [this] {
        cards->clear();
        names->clear();
    });
    // The two lists are one list shown in two columns.
    connect(cards, &QListWidget::currentRowChanged, names, [this](int row) { names->setCurrentRow(row); });
    connect(names, &QListWidget::currentRowChanged, cards, [this](int row) { cards->setCurrentRow(row); });
    connect(storeButton, &QPushButton::clicked, this, &Tgceklef::store);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    reloadPersons();
}

void Tgceklef::reloadPersons()
{
    PersonnelFilter filter;
    filter.group = lists[0]->code();
    filter.department = lists[1]->code();
    filter.service = lists[2]->code();
    filter.status = lists[3]->code();
    filter.job = lists[4]->code();
    filter.company = lists[5]->code();
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person : PersonnelRegister::list(
                 m_session.dmod(), filter, PersonSearch::FirstName, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        m_persons->setRows(rows);
        WindowKit::selectRow(grid, 0);
    });
}

void Tgceklef::choosePerson(const QString &card, const QString &name)
{
    if (card.isEmpty() || chosenCards().contains(card))
        return;
    cards->addItem(card);
    names->addItem(name);
}

QStringList Tgceklef::chosenCards() const
{
    QStringList list;
    for (int i = 0; i < cards->count(); ++i)
        list << cards->item(i)->text();
    return list;
}

void Tgceklef::addCurrent()
{
    const int row = WindowKit::currentRow(grid);
    if (row < 0)
        return;
    const QVariantList &person = m_persons->rows().at(row);
    choosePerson(person.at(0).toString(),
                 person.at(1).toString() + QLatin1Char(' ') + person.at(2).toString());
}

void Tgceklef::addAll()
{
    for (const QVariantList &person : m_persons->rows())
        choosePerson(person.at(0).toString(),
                     person.at(1).toString() + QLatin1Char(' ') + person.at(2).toString());
}

void Tgceklef::removeSelected()
{
    const int row = cards->currentRow();
    if (row < 0)
        return;
    delete cards->takeItem(row);
    delete names->takeItem(row);
}

void Tgceklef::store()
{
    Punches::ManualAddition addition;
    addition.times = {entryDate->date(), Fields::clockMinutes(entryTime), exitDate->date(),
                      Fields::clockMinutes(exitTime)};
    addition.entryTolerance = entryTolerance->text().toInt();
    addition.exitTolerance = exitTolerance->text().toInt();
    addition.cards = chosenCards();
    switch (Punches::checkManualTimes(m_session.dialogs(), addition.times, int(addition.cards.size()))) {
    case Punches::CheckFocus::EntryDate:
        entryDate->setFocus();
        return;
    case Punches::CheckFocus::EntryTime:
        entryTime->setFocus();
        return;
    case Punches::CheckFocus::Persons:
        return;
    case Punches::CheckFocus::None:
        break;
    }
    progress->setRange(0, int(addition.cards.size()));
    WindowKit::guarded(m_session, [&] {
        if (Punches::addManualPunches(m_session, addition, Punches::ToleranceDraw::systemRandom(),
                                      [this](int done) {
                                          progress->setValue(done);
                                          QApplication::processEvents();
                                      }))
            accept();
    });
}
