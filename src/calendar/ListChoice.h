#pragma once

#include <QList>
#include <QString>

class TDmod;

// One entry of a drop-down list of codes shown by name (groups, payroll fields).
struct ListChoice
{
    int code = 0;
    QString name;
};

// KOD and AD of every row of a table (a name fixed in code), by KOD; throws DbError.
QList<ListChoice> listChoices(const TDmod &dmod, const QString &table);
