#pragma once

#include <QDialog>

class ChoiceBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTableView;
class RowsModel;
class Session;

// "Giriş Çıkış Ekleme": adds one entry and/or exit time for the chosen persons.
class Tgceklef : public QDialog
{
    Q_OBJECT

public:
    explicit Tgceklef(Session &session, QWidget *parent = nullptr);

    // Puts a person into the chosen lists (the list window's current person).
    void choosePerson(const QString &card, const QString &name);
    QStringList chosenCards() const;

    // In the order of the window: group, department, service, status, job, company.
    ChoiceBox *lists[6] = {};
    QTableView *grid = nullptr;
    QListWidget *cards = nullptr;
    QListWidget *names = nullptr;
    QDateEdit *entryDate = nullptr;
    QLineEdit *entryTime = nullptr;
    QLineEdit *entryTolerance = nullptr;
    QDateEdit *exitDate = nullptr;
    QLineEdit *exitTime = nullptr;
    QLineEdit *exitTolerance = nullptr;
    QProgressBar *progress = nullptr;

    // "&Ekle": checks, stores and closes.
    void store();

private:
    void reloadPersons();
    void addCurrent();
    void addAll();
    void removeSelected();

    Session &m_session;
    RowsModel *m_persons = nullptr;
};
