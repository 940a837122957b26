/*
 * Checks two things about penalties. The rule table gives penaltyMinutes a deviation and a percent
 * and expects the deviation plus that percent of it, with the fraction cut off. The field test
 * saves PenaltyFields twice into a fresh installation and expects GCEZA to end with one row that
 * holds the second save's values.
 */
#include "TestInstallation.h"

#include "attendance/Penalty.h"
#include "attendance/PenaltyFields.h"

#include <QtTest>

class PenaltyTest : public QObject
{
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("penalty");
        QTest::newRow("15 at 100") << 15 << 100 << 30;
        // 7 × 50 / 100 = 3.5 is cut to 3, so the penalty is 7 + 3 = 10.
        QTest::newRow("7 at 50 truncates 3.5") << 7 << 50 << 10;
        QTest::newRow("7 at 33 truncates 2.31") << 7 << 33 << 9;
        QTest::newRow("1 at 999 truncates 9.99") << 1 << 999 << 10;
        QTest::newRow("no percent is the value") << 20 << 0 << 20;
        QTest::newRow("450 at 999") << 450 << 999 << 4945;
    }
    void rule()
    {
        QFETCH(int, value);
        QFETCH(int, percent);
        QFETCH(int, penalty);
        QCOMPARE(penaltyMinutes(value, percent), penalty);
    }

    void fieldsReplaceTheSingleRow()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        QCOMPARE(PenaltyFields::load(install.dmod).addTo, 0);
        // The values fill deductFrom1, deductFrom2, deductFrom3, absenceFrom and addTo in that
        // order, as the checks on the second save show.
        PenaltyFields::save(install.dmod, {1, 3, 0, 6, 7});
        PenaltyFields::save(install.dmod, {2, 0, 4, 5, 1});
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM GCEZA")).toInt(), 1);
        const PenaltyFields loaded = PenaltyFields::load(install.dmod);
        QCOMPARE(loaded.deductFrom1, 2);
        QCOMPARE(loaded.deductFrom2, 0);
        QCOMPARE(loaded.deductFrom3, 4);
        QCOMPARE(loaded.absenceFrom, 5);
        QCOMPARE(loaded.addTo, 1);
    }
};

QTEST_GUILESS_MAIN(PenaltyTest)
#include "tst_penalty.moc"
