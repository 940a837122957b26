#include "TestInstallation.h"

#include "storage/DirectConnection.h"
#include "storage/EngineRoot.h"

#include <QSqlQuery>
#include <QtTest>

// Statements inside a BulkTransaction run on the direct connection: they must store and read exactly what
// the Qt driver stores and reads, keep to one transaction, and fail with the same texts.
class TestBulkTransaction : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }

    QVariant storedThroughQt(const QString &column, const QVariant &value)
    {
        Transaction transaction(dmod());
        dmod().exec(QStringLiteral("INSERT INTO PROBE (K, %1) VALUES (1, ?)").arg(column), {value});
        transaction.commit();
        return dmod().scalar(QStringLiteral("SELECT %1 FROM PROBE WHERE K = 1").arg(column));
    }

    QVariant storedInBulk(const QString &column, const QVariant &value)
    {
        BulkTransaction transaction(dmod());
        dmod().exec(QStringLiteral("INSERT INTO PROBE (K, %1) VALUES (2, ?)").arg(column), {value});
        transaction.commit();
        return dmod().scalar(QStringLiteral("SELECT %1 FROM PROBE WHERE K = 2").arg(column));
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(
            QStringLiteral("CREATE TABLE PROBE (K INTEGER, I INTEGER, F DOUBLE PRECISION, S VARCHAR(8), "
                           "T TIMESTAMP)"));
    }

    void init() { dmod().exec(QStringLiteral("DELETE FROM PROBE")); }

    // Each value written in a bulk transaction reads back as the same value written through the Qt driver,
    // by either path.
    void valuesAsTheQtDriverStoresThem_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("integer") << "I" << QVariant(-42);
        QTest::newRow("integer from a double") << "I" << QVariant(7.0);
        QTest::newRow("null integer") << "I" << QVariant(QMetaType::fromType<int>());
        QTest::newRow("double") << "F" << QVariant(1234.56);
        QTest::newRow("Turkish text") << "S" << QVariant(QStringLiteral("İŞÇĞÜÖış"));
        QTest::newRow("empty text") << "S" << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << "S" << QVariant(QString());
        QTest::newRow("date") << "T" << QVariant(QDate(2026, 3, 29));
        QTest::newRow("null date") << "T" << QVariant(QDate());
        QTest::newRow("time stamp") << "T" << QVariant(QDateTime(QDate(2026, 10, 25), QTime(3, 30, 15, 250)));
    }
    void valuesAsTheQtDriverStoresThem()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const QVariant viaQt = storedThroughQt(column, value);
        const QVariant viaBulk = storedInBulk(column, value);
        QCOMPARE(viaBulk, viaQt);
        QCOMPARE(viaBulk.isNull(), viaQt.isNull());

        BulkTransaction transaction(dmod());
        QSqlQuery rows = dmod().exec(QStringLiteral("SELECT K, %1 FROM PROBE ORDER BY K").arg(column));
        for (int k = 1; k <= 2; ++k) {
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), k);
            QCOMPARE(rows.value(1).isNull(), viaQt.isNull());
            if (viaQt.typeId() == QMetaType::QDateTime)
                QCOMPARE(rows.value(1).toDateTime(), viaQt.toDateTime());
            else if (!viaQt.isNull())
                QCOMPARE(rows.value(1), viaQt);
        }
        QVERIFY(!rows.next());
    }

    // Text is stored in the database's code page, one byte a letter, whichever path wrote it.
    void textInTheDatabaseCodePage()
    {
        storedInBulk(QStringLiteral("S"), QStringLiteral("ĞÜŞİÖÇ"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT OCTET_LENGTH(S) FROM PROBE WHERE K = 2")).toInt(), 6);
    }

    // Reads inside the transaction see its writes; nothing is kept without commit, everything with it.
    void oneTransaction()
    {
        {
            BulkTransaction transaction(dmod());
            QSqlQuery insert = dmod().prepare(QStringLiteral("INSERT INTO PROBE (K, I) VALUES (?, ?)"));
            for (int k = 1; k <= 3; ++k)
                TDmod::execPrepared(insert, {k, k * 10});
            QCOMPARE(dmod().scalar(QStringLiteral("SELECT SUM(I) FROM PROBE")).toInt(), 60);
        }
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE")).toInt(), 0);
        {
            BulkTransaction transaction(dmod());
            dmod().exec(QStringLiteral("INSERT INTO PROBE (K, I) VALUES (1, 5)"));
            transaction.commit();
        }
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT SUM(I) FROM PROBE")).toInt(), 5);
    }

    // A failing statement reports the client's text as the Qt driver reports it, and the transaction's
    // earlier writes go when it is abandoned.
    void failureTextAndRollback_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("unknown column") << "SELECT NO_SUCH_COLUMN FROM PROBE" << QVariantList();
        QTest::newRow("text longer than the column")
            << "INSERT INTO PROBE (K, S) VALUES (9, ?)" << QVariantList{QStringLiteral("Çok uzun bir metin")};
    }
    void failureTextAndRollback()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, values);
        QString viaQt;
        try {
            dmod().exec(statement, values);
        } catch (const DbError &failure) {
            viaQt = failure.message();
        }
        QVERIFY(!viaQt.isEmpty());
        QString viaBulk;
        try {
            BulkTransaction transaction(dmod());
            dmod().exec(QStringLiteral("INSERT INTO PROBE (K) VALUES (1)"));
            dmod().exec(statement, values);
            transaction.commit();
        } catch (const DbError &failure) {
            viaBulk = failure.message();
        }
        QCOMPARE(viaBulk, viaQt);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE")).toInt(), 0);
    }

    // The zone file named once gives the same local times as the library's default; a zone already set stays.
    void localTimeZone()
    {
        const QByteArray saved = qgetenv("TZ");
        const QList<QDateTime> moments{QDateTime(QDate(2026, 1, 15), QTime(12, 0)),
                                       QDateTime(QDate(2026, 7, 15), QTime(12, 0))};
        qunsetenv("TZ");
        QList<int> offsets;
        for (const QDateTime &moment : moments)
            offsets << QDateTime(moment.date(), moment.time()).offsetFromUtc();
        settleLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        for (int i = 0; i < moments.size(); ++i)
            QCOMPARE(QDateTime(moments[i].date(), moments[i].time()).offsetFromUtc(), offsets[i]);

        qputenv("TZ", "Europe/Istanbul");
        settleLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Istanbul"));
        qputenv("TZ", saved);
    }
};

QTEST_GUILESS_MAIN(TestBulkTransaction)
#include "tst_bulktransaction.moc"
