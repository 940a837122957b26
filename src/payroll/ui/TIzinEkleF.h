#pragma once

#include "payroll/LeaveRecords.h"

#include <QDialog>

class ChoiceBox;
class LeaveFields;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class RowsModel;
class Session;

// "Personel İzin Girişi": writes the same leave for the chosen people over a date range.
class TIzinEkleF : public QDialog
{
    Q_OBJECT

public:
    // With a card, the window serves that one person: the chosen list holds him and cannot change.
    explicit TIzinEkleF(Session &session, QWidget *parent = nullptr, const QString &card = {},
                        const QString &name = {});

    // The personnel window's "Yeni Ekle": checks the leave right, then opens the window for the person.
    static void openForPerson(Session &session, QWidget *parent, const QString &card, const QString &name);

    // Filter lookups in the order of the window: "Grup", "Bölüm", "Servis", "Durum", "Görev", "Firma".
    ChoiceBox *lists[6] = {};
    QRadioButton *employment[3] = {}; // "Tümü", "Aktif Çalışanlar", "İşten Ayrılanlar"
    QTableView *persons = nullptr;
    QListWidget *chosenCards = nullptr;
    QListWidget *chosenNames = nullptr;
    QPushButton *addOne = nullptr;    // ">"
    QPushButton *addAll = nullptr;    // ">>"
    QPushButton *removeOne = nullptr; // "<"
    QPushButton *removeAll = nullptr; // "<<"
    LeaveFields *fields = nullptr;
    QPushButton *addButton = nullptr; // "Ekle"
    QPushButton *closeButton = nullptr;
    QProgressBar *progress = nullptr;

    const ChosenPersons &chosen() const { return m_chosen; }

    void reloadPersons();
    void addCurrentPerson();
    void addEveryPerson();
    void removeSelected();
    void removeEveryone();
    void addLeave();

private:
    void showChosen();
    void mirrorSelection(QListWidget *from, QListWidget *to);

    Session &m_session;
    RowsModel *m_model = nullptr;
    ChosenPersons m_chosen;
    bool m_mirroring = false;
};
