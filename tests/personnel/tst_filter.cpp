/*
 * Checks that PersonnelFilter builds its SQL condition text and bound values in a fixed order, and
 * that PersonnelRegister's list, search, picker and counts apply it to stored people. It also
 * checks that OrgLists::codeOf finds codes by name. initTestCase seeds two groups, one department
 * and four people once, and every later slot reads that same set. The expected card lists
 * therefore depend on those four rows and on ordering by card. The condition slots check the
 * generated text and values alone.
 */
#include "TestInstallation.h"

#include "personnel/OrgLists.h"
#include "personnel/PersonnelRegister.h"

#include <QtTest>

Q_DECLARE_METATYPE(PersonnelFilter)

namespace {

// A card bound of 0 adds no condition, as the "nothing" and single-bound rows show.
PersonnelFilter filterOf(int group, Employment employment, int from = 0, int to = 0)
{
    PersonnelFilter filter;
    filter.group = group;
    filter.employment = employment;
    filter.cardFrom = from;
    filter.cardTo = to;
    return filter;
}

// Reduces a listing to its card numbers in the order returned, so the comparisons also check the
// sort order.
QStringList cards(const QList<PersonSummary> &people)
{
    QStringList list;
    for (const PersonSummary &person : people)
        list << person.card;
    return list;
}

} // namespace

// All slots share one installation and the people seeded into it.
class FilterTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        // Stops before seeding when the installation could not be set up, and shows its error.
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (3, 'Üretim')"));
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        // card, first name, group, department, left
        const QList<std::tuple<QString, QString, int, int, bool>> people = {
            {QStringLiteral("00050"), QStringLiteral("Ayşe"), 3, 2, false},
            {QStringLiteral("00100"), QStringLiteral("Ali"), 3, 1, true},
            {QStringLiteral("00150"), QStringLiteral("Veli"), 1, 2, false},
            {QStringLiteral("00200"), QStringLiteral("Aliye"), 3, 1, false},
        };
        // Everyone shares the surname and start date. A person who has left gets an ICTARIH date
        // and the others get NULL, which is what the Active and Left conditions test.
        for (const auto &[card, name, group, department, left] : people) {
            PersonnelRegister::Person person;
            person.values = {{QStringLiteral("PKNO"), card},
                             {QStringLiteral("AD"), name},
                             {QStringLiteral("SOYAD"), QStringLiteral("Demir")},
                             {QStringLiteral("GRUP"), group},
                             {QStringLiteral("BOLUM"), department},
                             {QStringLiteral("IGTARIH"), QDate(2021, 1, 4)},
                             {QStringLiteral("ICTARIH"), left ? QVariant(QDate(2025, 6, 30)) : QVariant()}};
            PersonnelRegister::insertPerson(install.dmod, person);
        }
    }

    void condition_data()
    {
        QTest::addColumn<PersonnelFilter>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        // An empty filter gives empty text and no values. condition() then also requires isEmpty()
        // to be true.
        QTest::newRow("nothing") << PersonnelFilter() << "" << QVariantList();
        QTest::newRow("group and active")
            << filterOf(3, Employment::Active) << "GRUP = ? AND ICTARIH IS NULL" << QVariantList{3};
        // The bound is compared with the numeric PS column, not the padded PKNO text.
        QTest::newRow("start card only")
            << filterOf(0, Employment::All, 100) << "PS >= ?" << QVariantList{100};
        QTest::newRow("end card only")
            << filterOf(0, Employment::All, 0, 150) << "PS <= ?" << QVariantList{150};
        // The employment condition comes before the card range, and the lower bound comes before
        // the upper.
        QTest::newRow("both cards, left")
            << filterOf(0, Employment::Left, 100, 150) << "ICTARIH IS NOT NULL AND PS >= ? AND PS <= ?"
            << QVariantList{100, 150};
        // Every list gets a distinct code, so the value order shows the fixed order: group,
        // department, status, service, job, company. This order does not depend on the order in
        // which the members are set.
        PersonnelFilter lists;
        lists.company = 6;
        lists.group = 1;
        lists.job = 5;
        lists.department = 2;
        lists.service = 4;
        lists.status = 3;
        QTest::newRow("list order")
            << lists << "GRUP = ? AND BOLUM = ? AND DURUM = ? AND SERVIS = ? AND GOREV = ? AND SIRKET = ?"
            << QVariantList{1, 2, 3, 4, 5, 6};
    }
    void condition()
    {
        QFETCH(PersonnelFilter, filter);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        const SqlCondition condition = filter.condition();
        QCOMPARE(condition.text, text);
        QCOMPARE(condition.values, values);
        // isEmpty() must agree with whether any condition text was produced.
        QCOMPARE(filter.isEmpty(), text.isEmpty());
        // Other engines join KIMLIK with other tables.
        if (!text.isEmpty())
            QVERIFY(filter.condition(QStringLiteral("KIMLIK.")).text.startsWith(QStringLiteral("KIMLIK.")));
    }

    void appliedToList_data()
    {
        QTest::addColumn<PersonnelFilter>("filter");
        QTest::addColumn<QStringList>("listed");
        // Card 00100 is in group 3 but has left, so only the two active group-3 people remain.
        QTest::newRow("group and active") << filterOf(3, Employment::Active) << QStringList{"00050", "00200"};
        // The lower bound is inclusive, so card 00100 itself is listed.
        QTest::newRow("start card 00100 alone")
            << filterOf(0, Employment::All, 100) << QStringList{"00100", "00150", "00200"};
        QTest::newRow("both cards") << filterOf(0, Employment::All, 100, 150)
                                    << QStringList{"00100", "00150"};
        // Only one seeded person has a leaving date.
        QTest::newRow("left only") << filterOf(0, Employment::Left) << QStringList{"00100"};
        PersonnelFilter department;
        department.department = 2;
        // Only the two people in department 2 are listed, whatever their group or leaving date.
        QTest::newRow("department") << department << QStringList{"00050", "00150"};
    }
    void appliedToList()
    {
        QFETCH(PersonnelFilter, filter);
        QFETCH(QStringList, listed);
        // Empty search text with FirstName search adds no restriction, so only the filter decides.
        QCOMPARE(cards(PersonnelRegister::list(install.dmod, filter, PersonSearch::FirstName, {},
                                               PersonOrder::Card)),
                 listed);
    }

    void search_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        // "150" finds card 00150, so the card search matches the number's value as well as the
        // typed text.
        QTest::newRow("card by value") << int(PersonSearch::Card) << "150" << QStringList{"00150"};
        QTest::newRow("card as typed") << int(PersonSearch::Card) << "00150" << QStringList{"00150"};
        // The prefix matches two first names, one of them belonging to the person who has left,
        // because no filter is given.
        QTest::newRow("first name prefix")
            << int(PersonSearch::FirstName) << "Ali" << QStringList{"00100", "00200"};
        // No seeded surname starts with this prefix, so the list is empty.
        QTest::newRow("surname prefix") << int(PersonSearch::Surname) << "Yıl" << QStringList{};
    }
    void search()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        // For the first-name row, the follow-up check adds an Active filter. That drops card
        // 00100, which has left, and leaves only 00200.
        QCOMPARE(
            cards(PersonnelRegister::list(install.dmod, {}, PersonSearch(field), text, PersonOrder::Card)),
            listed);
        // The search and the filter restrict together.
        if (field == int(PersonSearch::FirstName))
            QCOMPARE(cards(PersonnelRegister::list(install.dmod, filterOf(0, Employment::Active),
                                                   PersonSearch(field), text, PersonOrder::Card)),
                     QStringList{"00200"});
    }

    void pickerOrder()
    {
        // The picker lists all four people, including the one who has left. They are ordered by
        // first name, with a name before the longer name it prefixes.
        QCOMPARE(cards(PersonnelRegister::pickerList(install.dmod, {}, PersonOrder::FirstName)),
                 (QStringList{"00100", "00200", "00050", "00150"}));
        // Only one first name starts with "V". The matches are then ordered by card.
        QCOMPARE(cards(PersonnelRegister::pickerList(install.dmod, QStringLiteral("V"), PersonOrder::Card)),
                 QStringList{"00150"});
        // Active and left are counted by leaving date, and together they make up the total of
        // four.
        const PersonnelCounts counts = PersonnelRegister::counts(install.dmod);
        QCOMPARE(counts.active, 3);
        QCOMPARE(counts.left, 1);
        QCOMPARE(counts.total, 4);
    }

    void codeByName()
    {
        // The code is looked up by the GRUP row's AD.
        QCOMPARE(OrgLists::codeOf(install.dmod, OrgList::Group, QStringLiteral("Üretim")), 3);
        // An unknown name gives 0.
        QCOMPARE(OrgLists::codeOf(install.dmod, OrgList::Group, QStringLiteral("Yok Böyle")), 0);
        // An empty name also gives 0.
        QCOMPARE(OrgLists::codeOf(install.dmod, OrgList::Department, QString()), 0);
    }
};

QTEST_MAIN(FilterTest)
#include "tst_filter.moc"
