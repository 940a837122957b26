/*
 * Tests the Payments module and its two dialogs against a test installation. The tests cover
 * period lookup, amount parsing, saving a payment, carrying remaining amounts from March into
 * April, and recomputing a period after a carry-over. initTestCase builds the installation, two
 * payroll fields, a group, the two DONEM periods and a trigger that makes every wage-row update of
 * card "FAIL1" fail. init empties UCRETLER, KIMLIK and ODEME and writes the same three people and
 * five wage rows again, so each test starts from identical data. Amounts are read back in kuruş
 * through kurus(), so comparisons are exact integers rather than doubles.
 */
#include "../attendance/DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/PeriodComputation.h"
#include "payroll/Payments.h"
#include "payroll/ui/TDonemDevirF.h"
#include "payroll/ui/TOdemeF.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// Needed so that Payments::Carried can be a QTest data column in carryOver_data and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Payments::Carried)

// Payments of a period and the carry-over of remaining amounts into the next period, over hand-made wage
// rows: March is the source period, April the target.
class PaymentsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // These dates match the DONEM rows written in initTestCase; wage rows are found by PKNO,
    // BASTAR and BITTAR, so the dates must be identical.
    const Payments::Period m_march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const Payments::Period m_april{QDate(2026, 4, 1), QDate(2026, 4, 30)};

    // Valid only after initTestCase has created m_install.
    const TDmod &dmod() const { return m_install->dmod; }

    // The name and surname are built from the card, so "00001" becomes "Ad00001 Soyad00001", the
    // values paymentWindow hands to TOdemeF; PS decides the order in which source rows come back.
    void addPerson(int ps, const QString &card)
    {
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, GRUP, MAAS) VALUES (?, ?, ?, ?, 1, 0)"),
            {ps, card, QStringLiteral("Ad") + card, QStringLiteral("Soyad") + card});
    }

    // A wage row: NCUCRET, YOLU, DEVIR, NCODENEN, FMUCRET, FMODENEN.
    void addWage(const QString &card, const Payments::Period &period, const QList<double> &amounts)
    {
        // The list is read by position 0 to 5 in the column order given above, so it must hold six
        // values.
        dmod().exec(
            QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, YOLU, DEVIR, NCODENEN, "
                           "FMUCRET, FMODENEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {card, period.start, period.end, amounts.at(0), amounts.at(1), amounts.at(2), amounts.at(3),
             amounts.at(4), amounts.at(5)});
    }

    // A column of a wage row in kuruş, so that amounts compare exactly.
    qint64 kurus(const QString &column, const QString &card, const Payments::Period &period)
    {
        // The column is multiplied by 100 and rounded: 250.10, stored as a double just under that
        // value, gives 25010; a NULL column converts to 0.
        return qRound64(
            dmod()
                .scalar(QStringLiteral("SELECT %1 FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND "
                                       "BITTAR = ?")
                            .arg(column),
                        {card, period.start, period.end})
                .toDouble() *
            100);
    }

    // Every payment row as "PKNO NODENEN NOTARIH FMODENEN FMOTARIH".
    QStringList paymentRows()
    {
        // Ordering by PKNO makes the returned list stable, so whole lists can be compared; amounts
        // use two decimals with a point and dates use dd.MM.yyyy.
        QSqlQuery query = dmod().exec(
            QStringLiteral("SELECT PKNO, NODENEN, NOTARIH, FMODENEN, FMOTARIH FROM ODEME ORDER BY PKNO"));
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(query.value(0).toString(), QString::number(query.value(1).toDouble(), 'f', 2),
                             query.value(2).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                             QString::number(query.value(3).toDouble(), 'f', 2),
                             query.value(4).toDate().toString(QStringLiteral("dd.MM.yyyy")));
        return rows;
    }

    // Any update of a wage row of card "FAIL1" fails, as a database error part-way would.
    void refuseUpdatesOfFail1()
    {
        // The exception and trigger are created once and outlive every init, because init deletes
        // only rows; raising E_REFUSED aborts the UPDATE, so the Payments code sees a database
        // error.
        dmod().exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused'"));
        dmod().exec(QStringLiteral("CREATE TRIGGER UCRETLER_REFUSE FOR UCRETLER BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.PKNO = 'FAIL1') THEN EXCEPTION E_REFUSED; END"));
    }

private slots:
    void initTestCase()
    {
        // QVERIFY2 reports the installation error and stops the test case when setup failed.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addField(dmod(), 1, QStringLiteral("Normal Çalışma"), QStringLiteral("N"));
        addField(dmod(), 2, QStringLiteral("Fazla Mesai"), QStringLiteral("M"));
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        // The period names "Mart 2026" and "Nisan 2026" are what periodByName and the TOdemeF
        // dialog look up.
        dmod().exec(QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR) VALUES (1, ?, ?, ?)"),
                    {QStringLiteral("Mart 2026"), m_march.start, m_march.end});
        dmod().exec(QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR) VALUES (2, ?, ?, ?)"),
                    {QStringLiteral("Nisan 2026"), m_april.start, m_april.end});
        refuseUpdatesOfFail1();
    }

    // Person 00002 comes first by number. March: 00001 earns 1000.10 + 50.00 travel, has 900.10 paid and
    // 80.50 overtime with 30.50 paid; 00002 earns 500.00 + 20.25 carried in and has 600.00 paid; 00003 earns
    // 300.00. April has wage rows for 00001 and 00002 only.
    void init()
    {
        // dialogs.shown is cleared as well, so lastTitle() and lastText() only reflect messages
        // from the running test.
        for (const char *table : {"UCRETLER", "KIMLIK", "ODEME"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        m_install->dialogs.shown.clear();
        // 00001 gets PS 2 and 00002 gets PS 1, so sourceRows returns 00002 before 00001.
        addPerson(2, QStringLiteral("00001"));
        addPerson(1, QStringLiteral("00002"));
        addPerson(3, QStringLiteral("00003"));
        addWage(QStringLiteral("00001"), m_march, {1000.10, 50.00, 0, 900.10, 80.50, 30.50});
        addWage(QStringLiteral("00002"), m_march, {500.00, 0, 20.25, 600.00, 0, 0});
        addWage(QStringLiteral("00003"), m_march, {300.00, 0, 0, 0, 0, 0});
        // 00003 has no April row, so a carry-over into April writes only two rows.
        addWage(QStringLiteral("00001"), m_april, {700.00, 0, 0, 0, 0, 0});
        addWage(QStringLiteral("00002"), m_april, {400.00, 0, 0, 0, 0, 0});
    }

    void periods()
    {
        // A name with no DONEM row gives an empty optional, as "Mayıs 2026" shows below.
        const auto byName = Payments::periodByName(dmod(), QStringLiteral("Nisan 2026"));
        QVERIFY(byName);
        QCOMPARE(byName->start, m_april.start);
        QCOMPARE(byName->end, m_april.end);
        QVERIFY(!Payments::periodByName(dmod(), QStringLiteral("Mayıs 2026")));
        // Lookup by date: 31 March falls inside March and 1 May falls inside no period.
        const auto holding = Payments::periodContaining(dmod(), QDate(2026, 3, 31));
        QVERIFY(holding);
        QCOMPARE(holding->start, m_march.start);
        QVERIFY(!Payments::periodContaining(dmod(), QDate(2026, 5, 1)));
        // monthOf needs no DONEM row; 2026 is not a leap year, so February ends on the 28th.
        const Payments::Period february = Payments::monthOf(QDate(2026, 2, 14));
        QCOMPARE(february.start, QDate(2026, 2, 1));
        QCOMPARE(february.end, QDate(2026, 2, 28));
    }

    void parseAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("amount");
        // An empty text counts as a valid zero, which lets a payment field stay blank.
        QTest::newRow("empty") << QString() << true << 0.0;
        // The Turkish form uses "." to group thousands and "," as the decimal mark: "1.250,50" is
        // 1250.5.
        QTest::newRow("Turkish form") << QStringLiteral("1.250,50") << true << 1250.5;
        // A lone "." with no comma is read as the decimal point, so the result is 12.5, not 125.
        QTest::newRow("decimal point") << QStringLiteral("12.5") << true << 12.5;
        QTest::newRow("negative") << QStringLiteral("-80,25") << true << -80.25;
        QTest::newRow("not a number") << QStringLiteral("12a") << false << 0.0;
    }
    void parseAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, amount);
        const std::optional<double> parsed = Payments::parseAmount(text);
        QCOMPARE(parsed.has_value(), valid);
        // The amount is compared only for valid rows; an invalid text has no value to read.
        if (valid)
            QCOMPARE(*parsed, amount);
    }

    // Paying 1000.00 and then 800.00 leaves one payment of 800.00; NCKALAN = 1000.10 + 50.00 - 800.00 =
    // 250.10 and FMKALAN = 80.50 - 80.50 = 0.
    void paymentReplacesTheEarlierOne()
    {
        const QString card = QStringLiteral("00001");
        const QDate today(2026, 4, 5);
        // With no ODEME row yet, load gives a zero amount and uses the passed date for both
        // payment dates.
        const Payments::Payment none = Payments::load(dmod(), card, m_march, today);
        QCOMPARE(none.normal, 0.0);
        QCOMPARE(none.normalDate, today);
        QCOMPARE(none.overtimeDate, today);

        // The second save replaces the first instead of adding to it, so ODEME keeps one row and
        // NCODENEN holds 800.00, not 1800.00.
        Payments::save(dmod(), card, m_march, {1000.00, QDate(2026, 4, 1), 30.50, QDate(2026, 4, 2)});
        Payments::save(dmod(), card, m_march, {800.00, QDate(2026, 4, 3), 80.50, QDate(2026, 4, 4)});
        QCOMPARE(paymentRows(), QStringList{QStringLiteral("00001 800.00 03.04.2026 80.50 04.04.2026")});
        QCOMPARE(kurus(QStringLiteral("NCODENEN"), card, m_march), 80000);
        QCOMPARE(kurus(QStringLiteral("FMODENEN"), card, m_march), 8050);
        QCOMPARE(kurus(QStringLiteral("NCKALAN"), card, m_march), 25010);
        QCOMPARE(kurus(QStringLiteral("FMKALAN"), card, m_march), 0);

        const Payments::Payment stored = Payments::load(dmod(), card, m_march, today);
        QCOMPARE(stored.normal, 800.00);
        QCOMPARE(stored.normalDate, QDate(2026, 4, 3));
        QCOMPARE(stored.overtime, 80.50);
        QCOMPARE(stored.overtimeDate, QDate(2026, 4, 4));
        // The earned normal amount is NCUCRET plus YOLU: 1000.10 + 50.00 = 1050.10, that is 105010
        // kuruş.
        const Payments::Earned earned = Payments::earned(dmod(), card, m_march);
        QCOMPARE(qRound64(earned.normal * 100), 105010);
        QCOMPARE(qRound64(earned.overtime * 100), 8050);
    }

    void failedPaymentKeepsTheOldOne()
    {
        // FAIL1 gets PS 4, and its ODEME row of 40 matches NCODENEN, so it is the earlier payment
        // the failed save must keep.
        addPerson(4, QStringLiteral("FAIL1"));
        addWage(QStringLiteral("FAIL1"), m_march, {100.00, 0, 0, 40.00, 0, 0});
        dmod().exec(
            QStringLiteral("INSERT INTO ODEME (PKNO, BASTAR, BITTAR, NODENEN, NOTARIH, FMODENEN, FMOTARIH) "
                           "VALUES ('FAIL1', ?, ?, 40, ?, 0, ?)"),
            {m_march.start, m_march.end, QDate(2026, 4, 1), QDate(2026, 4, 1)});
        // The trigger refuses the wage-row update. The unchanged ODEME row and the unchanged
        // NCODENEN show that the payment row and the wage row are written together or not at all.
        QVERIFY_THROWS_EXCEPTION(DbError, Payments::save(dmod(), QStringLiteral("FAIL1"), m_march,
                                                         {90.00, QDate(2026, 4, 2), 0, QDate(2026, 4, 2)}));
        QCOMPARE(paymentRows(), QStringList{QStringLiteral("FAIL1 40.00 01.04.2026 0.00 01.04.2026")});
        QCOMPARE(kurus(QStringLiteral("NCODENEN"), QStringLiteral("FAIL1"), m_march), 4000);
    }

    // Remaining in March: 00001 NCKALAN 1050.10 - 900.10 = 150.00, FMKALAN 80.50 - 30.50 = 50.00;
    // 00002 NCKALAN 500.00 + 20.25 - 600.00 = -79.75 (carried as it is), FMKALAN 0. 00003 has no April row.
    void carryOver_data()
    {
        // Totals are normal plus overtime: 150.00 + 50.00 = 200.00 for 00001, and -79.75 + 0 =
        // -79.75 for 00002.
        QTest::addColumn<Payments::Carried>("carried");
        QTest::addColumn<qint64>("first");  // DEVIR of 00001 in April, kuruş
        QTest::addColumn<qint64>("second"); // DEVIR of 00002
        QTest::newRow("Normal Çalışma Kalan")
            << Payments::Carried::NormalRemaining << qint64(15000) << qint64(-7975);
        QTest::newRow("Fazla Mesai Kalan")
            << Payments::Carried::OvertimeRemaining << qint64(5000) << qint64(0);
        QTest::newRow("Toplam Kalan") << Payments::Carried::TotalRemaining << qint64(20000) << qint64(-7975);
    }
    void carryOver()
    {
        QFETCH(Payments::Carried, carried);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        // Rows come back ordered by PS, not by card, which gives 00002, 00001, 00003.
        const QList<Payments::SourceRow> rows = Payments::sourceRows(dmod(), m_march);
        QStringList cards;
        for (const Payments::SourceRow &row : rows)
            cards << row.card;
        QCOMPARE(cards, (QStringList{"00002", "00001", "00003"}));
        // Row 1 is 00001, whose total remaining is 150.00 + 50.00 = 200.00.
        QCOMPARE(qRound64(rows.at(1).totalRemaining * 100), 20000);

        QList<int> progress;
        // The return value counts target rows written (00001 and 00002). The callback runs once
        // per source row with a running count, 00003 included, hence 1, 2, 3.
        QCOMPARE(Payments::carryOver(dmod(), rows, m_april, carried, [&](int done) { progress << done; }), 2);
        QCOMPARE(progress, (QList<int>{1, 2, 3}));
        // Running it again writes the same values.
        QCOMPARE(Payments::carryOver(dmod(), rows, m_april, carried), 2);
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00001"), m_april), first);
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00002"), m_april), second);
        // April's remaining amount now holds what was carried in.
        QCOMPARE(kurus(QStringLiteral("NCKALAN"), QStringLiteral("00002"), m_april), 40000 + second);
        // The source row keeps its own carried-in 20.25.
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00002"), m_march), 2025);
        // No April row is created for 00003, which had none.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE PKNO = '00003'")).toInt(),
                 1);
    }

    void failedCarryOverChangesNothing()
    {
        // FAIL1 has the highest PS, so its April row is updated last, after 00002 and 00001.
        addPerson(4, QStringLiteral("FAIL1"));
        addWage(QStringLiteral("FAIL1"), m_march, {100.00, 0, 0, 0, 0, 0});
        addWage(QStringLiteral("FAIL1"), m_april, {100.00, 0, 0, 0, 0, 0});
        const QList<Payments::SourceRow> rows = Payments::sourceRows(dmod(), m_march);
        QCOMPARE(rows.size(), 4);
        // DEVIR is still 0 for 00001 and 00002 after the refusal, so the earlier updates in the
        // same run were rolled back.
        QVERIFY_THROWS_EXCEPTION(
            DbError, Payments::carryOver(dmod(), rows, m_april, Payments::Carried::TotalRemaining));
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00001"), m_april), 0);
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00002"), m_april), 0);
    }

    // Recomputing April writes 0 into DEVIR again; the payment stays and is read back into the wage row.
    void recomputationClearsTheCarryOver()
    {
        // The carry-over puts 200.00 into DEVIR of 00001 in April, as the check after the save
        // confirms.
        Payments::carryOver(dmod(), Payments::sourceRows(dmod(), m_march), m_april,
                            Payments::Carried::TotalRemaining);
        Payments::save(dmod(), QStringLiteral("00001"), m_april,
                       {123.45, QDate(2026, 5, 2), 0, QDate(2026, 5, 2)});
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00001"), m_april), 20000);
        // The three trailing members are left empty, so the whole of April is recomputed.
        QVERIFY(PeriodComputation(dmod()).run({m_april.start, m_april.end, {}, {}, {}}).succeeded());
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00001"), m_april), 0);
        // Recomputation reads the ODEME row back into NCODENEN, 123.45 → 12345 kuruş.
        QCOMPARE(kurus(QStringLiteral("NCODENEN"), QStringLiteral("00001"), m_april), 12345);
        QCOMPARE(paymentRows(), QStringList{QStringLiteral("00001 123.45 02.05.2026 0.00 02.05.2026")});
    }

    void paymentWindow()
    {
        Session &session = m_install->session;
        // The dialog finds March by the period name; earned amounts are shown in Turkish form:
        // 1000.10 + 50.00 is "1.050,10".
        TOdemeF window(session, QStringLiteral("00001"), QStringLiteral("Ad00001"),
                       QStringLiteral("Soyad00001"), QStringLiteral("Mart 2026"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Personel Maaş ve Mesai Ödemesi"));
        QCOMPARE(namedChild<QLineEdit>(&window, "periodStart")->text(), QStringLiteral("01.03.2026"));
        QCOMPARE(namedChild<QLineEdit>(&window, "periodEnd")->text(), QStringLiteral("31.03.2026"));
        QCOMPARE(namedChild<QLineEdit>(&window, "normalEarned")->text(), QStringLiteral("1.050,10"));
        QCOMPARE(namedChild<QLineEdit>(&window, "overtimeEarned")->text(), QStringLiteral("80,50"));
        // With no stored payment, the date fields default to today.
        QCOMPARE(namedChild<QDateEdit>(&window, "normalDate")->date(), QDate::currentDate());

        // "1.000,x" fails to parse, so the dialog shows "Eksik Alan Bilgisi" and writes nothing.
        namedChild<QLineEdit>(&window, "normalPaid")->setText(QStringLiteral("1.000,x"));
        namedChild<QPushButton>(&window, "saveButton")->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Eksik Alan Bilgisi"));
        QVERIFY(paymentRows().isEmpty());

        namedChild<QLineEdit>(&window, "normalPaid")->setText(QStringLiteral("1.000,25"));
        namedChild<QDateEdit>(&window, "normalDate")->setDate(QDate(2026, 4, 10));
        // A blank overtime field saves 0.00, but its date is still stored.
        namedChild<QLineEdit>(&window, "overtimePaid")->setText(QString());
        namedChild<QDateEdit>(&window, "overtimeDate")->setDate(QDate(2026, 4, 11));
        namedChild<QPushButton>(&window, "saveButton")->click();
        // A successful save closes the dialog with Accepted.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(paymentRows(), QStringList{QStringLiteral("00001 1000.25 10.04.2026 0.00 11.04.2026")});

        // "Yok" names no DONEM row, so there is no period and saving is disabled.
        TOdemeF unknown(session, QStringLiteral("00001"), {}, {}, QStringLiteral("Yok"));
        QVERIFY(!namedChild<QPushButton>(&unknown, "saveButton")->isEnabled());
    }

    void carryOverWindow()
    {
        Session &session = m_install->session;
        // 30 days before 30 April is 31 March: March is the source, April the target.
        TDonemDevirF window(session, QDate(2026, 4, 30));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dönem Devir İşlemi"));
        // March holds 31 March, 30 days before the given date, and April is the next period.
        QCOMPARE(namedChild<QDateEdit>(&window, "sourceStart")->date(), m_march.start);
        QCOMPARE(namedChild<QDateEdit>(&window, "sourceEnd")->date(), m_march.end);
        QCOMPARE(namedChild<QDateEdit>(&window, "targetStart")->date(), m_april.start);
        QCOMPARE(namedChild<QDateEdit>(&window, "targetEnd")->date(), m_april.end);
        // The default amount is "Fazla Mesai Kalan", so clicking carry writes 00001's overtime
        // remainder of 50.00 (5000 kuruş).
        QCOMPARE(namedChild<QComboBox>(&window, "carried")->currentText(),
                 QStringLiteral("Fazla Mesai Kalan"));
        // One row per March wage row: 00001, 00002 and 00003.
        QCOMPARE(window.rows().size(), 3);
        namedChild<QPushButton>(&window, "carryButton")->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("İşlem Sonucu"));
        QCOMPARE(m_install->dialogs.lastText(), QStringLiteral("Dönem devir işlemi başarıyla tamamlandı..."));
        QCOMPARE(kurus(QStringLiteral("DEVIR"), QStringLiteral("00001"), m_april), 5000);

        // No period holds 21 May: the list stays empty until dates are given and "Göster" is pressed.
        TDonemDevirF empty(session, QDate(2026, 6, 20));
        // 20 June minus 30 days is 21 May; with no period around it, the raw date is shown and no
        // rows are listed.
        QCOMPARE(namedChild<QDateEdit>(&empty, "sourceStart")->date(), QDate(2026, 5, 21));
        QVERIFY(empty.rows().isEmpty());
        namedChild<QDateEdit>(&empty, "sourceStart")->setDate(m_march.start);
        namedChild<QDateEdit>(&empty, "sourceEnd")->setDate(m_march.end);
        // Only pressing the show button reloads the rows for the new source dates.
        namedChild<QPushButton>(&empty, "showButton")->click();
        QCOMPARE(empty.rows().size(), 3);
    }
};

// QTEST_MAIN is used because the tests create widgets.
QTEST_MAIN(PaymentsTest)
#include "tst_payments.moc"
