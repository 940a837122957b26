#pragma once

#include "TerminalLayout.h"
#include "shell/DefinitionRules.h"

// The rules of the terminal types window: the checks and statements of its commands over SAAT.
class TerminalLayoutRules : public DefinitionRules
{
public:
    enum Field { NameField, ProgramField, TransferFileField };

    using DefinitionRules::DefinitionRules;

    // A row of SAAT as the fields show it: the terminal type itself (TerminalLayout::fromRecord reads one).
    using Entry = TerminalLayout;
    // The column the grid shows, the type's name.
    static const QString NameColumn;

    QString keyColumn() const override { return NameColumn; }

    // The values of the fields; the window copies its fields in before "K&aydet" and "&Değiştir".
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
};
