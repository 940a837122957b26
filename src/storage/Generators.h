#pragma once

#include <QString>

class TDmod;

// Keys drawn from a generator: unique whoever inserts, and never handed out twice, even by transactions
// that roll back (their numbers are simply skipped).
inline const QString GircikKeyGenerator = QStringLiteral("GEN_GIRCIK_SIRA");

// Reserves count consecutive keys and returns the first. Throws DbError.
int reserveKeys(const TDmod &dmod, const QString &generator, int count = 1);
