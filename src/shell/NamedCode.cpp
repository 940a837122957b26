/*
 * Reads the KOD and AD pairs of a table named by the caller into a list ordered by code.
 */
#include "NamedCode.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

QList<NamedCode> namedCodes(const TDmod &dmod, const QString &table)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM %1 ORDER BY KOD").arg(table));
    QList<NamedCode> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString()});
    return rows;
}
