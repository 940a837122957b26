#pragma once

#include "SpecialCards.h"
#include "shell/DefinitionRules.h"

#include <QList>
#include <QPair>

// The rules of the special-card window: its checks and statements over MKART.
class SpecialCardRules : public DefinitionRules
{
public:
    enum Field { CardField, PayrollField, DepartmentField };

    using DefinitionRules::DefinitionRules;

    QString keyColumn() const override { return QStringLiteral("KART"); }

    // Code and name of the payroll fields (by code) and of the departments (by name), for the drop-downs.
    QList<QPair<int, QString>> payrollFields() const;
    QList<QPair<int, QString>> departments() const;

    // The values of the fields; the window copies its fields in before "&Kaydet" and "&Değiştir".
    QString cardNumber;
    int toleranceMinutes = 0;
    bool isLeave = true;
    int payrollField = 0; // 0: none chosen
    QString excuse;
    int maxLeaveMinutes = 0;
    bool paid = true;
    bool wholeDay = true;
    bool autoExit = false;
    int department = 0; // 0: none chosen

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;

private:
    SpecialCard card() const;
};
