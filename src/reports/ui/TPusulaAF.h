#pragma once

#include "payroll/GeneralPayroll.h"

#include <QDialog>

class ChoiceBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

// "Personel Maaş Pusulası Ayarları": chooses the people and the period of the salary slips.
class TPusulaAF : public QDialog
{
    Q_OBJECT

public:
    explicit TPusulaAF(Session &session, QWidget *parent = nullptr);

    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    ChoiceBox *groupBox = nullptr;
    ChoiceBox *departmentBox = nullptr;
    ChoiceBox *serviceBox = nullptr;
    ChoiceBox *jobBox = nullptr;
    ChoiceBox *statusBox = nullptr;
    ChoiceBox *companyBox = nullptr;
    QRadioButton *orderButtons[5] = {};
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *closeButton = nullptr;

    GeneralPayroll::Filter filter() const;

private:
    Session &m_session;
};
