#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "attendance/PeriodComputation.h"
#include "import/ImportDemo.h"
#include "import/TerminalImport.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

// The demo installation after its terminal file is imported and its days and wages computed, as the
// headless demo does: every kind of day a user looks for shows up, last month and this month alike.
class DemoDataTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    QDate m_lastMonth;
    QDate m_yesterday;

    const TDmod &dmod() const { return m_install->dmod; }

    int count(const QString &where, const QDate &from, const QDate &to) const
    {
        return dmod()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ WHERE TARIH BETWEEN ? AND ? AND ") + where,
                    {from, to})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>(true);
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        const QDate today = QDate::currentDate();
        const QDate thisMonth(today.year(), today.month(), 1);
        m_lastMonth = thisMonth.addMonths(-1);
        m_yesterday = today.addDays(-1);

        TerminalImportInput input;
        input.layout = TerminalLayouts::find(dmod(), ImportDemo::StandardType);
        input.filePath = m_install->settings.resolvePath(ImportDemo::StandardFile);
        const TerminalImportResult imported = TerminalImport(m_install->session).run(input);
        QCOMPARE(imported.outcome, TerminalImportResult::Outcome::Done);
        QCOMPARE(imported.counters.invalidSpecialCard, 0);

        QVERIFY(DailyComputation(dmod()).run({m_lastMonth, m_yesterday, {}, {}, {}}).succeeded());
        QVERIFY(PeriodComputation(dmod()).run({m_lastMonth, thisMonth.addDays(-1), {}, {}, {}}).succeeded());
    }

    // Days of each kind in last month and in the last week (the demo's leave lies there).
    void kindsOfDays_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("overtime") << "DAKIKA2 > 0";
        QTest::newRow("late arrival") << "GECD > 0";
        QTest::newRow("early leave") << "ERKEND > 0";
        QTest::newRow("absence") << "DEVAMSIZLIKD > 0";
        QTest::newRow("missing time") << "EKSIKD > 0";
        QTest::newRow("weekly holiday") << "GUN3 > 0";
        QTest::newRow("paid leave") << "(DAKIKA5 > 0 OR STATUS = 'Özel')";
        QTest::newRow("unpaid leave") << "DAKIKA6 > 0";
        QTest::newRow("night crew") << "PKNO >= '00048' AND GIRIS > ''";
    }
    void kindsOfDays()
    {
        QFETCH(QString, where);
        QVERIFY(count(where, m_lastMonth, m_lastMonth.addMonths(1).addDays(-1)) > 0);
        QVERIFY(count(where, m_yesterday.addDays(-7), m_yesterday) > 0);
    }

    // Each column of the general payroll that a wage row feeds has an amount for someone.
    void wageColumns_data()
    {
        QTest::addColumn<QString>("column");
        for (const char *column : {"NCUCRET", "FMUCRET", "DEVU", "GECU", "ERU", "EKU", "EKKES", "EKKAZ",
                                   "YOLU", "YEMEKU", "NCODENEN", "FMODENEN", "AYU"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }
    void wageColumns()
    {
        QFETCH(QString, column);
        QVERIFY(
            dmod()
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE BASTAR = ? AND %1 <> 0").arg(column),
                    {m_lastMonth})
                .toInt() > 0);
    }
};

QTEST_GUILESS_MAIN(DemoDataTest)
#include "tst_demodata.moc"
