/*
 * Tests the extra earnings and deductions code against a TestInstallation database. It covers the
 * field checks of bulk and single entry, the bulk and per-person inserts into AVANS, loading and
 * saving one record, the two entry windows, and the period run that sums the rows into UCRETLER.
 * initTestCase builds the people, groups and two AVTUR types once. init empties AVANS and the
 * recorded dialogs before every test, so each test starts with no extra rows and sees only its own
 * dialogs. extraRows and checkShown are the shared readers through which every test compares its
 * results.
 */
#include "../attendance/DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/PeriodComputation.h"
#include "payroll/ExtraRecords.h"
#include "payroll/ui/TAvansDuzeltF.h"
#include "payroll/ui/TAvansGirisF.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// Extra earnings and deductions: the checks of both windows, entering for many people by amount or rate,
// per-person amounts, corrections, and the period run summing what was entered.
//
// Types: 1 "Avans" is a deduction ("-"), 2 "Prim" an earning ("+"). Wages: 00001 15000, 00002 0, 00003
// (left) 50000.
class ExtrasTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Passed to every parse, so a decimal comma such as "12,5" reads as 12.5; the window grid's
    // expected "15.000,00" is Turkish number formatting too.
    const QLocale m_turkish = Fields::turkish();
    // The tests store these two dates as TARIH and VTARIH in different orders, so a swapped pair
    // shows up in the row text.
    const QDate m_10{2026, 3, 10};
    const QDate m_12{2026, 3, 12};

    const TDmod &dmod() const { return m_install->dmod; }

    // Every extra row in key order as "PKNO TARIH VTARIH TURKOD MIKTAR".
    QStringList extraRows()
    {
        // Ordering by the key KOD gives insertion order, which is how tests check that rows follow
        // the list order (for example "00003" before "00001").
        QSqlQuery query =
            dmod().exec(QStringLiteral("SELECT PKNO, TARIH, VTARIH, TURKOD, MIKTAR FROM AVANS ORDER BY KOD"));
        QStringList rows;
        while (query.next()) {
            // Dates use dd.MM.yyyy and amounts go through QString::number, which ignores the
            // locale: -12.5 prints with a dot and 400.0 prints as "400".
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(query.value(0).toString(),
                             query.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                             query.value(2).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                             query.value(3).toString(), QString::number(query.value(4).toDouble()));
        }
        return rows;
    }

    // The smallest key; correcting relies on the following saves getting key + 1 and key + 2.
    int firstKey() { return dmod().scalar(QStringLiteral("SELECT MIN(KOD) FROM AVANS")).toInt(); }

    // An empty message means no dialog at all; otherwise exactly one error dialog with the fixed
    // missing-field title and the given text.
    void checkShown(const QString &message)
    {
        if (message.isEmpty()) {
            QVERIFY(m_install->dialogs.shown.isEmpty());
        } else {
            QCOMPARE(m_install->dialogs.shown.size(), 1);
            QCOMPARE(m_install->dialogs.shown.first().kind, QStringLiteral("error"));
            QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Eksik Alan Bilgisi"));
            QCOMPARE(m_install->dialogs.lastText(), message);
        }
    }

private slots:
    void initTestCase()
    {
        // Set before the installation and windows are created, so everything built later formats
        // numbers and dates in Turkish.
        QLocale::setDefault(m_turkish);
        m_install = std::make_unique<TestInstallation>();
        // Aborts the whole test case with the installation's error text if setup failed.
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        // Two groups, so the Group filter of the bulk page can separate 00001 from 00002 and
        // 00003.
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addGroup(dmod(), 2, QStringLiteral("Üretim"), {{QStringLiteral("Sabah"), 360, 660, 240}});
        dmod().exec(QStringLiteral("UPDATE GRUP SET TSAAT = 12000"));
        addPerson(dmod(), {QStringLiteral("00001"), 1, 7, QDate(2020, 1, 1)});
        // 00002 is hired on 5 March 2026, after the 1 March hire date used in entryWindow, so the
        // hiredOnly filter hides it.
        addPerson(dmod(), {QStringLiteral("00002"), 2, 7, QDate(2026, 3, 5)});
        // 00003 has a leaving date in 2025, yet the bulk page and the all-people grid view still
        // list it.
        addPerson(dmod(), {QStringLiteral("00003"), 2, 7, QDate(2020, 1, 1), QDate(2025, 6, 30)});
        dmod().exec(QStringLiteral("UPDATE KIMLIK SET MAAS = 15000, AD = 'Zeki' WHERE PKNO = '00001'"));
        // A wage of 0 means a rate entry produces no row for 00002.
        dmod().exec(QStringLiteral("UPDATE KIMLIK SET MAAS = 0, AD = 'Ali' WHERE PKNO = '00002'"));
        // The sign column decides whether saved amounts are stored negative or positive.
        dmod().exec(QStringLiteral("INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (1, 'Avans', '-')"));
        dmod().exec(QStringLiteral("INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (2, 'Prim', '+')"));
    }

    void init()
    {
        // Runs before each test; without it, rows and dialogs from one test would leak into the
        // next test's comparisons.
        dmod().exec(QStringLiteral("DELETE FROM AVANS"));
        m_install->dialogs.shown.clear();
    }

    // Both windows' checks in their order; the single-record window asks for the amount before the type.
    void checks_data()
    {
        // single picks checkSingle over checkBulk; failed is the expected ExtraRecords::Input
        // value as an int, and message is the expected error text, or empty for no dialog.
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("byRate");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("message");

        using I = ExtraRecords::Input;
        const QStringList one{"00001"};
        const QString type = QStringLiteral("Türü alnını boş bırakamazsınız. Lütfen tür seçiniz..!");
        const QString rate = QStringLiteral("Oranı alnını boş bırakamazsınız. Lütfen oran giriniz..!");
        const QString amount =
            QStringLiteral("Verilecek Miktar alnını boş bırakamazsınız. Lütfen Verilecek Miktarı giriniz..!");
        const QString persons =
            QStringLiteral("Eklem işleminin yapılabilmesi için enaz bir tane Personel seçmelisiniz..!");
        // The type is checked first: with everything else empty, only the type is reported.
        QTest::newRow("bulk: no type comes first") << false << 0 << true << ""
                                                   << "" << QStringList() << int(I::Type) << type;
        // A rate made only of a space counts as empty.
        QTest::newRow("bulk: rate mode without rate") << false << 1 << true << " "
                                                      << "100" << one << int(I::Rate) << rate;
        // In rate mode the empty amount is not checked, so the entry passes.
        QTest::newRow("bulk: rate mode ignores the amount") << false << 1 << true << "10"
                                                            << "" << one << int(I::None) << "";
        // "0,00" parses to zero, and zero is treated as a missing amount.
        QTest::newRow("bulk: amount zero") << false << 1 << false << "10"
                                           << "0,00" << one << int(I::Amount) << amount;
        QTest::newRow("bulk: amount empty") << false << 1 << false << ""
                                            << "" << one << int(I::Amount) << amount;
        // The people list is checked last, after type and amount have passed.
        QTest::newRow("bulk: nobody chosen") << false << 1 << false << ""
                                             << "12,5" << QStringList() << int(I::Persons) << persons;
        // The single-record check looks at the amount before the type, so type 0 goes unreported
        // here.
        QTest::newRow("single: amount zero before type")
            << true << 0 << false << ""
            << "0" << one << int(I::Amount)
            << "Miktarı alanını boş bırakamazsınız. Lütfen miktarı alanını giriniz..!";
        QTest::newRow("single: no type")
            << true << 0 << false << ""
            << "5" << one << int(I::Type) << "Türü alanını boş bırakamazsınız. Lütfen türünü belirtiniz..!";
        // Type 2 with amount 5 passes every check and shows no dialog.
        QTest::newRow("single: complete") << true << 2 << false << ""
                                          << "5" << one << int(I::None) << "";
    }

    void checks()
    {
        QFETCH(bool, single);
        QFETCH(int, type);
        QFETCH(bool, byRate);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QStringList, cards);
        QFETCH(int, failed);
        QFETCH(QString, message);
        ExtraRecords::Input result;
        if (single) {
            result = ExtraRecords::checkSingle(m_install->dialogs, {m_10, m_10, amount, type}, m_turkish);
        } else {
            // Fields are in the order type, date, handed-over date, byRate, rate, amount.
            ExtraRecords::BulkEntry entry{type, m_10, m_10, byRate, rate, amount};
            result = ExtraRecords::checkBulk(m_install->dialogs, entry, cards, m_turkish);
        }
        // The enum is compared as an int because the data column holds ints.
        QCOMPARE(int(result), failed);
        checkShown(message);
    }

    // One amount or one rate for the chosen people, in list order; the sign comes from the type.
    void bulk_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("byRate");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("rows");

        // TARIH is m_10 and VTARIH is m_12 in every expected row.
        const QString dates = QStringLiteral(" 10.03.2026 12.03.2026 ");
        // The empty card gives no row, and the other two keep their list order.
        QTest::newRow("deduction 250 is stored negative, empty card skipped")
            << 1 << false << "250" << QStringList{"00003", "", "00001"}
            << QStringList{"00003" + dates + "1 -250", "00001" + dates + "1 -250"};
        QTest::newRow("earning 250 is stored positive")
            << 2 << false << "250" << QStringList{"00002"} << QStringList{"00002" + dates + "2 250"};
        QTest::newRow("decimal comma 12,5 is 12.5")
            << 1 << false << "12,5" << QStringList{"00001"} << QStringList{"00001" + dates + "1 -12.5"};
        // 10 % of 15000 = 1500; 2,5 % of 50000 = 1250; no wage, no row.
        QTest::newRow("rate of the wage, nobody without a wage")
            << 1 << true << "10" << QStringList{"00002", "00001"} << QStringList{"00001" + dates + "1 -1500"};
        // 2,5 % of 00003's 50000 wage is 1250, positive because type 2 is an earning.
        QTest::newRow("fractional rate")
            << 2 << true << "2,5" << QStringList{"00003"} << QStringList{"00003" + dates + "2 1250"};
    }

    void bulk()
    {
        QFETCH(int, type);
        QFETCH(bool, byRate);
        QFETCH(QString, value);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, rows);
        // Only the field for the chosen mode gets the value and the other stays empty, so a
        // passing row shows that addBulk reads the right field.
        ExtraRecords::BulkEntry entry{
            type, m_10, m_12, byRate, byRate ? value : QString(), byRate ? QString() : value};
        // The callback receives a running count once per card, skipped ones included: three calls
        // ending at 3 for the first row, though only two rows are written.
        QList<int> progress;
        // addBulk returns the number of rows it wrote.
        QCOMPARE(ExtraRecords::addBulk(
                     dmod(), cards, entry, [&](int done) { progress << done; }, m_turkish),
                 rows.size());
        QCOMPARE(progress.size(), cards.size());
        QCOMPARE(progress.last(), cards.size());
        QCOMPARE(extraRows(), rows);
    }

    // The per-person page writes the lines with both a card and an amount; an unreadable amount stops the
    // whole command before anything is written.
    void perPersonAmounts()
    {
        // Lines with an empty card, an empty amount or a space-only amount are skipped, which
        // leaves 00001 and 00003.
        const QList<ExtraRecords::AmountLine> lines{
            {"00001", "100"}, {"00002", ""}, {"", "70"}, {"00003", "12,5"}, {"00004", " "}};
        QCOMPARE(ExtraRecords::addAmounts(dmod(), lines, 1, m_10, m_12, m_turkish), 2);
        QCOMPARE(extraRows(),
                 (QStringList{"00001 10.03.2026 12.03.2026 1 -100", "00003 10.03.2026 12.03.2026 1 -12.5"}));
        dmod().exec(QStringLiteral("DELETE FROM AVANS"));
        // "1,2,3" cannot be parsed and throws DbError; the valid "5" line before it is not kept
        // either, as the empty table afterwards shows.
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            ExtraRecords::addAmounts(dmod(), {{"00001", "5"}, {"00002", "1,2,3"}}, 2, m_10, m_12, m_turkish));
        QVERIFY(extraRows().isEmpty());
    }

    // A deduction of 400 opens as 400; saved under an earning type it becomes +400. Another record stays.
    void correcting()
    {
        // Key 0 makes a new record; the input is {date, handed-over date, amount, type}.
        ExtraRecords::save(dmod(), QStringLiteral("00001"), 0, {m_10, m_10, QStringLiteral("400"), 1},
                           m_turkish);
        ExtraRecords::save(dmod(), QStringLiteral("00001"), 0, {m_10, m_10, QStringLiteral("7,25"), 1},
                           m_turkish);
        const int key = firstKey();
        const ExtraRecords::StoredExtra stored = ExtraRecords::load(dmod(), key, m_turkish);
        QCOMPARE(stored.card, QStringLiteral("00001"));
        // The amount loads without its stored minus sign, and the second record's "7,25" loads
        // with a Turkish comma.
        QCOMPARE(stored.amount, QStringLiteral("400"));
        QCOMPARE(stored.typeCode, 1);
        QCOMPARE(ExtraRecords::load(dmod(), key + 1, m_turkish).amount, QStringLiteral("7,25"));
        // A key with no row loads with code 0.
        QCOMPARE(ExtraRecords::load(dmod(), key + 2, m_turkish).code, 0);

        // Saving under an existing key updates that row: the dates swap, and type 2 turns the
        // stored -400 into +400, while key + 1 stays as it was.
        ExtraRecords::save(dmod(), QStringLiteral("00001"), key, {m_12, m_10, stored.amount, 2}, m_turkish);
        QCOMPARE(extraRows(),
                 (QStringList{"00001 12.03.2026 10.03.2026 2 400", "00001 10.03.2026 10.03.2026 1 -7.25"}));
    }

    // The mass-entry window: the per-person page comes first; then the filtered bulk page.
    void entryWindow()
    {
        TAvansGirisF window(m_install->session);
        auto *amounts = namedChild<QTableWidget>(&window, "amounts");
        auto *amountAdd = namedChild<QPushButton>(&window, "amountAdd");
        auto *chooser = namedChild<PersonChooser>(&window, "chooser");
        auto *filters = namedChild<OrgFilterBar>(&window, "filters");
        auto *rateEdit = namedChild<QLineEdit>(&window, "rateEdit");
        // The window opens on tab index 1, the per-person amounts page.
        QCOMPARE(namedChild<QTabWidget>(&window, "pages")->currentIndex(), 1);
        // Reads column 0, the card, of each grid row.
        const auto gridCards = [&] {
            QStringList cards;
            for (int row = 0; row < amounts->rowCount(); ++row)
                cards << amounts->item(row, 0)->text();
            return cards;
        };
        // 00003 is absent because it has left.
        QCOMPARE(gridCards(), (QStringList{"00002", "00001"})); // active people by first name
        // Column 4 shows the wage with Turkish grouping; 00002's zero wage shows as an empty cell.
        QCOMPARE(amounts->item(1, 4)->text(), QStringLiteral("15.000,00"));
        QCOMPARE(amounts->item(0, 4)->text(), QString());
        namedChild<QRadioButton>(&window, "order0")->setChecked(true);
        namedChild<QRadioButton>(&window, "employment0")->setChecked(true);
        // After these two radio buttons the grid lists all three people, including the one who has
        // left, in card order.
        QCOMPARE(gridCards(), (QStringList{"00001", "00002", "00003"}));

        // Column 5 takes the amount; rows 0 and 2 are now 00001 and 00003, and the empty row 1 is
        // skipped.
        amounts->item(0, 5)->setText(QStringLiteral("300"));
        amounts->item(2, 5)->setText(QStringLiteral("45,5"));
        // Without a type the command is refused with only the type error, and nothing is written.
        amountAdd->click();
        checkShown(QStringLiteral("Türü alnını boş bırakamazsınız. Lütfen tür seçiniz..!"));
        m_install->dialogs.shown.clear();
        namedChild<ChoiceBox>(&window, "amountType")->setName(QStringLiteral("Prim"));
        namedChild<QDateEdit>(&window, "amountDate")->setDate(m_10);
        namedChild<QDateEdit>(&window, "amountHanded")->setDate(m_12);
        amountAdd->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("İşlem Sonucu"));
        QCOMPARE(m_install->dialogs.lastText(),
                 QStringLiteral("Personel Prim giriş işlemi başarıyla tamamlandı..!"));
        // A successful add clears the amounts that were entered.
        QCOMPARE(amounts->item(0, 5)->text(), QString());
        QCOMPARE(amounts->item(2, 5)->text(), QString());
        QCOMPARE(extraRows(),
                 (QStringList{"00001 10.03.2026 12.03.2026 2 300", "00003 10.03.2026 12.03.2026 2 45.5"}));

        // Bulk page: people hired after the 1st of March are hidden when asked; the left one is listed.
        dmod().exec(QStringLiteral("DELETE FROM AVANS"));
        const auto listed = [&] {
            QStringList cards;
            for (int row = 0; row < chooser->personGrid()->model()->rowCount(); ++row)
                cards << chooser->personGrid()->model()->index(row, 0).data().toString();
            return cards;
        };
        QCOMPARE(listed(), (QStringList{"00001", "00002", "00003"}));
        // Hire date 1 March with hiredOnly hides 00002, who was hired on 5 March.
        namedChild<QDateEdit>(&window, "hiredDate")->setDate(QDate(2026, 3, 1));
        namedChild<QCheckBox>(&window, "hiredOnly")->setChecked(true);
        QCOMPARE(listed(), (QStringList{"00001", "00003"}));
        // The group filter leaves only 00003, since 00002 is already hidden.
        filters->box(OrgList::Group)->setName(QStringLiteral("Üretim"));
        QCOMPARE(listed(), QStringList{"00003"});
        namedChild<QPushButton>(chooser, "addAll")->click();
        // Clearing the group filter brings 00001 back as row 0, so addOne appends it after 00003.
        filters->box(OrgList::Group)->clearChoice();
        WindowKit::selectRow(chooser->personGrid(), 0);
        namedChild<QPushButton>(chooser, "addOne")->click();
        QCOMPARE(chooser->chosen().cards(), (QStringList{"00003", "00001"}));

        // Rate mode enables the rate edit and disables the amount edit.
        namedChild<QCheckBox>(&window, "byRate")->setChecked(true);
        QVERIFY(rateEdit->isEnabled());
        QVERIFY(!namedChild<QLineEdit>(&window, "amountEdit")->isEnabled());
        namedChild<ChoiceBox>(&window, "bulkType")->setName(QStringLiteral("Avans"));
        rateEdit->setText(QStringLiteral("10"));
        // Here TARIH is m_12 and VTARIH is m_10, the reverse of the per-person page.
        namedChild<QDateEdit>(&window, "bulkDate")->setDate(m_12);
        namedChild<QDateEdit>(&window, "bulkHanded")->setDate(m_10);
        m_install->dialogs.shown.clear();
        namedChild<QPushButton>(&window, "bulkAdd")->click();
        QCOMPARE(m_install->dialogs.lastText(),
                 QStringLiteral("Personel Avans giriş işlemi başarıyla tamamlandı..!"));
        // 10 % of 50000 and of 15000.
        QCOMPARE(extraRows(),
                 (QStringList{"00003 12.03.2026 10.03.2026 1 -5000", "00001 12.03.2026 10.03.2026 1 -1500"}));
        // The chosen list is kept after a successful bulk add.
        QCOMPARE(chooser->chosen().cards(), (QStringList{"00003", "00001"}));
    }

    // The single-record window from the personnel page: a correction shows the amount without its sign,
    // and both commands ask for the extras right first.
    void singleRecordWindow()
    {
        ExtraRecords::save(dmod(), QStringLiteral("00001"), 0, {m_10, m_12, QStringLiteral("400"), 1},
                           m_turkish);
        const int key = firstKey();
        {
            // Opening with a key shows the existing record, with the card locked against editing.
            TAvansDuzeltF window(m_install->session, QStringLiteral("00001"), QStringLiteral("Zeki"),
                                 QStringLiteral("Soyad"), key);
            QVERIFY(namedChild<QLineEdit>(&window, "cardEdit")->isReadOnly());
            // The stored -400 is shown without its sign.
            QCOMPARE(namedChild<QLineEdit>(&window, "amount")->text(), QStringLiteral("400"));
            QCOMPARE(namedChild<ChoiceBox>(&window, "type")->code(), 1);
            QCOMPARE(namedChild<QDateEdit>(&window, "date")->date(), m_10);
            QCOMPARE(namedChild<QDateEdit>(&window, "handedOver")->date(), m_12);
            namedChild<ChoiceBox>(&window, "type")->setName(QStringLiteral("Prim"));
            namedChild<QPushButton>(&window, "saveButton")->click();
            // A successful save accepts the dialog.
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        {
            // Without a key the window starts a new record: no type, and today's date.
            TAvansDuzeltF window(m_install->session, QStringLiteral("00002"), {}, {});
            QCOMPARE(namedChild<ChoiceBox>(&window, "type")->code(), 0);
            QCOMPARE(namedChild<QDateEdit>(&window, "date")->date(), QDate::currentDate());
            namedChild<QLineEdit>(&window, "amount")->setText(QStringLiteral("20"));
            // The first save is refused for the missing type; the second, after the type and dates
            // are set, writes the row.
            namedChild<QPushButton>(&window, "saveButton")->click();
            QCOMPARE(m_install->dialogs.lastText(),
                     QStringLiteral("Türü alanını boş bırakamazsınız. Lütfen türünü belirtiniz..!"));
            namedChild<ChoiceBox>(&window, "type")->setName(QStringLiteral("Avans"));
            namedChild<QDateEdit>(&window, "date")->setDate(m_12);
            namedChild<QDateEdit>(&window, "handedOver")->setDate(m_12);
            namedChild<QPushButton>(&window, "saveButton")->click();
        }
        // The first record keeps its dates and becomes +400 under Prim; the new one is -20 under
        // Avans.
        QCOMPARE(extraRows(),
                 (QStringList{"00001 10.03.2026 12.03.2026 2 400", "00002 12.03.2026 12.03.2026 1 -20"}));

        addTestUser(dmod(), QStringLiteral("AYSE"), QStringLiteral("x"));
        // Both commands run as a non-admin user and each shows one permission-restriction dialog
        // and returns false.
        m_install->session.setCurrentUser(QStringLiteral("AYSE"));
        m_install->dialogs.shown.clear();
        const PersonRecord person{QStringLiteral("00001"), {}, {}, key};
        const bool added =
            personRecordCommands().value(PersonRecordCommands::AddExtra)(m_install->session, nullptr, person);
        const bool changed = personRecordCommands().value(PersonRecordCommands::ChangeExtra)(
            m_install->session, nullptr, person);
        // The admin user is restored before the assertions, so a failed check cannot leave later
        // tests running as AYSE.
        m_install->session.setCurrentUser(AdminUser);
        QVERIFY(!added);
        QVERIFY(!changed);
        QCOMPARE(m_install->dialogs.shown.size(), 2);
        QCOMPARE(m_install->dialogs.shown.at(0).title, QStringLiteral("Yetki Kısıtlaması"));
        QCOMPARE(m_install->dialogs.shown.at(1).title, QStringLiteral("Yetki Kısıtlaması"));
        QVERIFY(windowOpeners().contains(Commands::Extras));
    }

    // What was entered reaches the wage row: March deductions of 00001 sum into EX1 and EKKES, the
    // earning into EX2 and EKKAZ; a row of April stays out.
    void periodPicksUpExtras()
    {
        // The bounds 1 and 31 March both fall in the period: -100 + -50,5 = -150.5; the earning is
        // 300 on 12 March, and the 999 on 1 April falls outside.
        ExtraRecords::addAmounts(dmod(), {{"00001", "100"}}, 1, QDate(2026, 3, 1), m_10, m_turkish);
        ExtraRecords::addAmounts(dmod(), {{"00001", "50,5"}}, 1, QDate(2026, 3, 31), m_10, m_turkish);
        ExtraRecords::addAmounts(dmod(), {{"00001", "300"}}, 2, m_12, m_10, m_turkish);
        ExtraRecords::addAmounts(dmod(), {{"00001", "999"}}, 2, QDate(2026, 4, 1), m_10, m_turkish);
        // Runs March for the card range 00001 to 00001 only.
        QVERIFY(PeriodComputation(dmod())
                    .run({QDate(2026, 3, 1),
                          QDate(2026, 3, 31),
                          QStringLiteral("00001"),
                          QStringLiteral("00001"),
                          {}})
                    .succeeded());
        QSqlQuery row =
            dmod().exec(QStringLiteral("SELECT EX1, EX2, EKKES, EKKAZ FROM UCRETLER WHERE PKNO = '00001'"));
        QVERIFY(row.next());
        // EX1 holds type 1's sum and EX2 type 2's; EKKES is the total of deductions and EKKAZ the
        // total of earnings, which here equal the single types.
        QCOMPARE(row.value(0).toDouble(), -150.5);
        QCOMPARE(row.value(1).toDouble(), 300.0);
        QCOMPARE(row.value(2).toDouble(), -150.5);
        QCOMPARE(row.value(3).toDouble(), 300.0);
    }
};

QTEST_MAIN(ExtrasTest)
#include "tst_extras.moc"
