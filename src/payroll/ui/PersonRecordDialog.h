#pragma once

#include <QDialog>

class QFormLayout;
class QVBoxLayout;
class Session;

// A window on one record of a person: the card number and the names stand read-only at the top of the form,
// the record's fields follow, "Kaydet" and "İptal" close it. "Kaydet" calls save().
class PersonRecordDialog : public QDialog
{
    Q_OBJECT

protected:
    PersonRecordDialog(Session &session, const QString &title, const QString &card, const QString &firstName,
                       const QString &surname, QWidget *parent);

    QFormLayout *form() const { return m_form; }       // the record's rows follow the person's
    QVBoxLayout *belowForm() const { return m_below; } // what stands between the form and the buttons

    // Adds "Kaydet" and "İptal" below all; called last, so they also come last in the order of the fields.
    void addButtons();
    virtual void save() = 0;

    Session &m_session;
    const QString m_card;

private:
    QFormLayout *m_form;
    QVBoxLayout *m_below;
    QVBoxLayout *m_layout;
};
