#pragma once

#include "payroll/PayrollFields.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The payroll fields; adding and deleting a field also creates and drops its columns.
class PayrollFieldsPage : public DefinitionPage
{
    Q_OBJECT
public:
    PayrollFieldsPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    // The kind, coefficient and category stay as a template for the new field.
    void beginNewEntry() override;

private:
    PayrollFieldRules m_rules;
    QLineEdit *m_name;
    QLineEdit *m_shortName;
    QComboBox *m_kind;
    QLineEdit *m_code;
    QSpinBox *m_coefficient;
    QComboBox *m_area;
};
