/*
 * Helpers for tests of definition-window rules: clearing tables and the scripted dialogs between
 * tests, and finding a row by its name column either in the database table or in the rules' loaded
 * list. Table and column names are put into the SQL text directly; only the name value is bound.
 */
#include "DefinitionFixture.h"

#include <QSqlQuery>

DefinitionFixture::DefinitionFixture(const QString &table, const QString &nameColumn)
    : m_table(table)
    , m_nameColumn(nameColumn)
{}

void DefinitionFixture::emptyTables(const QStringList &tables) const
{
    for (const QString &table : tables)
        dmod().exec(QStringLiteral("DELETE FROM %1").arg(table));
    dialogs().shown.clear();
    dialogs().answers.clear();
}

QSqlRecord DefinitionFixture::stored(const QString &name) const
{
    QSqlQuery query =
        dmod().exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, m_nameColumn), {name});
    // Only the first matching row is returned.
    return query.next() ? query.record() : QSqlRecord();
}

QSqlRecord DefinitionFixture::listed(const DefinitionRules &rules, const QString &name) const
{
    // A linear search comparing the name column as a string; the first match wins.
    for (const QSqlRecord &row : rules.rows()) {
        if (row.value(m_nameColumn).toString() == name)
            return row;
    }
    return {};
}
