#pragma once

#include "shell/DefinitionRules.h"

// A payroll field (BORDRO) and the six columns it owns in PUANTAJ and UCRETLER.
struct PayrollField
{
    QString name;                       // AD
    QString shortName;                  // KAD
    QString kind = QStringLiteral("N"); // BKOD: "N" normal work, "M" overtime, "B" information
    int coefficient = 0;                // CARPAN, 0 to 999
    int area = 1;                       // CALAN, AreaToCode of the category
    int code = 0;                       // KOD; given by insertField
};

// The "Bordro" page's rules. A field and its columns change together: adding inserts the row and creates
// the columns, deleting removes the row and drops the columns, each in one transaction, so a failing step
// leaves the field as it was (the row never stands without its columns, nor the columns without the row).
class PayrollFieldRules : public DefinitionRules
{
public:
    enum Field { NameField };

    using DefinitionRules::DefinitionRules;

    // Inserts the field with the next code and creates its columns, inside the caller's transaction;
    // returns the code; throws DbError. Used by "K&aydet" and the demo.
    static int insertField(const TDmod &dmod, const PayrollField &field);
    // A row of the list as the fields show it.
    static PayrollField entryOf(const QSqlRecord &record);
    // The column the grid shows.
    static const QString NameColumn;

    PayrollField field;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    QString removeQuestion(const QSqlRecord &current) const override;
};
