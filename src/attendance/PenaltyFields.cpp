/*
 * Loads and stores the single GCEZA row of penalty payroll fields: load takes only the first row
 * the query returns, and save replaces the whole table's content.
 */
#include "PenaltyFields.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

PenaltyFields PenaltyFields::load(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL FROM GCEZA"));
    if (!query.next())
        return {};
    return {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
            query.value(4).toInt()};
}

void PenaltyFields::save(const TDmod &dmod, const PenaltyFields &fields)
{
    Transaction transaction(dmod);
    // Deleting before inserting leaves exactly one row afterwards, whatever the table held before.
    dmod.exec(QStringLiteral("DELETE FROM GCEZA"));
    dmod.exec(
        QStringLiteral("INSERT INTO GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) VALUES (?, ?, ?, ?, ?)"),
        {fields.deductFrom1, fields.deductFrom2, fields.deductFrom3, fields.absenceFrom, fields.addTo});
    transaction.commit();
}
