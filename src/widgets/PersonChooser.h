#pragma once

#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QListWidget;
class QPushButton;
class QTableView;
class RowsModel;

// The people chosen in an entry window: card numbers with their "AD SOYAD" texts, each card once.
class ChosenPersons
{
public:
    // False when the card is already chosen.
    bool add(const QString &card, const QString &name);
    void removeAt(const QList<int> &rows);
    void clear();

    const QStringList &cards() const { return m_cards; }
    const QStringList &names() const { return m_names; }

private:
    QStringList m_cards;
    QStringList m_names;
};

// Choosing people for one entry: the listed people (card, first name, surname) on the left, the chosen ones
// on the right in two columns that select together, and ">" ">>" "<" "<<" between them. A double click moves
// a person too. Child names: persons, chosenCards, chosenNames, addOne, addAll, removeOne, removeAll.
class PersonChooser : public QWidget
{
    Q_OBJECT

public:
    explicit PersonChooser(QWidget *parent);

    // Rows of card, first name and surname; the first one becomes current.
    void setPersons(const QList<QVariantList> &rows);
    void choose(const QString &card, const QString &name);
    // The window serves this one person: he is chosen and the choice cannot change.
    void lockTo(const QString &card, const QString &name);

    const ChosenPersons &chosen() const { return m_chosen; }
    QTableView *personGrid() const { return m_persons; }

private:
    void addCurrent();
    void addEvery();
    void removeSelected();
    void removeEveryone();
    void showChosen();
    void mirrorSelection(QListWidget *from, QListWidget *to);

    RowsModel *m_model = nullptr;
    QTableView *m_persons = nullptr;
    QListWidget *m_cards = nullptr;
    QListWidget *m_names = nullptr;
    QList<QPushButton *> m_buttons;
    ChosenPersons m_chosen;
    bool m_mirroring = false;
};
