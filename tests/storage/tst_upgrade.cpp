/*
 * Tests that a schema upgrade brings a database built from the schema script alone (version 1) up
 * to the current version, and that a failing backup stops it. Each test makes a fresh database in
 * a temporary folder, connects a TDmod to it and calls SchemaUpgrade::upgrade with a backup
 * callback. In the first test the callback counts its calls and succeeds; in the second it fails
 * with a message. The first test also checks how GIRCIK record numbers are renumbered, the key
 * generator, uniqueness of SIRA and that a second upgrade does nothing.
 */
#include "TestInstallation.h"

#include "shell/Installation.h"
#include "storage/FirebirdAdmin.h"
#include "storage/Generators.h"
#include "storage/SchemaUpgrade.h"

#include <QSqlQuery>
#include <QtTest>

class UpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    // A database made by the previous program (schema.sql alone, with the repeated record numbers that
    // program could write) reaches the current version with every row, and its keys become unique.
    void previousSchemaUpgraded()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        // The Data folder is made before the database file is created in it.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
        QString error;
        QVERIFY2(FirebirdAdmin::createDatabase(settings.databasePath(), settings.databaseUser(),
                                               settings.databasePassword(), Installation::schemaScript(),
                                               &error, false),
                 qPrintable(error));
        TDmod dmod(QStringLiteral("upgrade"));
        QVERIFY2(Installation::connect(settings, dmod, &error), qPrintable(error));
        // A database made from the schema script alone reports version 1, the starting point that
        // result.from is later checked against.
        QCOMPARE(SchemaUpgrade::version(dmod), 1);
        // Rows A and B share 5, C has no number.
        const QList<QPair<QVariant, QString>> rows{
            {5, "A"}, {5, "B"}, {QVariant(QMetaType::fromType<int>()), "C"}, {7, "D"}};
        // Each row binds its SIRA value (a typed null for C, so it is stored as NULL), the card as
        // PKNO and a fixed date.
        for (const auto &[sira, card] : rows)
            dmod.exec(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH) VALUES (?, ?, ?)"),
                      {sira, card, QDate(2019, 10, 1)});

        int backups = 0;
        // Counts its calls and reports success; the QString out-parameter is only written when a
        // backup fails, as the second test shows.
        const auto backup = [&](QString *) {
            ++backups;
            return true;
        };
        const SchemaUpgrade::Result result = SchemaUpgrade::upgrade(dmod, backup);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        // One call shows the upgrade took a single backup before its steps.
        QCOMPARE(backups, 1);
        QCOMPARE(result.from, 1);
        QCOMPARE(result.to, SchemaUpgrade::currentVersion());
        QCOMPARE(SchemaUpgrade::version(dmod), SchemaUpgrade::currentVersion());

        // Numbers are given from the largest (7) on, nulls first, then the second row of 5.
        QSqlQuery query = dmod.exec(QStringLiteral("SELECT PKNO, SIRA FROM GIRCIK ORDER BY PKNO"));
        QStringList stored;
        while (query.next())
            stored << query.value(0).toString().trimmed() + QLatin1Char('=') + query.value(1).toString();
        // Worked through: the largest number is 7, so new ones start at 8; C (null) gets 8, then
        // B, the second row of 5, gets 9, while A keeps 5 and D keeps 7.
        QCOMPARE(stored, (QStringList{"A=5", "B=9", "C=8", "D=7"}));
        // The generator must then hand out 10, one past the highest number given.
        QCOMPARE(reserveKeys(dmod, GircikKeyGenerator), 10);
        // D already holds 7, so this insert has to fail once SIRA is unique.
        QVERIFY_THROWS_EXCEPTION(
            DbError, dmod.exec(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO) VALUES (7, 'E')")));
        QCOMPARE(dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM AKTARILAN")).toInt(), 0);

        // Up to date: nothing to do, no backup.
        const SchemaUpgrade::Result again = SchemaUpgrade::upgrade(dmod, backup);
        QVERIFY(again.error.isEmpty());
        // An empty log together with an unchanged backup count shows the second call ran no step.
        QCOMPARE(again.log, QStringList{});
        QCOMPARE(backups, 1);
    }

    // A failed backup stops the upgrade before any step.
    void failedBackupChangesNothing()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
        QString error;
        QVERIFY(FirebirdAdmin::createDatabase(settings.databasePath(), settings.databaseUser(),
                                              settings.databasePassword(), Installation::schemaScript(),
                                              &error, false));
        TDmod dmod(QStringLiteral("upgrade"));
        QVERIFY(Installation::connect(settings, dmod, &error));
        // The callback writes its message and returns false; the upgrade has to return that
        // message as its error.
        const SchemaUpgrade::Result result = SchemaUpgrade::upgrade(dmod, [](QString *failure) {
            *failure = QStringLiteral("disk dolu");
            return false;
        });
        QCOMPARE(result.error, QStringLiteral("disk dolu"));
        // The version is still 1, so no step ran.
        QCOMPARE(SchemaUpgrade::version(dmod), 1);
    }
};

QTEST_GUILESS_MAIN(UpgradeTest)
#include "tst_upgrade.moc"
