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

    OrgFilterBar *filters = nullptr;
    PersonChooser *chooser = nullptr;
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

    Session &m_session;
};
