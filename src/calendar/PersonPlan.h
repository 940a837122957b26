#pragma once

#include "YearlyPlan.h"

// A person's own plan for a date range, before the group plan: PERPLANTAT (holiday kind) and PERPLANMES
// (shift) by card number and day.
namespace PersonPlan {

PlanTarget holidayTarget(const QString &card);
PlanTarget shiftTarget(const QString &card);

// The grids: override rows whose code has a definition, in date order. Throws DbError.
QList<PlanDay> holidays(const TDmod &dmod, const QString &card);
QList<PlanDay> shifts(const TDmod &dmod, const QString &card);

// "&Aktar" of the two pages: asks, then replaces the person's overrides of the range in one transaction.
// False when not confirmed. Throw DbError (the old overrides stay).
bool transferHolidays(const Session &session, const QString &card, const QDate &from, const QDate &to,
                      const WeekPattern &pattern, const PlanProgress &progress = {});
bool transferShifts(const Session &session, const QString &card, const QDate &from, const QDate &to,
                    const WeekPattern &pattern, const PlanProgress &progress = {});

// The four deletes, each after a question naming the person ("<first name> <surname>"). False when not
// confirmed. Throw DbError.
bool deleteHoliday(const Session &session, const QString &card, const QString &name, const QDate &day);
bool deleteAllHolidays(const Session &session, const QString &card, const QString &name);
bool deleteShift(const Session &session, const QString &card, const QString &name, const QDate &day);
bool deleteAllShifts(const Session &session, const QString &card, const QString &name);

} // namespace PersonPlan
