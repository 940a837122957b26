/*
 * Runs one query over a table's KOD and AD columns and copies each row, in code order, into a
 * ListChoice.
 */
#include "ListChoice.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

QList<ListChoice> listChoices(const TDmod &dmod, const QString &table)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM %1 ORDER BY KOD").arg(table));
    QList<ListChoice> list;
    while (query.next())
        list.append({query.value(0).toInt(), query.value(1).toString()});
    return list;
}
