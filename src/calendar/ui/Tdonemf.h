#pragma once

#include "calendar/PeriodRules.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// The page of "Dönem Tanımlamaları": a period of a group, its day count and its adjustments, with the
// filter of the periods between two dates.
class PeriodsPage : public DefinitionPage
{
    Q_OBJECT
public:
    PeriodsPage(Session &session, QWidget *parent = nullptr);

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
    void showDayCount();

    PeriodRules m_rules;
    QLineEdit *m_name;
    QComboBox *m_group;
    QDateEdit *m_start;
    QDateEdit *m_end;
    QLineEdit *m_dayCount;
    QLineEdit *m_shortfallTime;
    QComboBox *m_shortfallField;
    QSpinBox *m_shortfallDays;
    QLineEdit *m_surplusTime;
    QComboBox *m_surplusField;
    QSpinBox *m_surplusDays;
    QDateEdit *m_filterFrom;
    QDateEdit *m_filterTo;
};

class Tdonemf : public DefinitionWindow
{
    Q_OBJECT
public:
    Tdonemf(Session &session, QWidget *parent = nullptr);
};
