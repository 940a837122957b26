#pragma once

#include "payroll/Payments.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class Session;

// "Personel Maaş ve Mesai Ödemesi": the payment of one person's normal-work and overtime pay of one period.
class TOdemeF : public QDialog
{
    Q_OBJECT

public:
    TOdemeF(Session &session, const QString &card, const QString &firstName, const QString &surname,
            const QString &periodName, QWidget *parent = nullptr);

    // Opens the window for the person and the period chosen in the personnel window; true when a payment
    // was saved, so the caller reloads its wage view.
    static bool pay(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                    const QString &surname, const QString &periodName);

    QLineEdit *periodStart = nullptr;    // "Dönem Başlangıç Tarihi"
    QLineEdit *periodEnd = nullptr;      // "Dönem Bitiş Tarihi"
    QLineEdit *normalEarned = nullptr;   // "Maaş Hakedişi"
    QLineEdit *overtimeEarned = nullptr; // "Mesai Hakedişi"
    QLineEdit *normalPaid = nullptr;     // "Maaş Ödemesi"
    QDateEdit *normalDate = nullptr;
    QLineEdit *overtimePaid = nullptr; // "Mesai Ödemesi"
    QDateEdit *overtimeDate = nullptr;
    QPushButton *saveButton = nullptr;   // "Kaydet"
    QPushButton *cancelButton = nullptr; // "İptal"

    void save();

private:
    Session &m_session;
    QString m_card;
    std::optional<Payments::Period> m_period;
};
