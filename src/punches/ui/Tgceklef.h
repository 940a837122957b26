#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class OrgFilterBar;
class PersonChooser;
class QProgressBar;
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

private:
    // "&Ekle": checks, stores and closes.
    void store();
    void reloadPersons();

    Session &m_session;
    OrgFilterBar *m_filters = nullptr;
    PersonChooser *m_chooser = nullptr;
    QDateEdit *m_entryDate = nullptr;
    QLineEdit *m_entryTime = nullptr;
    QLineEdit *m_entryTolerance = nullptr;
    QDateEdit *m_exitDate = nullptr;
    QLineEdit *m_exitTime = nullptr;
    QLineEdit *m_exitTolerance = nullptr;
    QProgressBar *m_progress = nullptr;
};
