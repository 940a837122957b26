#pragma once

#include <QDialog>

class LeaveFields;
class QLineEdit;
class QPushButton;
class Session;

// "İzin Formu": corrects one leave record of a person; the person stays as it is.
class TIzinDuzeltF : public QDialog
{
    Q_OBJECT

public:
    TIzinDuzeltF(Session &session, const QString &card, const QString &firstName, const QString &surname,
                 int sequence, QWidget *parent = nullptr);

    // The personnel window's "Değiştir": checks the leave right, then opens the record. True when it was
    // saved.
    static bool correct(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                        const QString &surname, int sequence);

    QLineEdit *cardEdit = nullptr;
    QLineEdit *firstNameEdit = nullptr;
    QLineEdit *surnameEdit = nullptr;
    LeaveFields *fields = nullptr;
    QPushButton *saveButton = nullptr;   // "Kaydet"
    QPushButton *cancelButton = nullptr; // "İptal"

    void save();

private:
    Session &m_session;
    QString m_card;
    int m_sequence = 0;
};
