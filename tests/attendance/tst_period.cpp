/*
 * Runs the period computation for March 2026 on a test installation and checks the UCRETLER rows
 * it writes. Before each test, init empties the tables and writes one GCEZA row. Small helpers on
 * the installation's single connection then fill KIMLIK, PUANTAJ, DONEM, AVANS, ODEME and YUVARLA.
 * Each test calls PeriodComputation::run, or the "period" command, and reads the results back with
 * SQL. Other tests cover refused ranges, the lock a period run shares with a daily run on another
 * connection, what a run reads when years of older rows exist, and user rights on the command
 * line.
 */
#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/PeriodComputation.h"
#include "attendance/RunGuard.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Installation.h"

#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The period run: wages from the daily sums, penalties, adjustments, extras; replacing rows, stopping, the
// exclusion with a daily run and the command line.
//
// Prices used throughout: MAAS 3000 over TSAAT 12000 minutes gives 0.25 a minute for monthly-paid fields and
// deviations; MSUCRET 30 gives 0.5 a minute for the others.
class PeriodTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // The period bounds. Tests pass them to runs and match UCRETLER rows on BASTAR and BITTAR
    // against them.
    const QDate m_first{2026, 3, 1};
    const QDate m_last{2026, 3, 31};

    // Every helper and test uses this one connection, created in initTestCase.
    const TDmod &dmod() const { return m_install->dmod; }

    // The fixed wages give the prices in the class comment. GYUCRET 10 and GYEMUCRET 15 are the
    // daily amounts that extrasPaymentsAllowances multiplies by days.
    void addPayPerson(const QString &card, const QDate &hired = QDate(2020, 1, 1))
    {
        Person person{card};
        person.hired = hired;
        addPerson(dmod(), person);
        dmod().exec(
            QStringLiteral("UPDATE KIMLIK SET MAAS = 3000, MSUCRET = 30, GYUCRET = 10, GYEMUCRET = 15 "
                           "WHERE PKNO = ?"),
            {card});
    }

    // A daily row on the given day of March with the given column values.
    void addDay(const QString &card, int day, const QVariantMap &columns)
    {
        // Only the values are bound. The map keys go into the statement as column names, so each
        // key must be a real PUANTAJ column.
        QStringList names{QStringLiteral("PKNO"), QStringLiteral("TARIH")};
        QVariantList values{card, QDate(2026, 3, day)};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values << it.value();
            marks << QStringLiteral("?");
        }
        // With an empty map this inserts a row holding only the card and the date.
        dmod().exec(QStringLiteral("INSERT INTO PUANTAJ (%1) VALUES (%2)")
                        .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    values);
    }

    PeriodRunResult runPeriod(const QString &cardFrom = {}, const QString &cardTo = {})
    {
        // Empty card bounds are passed on as they are. The tests that leave them out expect every
        // person they added to be computed.
        return PeriodComputation(dmod()).run({m_first, m_last, cardFrom, cardTo, {}});
    }

    int wageRows(const QString &card)
    {
        // Counts the card's rows over all periods, so rows outside March count too.
        return dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE PKNO = ?"), {card}).toInt();
    }

private slots:
    void initTestCase()
    {
        // Made once for the whole class. init clears the data tables between tests, but fields,
        // BORDRO and GRUP stay as set here.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addField(dmod(), 1, QStringLiteral("Normal Çalışma"), QStringLiteral("N"));
        addField(dmod(), 2, QStringLiteral("Fazla Mesai"), QStringLiteral("M"));
        addField(dmod(), 3, QStringLiteral("Ücretsiz İzin"), QStringLiteral("B"));
        addField(dmod(), 4, QStringLiteral("Eksik Süre"), QStringLiteral("B"));
        // Field 2 is the overtime field. Its CARPAN 50 makes the expected overtime amounts 1.5
        // times the 0.5 a minute price: 600 minutes give 450.
        dmod().exec(QStringLiteral("UPDATE BORDRO SET CARPAN = 50 WHERE KOD = 2"));
        // TSAAT is set on the group afterwards. That gives the 12000 minutes behind the 0.25 a
        // minute price.
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        dmod().exec(QStringLiteral("UPDATE GRUP SET TSAAT = 12000"));
    }

    void init()
    {
        // Qt calls init before every test function and before every data row. So each wages row
        // and each commandLine row starts with no people, days, periods, extras, payments or
        // rounding. KULLANICI is not in the list, which is why commandLine deletes its user
        // itself.
        for (const char *table :
             {"PUANTAJ", "UCRETLER", "KIMLIK", "AVANS", "ODEME", "DONEM", "GCEZA", "YUVARLA"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Penalties come out of overtime first, then normal work; absence penalties out of normal work;
        // deviations are booked as missing time.
        dmod().exec(QStringLiteral(
            "INSERT INTO GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) VALUES (2, 1, 0, 1, 4)"));
    }

    void wages_data()
    {
        QTest::addColumn<QVariantList>("days");   // one QVariantMap of PUANTAJ columns per day
        QTest::addColumn<QVariantList>("period"); // DONEM: ACESAAT, SSKACE, ACFSAAT, SSKACF; empty for none
        QTest::addColumn<QDate>("hired");
        QTest::addColumn<double>("roundStep");     // YUVARLA.UCRET, rounding up
        QTest::addColumn<QVariantMap>("expected"); // UCRETLER columns; an invalid QVariant expects NULL

        // An invalid QVariant is what wages reads as "the column must be NULL".
        const QVariant null;
        const QDate longAgo(2020, 1, 1);
        // 600 minutes at 0.25 give 150. DONEM 0 is expected because no period row matches.
        QTest::newRow("10 hours of monthly-paid normal work")
            << QVariantList{QVariantMap{{"DAKIKA1", 600}, {"GUN1", 1}}} << QVariantList{} << longAgo << 0.0
            << QVariantMap{{"SAAT1", "10:00"}, {"UCRET1", 150.0},  {"GUN1", 1.0},    {"NCSAAT", "10:00"},
                           {"NCGUN", 1},       {"NCUCRET", 150.0}, {"FMSAAT", null}, {"FMUCRET", 0.0},
                           {"SAAT2", null},    {"TOPEKS", null},   {"DONEM", 0}};
        // 600 × 0.5 = 300, raised by half through CARPAN 50 to 450. The overtime lands in the
        // overtime totals and not in the normal ones.
        QTest::newRow("10 hours of overtime at 50 percent of the hourly wage")
            << QVariantList{QVariantMap{{"DAKIKA2", 600}}} << QVariantList{} << longAgo << 0.0
            << QVariantMap{{"SAAT2", "10:00"}, {"UCRET2", 450.0}, {"FMSAAT", "10:00"},
                           {"FMUCRET", 450.0}, {"NCSAAT", null},  {"NCUCRET", 0.0}};
        // 120 minutes at 0.25 give 30, written as −30. NCGUN stays 0 although GUN3 is 1.
        QTest::newRow("an information field is a negative amount outside the totals")
            << QVariantList{QVariantMap{{"DAKIKA3", 120}, {"GUN3", 1}}} << QVariantList{} << longAgo << 0.0
            << QVariantMap{
                   {"SAAT3", "02:00"}, {"UCRET3", -30.0}, {"GUN3", 1.0}, {"NCGUN", 0}, {"NCUCRET", 0.0}};
        // 61 minutes at 0.25 give 15.25, which stays unrounded in UCRET1 while NCUCRET rounds up
        // to 20. 20 overtime minutes give 20 × 0.5 × 1.5 = 15, already a multiple of 5.
        QTest::newRow("the totals are rounded up to 5, the fields are not")
            << QVariantList{QVariantMap{{"DAKIKA1", 61}}, QVariantMap{{"DAKIKA2", 20}}} << QVariantList{}
            << longAgo << 5.0
            << QVariantMap{{"UCRET1", 15.25},
                           {"NCUCRET", 20.0},
                           {"UCRET2", 15.0},
                           {"FMUCRET", 15.0},
                           {"SAAT1", "01:01"}};
        // Absence 480 goes to field 4; its penalty 120 takes the 90 minutes of field 1 and the other 30 come
        // out of overtime (60 -> 30).
        QTest::newRow("absence penalty beyond its own field goes down the cascade")
            << QVariantList{QVariantMap{{"DAKIKA1", 90}, {"DAKIKA2", 60}},
                            QVariantMap{{"DEVAMSIZLIKD", 480}, {"DEVAMSIZLIKG", 1}, {"DEVCEZAD", 120}}}
            << QVariantList{} << longAgo << 0.0
            << QVariantMap{{"SAAT1", null},    {"UCRET1", 0.0},       {"SAAT2", "00:30"},  {"UCRET2", 22.5},
                           {"SAAT4", "08:00"}, {"UCRET4", -120.0},    {"DEVS", "08:00"},   {"DEVU", -120.0},
                           {"DEVG", 1},        {"DEVCEZAS", "02:00"}, {"DEVCEZAU", -30.0}, {"TOPEKS", null}};
        // Deviations 10 + 30 + 20 = 60 go to field 4; penalties 15 + 45 + 20 = 80 empty overtime (50) and
        // take 30 of normal work (600 -> 570).
        QTest::newRow("lateness, early leave and missing time")
            << QVariantList{QVariantMap{{"DAKIKA1", 600}, {"DAKIKA2", 50}}, QVariantMap{{"GECD", 30},
                                                                                        {"GECCEZAD", 45},
                                                                                        {"GECG", 1},
                                                                                        {"ERKEND", 20},
                                                                                        {"ERCEZAD", 20},
                                                                                        {"ERKENG", 1},
                                                                                        {"EKSIKD", 10},
                                                                                        {"EKCEZAD", 15},
                                                                                        {"EKSIKG", 1}}}
            << QVariantList{} << longAgo << 0.0
            << QVariantMap{
                   {"SAAT1", "09:30"},   {"UCRET1", 142.5},    {"SAAT2", null},    {"UCRET2", 0.0},
                   {"SAAT4", "01:00"},   {"UCRET4", -15.0},    {"NCUCRET", 142.5}, {"TOPEKS", "01:00"},
                   {"GECS", "00:30"},    {"GECU", -7.5},       {"GECG", 1},        {"GECCEZAS", "00:45"},
                   {"GECCEZAU", -11.25}, {"ERS", "00:20"},     {"ERU", -5.0},      {"ERG", 1},
                   {"ERCEZAS", "00:20"}, {"ERCEZAU", -5.0},    {"EKS", "00:10"},   {"EKU", -2.5},
                   {"EKG", 1},           {"EKCEZAS", "00:15"}, {"EKCEZAU", -3.75}};
        // 600 worked plus ACESAAT 120 gives 12:00, and 720 × 0.25 = 180. AYU is 120 × 0.25 = 30.
        // GUN1 goes from 1 to 2 with SSKACE 1, and SSKG is SSKD 1 less SSKACE 1.
        QTest::newRow("surplus of the period for a person of the whole period")
            << QVariantList{QVariantMap{{"DAKIKA1", 600}, {"GUN1", 1}, {"SSKD", 1}}}
            << QVariantList{120, 1, 0, 0} << longAgo << 0.0
            << QVariantMap{{"SAAT1", "12:00"}, {"GUN1", 2.0}, {"UCRET1", 180.0}, {"AYS", "02:00"},
                           {"AYU", 30.0},      {"SSKG", 0},   {"DONEM", 7}};
        // 600 − ACFSAAT 60 = 540 minutes, and 540 × 0.25 = 135. GUN1 1 less SSKACF 1 is 0, and
        // SSKG is SSKD 3 less SSKACF 1, which is 2.
        QTest::newRow("shortfall of the period for a person of the whole period")
            << QVariantList{QVariantMap{{"DAKIKA1", 600}, {"GUN1", 1}, {"SSKD", 3}}}
            << QVariantList{0, 0, 60, 1} << longAgo << 0.0
            << QVariantMap{{"SAAT1", "09:00"}, {"GUN1", 0.0},  {"UCRET1", 135.0},
                           {"AYS", "-01:00"},  {"AYU", -15.0}, {"SSKG", 2}};
        // The row of 5 March is before hiring and is not counted.
        QTest::newRow("hired in the middle of the period: no adjustment")
            << QVariantList{QVariantMap{{"DAKIKA1", 300}}, QVariantMap{{"DAKIKA1", 600}, {"SSKD", 1}}}
            << QVariantList{120, 1, 0, 0} << QDate(2026, 3, 10) << 0.0
            << QVariantMap{{"SAAT1", "10:00"}, {"UCRET1", 150.0}, {"AYS", ""},
                           {"AYU", 0.0},       {"SSKG", 1},       {"DONEM", 7}};
    }

    void wages()
    {
        // The days are written on 5, 12, 19 March and so on, one week apart. In the mid-period
        // hiring row this puts the first day before the hiring date of 10 March.
        QFETCH(QVariantList, days);
        QFETCH(QVariantList, period);
        QFETCH(QDate, hired);
        QFETCH(double, roundStep);
        QFETCH(QVariantMap, expected);

        const QString card = QStringLiteral("00001");
        addPayPerson(card, hired);
        int day = 5;
        for (const QVariant &columns : days) {
            addDay(card, day, columns.toMap());
            day += 7;
        }
        // Period code 7 covers exactly m_first to m_last. The row's four values are appended after
        // the two dates to bind ACESAAT, SSKACE, ACFSAAT and SSKACF.
        if (!period.isEmpty()) {
            dmod().exec(QStringLiteral(
                            "INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, SSKACF, "
                            "EBALAN, CBALAN, GRUP) VALUES (7, 'Mart', ?, ?, ?, ?, ?, ?, 1, 1, 1)"),
                        QVariantList{m_first, m_last} + period);
        }
        // A YUVARLA row is always written. A step of 0 is used in every data row except the
        // rounding one.
        dmod().exec(QStringLiteral("INSERT INTO YUVARLA (SAAT, UYON, SYON, UCRET) VALUES (0, '+', '+', ?)"),
                    {roundStep});

        const PeriodRunResult result = runPeriod();
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));
        // One person, so exactly one UCRETLER row. A second row would mean an old one was left in
        // place.
        QCOMPARE(result.rowsWritten, 1);
        // The SELECT lists expected.keys() and the loop below walks the same map. QVariantMap
        // keeps its keys sorted, so column i matches the i-th expected entry.
        QSqlQuery row =
            dmod().exec(QStringLiteral("SELECT %1 FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND "
                                       "BITTAR = ?")
                            .arg(expected.keys().join(QLatin1Char(','))),
                        {card, m_first, m_last});
        QVERIFY(row.next());
        int column = 0;
        for (auto it = expected.begin(); it != expected.end(); ++it, ++column) {
            const QVariant actual = row.value(column);
            const QByteArray what = it.key().toUtf8() + " = " + actual.toString().toUtf8();
            // Doubles are compared with 1 added to both sides, because qFuzzyCompare cannot
            // compare against 0.0. Other types, such as times and counts, are compared as text.
            if (!it.value().isValid())
                QVERIFY2(actual.isNull(), what.constData());
            else if (it.value().typeId() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(actual.toDouble() + 1, it.value().toDouble() + 1), what.constData());
            else
                QVERIFY2(actual.toString() == it.value().toString(), what.constData());
        }
    }

    // Extras of the period by type, payments of the period and the daily allowances.
    void extrasPaymentsAllowances()
    {
        const QString card = QStringLiteral("00001");
        addPayPerson(card);
        // Two days with GIRCIK 1 give the allowances: YOLU 2 × 10 = 20 and YEMEKU 2 × 15 = 30.
        addDay(card, 2, {{"GIRCIK", 1}});
        addDay(card, 3, {{"GIRCIK", 1}});
        const QString extra =
            QStringLiteral("INSERT INTO AVANS (PKNO, TARIH, MIKTAR, TURKOD) VALUES (?, ?, ?, ?)");
        // The −150 on 1 March and the −50 on 31 March both count, because both period bounds are
        // inside. Together they make EX1 −200.
        dmod().exec(extra, {card, QDate(2026, 3, 1), -150.0, 1});
        dmod().exec(extra, {card, QDate(2026, 3, 31), -50.0, 1});
        dmod().exec(extra, {card, QDate(2026, 3, 15), 300.0, 2});
        // 1 April is after m_last, so these 999 must not appear in EX2.
        dmod().exec(extra, {card, QDate(2026, 4, 1), 999.0, 2});
        // An ODEME row with exactly the period's dates. Its NODENEN and FMODENEN come back as
        // NCODENEN 100 and FMODENEN 40.
        dmod().exec(
            QStringLiteral(
                "INSERT INTO ODEME (PKNO, BASTAR, BITTAR, NODENEN, FMODENEN) VALUES (?, ?, ?, 100, 40)"),
            {card, m_first, m_last});

        QVERIFY(runPeriod().succeeded());
        QSqlQuery row =
            dmod().exec(QStringLiteral("SELECT EX1, EX2, EX3, EKKES, EKKAZ, YOLU, YEMEKU, NCODENEN, "
                                       "FMODENEN, NCKALAN FROM UCRETLER WHERE PKNO = ?"),
                        {card});
        QVERIFY(row.next());
        // The first three columns hold extras by type. Type 3 has no extras and stays NULL rather
        // than 0.
        QCOMPARE(row.value(0).toDouble(), -200.0);
        QCOMPARE(row.value(1).toDouble(), 300.0);
        QVERIFY(row.value(2).isNull());
        // EKKES sums the negative extras and EKKAZ the positive ones.
        QCOMPARE(row.value(3).toDouble(), -200.0);
        QCOMPARE(row.value(4).toDouble(), 300.0);
        QCOMPARE(row.value(5).toDouble(), 20.0);
        QCOMPARE(row.value(6).toDouble(), 30.0);
        QCOMPARE(row.value(7).toDouble(), 100.0);
        QCOMPARE(row.value(8).toDouble(), 40.0);
        // The expected NCKALAN is extras, travel and meal allowances less NCODENEN, which gives
        // 50. FMODENEN 40 is not part of it.
        QCOMPARE(row.value(9).toDouble(), -200.0 + 300.0 + 20.0 + 30.0 - 100.0);
    }

    // A run replaces the period's rows of the chosen people only; a stopped run keeps everything as it was.
    void replacingAndStopping()
    {
        // Three people. The card range used later covers the first two, so 00003 checks that rows
        // outside the range are left alone.
        for (const char *card : {"00001", "00002", "00003"})
            addPayPerson(QLatin1String(card));
        addDay(QStringLiteral("00001"), 2, {{"DAKIKA1", 600}});
        // Old rows carry NCUCRET 999 so that a replaced row shows at once: a recomputed March for
        // 00001 is 600 × 0.25 = 150.
        const QString oldRow =
            QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET) VALUES (?, ?, ?, 999)");
        dmod().exec(oldRow, {QStringLiteral("00001"), m_first, m_last});
        dmod().exec(oldRow, {QStringLiteral("00001"), m_first, m_last}); // the period held twice
        dmod().exec(oldRow, {QStringLiteral("00001"), QDate(2026, 2, 1), QDate(2026, 2, 28)});
        dmod().exec(oldRow, {QStringLiteral("00003"), m_first, m_last});

        // The handler asks for a stop at the first progress report. The run must then give
        // Stopped, with the four old rows and their 999 unchanged.
        PeriodComputation stopped(dmod());
        stopped.setProgressHandler([&](const PeriodProgress &) { stopped.requestStop(); });
        const PeriodRunResult result = stopped.run({m_first, m_last, {}, {}, {}});
        QCOMPARE(result.outcome, PeriodRunResult::Outcome::Stopped);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER")).toInt(), 4);
        QCOMPARE(
            dmod()
                .scalar(QStringLiteral("SELECT NCUCRET FROM UCRETLER WHERE PKNO = '00001' AND BASTAR = ?"),
                        {m_first})
                .toDouble(),
            999.0);

        // Running twice shows that a run replaces rather than adds. Both duplicate March rows of
        // 00001 collapse into one new row, and the second run replaces that row again.
        for (int run = 0; run < 2; ++run)
            QVERIFY(runPeriod(QStringLiteral("00001"), QStringLiteral("00002")).succeeded());
        // February is outside the period and keeps its row, so 00001 has two rows.
        QCOMPARE(wageRows(QStringLiteral("00001")), 2); // March recomputed once, February kept
        // 00002 has no daily rows but is inside the range, so it still gets a row.
        QCOMPARE(wageRows(QStringLiteral("00002")), 1); // no daily rows: a row of zeros
        QCOMPARE(
            dmod()
                .scalar(QStringLiteral("SELECT NCUCRET FROM UCRETLER WHERE PKNO = '00001' AND BASTAR = ?"),
                        {m_first})
                .toDouble(),
            150.0);
        // 00003 is outside the card range, so its March row must still hold 999.
        QCOMPARE(
            dmod().scalar(QStringLiteral("SELECT NCUCRET FROM UCRETLER WHERE PKNO = '00003'")).toDouble(),
            999.0);
    }

    // Years of earlier daily and wage rows cost a run nothing: it reads its own period's.
    void earlierYearsAreNotRead()
    {
        const QStringList cards{QStringLiteral("00011"), QStringLiteral("00012")};
        const QDate historyStart = m_first.addYears(-2);
        // From 1 March 2024 to 1 March 2026: 730 days per card, and 24 months of wage rows before
        // m_first.
        const int historyDays = int(historyStart.daysTo(m_first));
        {
            // All the history is inserted inside one transaction and committed before any run. The
            // prepared statements are reused for every row.
            Transaction transaction(dmod());
            QSqlQuery day = dmod().prepare(
                QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH, DAKIKA1, GUN1) VALUES (?, ?, 480, 1)"));
            QSqlQuery wages = dmod().prepare(
                QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET) VALUES (?, ?, ?, 100)"));
            for (const QString &card : cards) {
                addPayPerson(card);
                for (int i = 0; i < historyDays; ++i)
                    TDmod::execPrepared(day, {card, historyStart.addDays(i)});
                for (QDate month = historyStart; month < m_first; month = month.addMonths(1))
                    TDmod::execPrepared(wages, {card, month, month.addMonths(1).addDays(-1)});
                addDay(card, 2, {{"DAKIKA1", 480}, {"GUN1", 1}});
            }
            transaction.commit();
        }
        QVERIFY(runPeriod(cards.first(), cards.last()).succeeded()); // its rows, statements and caches

        // recordsRead is sampled around the second run only, so work done once on the first run
        // does not count.
        const qint64 before = recordsRead(dmod());
        QVERIFY(runPeriod(cards.first(), cards.last()).succeeded());
        const qint64 read = recordsRead(dmod()) - before;
        // The history holds 2 x 730 daily and 2 x 24 wage rows; the period 2 daily and 2 wage rows.
        QVERIFY2(read < historyDays, qPrintable(QString::number(read)));
        // The 24 older monthly rows are kept, and March adds one.
        QCOMPARE(wageRows(cards.first()), 25);
    }

    void checks()
    {
        // The start and end dates are swapped. The run is refused with the date message before
        // anything is computed.
        const PeriodRunResult dates = PeriodComputation(dmod()).run({m_last, m_first, {}, {}, {}});
        QCOMPARE(dates.outcome, PeriodRunResult::Outcome::Refused);
        QCOMPARE(dates.errorTitle, QStringLiteral("Tarih Hatası"));
        QCOMPARE(dates.errorText,
                 QStringLiteral("Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih "
                                "bilgilerini düzeltiniz..!"));
        // Card bounds are compared as strings, and "00005" is after "00004".
        const PeriodRunResult cards = runPeriod(QStringLiteral("00005"), QStringLiteral("00004"));
        QCOMPARE(cards.outcome, PeriodRunResult::Outcome::Refused);
        QCOMPARE(cards.errorText,
                 QStringLiteral("Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no "
                                "bilgilerini düzeltiniz..!"));
    }

    // A daily run and a period run never overlap, from whichever connection.
    void exclusionWithDailyRun()
    {
        addPayPerson(QStringLiteral("00001"));
        // A second connection with its own name to the same installation. The lock must hold
        // across connections, not just inside one.
        TDmod other(QStringLiteral("other"));
        QString error;
        QVERIFY2(Installation::connect(m_install->settings, other, &error), qPrintable(error));
        {
            // While this daily guard is held, a period run must be refused without writing
            // anything.
            const RunGuard daily(other, RunKind::Daily);
            QVERIFY(daily.acquired());
            const PeriodRunResult refused = runPeriod();
            QCOMPARE(refused.outcome, PeriodRunResult::Outcome::Refused);
            QCOMPARE(refused.errorText,
                     QStringLiteral("Günlük puantaj hesaplaması sürüyor. Lütfen bitmesini bekleyiniz..!"));
            QCOMPARE(wageRows(QStringLiteral("00001")), 0);
        }
        // While the run reports progress, a daily guard taken on the other connection must see a
        // period run busy.
        PeriodComputation period(dmod());
        std::optional<RunKind> dailySaw;
        period.setProgressHandler(
            [&](const PeriodProgress &) { dailySaw = RunGuard(other, RunKind::Daily).busyWith(); });
        QVERIFY(period.run({m_first, m_last, {}, {}, {}}).succeeded());
        QCOMPARE(dailySaw, std::optional<RunKind>(RunKind::Period));
        // After the run, a daily guard can be taken again, so the period run has released its
        // lock.
        QVERIFY(RunGuard(other, RunKind::Daily).acquired());
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("rows");
        // Both date forms must be accepted: ISO and day.month.year.
        QTest::newRow("dates") << "AYSE" << -1 << QStringList{"--from", "2026-03-01", "--to", "31.03.2026"}
                               << 0 << 1;
        // The run finds the period by its AD in DONEM, the row commandLine inserts as "Mart". An
        // unknown name exits with 1 and writes no rows.
        QTest::newRow("period name") << "AYSE" << -1 << QStringList{"--period", "Mart"} << 0 << 1;
        QTest::newRow("unknown period name") << "AYSE" << -1 << QStringList{"--period", "Nisan"} << 1 << 0;
        // Right 0 on PUANTAJ is refused with exit code 1, and −1 is allowed.
        QTest::newRow("without the right")
            << "MEHMET" << 0 << QStringList{"--from", "2026-03-01", "--to", "2026-03-31"} << 1 << 0;
    }

    void commandLine()
    {
        QFETCH(QString, user);
        QFETCH(int, right);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(int, rows);
        // The same user names come back for every data row, and init does not clear KULLANICI. So
        // the user is deleted before being added again.
        dmod().exec(QStringLiteral("DELETE FROM KULLANICI WHERE KAD = ?"), {user});
        addTestUser(dmod(), user, QStringLiteral("parola"), {{QStringLiteral("PUANTAJ"), right}});
        addPayPerson(QStringLiteral("00001"));
        // init has emptied DONEM, so inserting period code 7 again for each data row does not
        // collide.
        dmod().exec(
            QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, GRUP) VALUES (7, 'Mart', ?, ?, 1)"),
            {m_first, m_last});
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The command writes to the two in-memory streams, so its output can be searched below.
        CliContext context{m_install->settings,      arguments, user,
                           QStringLiteral("parola"), outStream, errStream};
        // Only the "period" entry of cliCommands is run. Its exit code is compared, and then the
        // number of March rows in UCRETLER.
        QCOMPARE(cliCommands().value(QStringLiteral("period")).run(context), exitCode);
        // The out stream is flushed so that out holds the completion message before it is
        // searched.
        outStream.flush();
        QCOMPARE(dmod()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE BASTAR = ? AND BITTAR = ?"),
                             {m_first, m_last})
                     .toInt(),
                 rows);
        if (exitCode == 0) {
            QVERIFY(out.contains(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***")));
            const QList<ActivityLog::Entry> entries =
                ActivityLog::read(m_install->settings.tempFolder(), user);
            QVERIFY(!entries.isEmpty());
            // The last activity log entry for the user must be kind 4, with the period's dates
            // written day.month.year.
            QCOMPARE(entries.last().kind, 4);
            QCOMPARE(entries.last().text,
                     QStringLiteral("Aylık Puantaj. 01.03.2026 ile 31.03.2026 tarihleri arası."));
        }
    }
};

QTEST_GUILESS_MAIN(PeriodTest)
#include "tst_period.moc"
