#pragma once

#include "reports/LeaveReport.h"

#include <QDialog>

class OrgFilterBar;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

// "İzinli Personel Rapor Ayarları": chooses the leave records to print per person or per day.
class TPerIzinF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerIzinF(Session &session, QWidget *parent = nullptr);

    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    OrgFilterBar *lists = nullptr;
    QRadioButton *perPersonButton = nullptr; // "Kişi bazında detaylı izin raporu"
    QRadioButton *perDayButton = nullptr;    // "Gün bazında detaylı izin raporu"
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    QComboBox *lengthBox = nullptr; // "Süre"
    QComboBox *payBox = nullptr;    // "Türü"
    QComboBox *reasonBox = nullptr; // "Mazeret"
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *closeButton = nullptr;

    LeaveReport::Filter filter() const;

private:
    Session &m_session;
};
