#pragma once

#include "payroll/SalaryRaise.h"

#include <QDialog>

class ChoiceBox;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Session;

// "Personel Maaş Zammı": raises the monthly wages of the chosen active employees.
class TMaasArtirF : public QDialog
{
    Q_OBJECT

public:
    explicit TMaasArtirF(Session &session, QWidget *parent = nullptr);

    SalaryRaise::Selection selection() const;

private:
    // "Zam Yap".
    void raise();
    // "Önizleme": "Personel Maaş Zamları" of the chosen people; nothing is written.
    void preview();
    // The rate field's value, or nothing after telling the user.
    std::optional<int> checkedRate();

    Session &m_session;
    // Lookups in the order "Grubu", "Bölümü", "Servis", "Durum", "Görev", "Firma".
    ChoiceBox *m_lists[6] = {};
    QLineEdit *m_rate = nullptr;     // "Maaş Zam Oranı %"
    QLineEdit *m_cardFrom = nullptr; // "Kart No Başlangıç"
    QLineEdit *m_cardTo = nullptr;   // "Kart No Bitiş"
    QCheckBox *m_hiredCheck = nullptr;
    QDateEdit *m_hiredBy = nullptr;
    QPushButton *m_raiseButton = nullptr;   // "Zam Yap"
    QPushButton *m_previewButton = nullptr; // "Önizleme"
    QPushButton *m_closeButton = nullptr;   // "Kapat"
    QProgressBar *m_progress = nullptr;
};
