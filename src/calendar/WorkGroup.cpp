/*
 * Answers crew questions about a loaded GRUP row and loads every row from the database. Whether a
 * crew is defined rests on its name alone, while window tests use the minute arrays.
 * importSubGroup and planSubGroup differ only in whether names count: the import looks at all five
 * windows, the plan only at defined crews and always at crew 1 for a single-crew group.
 */
#include "WorkGroup.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

bool WorkGroup::hasSingleSubGroup() const
{
    // Only names 2 to 5 are checked, so crew 1's name may be blank.
    for (int n = 2; n <= 5; ++n) {
        if (!subGroupNames[n - 1].trimmed().isEmpty())
            return false;
    }
    return true;
}

bool WorkGroup::isDefined(int subGroup) const
{
    if (subGroup < 1 || subGroup > 5)
        return false;
    if (hasSingleSubGroup())
        return subGroup == 1;
    return !subGroupNames[subGroup - 1].trimmed().isEmpty();
}

bool WorkGroup::windowHolds(int subGroup, int minute) const
{
    if (subGroup < 1 || subGroup > 5)
        return false;
    const int start = windowStart[subGroup - 1];
    const int end = windowEnd[subGroup - 1];
    // A window stored as -1 to -1 never holds a minute from 0 up. Example, window 1320..1560 and
    // minute 30: 30 fails, 30 + 1440 = 1470 falls inside, so true.
    return (start <= minute && minute <= end) || (start <= minute + 1440 && minute + 1440 <= end);
}

int WorkGroup::importSubGroup(int minute) const
{
    for (int n = 1; n <= 5; ++n) {
        if (windowHolds(n, minute))
            return n;
    }
    return 0;
}

int WorkGroup::importTurnOver(int minute) const
{
    const int n = importSubGroup(minute);
    // The stored value is passed on, so a matching crew whose turn-over is unset gives -1.
    return n == 0 ? 0 : turnOver[n - 1];
}

int WorkGroup::planSubGroup(int minute) const
{
    // For a single crew the minute is not looked at.
    if (hasSingleSubGroup())
        return 1;
    for (int n = 1; n <= 5; ++n) {
        if (isDefined(n) && windowHolds(n, minute))
            return n;
    }
    return 0;
}

QList<int> WorkGroup::planSubGroups() const
{
    if (hasSingleSubGroup())
        return {1};
    QList<int> numbers;
    for (int n = 1; n <= 5; ++n) {
        if (isDefined(n))
            numbers << n;
    }
    return numbers;
}

QHash<int, WorkGroup> loadWorkGroups(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral(
        "SELECT KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5, BASSAAT1, BASSAAT2, BASSAAT3, BASSAAT4, BASSAAT5, "
        "BITSAAT1, BITSAAT2, BITSAAT3, BITSAAT4, BITSAAT5, TSAAT, GSAAT, GDSAAT1, GDSAAT2, GDSAAT3, GDSAAT4, "
        "GDSAAT5, MKOD FROM GRUP"));
    // A NULL column becomes -1, the not-set mark; any other value is read as an integer.
    const auto minutes = [&](int column) {
        return query.value(column).isNull() ? -1 : query.value(column).toInt();
    };
    QHash<int, WorkGroup> groups;
    while (query.next()) {
        WorkGroup group;
        group.code = query.value(0).toInt();
        group.name = query.value(1).toString();
        // Column offsets: names from 2, starts from 7, ends from 12, turn-overs from 19; TSAAT and
        // GSAAT sit at 17 and 18 between them.
        for (int i = 0; i < 5; ++i) {
            group.subGroupNames[i] = query.value(2 + i).toString();
            group.windowStart[i] = minutes(7 + i);
            group.windowEnd[i] = minutes(12 + i);
            group.turnOver[i] = minutes(19 + i);
        }
        group.periodMinutes = query.value(17).toInt();
        group.dailyMinutes = query.value(18).toInt();
        group.terminalCode = query.value(24).toString();
        // Keyed by KOD; a repeated code keeps the last row read.
        groups.insert(group.code, group);
    }
    return groups;
}
