#pragma once

#include "ActivityLog.h"

#include <QDate>
#include <QList>

// The filters of the activity window over one user's log.
namespace ActivityFilter {

struct Criteria
{
    int kind = 0; // 0 for every kind ("Tümü"), else the kind n of the n-th filter name
    bool dateRange = false;
    QDate from; // both ends included
    QDate to;
};

// The records that pass, newest first (the log is kept oldest first).
QList<ActivityLog::Entry> apply(const QList<ActivityLog::Entry> &entries, const Criteria &criteria);

} // namespace ActivityFilter
