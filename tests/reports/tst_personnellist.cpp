/*
 * Checks the personnel list report against a seeded test installation, covering its filters and
 * orderings, month ranges, column formatting, saved column choices, spreadsheet export and the
 * list window. initTestCase must run first: it adds one group, department and service row and five
 * people, and every later test reads those rows through install.dmod. The expected results show
 * that only three people are listed, because one has no department and one has a group with no
 * row. With no order given, rows come back by card number: 00005, 00010, 00020.
 */
#include "TestInstallation.h"

#include "personnel/PersonnelRegister.h"
#include "reports/PersonnelList.h"
#include "reports/ui/TPerListF.h"
#include "shell/IniFile.h"
#include "shell/ui/WindowRegistry.h"

#include <QFile>
#include <QtTest>

using namespace PersonnelList;

// Lets Filter travel through the data-driven columns, so that QTest::addColumn and QFETCH can hold
// it.
Q_DECLARE_METATYPE(PersonnelList::Filter)

namespace {

// The day the age filter counts back from.
const QDate Today(2026, 12, 13);

// Keeps the first value of each row, which is the card number, in row order, so comparisons also
// check the sort order.
QStringList cards(const QList<QVariantList> &rows)
{
    QStringList list;
    for (const QVariantList &row : rows)
        list << row.at(0).toString();
    return list;
}

} // namespace

class PersonnelListTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        install.dmod.exec(QStringLiteral("INSERT INTO SERVIS (KOD, AD) VALUES (5, 'Hat 1')"));
        // One person's values, copied into the register's column names below.
        struct Row
        {
            QString card, first, last, sex, blood, education, licence, registry;
            int group, department, service;
            QDate born, hired, left;
            double wage;
        };
        // Birth dates either side of 17.12.2008 test the age limit. The hire dates 1.2, 29.2 and
        // 1.3.2008 test both edges of February. Ayşe's zero wage and leave date feed the display
        // and hasLeft checks.
        const QList<Row> people = {
            {"00010", "Ali", "Kaya", "E", "A Rh(+)", "Lise", "B", "S1", 1, 2, 5, QDate(2008, 12, 17),
             QDate(2008, 2, 29), QDate(), 1234.5},
            {"00020", "Ayşe", "Demir", "K", "0 Rh(+)", "Lisans", "", "S2", 1, 2, 0, QDate(2008, 12, 18),
             QDate(2008, 3, 1), QDate(2008, 2, 15), 0},
            {"00005", "Zeki", "Ak", "E", "", "", "A", "", 1, 2, 0, QDate(1980, 5, 5), QDate(2008, 2, 1),
             QDate(), 0},
            // Without a department, and with a group that has no row: never listed.
            {"00030", "Veli", "Ak", "E", "", "", "", "", 1, 0, 0, QDate(1980, 5, 5), QDate(2008, 2, 1),
             QDate(), 0},
            {"00040", "Can", "Ak", "E", "", "", "", "", 9, 2, 0, QDate(1980, 5, 5), QDate(2008, 2, 1),
             QDate(), 0},
        };
        for (const Row &row : people) {
            PersonnelRegister::Person person;
            person.values = {{"PKNO", row.card},
                             {"AD", row.first},
                             {"SOYAD", row.last},
                             {"CINSIYET", row.sex},
                             {"KGB", row.blood},
                             {"EGTDURUM", row.education},
                             {"ESINIF", row.licence},
                             {"SICILNO", row.registry},
                             {"GRUP", row.group},
                             {"BOLUM", row.department},
                             {"SERVIS", row.service},
                             {"DTARIH", row.born},
                             {"IGTARIH", row.hired},
                             {"MAAS", row.wage},
                             {"ICTARIH", row.left.isValid() ? QVariant(row.left) : QVariant()}};
            PersonnelRegister::insertPerson(install.dmod, person);
        }
    }

    void listed_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("expected");
        // Builds a default Filter and applies one setter to it, so each row changes only the field
        // under test.
        auto make = [](const std::function<void(Filter &)> &set) {
            Filter filter;
            set(filter);
            return filter;
        };
        // The default Filter is unfiltered, so this row also gives the baseline card-number order.
        QTest::newRow("nothing") << Filter() << QStringList{"00005", "00010", "00020"};
        QTest::newRow("first name prefix")
            << make([](Filter &f) { f.firstName = "A"; }) << QStringList{"00010", "00020"};
        // The prefix is trimmed to "Al", which matches Ali but not Ayşe.
        QTest::newRow("trimmed prefix")
            << make([](Filter &f) { f.firstName = " Al "; }) << QStringList{"00010"};
        // Only one of the three "Ak" people is ever listed, so only 00005 remains.
        QTest::newRow("surname") << make([](Filter &f) { f.surname = "Ak"; }) << QStringList{"00005"};
        QTest::newRow("women") << make([](Filter &f) { f.sex = Sex::Female; }) << QStringList{"00020"};
        QTest::newRow("men") << make([](Filter &f) { f.sex = Sex::Male; }) << QStringList{"00005", "00010"};
        QTest::newRow("blood") << make([](Filter &f) { f.bloodGroup = "A Rh(+)"; }) << QStringList{"00010"};
        // The number 20 matches the zero-padded card "00020".
        QTest::newRow("card") << make([](Filter &f) { f.card = 20; }) << QStringList{"00020"};
        // 18 × 365 = 6570 days before 13.12.2026 is 17.12.2008 (four leap days between).
        QTest::newRow("age 18") << make([](Filter &f) { f.age = 18; }) << QStringList{"00005", "00010"};
        QTest::newRow("education") << make([](Filter &f) { f.education = "Lise"; }) << QStringList{"00010"};
        // Holders are the people with a non-empty ESINIF: Ali (B) and Zeki (A). Ayşe's is empty.
        QTest::newRow("licence holders")
            << make([](Filter &f) { f.licence = Licence::Holders; }) << QStringList{"00005", "00010"};
        QTest::newRow("no licence") << make([](Filter &f) { f.licence = Licence::NonHolders; })
                                    << QStringList{"00020"};
        QTest::newRow("service") << make([](Filter &f) { f.lists.service = 5; }) << QStringList{"00010"};
        QTest::newRow("registry no") << make([](Filter &f) { f.registryNo = "S1"; }) << QStringList{"00010"};
        // The range includes both ends, so 1.2 (Zeki) and 29.2 (Ali) count and 1.3 (Ayşe) does
        // not.
        QTest::newRow("hired in February 2008") << make([](Filter &f) {
            f.monthField = MonthField::Hire;
            f.month = 2;
            f.year = 2008;
        }) << QStringList{"00005", "00010"};
        QTest::newRow("left in February 2008") << make([](Filter &f) {
            f.monthField = MonthField::Leave;
            f.month = 2;
            f.year = 2008;
        }) << QStringList{"00020"};
        // Ali, Ayşe and Zeki, since 'l' sorts before 'y'.
        QTest::newRow("by first name")
            << make([](Filter &f) { f.order = Order::FirstName; }) << QStringList{"00010", "00020", "00005"};
        // Firebird puts the people without a service (null name) first.
        QTest::newRow("grouped by service") << make([](Filter &f) { f.grouping = Grouping::Service; })
                                            << QStringList{"00005", "00020", "00010"};
    }

    void listed()
    {
        QFETCH(Filter, filter);
        QFETCH(QStringList, expected);
        // The fixed Today keeps the age row from changing as real time passes.
        QCOMPARE(cards(rows(install.dmod, filter, Today)), expected);
    }

    void monthRangeOfFebruary()
    {
        // 2008 is a leap year, so the range ends on the 29th.
        QCOMPARE(monthRange(2, 2008), std::make_pair(QDate(2008, 2, 1), QDate(2008, 2, 29)));
    }

    void columnsAndMoney()
    {
        // The 52 screen columns are also the length of the column choices used in the later tests.
        QCOMPARE(screenColumns().size(), 52);
        const QList<QVariantList> list = rows(install.dmod, Filter(), Today);
        QCOMPARE(list.size(), 3);
        const int wage = columnIndex("MAAS");
        // Money is shown with '.' between thousands and ',' before two decimals. Row 1 is 00010
        // because the default order is by card number.
        QCOMPARE(display(wage, list.at(1).at(wage)), QStringLiteral("1.234,50"));
        QCOMPARE(display(wage, list.at(2).at(wage)), QString()); // zero shows blank
        QCOMPARE(display(columnIndex("IGTARIH"), list.at(1).at(columnIndex("IGTARIH"))),
                 QStringLiteral("29.02.2008"));
        // AD1 and AD2 hold the group and department names, looked up from the codes 1 and 2.
        QCOMPARE(list.at(1).at(columnIndex("AD1")).toString(), QStringLiteral("Merkez"));
        QCOMPARE(list.at(1).at(columnIndex("AD2")).toString(), QStringLiteral("Depo"));
        QVERIFY(!hasLeft(list.at(1)));
        // Only 00020 has a leave date, and hasLeft is true only for that row.
        QVERIFY(hasLeft(list.at(2)));
    }

    void screenChoiceRoundTrip()
    {
        // The file is removed first so loading starts from an absent file. It is removed again at
        // the end so no file is left behind.
        const QString path = optionsPath(install.settings);
        QFile::remove(path);
        QCOMPARE(loadScreenChoice(path), QList<bool>(52, true)); // absent keys: shown

        QList<bool> shown(52, true);
        shown[1] = false;  // SicilNo
        shown[5] = false;  // Maas
        shown[51] = false; // ICikTarih
        QVERIFY(saveScreenChoice(path, shown));
        QCOMPARE(loadScreenChoice(path), shown);
        // Reads the saved file directly to check that each column is stored under PerListScreen as
        // "0" or "1" by name.
        IniFile file(path);
        QVERIFY(file.load());
        QCOMPARE(file.value("PerListScreen", "Maas"), QStringLiteral("0"));
        QCOMPARE(file.value("PerListScreen", "KayıtNo"), QStringLiteral("1"));
        QFile::remove(path);
    }

    void exportedColumns()
    {
        // Only columns 0, 5, 49 and 50 are shown, and the table keeps them in that column order.
        QList<bool> shown(52, false);
        for (int column : {0, 5, 49, 50})
            shown[column] = true;
        const Spreadsheet::Table table = visibleTable(rows(install.dmod, Filter(), Today), shown);
        QCOMPARE(table.headers, (QStringList{"Kart No", "Maaşı", "Grubu", "Bölümü"}));
        QCOMPARE(table.rows.size(), 3);
        // Exported cells keep the raw wage 1234.5 rather than the "1.234,50" shown on screen.
        QCOMPARE(table.rows.at(1), (QVariantList{"00010", 1234.5, "Merkez", "Depo"}));
    }

    void window()
    {
        // The personnel list command must have a registered window opener.
        QVERIFY(windowOpeners().contains(Commands::PersonnelList));
        TPerListF window(install.session);
        // The window opens with the unfiltered list, so it shows the same three cards as rows()
        // with a default Filter.
        QCOMPARE(cards(window.rows()), (QStringList{"00005", "00010", "00020"}));
        window.reload(MonthField::Leave); // the default month of 2010 or later: nobody left then
        QCOMPARE(window.rows().size(), 0);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(PersonnelListTest)
#include "tst_personnellist.moc"
