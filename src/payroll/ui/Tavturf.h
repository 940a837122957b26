#pragma once

#include "payroll/ExtraTypes.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QCheckBox;
class QLineEdit;

// The page of "Personel Kesinti Türleri": at most six types of extra earnings and deductions.
class ExtraTypesPage : public DefinitionPage
{
    Q_OBJECT
public:
    ExtraTypesPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    // Only the name is cleared; the sign stays as it was.
    void beginNewEntry() override;

private:
    ExtraTypeRules m_rules;
    QLineEdit *m_name;
    QCheckBox *m_deduction;
};

class Tavturf : public DefinitionWindow
{
    Q_OBJECT
public:
    Tavturf(Session &session, QWidget *parent = nullptr);
};
