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

    QLineEdit *rate = nullptr; // "Maaş Zam Oranı %"
    // Lookups in the order "Grubu", "Bölümü", "Servis", "Durum", "Görev", "Firma".
    ChoiceBox *lists[6] = {};
    QLineEdit *cardFrom = nullptr; // "Kart No Başlangıç"
    QLineEdit *cardTo = nullptr;   // "Kart No Bitiş"
    QCheckBox *hiredCheck = nullptr;
    QDateEdit *hiredBy = nullptr;
    QPushButton *raiseButton = nullptr;   // "Zam Yap"
    QPushButton *previewButton = nullptr; // "Önizleme"
    QPushButton *closeButton = nullptr;   // "Kapat"
    QProgressBar *progress = nullptr;

    SalaryRaise::Selection selection() const;
    void raise();
    // "Önizleme": "Personel Maaş Zamları" of the chosen people; nothing is written.
    void preview();

private:
    // The rate field's value, or nothing after telling the user.
    std::optional<int> checkedRate();

    Session &m_session;
};
