#include "OrgLists.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

namespace OrgLists {

QString table(OrgList list)
{
    switch (list) {
    case OrgList::Group:
        return QStringLiteral("GRUP");
    case OrgList::Department:
        return QStringLiteral("BOLUM");
    case OrgList::Status:
        return QStringLiteral("DURUM");
    case OrgList::Service:
        return QStringLiteral("SERVIS");
    case OrgList::Job:
        return QStringLiteral("GOREV");
    case OrgList::Company:
        return QStringLiteral("FIRMA");
    }
    return {};
}

QString personColumn(OrgList list)
{
    return list == OrgList::Company ? QStringLiteral("SIRKET") : table(list);
}

QList<OrgEntry> entries(const TDmod &dmod, OrgList list)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM %1 ORDER BY KOD").arg(table(list)));
    QList<OrgEntry> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString()});
    return rows;
}

int codeOf(const TDmod &dmod, OrgList list, const QString &name)
{
    if (name.trimmed().isEmpty())
        return 0;
    return dmod.scalar(QStringLiteral("SELECT KOD FROM %1 WHERE AD = ?").arg(table(list)), {name}).toInt();
}

QString nameOf(const TDmod &dmod, OrgList list, int code)
{
    if (code == 0)
        return {};
    return dmod.scalar(QStringLiteral("SELECT AD FROM %1 WHERE KOD = ?").arg(table(list)), {code})
        .toString()
        .trimmed();
}

} // namespace OrgLists
