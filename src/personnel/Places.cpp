/*
 * Fills ILILCE with the provinces and districts of provinceData and lists them for place choices.
 * The codes carry the hierarchy: a province row has KOD of the plate plus "00" and PKOD of the
 * plate, and a district has the plate plus its two-digit position with a Null PKOD. list relies on
 * that scheme: provinces are the rows with a PKOD, and a province's districts are the rows without
 * a PKOD that share the first two KOD characters.
 */
#include "Places.h"

#include "IlIlceData.h"
#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QSqlQuery>

void loadPlaces(const TDmod &dmod)
{
    // The table is emptied first, so a second run gives the same rows rather than duplicates.
    dmod.exec(QStringLiteral("DELETE FROM ILILCE"));
    QSqlQuery insert = dmod.prepare(QStringLiteral("INSERT INTO ILILCE (KOD, PKOD, AD) VALUES (?, ?, ?)"));
    const auto twoDigits = [](int number) {
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    for (const ProvinceData &province : provinceData()) {
        const QString plate = twoDigits(province.plate);
        // Plate 6 gives the row "0600", "06" and its name; its districts follow as "0601", "0602"
        // and so on, in the order of the '|'-separated list.
        TDmod::execPrepared(insert, {plate + QStringLiteral("00"), plate, QString::fromUtf8(province.name)});
        const QStringList districts = QString::fromUtf8(province.districts).split(QLatin1Char('|'));
        for (int i = 0; i < districts.size(); ++i)
            TDmod::execPrepared(insert, {plate + twoDigits(i + 1), QVariant(QMetaType::fromType<QString>()),
                                         districts.at(i)});
    }
}

namespace Places {

QList<Place> list(const TDmod &dmod, PlaceScope scope, const QString &province, const QString &prefix)
{
    QSqlQuery query;
    switch (scope) {
    case PlaceScope::All:
        query =
            dmod.exec(QStringLiteral("SELECT KOD, PKOD, AD FROM ILILCE WHERE KOD IS NOT NULL ORDER BY KOD"));
        break;
    case PlaceScope::Provinces:
        query =
            dmod.exec(QStringLiteral("SELECT KOD, PKOD, AD FROM ILILCE WHERE PKOD IS NOT NULL ORDER BY KOD"));
        break;
    case PlaceScope::Districts: {
        // Districts share the first two characters of their province's code.
        const QString provinceCode =
            dmod.scalar(QStringLiteral("SELECT KOD FROM ILILCE WHERE PKOD IS NOT NULL AND AD = ?"),
                        {province.trimmed()})
                .toString();
        // An unknown province yields no code, and so an empty list.
        if (provinceCode.size() < 2)
            return {};
        query = dmod.exec(
            QStringLiteral("SELECT KOD, PKOD, AD FROM ILILCE WHERE PKOD IS NULL AND KOD STARTING WITH ? "
                           "ORDER BY KOD"),
            {provinceCode.left(2)});
        break;
    }
    }
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Both the prefix and each name are upper-cased with Turkish rules, so the prefix "iz" matches
    // "İzmir"; an empty prefix keeps every row.
    const QString wanted = turkish.toUpper(prefix.trimmed());
    QList<Place> places;
    while (query.next()) {
        const Place place{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
        if (wanted.isEmpty() || turkish.toUpper(place.name).startsWith(wanted))
            places << place;
    }
    return places;
}

} // namespace Places

namespace {

// Every new installation gets the places of Türkiye.
const SeedFill places(10, [](const TDmod &dmod) { loadPlaces(dmod); });

} // namespace
