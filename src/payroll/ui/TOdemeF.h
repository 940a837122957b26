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

private:
    void save();

    Session &m_session;
    QString m_card;
    std::optional<Payments::Period> m_period;
    QLineEdit *m_periodStart = nullptr;    // "Dönem Başlangıç Tarihi"
    QLineEdit *m_periodEnd = nullptr;      // "Dönem Bitiş Tarihi"
    QLineEdit *m_normalEarned = nullptr;   // "Maaş Hakedişi"
    QLineEdit *m_overtimeEarned = nullptr; // "Mesai Hakedişi"
    QLineEdit *m_normalPaid = nullptr;     // "Maaş Ödemesi"
    QDateEdit *m_normalDate = nullptr;
    QLineEdit *m_overtimePaid = nullptr; // "Mesai Ödemesi"
    QDateEdit *m_overtimeDate = nullptr;
    QPushButton *m_saveButton = nullptr;   // "Kaydet"
    QPushButton *m_cancelButton = nullptr; // "İptal"
};
