#pragma once

#include "personnel/PersonnelFilter.h"
#include "transfer/SpreadsheetExport.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class TDmod;

// The extra earnings and deductions report ("Ek Kesinti ve Kazanç Raporu"): the AVANS rows booked in a date
// range with the person, department and type, printed through Report/Avans.frf or written as the XML
// spreadsheet. Only people whose department has a BOLUM row are listed.
namespace ExtrasReport {

inline const QString LayoutFile = QStringLiteral("Avans.frf");
inline const QString XmlFileName = QStringLiteral("Avans.xml");
inline const QString SourceName = QStringLiteral("extras");

struct Filter
{
    QDate start; // AVANS.TARIH, both ends included
    QDate end;
    // The six list codes and the card range on KIMLIK.PS; employment is not used.
    PersonnelFilter people;
    int type = 0; // AVTUR.KOD; 0 for every type
};

using Statement = SqlStatement;

// Columns PKNO, AD, SOYAD, MAAS, IGTARIH, VTARIH, TARIH, MIKTAR, BOLUMAD, TURKOD, TUR, ordered by date,
// type name and card number.
Statement statement(const Filter &filter);
// Throws DbError.
QList<QSqlRecord> rows(const TDmod &dmod, const Filter &filter);

// The "Türü" choices: AVTUR rows ordered by name, as (KOD, TUR). Throws DbError.
QList<std::pair<int, QString>> types(const TDmod &dmod);
// The code of a type by its name; 0 when there is none. Throws DbError.
int typeCode(const TDmod &dmod, const QString &name);

// The report's rows as the XML spreadsheet takes them, in the same order; the date column carries the
// hand-over date VTARIH, which its caption "Verilis Tarihi" names.
QList<Spreadsheet::ExtrasRecord> xmlRecords(const QList<QSqlRecord> &rows);

} // namespace ExtrasReport
