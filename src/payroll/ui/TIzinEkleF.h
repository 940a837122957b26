#pragma once

#include "payroll/LeaveRecords.h"

#include <QDialog>

class LeaveFields;
class OrgFilterBar;
class PersonChooser;
class QProgressBar;
class QPushButton;
class QRadioButton;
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

private:
    void reloadPersons();
    void addLeave();

    Session &m_session;
    OrgFilterBar *m_filters = nullptr;
    QRadioButton *m_employment[3] = {}; // "Tümü", "Aktif Çalışanlar", "İşten Ayrılanlar"
    PersonChooser *m_chooser = nullptr;
    LeaveFields *m_fields = nullptr;
    QPushButton *m_addButton = nullptr; // "Ekle"
    QPushButton *m_closeButton = nullptr;
    QProgressBar *m_progress = nullptr;
};
