#include "SchemaUpgrade.h"

#include "Generators.h"
#include "TDmod.h"

#include <QSqlQuery>

namespace SchemaUpgrade {
namespace {

struct Step
{
    const char *description;
    std::function<void(const TDmod &)> apply;
};

// Entry/exit records were keyed by the largest SIRA plus one, so two writers at once could give two
// rows the same number. Repeated and missing numbers get new ones (the first row of a number keeps it),
// then a generator hands out the keys and a constraint keeps them unique.
void gircikKeys(const TDmod &dmod)
{
    int next = dmod.nextKey(QStringLiteral("GIRCIK"), QStringLiteral("SIRA"));
    QSqlQuery missing = dmod.exec(QStringLiteral("SELECT COUNT(*) FROM GIRCIK WHERE SIRA IS NULL"));
    const int missingCount = missing.next() ? missing.value(0).toInt() : 0;
    for (int i = 0; i < missingCount; ++i)
        dmod.exec(QStringLiteral("UPDATE GIRCIK SET SIRA = ? WHERE SIRA IS NULL ORDER BY RDB$DB_KEY ROWS 1"),
                  {next++});
    QSqlQuery repeated = dmod.exec(
        QStringLiteral("SELECT SIRA, COUNT(*) FROM GIRCIK GROUP BY SIRA HAVING COUNT(*) > 1 ORDER BY SIRA"));
    QList<QPair<int, int>> repeats;
    while (repeated.next())
        repeats.append({repeated.value(0).toInt(), repeated.value(1).toInt()});
    // The newest row of a number takes the next one until one row is left with it.
    for (const auto &[sira, count] : std::as_const(repeats)) {
        for (int i = 1; i < count; ++i)
            dmod.exec(
                QStringLiteral("UPDATE GIRCIK SET SIRA = ? WHERE SIRA = ? ORDER BY RDB$DB_KEY DESC ROWS 1"),
                {next++, sira});
    }
    dmod.exec(QStringLiteral("CREATE GENERATOR %1").arg(GircikKeyGenerator));
    dmod.exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(GircikKeyGenerator).arg(next - 1));
    dmod.exec(QStringLiteral("DROP INDEX IX_GIRCIK_SIRA"));
    dmod.exec(QStringLiteral("ALTER TABLE GIRCIK ADD CONSTRAINT UQ_GIRCIK_SIRA UNIQUE (SIRA)"));
}

// What each terminal file gave to a committed import, so that a run stopped between its commit and the
// trimming of the file never reads the same lines twice. DOSYA and OZET are SHA-256 digests (hex) of the
// file's path and of the bytes consumed.
void consumedParts(const TDmod &dmod)
{
    dmod.exec(QStringLiteral("CREATE TABLE AKTARILAN (DOSYA CHAR(64) NOT NULL PRIMARY KEY, "
                             "UZUNLUK INTEGER NOT NULL, OZET CHAR(64))"));
}

// When the index statistics were last recomputed (IndexStatistics): one row, none before the first time.
void statisticsTime(const TDmod &dmod)
{
    dmod.exec(QStringLiteral("CREATE TABLE ISTATISTIK (YENILEME TIMESTAMP NOT NULL)"));
}

const QList<Step> &steps()
{
    // Step i brings version i + 1 to version i + 2. Never change a published step: add a new one.
    static const QList<Step> list{
        {"Giriş çıkış kayıt numaraları tekil", gircikKeys},
        {"Terminal dosyalarının aktarılan kısmı", consumedParts},
        {"İndeks istatistiklerinin yenilenme zamanı", statisticsTime},
    };
    return list;
}

bool hasVersionTable(const TDmod &dmod)
{
    return dmod.exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VTSURUM'"));
}

} // namespace

int currentVersion()
{
    return int(steps().size()) + 1;
}

int version(const TDmod &dmod)
{
    if (!hasVersionTable(dmod))
        return 1;
    const QVariant value = dmod.scalar(QStringLiteral("SELECT MAX(SURUM) FROM VTSURUM"));
    return value.isNull() ? 1 : value.toInt();
}

Result upgrade(const TDmod &dmod, const std::function<bool(QString *error)> &beforeFirstStep)
{
    Result result;
    try {
        result.from = result.to = version(dmod);
        if (result.from >= currentVersion())
            return result;
        if (beforeFirstStep && !beforeFirstStep(&result.error))
            return result;
        if (!hasVersionTable(dmod)) {
            Transaction transaction(dmod);
            dmod.exec(QStringLiteral("CREATE TABLE VTSURUM (SURUM INTEGER NOT NULL)"));
            transaction.commit();
            Transaction seed(dmod);
            dmod.exec(QStringLiteral("INSERT INTO VTSURUM (SURUM) VALUES (1)"));
            seed.commit();
        }
        for (int version = result.from; version < currentVersion(); ++version) {
            const Step &step = steps().at(version - 1);
            Transaction transaction(dmod);
            step.apply(dmod);
            dmod.exec(QStringLiteral("UPDATE VTSURUM SET SURUM = ?"), {version + 1});
            transaction.commit();
            result.to = version + 1;
            result.log
                << QStringLiteral("Sürüm %1: %2").arg(version + 1).arg(QString::fromUtf8(step.description));
        }
    } catch (const DbError &failure) {
        result.error = failure.message();
    }
    return result;
}

} // namespace SchemaUpgrade
