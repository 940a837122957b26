#pragma once

#include <QList>
#include <QString>

class TDmod;

// A row that windows offer by its name and store by its code: an entry of the working-system lists, of the
// groups, payroll fields, shifts and holiday kinds, or a group's sub-group.
struct NamedCode
{
    int code = 0;
    QString name;
};

// KOD and AD of every row of a table (a name fixed in code), by KOD. Throws DbError.
QList<NamedCode> namedCodes(const TDmod &dmod, const QString &table);
