#pragma once

#include "reports/LeaveReport.h"

#include <QDialog>

class OrgFilterBar;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class Session;

// "İzinli Personel Rapor Ayarları": chooses the leave records to print per person or per day.
class TPerIzinF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerIzinF(Session &session, QWidget *parent = nullptr);

    LeaveReport::Filter filter() const;

private:
    Session &m_session;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    OrgFilterBar *m_lists = nullptr;
    QRadioButton *m_perDay = nullptr; // "Gün bazında detaylı izin raporu"
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
    QComboBox *m_length = nullptr; // "Süre"
    QComboBox *m_pay = nullptr;    // "Türü"
    QComboBox *m_reason = nullptr; // "Mazeret"
};
