#pragma once

#include "personnel/PersonnelFilter.h"
#include "reports/ReportSources.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

class TDmod;

// The personnel count report ("Personel Sayısı"): how many people of the register carry each value of one
// working-system list, for active staff, for those who have left, or for all. Values without anybody do
// not appear. Each list prints through its own layout, Report/<table>S.frf.
namespace HeadCountReport {

inline const QString SourceName = QStringLiteral("headcount");

// In the order of the window's choices.
enum class Criterion { Department, Group, Job, Service, Status, Company };

// The list table and the KIMLIK column of a criterion, fixed here: never taken from input.
struct ListColumns
{
    const char *table;  // BOLUM, GRUP, GOREV, SERVIS, DURUM, FIRMA
    const char *column; // the same, but SIRKET for FIRMA
};
ListColumns listColumns(Criterion criterion);
QString layoutFile(Criterion criterion); // the table name followed by "S.frf"

using Statement = SqlStatement;
// Columns SAYI (the count) and AD (the value's name), one row per value that has people; employment Active
// counts people without a leaving date ICTARIH, Left those with one, All everybody.
Statement statement(Criterion criterion, Employment employment);
// Throws DbError.
QList<QSqlRecord> rows(const TDmod &dmod, Criterion criterion, Employment employment);

// The request that hands the choices to the registered source, in the command line's words.
Report::Request request(Criterion criterion, Employment employment);

} // namespace HeadCountReport
