#pragma once

#include "YearlyPlan.h"

// A person's own plan for a date range, before the group plan: PERPLANTAT (holiday kind) and PERPLANMES
// (shift) by card number and day.
namespace PersonPlan {

PlanTarget holidayTarget(const QString &card);
PlanTarget shiftTarget(const QString &card);

// The person's two plans, each on its own page and in its own table.
enum class Kind { Holidays, Shifts };

PlanTarget target(Kind kind, const QString &card);

// The grids: override rows whose code has a definition, in date order. Throws DbError.
QList<PlanDay> days(const TDmod &dmod, Kind kind, const QString &card);

// "&Aktar" of the two pages: asks, then replaces the person's overrides of the range in one transaction.
// False when not confirmed. Throws DbError (the old overrides stay).
bool transfer(const Session &session, Kind kind, const QString &card, const QDate &from, const QDate &to,
              const WeekPattern &pattern, const PlanProgress &progress = {});

// "&Sil" (the override of the day) and "Tü&münü Sil" (an invalid day: all of the person's), each after a
// question naming the person ("<first name> <surname>"). False when not confirmed. Throws DbError.
bool deleteDays(const Session &session, Kind kind, const QString &card, const QString &name,
                const QDate &day);

} // namespace PersonPlan
