#pragma once

#include "payroll/LeaveRecords.h"

#include <QObject>

class ChoiceBox;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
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

    // The correction window asks for the automatic exit completion box.
    void addAutoExit(QWidget *parent);
    // Adds the inputs to a window's form, in the order both windows share. The end date has a row only
    // where the window takes a date range; the automatic exit box has one where the window asked for it.
    void addRows(QFormLayout *form, const QString &startCaption, bool withEndDate,
                 const QString &fieldCaption);
    // Adds the pay type and kind groups.
    void addChoices(QBoxLayout *layout);

private:
    QGroupBox *m_payBox = nullptr; // " İzin Tipi "
    QRadioButton *m_paid = nullptr;
    QRadioButton *m_unpaid = nullptr;
    QGroupBox *m_kindBox = nullptr; // " Süre "
    QRadioButton *m_hourly = nullptr;
    QRadioButton *m_fullDay = nullptr;
    QDateEdit *m_startDate = nullptr;
    QDateEdit *m_endDate = nullptr; // the entry window's range; absent from the correction window's layout
    QLineEdit *m_startTime = nullptr;
    QLineEdit *m_endTime = nullptr;
    QLineEdit *m_credited = nullptr;
    QComboBox *m_reason = nullptr;
    ChoiceBox *m_field = nullptr;
    QCheckBox *m_autoExit = nullptr; // correction window only; null in the entry window
};
