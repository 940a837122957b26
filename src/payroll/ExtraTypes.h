#pragma once

#include "shell/DefinitionRules.h"

// The types of extra earnings and deductions (AVTUR): at most six, coded 1 to 6, each the suffix of a
// per-type column of the wage rows. A "-" type is a deduction, a "+" type an earning.
class ExtraTypeRules : public DefinitionRules
{
public:
    enum Field { NameField };
    static constexpr int MaxTypes = 6;

    // A row of AVTUR as the fields show it.
    struct Entry
    {
        QString name;           // TUR
        bool deduction = false; // ISARET "-"; the check box "Hesaplamada eksi ( - ) değer olarak göster"
    };
    static Entry entryOf(const QSqlRecord &record);
    // The column the grid shows.
    static const QString NameColumn;

    using DefinitionRules::DefinitionRules;

    // The smallest code from 1 to 6 that no type uses, 0 when all are taken; throws DbError.
    static int freeCode(const TDmod &dmod);
    // Stores a type under the smallest free code and returns it; throws DbError. Used by "K&aydet" and the
    // demo.
    static int insertType(const TDmod &dmod, const Entry &entry);

    Entry entry;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    QString removeQuestion(const QSqlRecord &current) const override;
    void removeAllRows() override;
    QString removeAllQuestion() const override;
};
