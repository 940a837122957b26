/*
 * Builds WHERE fragments by joining their parts with AND while appending each part's bound values
 * in the same order, and reads every row of a built statement into records.
 */
#include "SqlText.h"

#include "TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>

void SqlCondition::add(const QString &part, const QVariantList &partValues)
{
    if (part.isEmpty())
        return;
    text = text.isEmpty() ? part : text + QStringLiteral(" AND ") + part;
    values += partValues;
}

QString SqlCondition::where() const
{
    return isEmpty() ? QString() : QStringLiteral(" WHERE ") + text;
}

QList<QSqlRecord> records(const TDmod &dmod, const SqlStatement &statement)
{
    QSqlQuery query = dmod.exec(statement.sql, statement.values);
    QList<QSqlRecord> list;
    while (query.next())
        list.append(query.record());
    return list;
}
