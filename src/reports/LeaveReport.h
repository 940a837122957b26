#pragma once

#include "personnel/PersonnelFilter.h"
#include "reports/ReportSources.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDmod;

// The leave report ("İzinli Personel Raporu"): the OZELIZIN rows of a date range per person
// (Report/Kisisel_Izin.frf) or per day (Report/Izin_Genel.frf). Only people whose department has a BOLUM
// row are listed.
namespace LeaveReport {

inline const QString SourceName = QStringLiteral("leave");

enum class Kind { PerPerson, PerDay };      // "Kişi bazında ...", "Gün bazında detaylı izin raporu"
enum class Length { All, FullDay, Hourly }; // "Süre": "Tümü", "Tam Günlük İzinler", "Saatlik İzinler"
enum class Pay { All, Paid, Unpaid };       // "Türü": "Tümü", "Ücretli İzinler", "Ücretsiz İzinler"

// "Mazeret" choices; the first, "Tümü", restricts nothing.
const QStringList &reasons();

struct Filter
{
    QDate start; // OZELIZIN.TARIH, both ends included
    QDate end;
    // The six list codes only; the card range below is compared as text on KIMLIK.PKNO.
    PersonnelFilter people;
    QString cardFrom; // empty: open
    QString cardTo;
    Length length = Length::All;
    Pay pay = Pay::All;
    // Restricts only when it is one of reasons() other than "Tümü"; typed text restricts nothing.
    QString reason;
    Kind kind = Kind::PerPerson;
};

using Statement = SqlStatement;

// Columns AD, SOYAD, IGTARIH, BOLUMAD, TARIH, MAZERET, BASSAAT, BITSAAT, TIP, PKNO and SURESAAT (so that the
// layouts can tell a full-day leave from an hourly one); per person ordered by KIMLIK.PS and date, per day
// by date and KIMLIK.PS.
Statement statement(const Filter &filter);
// Throws DbError.
QList<QSqlRecord> rows(const TDmod &dmod, const Filter &filter);

QString layoutFile(Kind kind); // Kisisel_Izin.frf, Izin_Genel.frf

// The request that hands the filter to the registered source, in the words the command line uses for the
// source's own options; the card fields travel as typed.
Report::Request request(const Filter &filter);

} // namespace LeaveReport
