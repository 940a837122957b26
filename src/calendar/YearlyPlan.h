#pragma once

#include "shell/NamedCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>

class Session;
class TDmod;
struct WorkGroup;

// A weekly pattern of the plan windows: for each weekday, Monday first, the code chosen (a holiday kind of
// TATIL or a shift of PUANBILGI), 0 for none.
struct WeekPattern
{
    std::array<int, 7> codes{};

    int codeFor(const QDate &day) const { return codes[day.dayOfWeek() - 1]; }
};

// Days done and days in all, after each day of a transfer.
using PlanProgress = std::function<void(int done, int total)>;

// The rows a transfer replaces: one plan (a group's holidays, a sub-group's shifts, a person's overrides)
// singled out by its key columns, with the code written per day.
struct PlanTarget
{
    QString table;
    QStringList keyColumns;
    QVariantList keyValues;
    QString codeColumn;
};

struct PlanDay
{
    QDate date;
    int code = 0;
    QString name;
};

namespace PlanTransfer {

// Replaces the target's rows from `from` to `to` (both included) by the pattern: a day whose weekday has a
// code gets one row, any other day none. A start after the end touches nothing. Runs inside the caller's
// transaction; returns the rows written. Throws DbError.
int write(const TDmod &dmod, const PlanTarget &target, const QDate &from, const QDate &to,
          const WeekPattern &pattern, const PlanProgress &progress = {});
// The same as one transaction of its own: a failure leaves the old plan.
int replace(const TDmod &dmod, const PlanTarget &target, const QDate &from, const QDate &to,
            const WeekPattern &pattern, const PlanProgress &progress = {});

} // namespace PlanTransfer

// The yearly work plan of the groups: PLANG (holiday kind per group and day) and PLANA (shift per group,
// sub-group and day). PLANA.AGKOD is the sub-group number n of VADn, and 1 for a group with a single crew,
// exactly what the daily computation looks up (WorkGroup::planSubGroup).
namespace YearlyPlan {

PlanTarget holidayTarget(int group);
PlanTarget shiftTarget(int group, int subGroup);

// The sub-groups the plan window offers, with their names: WorkGroup::planSubGroups(); a single crew without
// a name shows the group's name.
QList<NamedCode> subGroups(const WorkGroup &group);

// Holiday kinds (TATIL) and shifts (PUANBILGI) to choose from, in code order. Throws DbError.
QList<NamedCode> holidayKinds(const TDmod &dmod);
QList<NamedCode> shifts(const TDmod &dmod);

// The grids: plan rows whose code has a definition, in date order. Throws DbError.
QList<PlanDay> holidayPlan(const TDmod &dmod, int group);
QList<PlanDay> shiftPlan(const TDmod &dmod, int group, int subGroup);

// The row a grid is positioned on: today's, else the first of the next six days that has one, else the
// first row; -1 for an empty grid.
int rowNear(const QList<PlanDay> &days, const QDate &today);

// The questions "&Aktar" asks before a transfer (the person plan asks the same).
QString holidayTransferQuestion();
QString shiftTransferQuestion();

// "&Aktar" of the two pages: asks, then replaces the range in one transaction. False when not confirmed.
// Throw DbError (the old plan stays).
bool transferHolidays(const Session &session, int group, const QDate &from, const QDate &to,
                      const WeekPattern &pattern, const PlanProgress &progress = {});
bool transferShifts(const Session &session, int group, int subGroup, const QDate &from, const QDate &to,
                    const WeekPattern &pattern, const PlanProgress &progress = {});

} // namespace YearlyPlan
