#pragma once

#include "PersonRecordDialog.h"

class ChoiceBox;
class QDateEdit;
class QLineEdit;
class QValidator;

// "Ek Kazanç ve Kesinti Girişi": adds one extra earning or deduction for a person, or corrects the record
// of the code given.
class TAvansDuzeltF : public PersonRecordDialog
{
    Q_OBJECT

public:
    // code 0 adds a record for the card; any other code opens that record for correction.
    TAvansDuzeltF(Session &session, const QString &card, const QString &firstName, const QString &surname,
                  int code = 0, QWidget *parent = nullptr);

    // The personnel window's "Yeni Ekle" (code 0) and "Değiştir": checks the extras right, then opens the
    // window. True when a record was saved.
    static bool open(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                     const QString &surname, int code);

    // Amounts are typed as digits with at most one decimal separator of the locale, no thousands
    // separators, so the text reads the same way when it is stored.
    static QValidator *amountValidator(QObject *parent);

private:
    void save() override;

    int m_code = 0;
    QDateEdit *m_date = nullptr;       // "İşlem Tarihi"
    QDateEdit *m_handedOver = nullptr; // "Veriliş Tarihi"
    QLineEdit *m_amount = nullptr;     // "Miktarı"
    ChoiceBox *m_type = nullptr;       // "Türü"
};
