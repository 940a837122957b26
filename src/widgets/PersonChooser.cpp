/*
 * Implements a two-sided picker of people: a grid of candidates on the left, the chosen cards and
 * names as two parallel lists on the right, and four buttons between them. ChosenPersons holds the
 * chosen cards and names in step, index for index. Every change goes through it, and then
 * showChosen rebuilds both lists from it. The two right-hand lists mirror each other's selection,
 * so removing by the cards' selection also covers rows picked in the names list. The m_mirroring
 * flag keeps the rebuild and the mirroring from feeding back into one another.
 */
#include "PersonChooser.h"

#include "WindowKit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

bool ChosenPersons::add(const QString &card, const QString &name)
{
    // Empty cards and cards already chosen are refused, so each card appears once and the two
    // lists stay the same length.
    if (card.isEmpty() || m_cards.contains(card))
        return false;
    m_cards << card;
    m_names << name;
    return true;
}

void ChosenPersons::removeAt(const QList<int> &rows)
{
    QList<int> sorted = rows;
    // Rows are removed from highest to lowest so that each removal leaves the smaller indices
    // still pointing at the same people; rows {1, 3} remove 3 and then 1. Rows outside the list
    // are skipped.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    for (int row : std::as_const(sorted)) {
        if (row >= 0 && row < m_cards.size()) {
            m_cards.removeAt(row);
            m_names.removeAt(row);
        }
    }
}

void ChosenPersons::clear()
{
    m_cards.clear();
    m_names.clear();
}

namespace {

QListWidget *chosenList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QString fullName(const QVariantList &person)
{
    // A person row holds card, first name and last name, the model's three columns; the name shown
    // joins the last two with a space.
    return person.at(1).toString() + QLatin1Char(' ') + person.at(2).toString();
}

} // namespace

PersonChooser::PersonChooser(QWidget *parent)
    : QWidget(parent)
    , m_model(
          new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")}, this))
{
    m_persons = WindowKit::gridView(m_model, this);
    m_persons->setObjectName(QStringLiteral("persons"));
    m_cards = chosenList(QStringLiteral("chosenCards"), this);
    m_names = chosenList(QStringLiteral("chosenNames"), this);

    struct Move
    {
        const char *text;
        const char *name;
        const char *tip;
        void (PersonChooser::*slot)();
    };
    // Each entry gives a button's text, object name, tooltip and the slot it calls; the tooltips
    // are read as UTF-8.
    const Move moves[] = {
        {">", "addOne", "Personel Seç", &PersonChooser::addCurrent},
        {">>", "addAll", "Tüm Personeli Seç", &PersonChooser::addEvery},
        {"<", "removeOne", "Seçili Personeli Sil", &PersonChooser::removeSelected},
        {"<<", "removeAll", "Tüm Personeli Sil", &PersonChooser::removeEveryone},
    };
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (const Move &move : moves) {
        auto *button = new QPushButton(QString::fromLatin1(move.text), this);
        button->setObjectName(QString::fromLatin1(move.name));
        button->setToolTip(QString::fromUtf8(move.tip));
        connect(button, &QPushButton::clicked, this, move.slot);
        buttons->addWidget(button);
        m_buttons << button;
    }
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_persons, 3);
    layout->addLayout(buttons);
    layout->addWidget(m_cards, 1);
    layout->addWidget(m_names, 2);

    connect(m_persons, &QTableView::doubleClicked, this, &PersonChooser::addCurrent);
    connect(m_cards, &QListWidget::itemDoubleClicked, this, &PersonChooser::removeSelected);
    connect(m_names, &QListWidget::itemDoubleClicked, this, &PersonChooser::removeSelected);
    connect(m_cards, &QListWidget::itemSelectionChanged, this, [this] { mirrorSelection(m_cards, m_names); });
    connect(m_names, &QListWidget::itemSelectionChanged, this, [this] { mirrorSelection(m_names, m_cards); });
}

void PersonChooser::setPersons(const QList<QVariantList> &rows)
{
    m_model->setRows(rows);
    // Selecting the first row gives the add button a current row straight away.
    WindowKit::selectRow(m_persons, 0);
}

void PersonChooser::choose(const QString &card, const QString &name)
{
    if (m_chosen.add(card, name))
        showChosen();
}

void PersonChooser::lockTo(const QString &card, const QString &name)
{
    choose(card, name);
    for (QPushButton *button : std::as_const(m_buttons))
        button->setEnabled(false);
    // A double click would do what the disabled buttons do.
    for (QWidget *view : {static_cast<QWidget *>(m_persons), static_cast<QWidget *>(m_cards),
                          static_cast<QWidget *>(m_names)})
        view->setEnabled(false);
}

void PersonChooser::addCurrent()
{
    // A negative row means there is no current row, and nothing is added.
    const int row = WindowKit::currentRow(m_persons);
    if (row >= 0)
        choose(m_model->rows().at(row).at(0).toString(), fullName(m_model->rows().at(row)));
}

void PersonChooser::addEvery()
{
    // add skips duplicates, and the lists are rebuilt only once, at the end.
    for (const QVariantList &person : m_model->rows())
        m_chosen.add(person.at(0).toString(), fullName(person));
    showChosen();
}

void PersonChooser::removeSelected()
{
    QList<int> rows;
    // Only the cards list's selection is read; mirrorSelection keeps the names list's selection
    // equal to it.
    for (const QModelIndex &index : m_cards->selectionModel()->selectedRows())
        rows << index.row();
    m_chosen.removeAt(rows);
    showChosen();
}

void PersonChooser::removeEveryone()
{
    m_chosen.clear();
    showChosen();
}

void PersonChooser::showChosen()
{
    // Clearing and refilling the lists fires selection-change signals; the flag makes
    // mirrorSelection ignore them.
    m_mirroring = true;
    m_cards->clear();
    m_names->clear();
    m_cards->addItems(m_chosen.cards());
    m_names->addItems(m_chosen.names());
    m_mirroring = false;
}

void PersonChooser::mirrorSelection(QListWidget *from, QListWidget *to)
{
    // Selecting in the other list fires its own selection signal, which would call back here; the
    // flag ends that loop.
    if (m_mirroring)
        return;
    m_mirroring = true;
    to->clearSelection();
    for (const QModelIndex &index : from->selectionModel()->selectedRows()) {
        if (QListWidgetItem *item = to->item(index.row()))
            item->setSelected(true);
    }
    // NoUpdate moves the current row without touching the selection just copied.
    to->setCurrentRow(from->currentRow(), QItemSelectionModel::NoUpdate);
    m_mirroring = false;
}
