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

private:
    void save();

    Session &m_session;
    QString m_card;
    int m_sequence = 0;
    QLineEdit *m_cardEdit = nullptr;
    QLineEdit *m_firstNameEdit = nullptr;
    QLineEdit *m_surnameEdit = nullptr;
    LeaveFields *m_fields = nullptr;
    QPushButton *m_saveButton = nullptr;   // "Kaydet"
    QPushButton *m_cancelButton = nullptr; // "İptal"
};
