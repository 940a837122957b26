#include "TestInstallation.h"

#include "storage/DirectConnection.h"
#include "storage/IndexStatistics.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// The catalogue keeps it as a single-precision number.
float selectivity(const TDmod &dmod, const QString &index)
{
    return dmod
        .scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {index})
        .toFloat();
}

QString planOf(const TDmod &dmod, const QString &sql)
{
    const std::shared_ptr<DirectConnection> connection = DirectConnection::of(dmod.database());
    connection->begin();
    const QString plan = connection->plan(sql);
    connection->rollback();
    return plan;
}

} // namespace

class StatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    // A new installation counts its indexes while PUANTAJ is empty. Once it has rows (here 40 people over 30
    // days), the next login counts again, and a statement for one person's days goes through the person's
    // index rather than the date index, with no plan named.
    void personIndexChosenOnceCounted()
    {
        TestInstallation installation(true);
        QVERIFY2(installation.ok(), qPrintable(installation.error()));
        const TDmod &dmod = installation.dmod;
        QVERIFY(!IndexStatistics::stale(dmod));
        QCOMPARE(selectivity(dmod, QStringLiteral("IX_PUANTAJ_PKNO_TARIH")), 0.0f);
        {
            Transaction transaction(dmod);
            QSqlQuery insert =
                dmod.prepare(QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH) VALUES (?, ?)"));
            for (int person = 1; person <= 40; ++person) {
                for (int day = 1; day <= 30; ++day)
                    TDmod::execPrepared(insert, {QString::number(9000 + person), QDate(2026, 4, day)});
            }
            transaction.commit();
        }
        QVERIFY(IndexStatistics::stale(dmod));

        const CliRun run = runCli(installation.home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                  {QStringLiteral("upgrade")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // Selectivity is one over the distinct keys: 1200 person-days, 30 days.
        QVERIFY(qFuzzyCompare(selectivity(dmod, QStringLiteral("IX_PUANTAJ_PKNO_TARIH")), 1.0f / 1200));
        QVERIFY(qFuzzyCompare(selectivity(dmod, QStringLiteral("IX_PUANTAJ_TARIH")), 1.0f / 30));
        QVERIFY(!IndexStatistics::stale(dmod));

        const QString plan = planOf(
            dmod, QStringLiteral("SELECT TARIH FROM PUANTAJ WHERE PKNO = ? AND TARIH BETWEEN ? AND ?"));
        QVERIFY2(plan.contains(QLatin1String("IX_PUANTAJ_PKNO_TARIH")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("IX_PUANTAJ_TARIH")), qPrintable(plan));
    }

    // Logging in refreshes statistics last refreshed more than a week ago, never, or at a time still ahead.
    void loginRefreshesStale_data()
    {
        QTest::addColumn<QVariant>("daysAgo"); // invalid: no refresh recorded
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("never") << QVariant() << true;
        QTest::newRow("yesterday") << QVariant(1) << false;
        QTest::newRow("six days ago") << QVariant(6) << false;
        QTest::newRow("eight days ago") << QVariant(8) << true;
        QTest::newRow("two days ahead") << QVariant(-2) << true;
    }
    void loginRefreshesStale()
    {
        QFETCH(QVariant, daysAgo);
        QFETCH(bool, refreshed);
        TestInstallation installation;
        QVERIFY2(installation.ok(), qPrintable(installation.error()));
        const TDmod &dmod = installation.dmod;
        dmod.exec(QStringLiteral("DELETE FROM ISTATISTIK"));
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        QDateTime recorded;
        if (daysAgo.isValid()) {
            recorded = start.addDays(-daysAgo.toInt());
            dmod.exec(QStringLiteral("INSERT INTO ISTATISTIK (YENILEME) VALUES (?)"), {recorded});
        }

        const CliRun run = runCli(installation.home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                  {QStringLiteral("upgrade")});
        QVERIFY2(run.code == 0, qPrintable(run.err));

        QCOMPARE(dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM ISTATISTIK")).toInt(),
                 daysAgo.isValid() || refreshed ? 1 : 0);
        const QDateTime now = dmod.scalar(QStringLiteral("SELECT YENILEME FROM ISTATISTIK")).toDateTime();
        if (refreshed)
            QVERIFY2(now >= start && now <= QDateTime::currentDateTime().addSecs(1),
                     qPrintable(now.toString()));
        else
            QCOMPARE(now, recorded);
    }
};

QTEST_GUILESS_MAIN(StatisticsTest)
#include "tst_statistics.moc"
