/*
 * Keeps the log entries that match the criteria, walking from the last entry back so the result
 * comes out newest first; the date test uses only each entry's day.
 */
#include "ActivityFilter.h"

namespace ActivityFilter {

QList<ActivityLog::Entry> apply(const QList<ActivityLog::Entry> &entries, const Criteria &criteria)
{
    QList<ActivityLog::Entry> kept;
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        if (criteria.kind != 0 && entry->kind != criteria.kind)
            continue;
        const QDate day = entry->when.date();
        if (criteria.dateRange && (day < criteria.from || day > criteria.to))
            continue;
        kept << *entry;
    }
    return kept;
}

} // namespace ActivityFilter
