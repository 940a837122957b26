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

    // The fields of the window; the window copies them in before "&Kaydet" and "&Değiştir".
    struct Entry
    {
        QString cardNumber;       // KART
        int toleranceMinutes = 0; // TOLERANS
        bool isLeave = true;      // KTUR: a leave card, else a department card
        int payrollField = 0;     // ALAN of a leave card; 0: none chosen
        QString excuse;           // MAZERET
        int maxLeaveMinutes = 0;  // MAK
        bool paid = true;         // ITUR
        bool wholeDay = true;     // ITIP
        bool autoExit = false;    // CIKIS
        int department = 0;       // ALAN of a department card; 0: none chosen
    };
    // A stored card as the fields show it.
    static Entry entryOf(const QSqlRecord &record);
    // The columns the grid shows.
    static const QString CardColumn;
    static const QString KindColumn;

    QString keyColumn() const override { return CardColumn; }

    // Code and name of the payroll fields (by code) and of the departments (by name), for the drop-downs.
    QList<QPair<int, QString>> payrollFields() const;
    QList<QPair<int, QString>> departments() const;

    Entry entry;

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
