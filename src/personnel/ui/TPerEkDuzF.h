#pragma once

#include "PersonFields.h"
#include "personnel/PersonnelRegister.h"

#include <QDialog>
#include <QHash>

class ChoiceBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Session;

// "Personel Bilgi Girişi": adds a person, or changes the person with the card number given.
class TPerEkDuzF : public QDialog
{
    Q_OBJECT

public:
    // An empty card opens for a new person. listedCards is the personnel list's order, which "Seri Şekilde
    // Kayıt Gireceğim" follows after a change.
    TPerEkDuzF(Session &session, const QString &card, const QStringList &listedCards = {},
               QWidget *parent = nullptr);

    // The card number the window held last, for the personnel list to select again.
    QString lastCard() const { return m_lastCard; }

    PersonnelRegister::Person person() const;
    void showPerson(const PersonnelRegister::Person &person);
    void clearFields();
    // "K&aydet": the checks, the save and what follows it. False when a check failed or the save did.
    bool save();
    // The photograph from a file, refused above the size limit.
    bool setPhotoFile(const QString &path);
    QByteArray photo() const { return m_photo; }

    // The editor of a KIMLIK column: a QLineEdit, a ChoiceBox or a QDateEdit.
    QWidget *editor(const QString &column) const;
    QCheckBox *dateTick(const QString &column) const;

private:
    struct Editor
    {
        PersonFields::Field field;
        QLineEdit *line = nullptr;
        ChoiceBox *choice = nullptr;
        QDateEdit *date = nullptr;
        QCheckBox *tick = nullptr;
    };

    QWidget *makeEditor(const PersonFields::Field &field);
    void salaryLeft();
    void showPhoto();
    void focusField(const QString &column);
    double amount(const QString &column) const;

    Session &m_session;
    bool m_isNew;
    QString m_oldCard;
    QString m_lastCard;
    QStringList m_listedCards;
    QHash<QString, Editor> m_editors;
    QByteArray m_photo;
    QTabWidget *m_pages = nullptr;
    QCheckBox *m_seriesBox = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_pickPhotoButton = nullptr;
    QPushButton *m_clearPhotoButton = nullptr;
    QLabel *m_photoLabel = nullptr;
};
