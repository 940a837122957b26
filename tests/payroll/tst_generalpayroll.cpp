/*
 * Tests GeneralPayroll and its window over a fixed March. buildCatalogue derives the fixed,
 * quantity, extra and payment columns from BORDRO and AVTUR. fetch selects UCRETLER rows by filter
 * and order; chosenLayout, cellValue and totals turn chosen options into columns, cells and sums.
 * Options round-trip through an ini file, and writeXlsx and TGenelBordroAF export the sheet.
 * initTestCase builds all the data once and no test changes it, so the filter results hold in any
 * test order.
 */
#include "TestInstallation.h"

#include "payroll/GeneralPayroll.h"
#include "payroll/GeneralPayrollReport.h"
#include "payroll/ui/TGenelBordroAF.h"
#include "shell/IniFile.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/PayrollColumns.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace GeneralPayroll;

// Needed so Filter can be a QTest data column.
Q_DECLARE_METATYPE(GeneralPayroll::Filter)

// The general payroll over a hand-made March: two payroll fields, one extra type, three people listed and
// three that must not be (left before, hired after, wage row of another period).
class GeneralPayrollTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    const QDate m_start{2026, 3, 1};
    const QDate m_end{2026, 3, 31};

    const TDmod &dmod() const { return m_install->dmod; }

    // The card is ps padded to five digits, so 100 becomes "00100"; every wage is 1000, and an
    // invalid leave date is stored as NULL.
    void addPerson(int ps, const QString &first, const QString &last, int department, const QDate &hired,
                   const QDate &left = {})
    {
        const QString card = QStringLiteral("%1").arg(ps, 5, 10, QLatin1Char('0'));
        dmod().exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, BOLUM, IGTARIH, ICTARIH, MAAS) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, 1000)"),
                    {ps, card, first, last, department, hired, left.isValid() ? QVariant(left) : QVariant()});
    }

    // NCUCRET, NCODENEN, FMUCRET, FMODENEN and the first payroll field's amount and hours.
    void addWage(const QString &card, const QDate &end, double nc, double ncPaid, double fm, double fmPaid,
                 const QVariant &ucret1, const QString &saat1 = {})
    {
        // BASTAR is always 1 March; only the end date varies, to make a row of another period.
        dmod().exec(QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, NCODENEN, FMUCRET, "
                                   "FMODENEN, UCRET1, SAAT1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {card, m_start, end, nc, ncPaid, fm, fmPaid, ucret1, saat1});
    }

    // Card numbers in fetch order, joined with commas.
    QString cards(const Filter &filter)
    {
        QStringList list;
        for (const QSqlRecord &record : fetch(dmod(), filter))
            list << record.value(QStringLiteral("PKNO")).toString();
        return list.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        for (int code : {1, 2}) {
            // Each field also gets its UCRETLER columns, which the catalogue names
            // GUN1/SAAT1/UCRET1 and so on.
            dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, KAD, BKOD) VALUES (?, ?, ?, 'N')"),
                        {code, QStringLiteral("Alan %1").arg(code), QStringLiteral("A%1").arg(code)});
            addPayrollFieldColumns(dmod(), code);
        }
        dmod().exec(QStringLiteral("INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (1, 'Avans', '-')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));

        addPerson(1, QStringLiteral("Zeki"), QStringLiteral("Arslan"), 1, QDate(2020, 1, 1));
        addPerson(2, QStringLiteral("Can"), QStringLiteral("Yılmaz"), 2, QDate(2021, 1, 1));
        // Card 100 sorts after card 2 by number, and this person has the earliest hire date of the
        // listed three.
        addPerson(100, QStringLiteral("Ece"), QStringLiteral("Demir"), 1, QDate(2019, 6, 1));
        // Left on 28 February, before the period, so this person is never listed.
        addPerson(3, QStringLiteral("Ayşe"), QStringLiteral("Kaya"), 1, QDate(2019, 1, 1),
                  QDate(2026, 2, 28));
        // Hired in April, after the period, so this person is never listed.
        addPerson(4, QStringLiteral("Ali"), QStringLiteral("Koç"), 1, QDate(2026, 4, 1));
        addPerson(5, QStringLiteral("Veli"), QStringLiteral("Er"), 1, QDate(2019, 1, 1));
        // Net = NCUCRET - NCODENEN + FMUCRET - FMODENEN: 70.50, 205.00, 300.00.
        addWage(QStringLiteral("00001"), m_end, 100.50, 50, 20, 0, 10.25, QStringLiteral("25:30"));
        addWage(QStringLiteral("00002"), m_end, 200, 0, 10, 5, 5);
        // A NULL UCRET1 must be left out of the amount total.
        addWage(QStringLiteral("00100"), m_end, 300, 0, 0, 0, QVariant());
        addWage(QStringLiteral("00003"), m_end, 1, 0, 0, 0, 1);
        addWage(QStringLiteral("00004"), m_end, 1, 0, 0, 0, 1);
        // This wage row ends on 30 March, so it belongs to another period.
        addWage(QStringLiteral("00005"), QDate(2026, 3, 30), 1, 0, 0, 0, 1);
    }

    void catalogue()
    {
        const Catalogue cat = buildCatalogue(dmod());
        QStringList fixed;
        for (const Column &c : cat.fixed)
            fixed << c.caption;
        QCOMPARE(fixed, QStringList({"K. No", "Sicil N.", "Adı Soyadı", "Maaşı", "İ. G. Tar.", "İ. Ç. Tar"}));

        QStringList grid;
        for (const QuantityGroup &g : cat.quantities)
            grid << g.name + QLatin1Char('/') + g.shortCaption + QLatin1Char('/') + g.day.data +
                        QLatin1Char('/') + g.hours.data + QLatin1Char('/') + g.amount.data;
        // Each payroll field comes first, then the fixed attendance groups; the penalty groups
        // have no day column, E.S.T only hours and SSK only days.
        QCOMPARE(grid, QStringList({"Alan 1/A1/GUN1/SAAT1/UCRET1", "Alan 2/A2/GUN2/SAAT2/UCRET2",
                                    "Devamsızlık/Dvms./DevG/DevS/DevU", "Geç Kalma/Geç Kal./GecG/GecS/GecU",
                                    "Eksik Süre/Eksik/EkG/EkS/EkU", "Erken Çıkma/Erken/ErG/ErS/ErU",
                                    "Devamsızlık Cezası/Dev. C.//DevCezaS/DevCezaU",
                                    "Geç Kalma Cezası/Geç C.//GecCezaS/GecCezaU",
                                    "Eksik Süre Cezası/Eks. C.//EkCezaS/EkCezaU",
                                    "Erken Çıkma Cezası/Er. C.//ErCezaS/ErCezaU",
                                    "Eksik Süre Toplamı/E.S.T//TopEks/", "SSK Günü/SSK/SSKG//"}));

        QStringList extras;
        for (const Column &c : cat.extras)
            extras << c.caption + QLatin1Char('=') + c.data;
        // One column for each AVTUR type (Avans=EX1), followed by the fixed extras.
        QCOMPARE(extras, QStringList({"Avans=EX1", "Kazanç Top.=EkKaz", "Kesinti Top.=EkKes",
                                      "Yol Parası=YolU", "Yemek Parası=YemekU", "Devir=Devir"}));
        QCOMPARE(cat.payments.size(), paymentItems().size());
        // Payment 6 is the summed net; 7 is not summed, and 9 has no data column.
        QCOMPARE(cat.payments.at(6).caption, QStringLiteral("Net Tutar"));
        QVERIFY(cat.payments.at(6).summed);
        QVERIFY(!cat.payments.at(7).summed);
        QVERIFY(cat.payments.at(9).data.isEmpty());
    }

    void filters_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("expected");
        Filter march;
        march.start = m_start;
        march.end = m_end;
        // Only wage rows ending on the filter's end date, for people in service during the period,
        // in numeric card order.
        QTest::newRow("period, card order") << march << "00001,00002,00100";
        Filter f = march;
        f.end = QDate(2026, 3, 30);
        // Ending on 30 March selects only 00005's row.
        QTest::newRow("other period end") << f << "00005";
        f = march;
        // cardFrom and cardTo are inclusive, and 0 means no bound, as the window test's empty
        // cardTo shows.
        f.cardFrom = 100;
        QTest::newRow("card from 100 only") << f << "00100";
        f = march;
        f.cardTo = 2;
        QTest::newRow("card to 2 only") << f << "00001,00002";
        f = march;
        f.cardFrom = 2;
        f.cardTo = 100;
        QTest::newRow("card range") << f << "00002,00100";
        f = march;
        f.department = 1;
        // 00002 is in department 2.
        QTest::newRow("department") << f << "00001,00100";
        f = march;
        f.order = Order::NameSurname;
        // First names Can, Ece, Zeki.
        QTest::newRow("name order") << f << "00002,00100,00001";
        f = march;
        f.order = Order::SurnameName;
        // Surnames Arslan, Demir, Yılmaz.
        QTest::newRow("surname order") << f << "00001,00100,00002";
        f = march;
        f.order = Order::HireDate;
        // Hired in 2019, 2020 and 2021.
        QTest::newRow("hire order") << f << "00100,00001,00002";
        f = march;
        f.departmentMode = true;
        // Department 1's people come before department 2's, in card order within each.
        QTest::newRow("department mode") << f << "00001,00100,00002";
    }

    void filters()
    {
        QFETCH(Filter, filter);
        QFETCH(QString, expected);
        QCOMPARE(cards(filter), expected);
    }

    void rowsAndTotals()
    {
        const Catalogue cat = buildCatalogue(dmod());
        Options options = loadOptions(m_install->home(), cat);
        // Everything is cleared so that only the choices below count.
        options.fixedChosen.fill(false);
        options.extrasChosen.fill(false);
        options.paymentsChosen.fill(false);
        options.marks.fill({false, false, false});
        options.fixedChosen[0] = true;
        options.fixedChosen[2] = true;
        // Each mark is {day, hours, amount}.
        options.marks[0] = {false, true, true};   // hours and amount of "Alan 1"
        options.marks[11] = {true, false, false}; // "SSK Günü"
        options.paymentsChosen[6] = true;
        options.paymentsChosen[9] = true;
        // Columns follow the order: chosen fixed columns, then each marked group's columns, then
        // the payments.
        const Layout layout = chosenLayout(cat, options);
        QStringList captions;
        for (const Column &c : layout.columns)
            captions << c.caption;
        QCOMPARE(captions, QStringList({"K. No", "Adı Soyadı", "Saat", "Ücret", "Gün", "Net Tutar", "İmza"}));
        QCOMPARE(layout.groups.size(), 2);
        QCOMPARE(layout.groups.at(0).caption, QStringLiteral("A1"));
        // Group A1 spans columns 2 and 3, and SSK spans column 4.
        QCOMPARE(layout.groups.at(0).first, 2);
        QCOMPARE(layout.groups.at(0).count, 2);
        QCOMPARE(layout.groups.at(1).caption, QStringLiteral("SSK"));
        QCOMPARE(layout.groups.at(1).first, 4);
        QCOMPARE(layout.groups.at(1).count, 1);

        Filter march;
        march.start = m_start;
        march.end = m_end;
        const QList<QSqlRecord> rows = fetch(dmod(), march);
        QCOMPARE(rows.size(), 3);
        // The name column joins first name and surname.
        QCOMPARE(cellValue(layout.columns.at(1), rows.at(0)).toString(), QStringLiteral("Zeki Arslan"));
        // Hours stay as the stored text "25:30".
        QCOMPARE(cellValue(layout.columns.at(2), rows.at(0)).toString(), QStringLiteral("25:30"));
        // 00002's net: 200 - 0 + 10 - 5 = 205.
        QCOMPARE(cellValue(layout.columns.at(5), rows.at(1)).toDouble(), 205.0);
        // The signature column has no data, so its cells are null.
        QVERIFY(cellValue(layout.columns.at(6), rows.at(0)).isNull());

        // Only summed columns get a total; card, name, hours and signature get null.
        const QVariantList sums = totals(layout.columns, rows);
        QCOMPARE(sums.size(), 7);
        QVERIFY(sums.at(0).isNull());
        QVERIFY(sums.at(2).isNull());
        QCOMPARE(qRound64(sums.at(3).toDouble() * 100), 1525);  // 10.25 + 5 + nothing
        QCOMPARE(qRound64(sums.at(5).toDouble() * 100), 57550); // 70.50 + 205 + 300
        QVERIFY(sums.at(6).isNull());

        const QString path = m_install->home() + QStringLiteral("/bordro.xlsx");
        QString error;
        QVERIFY2(writeXlsx(path, options, layout, rows, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP package, so checking the ZIP signature shows a real file was
        // written.
        QCOMPARE(file.read(4), QByteArray("PK\x03\x04", 4));
    }

    void optionsRoundTrip()
    {
        const Catalogue cat = buildCatalogue(dmod());
        // An empty directory has no options file, so the defaults are loaded.
        QTemporaryDir home;
        Options fresh = loadOptions(home.path(), cat);
        QCOMPARE(fresh.caption, QStringLiteral("Genel Maaş Bordrosu"));
        QCOMPARE(fresh.captionFontName, QStringLiteral("MS Sans Serif"));
        QVERIFY(fresh.horizontal && !fresh.vertical && fresh.rowLine && fresh.colLine);
        QCOMPARE(fresh.lineHeight, QStringLiteral("15"));
        // A fresh installation prints card number, name, salary, the first fields, net and signature.
        QCOMPARE(fresh.width(QStringLiteral("WidthUcret")), 64);
        QCOMPARE(fresh.marks.size(), 12);
        QCOMPARE(fresh.fixedChosen, QList<bool>({true, false, true, true, false, false}));
        QCOMPARE(fresh.paymentsChosen,
                 QList<bool>({false, false, true, false, false, true, true, false, false, true}));

        Options changed = fresh;
        changed.caption = QStringLiteral("Mart Bordrosu");
        changed.vertical = true;
        changed.horizontal = false;
        changed.rowLine = false;
        changed.paperType = 3;
        changed.rightMargin = QStringLiteral("20");
        // A width stored as "060" reads back as 60.
        changed.widths[QStringLiteral("WidthUcret")] = QStringLiteral("060");
        changed.marks[1] = {true, false, true};
        changed.fixedChosen[5] = true;
        changed.extrasChosen[0] = true;
        changed.paymentsChosen[9] = true;
        changed.defaultReport = 0;
        QVERIFY(saveOptions(home.path(), changed));

        IniFile ini(optionsPath(home.path()));
        QVERIFY(ini.load());
        // marks[1] is saved under keys ending in 2: its set day flag as "X" under G2, and its
        // clear hours flag as empty under S2.
        QCOMPARE(ini.value(QStringLiteral("GenelBordro"), QStringLiteral("G2")), QStringLiteral("X"));
        QCOMPARE(ini.value(QStringLiteral("GenelBordro"), QStringLiteral("S2")), QString());
        QCOMPARE(ini.value(QStringLiteral("GenelBordro"), QStringLiteral("RigthMargin")),
                 QStringLiteral("20"));

        const Options back = loadOptions(home.path(), cat);
        QCOMPARE(back.caption, changed.caption);
        QVERIFY(back.vertical && !back.horizontal && !back.rowLine);
        QCOMPARE(back.paperType, 3);
        QCOMPARE(back.width(QStringLiteral("WidthUcret")), 60);
        QCOMPARE(back.marks, changed.marks);
        QCOMPARE(back.fixedChosen, changed.fixedChosen);
        QCOMPARE(back.extrasChosen, changed.extrasChosen);
        QCOMPARE(back.paymentsChosen, changed.paymentsChosen);
        // buildCatalogue with options applies the saved widths; the first extra column gets 60
        // from WidthUcret.
        QCOMPARE(buildCatalogue(dmod(), back).extras.at(0).width, 60);
    }
    // The window: grid clicks toggle marks, "Ayarları Kaydet" keeps the choices, "Aktar" writes the sheet.
    void window()
    {
        QVERIFY(windowOpeners().contains(Commands::GeneralPayroll));
        TGenelBordroAF form(m_install->session);
        QCOMPARE(form.windowTitle(), QStringLiteral("Genel Maaş Bordrosu Ayarları"));
        QVERIFY(namedChild<QPushButton>(&form, "previewButton")->isEnabled() &&
                namedChild<QPushButton>(&form, "printButton")->isEnabled());
        // The dates default to the first and last day of one month.
        const QDate start = namedChild<QDateEdit>(&form, "startDate")->date();
        QCOMPARE(start.day(), 1);
        QCOMPARE(namedChild<QDateEdit>(&form, "endDate")->date(), start.addMonths(1).addDays(-1));
        auto *grid = namedChild<QTableWidget>(&form, "quantityGrid");
        // One row for each of the catalogue's 12 quantity groups.
        QCOMPARE(grid->rowCount(), 12);

        namedChild<QListWidget>(&form, "fixedList")->item(0)->setCheckState(Qt::Checked);
        // A click toggles "X" in a mark cell: (2,3) is set once, and (3,2) is set and then
        // cleared.
        emit grid->cellClicked(2, 3);
        emit grid->cellClicked(3, 2);
        emit grid->cellClicked(3, 2);
        QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("X"));
        QCOMPARE(grid->item(3, 2)->text(), QString());
        namedChild<QListWidget>(&form, "paymentsList")->item(6)->setCheckState(Qt::Checked);
        // Saves to the installation's home, where the reopened window reads the choices back.
        namedChild<QPushButton>(&form, "saveButton")->click();

        TGenelBordroAF reopened(m_install->session);
        auto *fixedList = namedChild<QListWidget>(&reopened, "fixedList");
        auto *extrasList = namedChild<QListWidget>(&reopened, "extrasList");
        auto *paymentsList = namedChild<QListWidget>(&reopened, "paymentsList");
        auto *reopenedGrid = namedChild<QTableWidget>(&reopened, "quantityGrid");
        QCOMPARE(fixedList->item(0)->checkState(), Qt::Checked);
        QCOMPARE(reopenedGrid->item(2, 3)->text(), QStringLiteral("X"));
        QCOMPARE(paymentsList->item(6)->checkState(), Qt::Checked);

        namedChild<QDateEdit>(&reopened, "startDate")->setDate(m_start);
        namedChild<QDateEdit>(&reopened, "endDate")->setDate(m_end);
        // "00002" parses to 2, and the empty cardTo gives 0, so there is no upper bound.
        namedChild<QLineEdit>(&reopened, "cardFrom")->setText(QStringLiteral("00002"));
        const Filter filter = reopened.filter();
        QCOMPARE(filter.cardFrom, 2);
        QCOMPARE(filter.cardTo, 0);
        QCOMPARE(cards(filter), QStringLiteral("00002,00100"));

        const QString path = m_install->home() + QStringLiteral("/pencere.xlsx");
        // A scripted "no" for any question the export asks.
        m_install->dialogs.answers = {false};
        QVERIFY(reopened.exportTo(path));
        // A successful export ends with an information dialog.
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Bilgi"));
        QVERIFY(QFile::exists(path));

        // With nothing ticked there is nothing to export or print: refused, no file, no success message.
        for (QListWidget *list : {fixedList, extrasList, paymentsList})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
        // Columns 1 to 3 hold the marks; clearing them leaves no group columns.
        for (int row = 0; row < reopenedGrid->rowCount(); ++row)
            for (int column = 1; column < 4; ++column)
                reopenedGrid->item(row, column)->setText(QString());
        const QString empty = m_install->home() + QStringLiteral("/bos.xlsx");
        // With no columns, export is refused before any file is created, and shows
        // NoColumnsMessage.
        QVERIFY(!reopened.exportTo(empty));
        QVERIFY(!QFile::exists(empty));
        QCOMPARE(m_install->dialogs.lastText(), GeneralPayrollReport::NoColumnsMessage);
        QVERIFY(!reopened.printSheet(true));
        // Printing is refused the same way, with a message that ends in the same text.
        QVERIFY(m_install->dialogs.lastText().endsWith(GeneralPayrollReport::NoColumnsMessage));
    }
};

QTEST_MAIN(GeneralPayrollTest)
#include "tst_generalpayroll.moc"
