#pragma once

#include "payroll/LeaveRecords.h"

#include <QObject>

class ChoiceBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class Session;

// The inputs both leave windows share: pay type, kind, dates, times, credited time, reason and payroll field.
// The kind switches the time inputs: hourly leave takes a start and an end time, full-day leave an end date
// and the credited time; automatic exit completion switches the end time off.
class LeaveFields : public QObject
{
    Q_OBJECT

public:
    LeaveFields(Session &session, QWidget *parent);

    LeaveForm form() const;
    void setForm(const LeaveForm &form);
    // Moves the focus to the input a failed check names.
    void focus(LeaveRecords::Input input);
    void updateEnabled();

    QGroupBox *payBox = nullptr; // " İzin Tipi "
    QRadioButton *paid = nullptr;
    QRadioButton *unpaid = nullptr;
    QGroupBox *kindBox = nullptr; // " Süre "
    QRadioButton *hourly = nullptr;
    QRadioButton *fullDay = nullptr;
    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr; // the entry window's range; absent from the correction window's layout
    QLineEdit *startTime = nullptr;
    QLineEdit *endTime = nullptr;
    QLineEdit *credited = nullptr;
    QComboBox *reason = nullptr;
    ChoiceBox *field = nullptr;
    QCheckBox *autoExit = nullptr; // correction window only; null in the entry window

    // The correction window asks for the automatic exit completion box.
    void addAutoExit(QWidget *parent);
};
