/*
 * Checks that loadPlaces fills ILILCE with provinces and districts, and that Places::list filters
 * them by scope, province and name prefix. Provinces are the rows with PKOD set; their code is the
 * two-digit plate followed by "00". Districts have a NULL PKOD and a code that starts with their
 * province's plate. The table is loaded twice at start-up, so every count also checks that
 * reloading leaves no duplicates.
 */
#include "TestInstallation.h"

#include "personnel/Places.h"

#include <QtTest>

Q_DECLARE_METATYPE(PlaceScope)

class PlacesTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        loadPlaces(install.dmod);
        loadPlaces(install.dmod); // loading again replaces, never doubles
    }

    void codes()
    {
        // Only rows with a PKOD are provinces.
        QSqlQuery provinces =
            install.dmod.exec(QStringLiteral("SELECT KOD, PKOD, AD FROM ILILCE WHERE PKOD IS NOT NULL"));
        QSet<QString> plates;
        while (provinces.next()) {
            // Each province code must be its plate with "00" appended, so plate 16 has code 1600.
            QCOMPARE(provinces.value(0).toString(), provinces.value(1).toString() + QStringLiteral("00"));
            plates.insert(provinces.value(1).toString());
        }
        // There are 81 distinct plates, and the first and last plates are present.
        QCOMPARE(plates.size(), 81);
        QVERIFY(plates.contains(QStringLiteral("01")) && plates.contains(QStringLiteral("81")));
        QSqlQuery districts = install.dmod.exec(QStringLiteral("SELECT KOD FROM ILILCE WHERE PKOD IS NULL"));
        int count = 0;
        while (districts.next()) {
            ++count;
            // A district's first two code characters must be the plate of a loaded province.
            QVERIFY(plates.contains(districts.value(0).toString().left(2)));
        }
        QCOMPARE(count, 973);
        // The distinct count equals the 81 + 973 rows counted above, so no province and district
        // share a code.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(DISTINCT KOD) FROM ILILCE")).toInt(),
                 81 + 973);
        // The province's PKOD is its plate.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT PKOD FROM ILILCE WHERE AD = 'Bursa'")).toString(),
                 QStringLiteral("16"));
    }

    void scopes_data()
    {
        QTest::addColumn<PlaceScope>("scope");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        // A lowercase prefix matches capitalised names, and the results come sorted by name.
        QTest::newRow("provinces, letter case ignored") << PlaceScope::Provinces << ""
                                                        << "bur" << QStringList{"Burdur", "Bursa"};
        // "iz" matches a name with a dotted capital İ, so the letter-case rule follows Turkish
        // casing.
        QTest::newRow("dotted capital") << PlaceScope::Provinces << ""
                                        << "iz" << QStringList{"İzmir"};
        // Only districts of the named province are searched.
        QTest::newRow("districts of the province") << PlaceScope::Districts << "Bursa"
                                                   << "Y" << QStringList{"Yenişehir", "Yıldırım"};
        // This prefix matches districts of other provinces, but none in Bursa.
        QTest::newRow("no district of another province") << PlaceScope::Districts << "Bursa"
                                                         << "Çank" << QStringList{};
        // An unknown province yields no districts, even with an empty prefix.
        QTest::newRow("unknown province") << PlaceScope::Districts << "Atlantis"
                                          << "" << QStringList{};
        // All scope searches provinces and districts together.
        QTest::newRow("all places") << PlaceScope::All << ""
                                    << "Nilü" << QStringList{"Nilüfer"};
        // The same district name in two provinces is listed twice, not merged.
        QTest::newRow("a name in two provinces") << PlaceScope::All << ""
                                                 << "Kemalpaşa" << QStringList{"Kemalpaşa", "Kemalpaşa"};
    }
    void scopes()
    {
        QFETCH(PlaceScope, scope);
        QFETCH(QString, province);
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        QStringList found;
        // Only the names are compared, in the order returned.
        for (const Place &place : Places::list(install.dmod, scope, province, prefix))
            found << place.name;
        QCOMPARE(found, names);
    }

    void districtCount()
    {
        // With no prefix, every district of the province or every province is listed.
        QCOMPARE(Places::list(install.dmod, PlaceScope::Districts, QStringLiteral("Bursa")).size(), 17);
        QCOMPARE(Places::list(install.dmod, PlaceScope::Districts, QStringLiteral("İstanbul")).size(), 39);
        QCOMPARE(Places::list(install.dmod, PlaceScope::Provinces).size(), 81);
    }
};

QTEST_MAIN(PlacesTest)
#include "tst_places.moc"
