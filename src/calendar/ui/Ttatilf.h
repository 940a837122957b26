#pragma once

#include "calendar/HolidayRules.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The page of "Tatil Tanımlamaları": a holiday kind, its credit and its calculation kind.
class HolidaysPage : public DefinitionPage
{
    Q_OBJECT
public:
    HolidaysPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    // A new entry starts from the row shown: only the name is cleared.
    void beginNewEntry() override;
    void focusField(int field) override;
    void reloadLists() override;

private:
    void openPayrollFields();

    Session &m_session;
    HolidayRules m_rules;
    QLineEdit *m_name;
    QLineEdit *m_earnedTime;
    QComboBox *m_payrollField;
    QSpinBox *m_fullDays;
    QButtonGroup *m_kinds;
};

class Ttatilf : public DefinitionWindow
{
    Q_OBJECT
public:
    Ttatilf(Session &session, QWidget *parent = nullptr);
};
