#pragma once

#include "shell/DefinitionRules.h"

// The four name lists that classify personnel: departments, services, statuses and jobs. They share one
// design; a NameList says what differs.
struct NameList
{
    QString table;
    QString label; // the name field's label and the grid's title
    QString blankText;
    QString takenText;
    QString removeText;
    QString removeAllText;

    static const NameList &departments();
    static const NameList &services();
    static const NameList &statuses();
    static const NameList &jobs();
};

class NameListRules : public DefinitionRules
{
public:
    enum Field { NameField };

    NameListRules(const NameList &list, const TDmod &dmod, Dialogs &dialogs);
    const NameList &list() const { return m_list; }

    // Stores a new row with the next code; throws DbError. Used by "K&aydet" and the demo.
    static int insertName(const TDmod &dmod, const NameList &list, const QString &name);

    QString name;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    QString removeQuestion(const QSqlRecord &current) const override;
    void removeAllRows() override;
    QString removeAllQuestion() const override;

private:
    const NameList &m_list;
};
