/*
 * Adds and drops the columns that belong to one payroll field code, using a fixed table of target
 * table, name prefix and type. Each function walks that table in order. It checks the catalogue so
 * that a column already in the wanted state is skipped, and it records each entry it changed. When
 * a statement throws DbError, it reverses only those recorded entries, ignores errors from the
 * reversal, and rethrows the first error.
 */
#include "PayrollColumns.h"

#include "TDmod.h"

#include <QStringList>
#include <utility>

namespace {

struct Column
{
    const char *table;
    const char *prefix;
    const char *type;
};

// Each column name is the prefix followed by the code. For code 12 these rows give PUANTAJ.SAAT12,
// DAKIKA12, GUN12 and UCRETLER.SAAT12, UCRET12, GUN12.
constexpr Column Columns[] = {
    {"PUANTAJ", "SAAT", "VARCHAR(5)"},
    {"PUANTAJ", "DAKIKA", "INTEGER"},
    {"PUANTAJ", "GUN", "SMALLINT"},
    {"UCRETLER", "SAAT", "VARCHAR(7)"},
    {"UCRETLER", "UCRET", "DOUBLE PRECISION"},
    {"UCRETLER", "GUN", "DOUBLE PRECISION"},
};

// Only the integer code is written into the statement text.
QString addStatement(const Column &column, int code)
{
    // For code 12 and the first entry this yields "ALTER TABLE PUANTAJ ADD SAAT12 VARCHAR(5)".
    return QStringLiteral("ALTER TABLE %1 ADD %2%3 %4")
        .arg(QLatin1String(column.table), QLatin1String(column.prefix))
        .arg(code)
        .arg(QLatin1String(column.type));
}

QString dropStatement(const Column &column, int code)
{
    return QStringLiteral("ALTER TABLE %1 DROP %2%3")
        .arg(QLatin1String(column.table), QLatin1String(column.prefix))
        .arg(code);
}

bool columnExists(const TDmod &dmod, const Column &column, int code)
{
    return dmod.exists(
        QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                       "AND RDB$FIELD_NAME = ?"),
        {QString::fromLatin1(column.table), QString::fromLatin1(column.prefix) + QString::number(code)});
}

} // namespace

void addPayrollFieldColumns(const TDmod &dmod, int code)
{
    QList<const Column *> added;
    try {
        for (const Column &column : Columns) {
            // Skipping existing columns means a repeated call adds only what is missing, and
            // columns this call did not create never enter the undo list.
            if (columnExists(dmod, column, code))
                continue;
            dmod.exec(addStatement(column, code));
            added << &column;
        }
    } catch (const DbError &) {
        for (const Column *column : std::as_const(added)) {
            // A failed undo is swallowed so that the rethrown error is still the one that stopped
            // the loop.
            try {
                dmod.exec(dropStatement(*column, code));
            } catch (const DbError &) {
            }
        }
        throw;
    }
}

void dropPayrollFieldColumns(const TDmod &dmod, int code)
{
    QList<const Column *> dropped;
    try {
        for (const Column &column : Columns) {
            // Mirrors the add loop: only columns that are present are dropped and recorded for
            // re-adding.
            if (!columnExists(dmod, column, code))
                continue;
            dmod.exec(dropStatement(column, code));
            dropped << &column;
        }
    } catch (const DbError &) {
        for (const Column *column : std::as_const(dropped)) {
            try {
                dmod.exec(addStatement(*column, code));
            } catch (const DbError &) {
            }
        }
        throw;
    }
}
