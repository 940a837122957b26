#pragma once

#include <QString>

class TDmod;

// The engine chooses among indexes by the selectivity it keeps for each. It computes it when an index is
// made, which for schema.sql is on empty tables, and never again by itself: without a refresh every index
// looks equally selective and statements for one person walk the date indexes. These refresh every index of
// the program's tables and keep the time of the last refresh in the database (ISTATISTIK, one row).
namespace IndexStatistics {

// Days after which a login refreshes the statistics again.
constexpr int RefreshDays = 7;

// Recomputes the selectivity of every index of the program's tables (not the engine's own) and records the
// time. Needs the database owner's rights. False with the client's message on failure.
bool refresh(const TDmod &dmod, QString *error = nullptr);

// True when the last refresh is older than RefreshDays, was never made, or lies ahead of the server's clock,
// and when a table with rows has an index without statistics (counted while the table was empty).
bool stale(const TDmod &dmod); // throws DbError

// Refreshes when stale. True when a refresh was made; false when none was needed or it failed (error set).
bool refreshIfStale(const TDmod &dmod, QString *error = nullptr);

} // namespace IndexStatistics
