#include "IndexStatistics.h"

#include "TDmod.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace IndexStatistics {
namespace {

bool hasTimeTable(const TDmod &dmod)
{
    return dmod.exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ISTATISTIK'"));
}

// The database is of dialect 1, which takes no quoted names in metadata statements: a name from the
// catalogue goes into the statement only when it is a plain identifier (every index the program makes is).
bool plainIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

bool refresh(const TDmod &dmod, QString *error)
{
    try {
        Transaction transaction(dmod);
        QSqlQuery names = dmod.exec(QStringLiteral(
            "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 ORDER BY RDB$INDEX_NAME"));
        QStringList indexes;
        while (names.next())
            indexes << names.value(0).toString();
        for (const QString &index : std::as_const(indexes)) {
            if (plainIdentifier(index))
                dmod.exec(QStringLiteral("SET STATISTICS INDEX ") + index);
        }
        if (hasTimeTable(dmod)) {
            dmod.exec(QStringLiteral("DELETE FROM ISTATISTIK"));
            dmod.exec(QStringLiteral("INSERT INTO ISTATISTIK (YENILEME) VALUES (CURRENT_TIMESTAMP)"));
        }
        transaction.commit();
    } catch (const DbError &failure) {
        if (error)
            *error = failure.message();
        return false;
    }
    return true;
}

bool stale(const TDmod &dmod)
{
    if (!hasTimeTable(dmod))
        return true;
    // An index made or last counted on an empty table has no statistics: once its table has rows (the first
    // import after a new installation) they are wanted at once, not a week later.
    QSqlQuery uncounted = dmod.exec(QStringLiteral(
        "SELECT DISTINCT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 AND COALESCE(RDB$STATISTICS, 0) = 0"));
    QStringList filled; // one statement asks every such table for a row
    while (uncounted.next()) {
        const QString table = uncounted.value(0).toString();
        if (plainIdentifier(table))
            filled << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(table);
    }
    if (!filled.isEmpty() && dmod.exists(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ") +
                                         filled.join(QStringLiteral(" OR "))))
        return true;
    return !dmod.exists(QStringLiteral("SELECT 1 FROM ISTATISTIK WHERE YENILEME <= CURRENT_TIMESTAMP "
                                       "AND YENILEME > DATEADD(-%1 DAY TO CURRENT_TIMESTAMP)")
                            .arg(RefreshDays));
}

bool refreshIfStale(const TDmod &dmod, QString *error)
{
    try {
        if (!stale(dmod))
            return false;
    } catch (const DbError &failure) {
        if (error)
            *error = failure.message();
        return false;
    }
    return refresh(dmod, error);
}

} // namespace IndexStatistics
