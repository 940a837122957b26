/*
 * Declares the salary slip settings dialog. Its widget members stay null until the constructor
 * runs buildFilterPage(), and filter() dereferences every one of them, so it may only be called on
 * a fully constructed dialog.
 */
#pragma once

#include "payroll/GeneralPayroll.h"

#include <QDialog>

class ChoiceBox;
class QDateEdit;
class QHBoxLayout;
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

    GeneralPayroll::Filter filter() const;

private:
    QWidget *buildFilterPage();
    QHBoxLayout *buildButtons();

    Session &m_session;
    QDateEdit *m_startDate = nullptr;
    QDateEdit *m_endDate = nullptr;
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
    ChoiceBox *m_groupBox = nullptr;
    ChoiceBox *m_departmentBox = nullptr;
    ChoiceBox *m_serviceBox = nullptr;
    ChoiceBox *m_jobBox = nullptr;
    ChoiceBox *m_statusBox = nullptr;
    ChoiceBox *m_companyBox = nullptr;
    // Indexed like the GeneralPayroll::Order array in filter().
    QRadioButton *m_orderButtons[5] = {};
};
