#pragma once

#include <QList>
#include <QString>

class TDmod;

// The six lists a person is classified by, each chosen by name and stored in KIMLIK as the row's code.
enum class OrgList { Group, Department, Status, Service, Job, Company };

struct OrgEntry
{
    int code = 0;
    QString name;
};

namespace OrgLists {

QString table(OrgList list);        // GRUP, BOLUM, DURUM, SERVIS, GOREV, FIRMA
QString personColumn(OrgList list); // KIMLIK column: GRUP, BOLUM, DURUM, SERVIS, GOREV, SIRKET

// The rows of a list in code order. Throws DbError.
QList<OrgEntry> entries(const TDmod &dmod, OrgList list);
// The code of the row with that name; 0 when the name is blank or has no row. Throws DbError.
int codeOf(const TDmod &dmod, OrgList list, const QString &name);
// The name of the row with that code; empty for 0 or a code without a row. Throws DbError.
QString nameOf(const TDmod &dmod, OrgList list, int code);

} // namespace OrgLists
