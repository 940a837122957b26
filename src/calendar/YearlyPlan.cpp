/*
 * Writes and reads the yearly plan tables, with PlanTransfer as the common writer for both the
 * group plan and the person plan. A PlanTarget names the table, key columns and values and the
 * code column; write() turns it into one delete over the date range and one prepared insert reused
 * for each day whose weekday has a code. replace() adds the transaction, and the transfer
 * functions put a confirmation in front of replace(). The read side joins plan rows to their
 * definitions, and rowNear picks the grid row to show.
 */
#include "YearlyPlan.h"

#include "WorkGroup.h"
#include "convert/Conversions.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

QList<PlanDay> planDays(const TDmod &dmod, const QString &sql, const QVariantList &values)
{
    // The SQL must yield three columns: a date-time, the code and the name.
    QSqlQuery query = dmod.exec(sql, values);
    QList<PlanDay> rows;
    while (query.next())
        rows.append({query.value(0).toDateTime().date(), query.value(1).toInt(), query.value(2).toString()});
    return rows;
}

} // namespace

namespace PlanTransfer {

int write(const TDmod &dmod, const PlanTarget &target, const QDate &from, const QDate &to,
          const WeekPattern &pattern, const PlanProgress &progress)
{
    // Returns before the delete, so an empty range leaves the table untouched.
    const int total = DayCount(from, to);
    if (total == 0)
        return 0;
    // For PLANA this gives "GKOD = ? AND AGKOD = ?", bound to {group, subGroup, from, to}.
    QStringList keys;
    for (const QString &column : target.keyColumns)
        keys << column + QStringLiteral(" = ?");
    dmod.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND TARIH >= ? AND TARIH <= ?")
                  .arg(target.table, keys.join(QStringLiteral(" AND "))),
              target.keyValues + QVariantList{from, to});
    // One mark per key column plus TARIH and the code, e.g. "INSERT INTO PLANA (TARIH, GKOD,
    // AGKOD, MTKOD) VALUES (?, ?, ?, ?)"; the bind order TARIH, keys, code matches it.
    QStringList marks(target.keyColumns.size() + 2, QStringLiteral("?"));
    QSqlQuery insert = dmod.prepare(QStringLiteral("INSERT INTO %1 (TARIH, %2, %3) VALUES (%4)")
                                        .arg(target.table, target.keyColumns.join(QStringLiteral(", ")),
                                             target.codeColumn, marks.join(QStringLiteral(", "))));
    int written = 0;
    int done = 0;
    // Days whose code is 0 are skipped but still counted, so the last progress call reports done
    // equal to total. Example: Monday to Sunday with weekday codes only writes 5 rows and reports
    // 7 days.
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (const int code = pattern.codeFor(day)) {
            TDmod::execPrepared(insert, QVariantList{day} + target.keyValues + QVariantList{code});
            ++written;
        }
        if (progress)
            progress(++done, total);
    }
    return written;
}

int replace(const TDmod &dmod, const PlanTarget &target, const QDate &from, const QDate &to,
            const WeekPattern &pattern, const PlanProgress &progress)
{
    // commit is reached only when write returns; an exception from write skips it.
    Transaction transaction(dmod);
    const int written = write(dmod, target, from, to, pattern, progress);
    transaction.commit();
    return written;
}

} // namespace PlanTransfer

namespace YearlyPlan {

PlanTarget holidayTarget(int group)
{
    return {QStringLiteral("PLANG"), {QStringLiteral("GKOD")}, {group}, QStringLiteral("TTKOD")};
}

PlanTarget shiftTarget(int group, int subGroup)
{
    return {QStringLiteral("PLANA"),
            {QStringLiteral("GKOD"), QStringLiteral("AGKOD")},
            {group, subGroup},
            QStringLiteral("MTKOD")};
}

QList<NamedCode> subGroups(const WorkGroup &group)
{
    QList<NamedCode> choices;
    // Follows planSubGroups, so the numbers offered are exactly the AGKOD values the daily
    // computation looks up.
    for (const int number : group.planSubGroups()) {
        const QString name = group.subGroupNames[number - 1].trimmed();
        choices.append({number, name.isEmpty() ? group.name : name});
    }
    return choices;
}

QList<NamedCode> holidayKinds(const TDmod &dmod)
{
    return namedCodes(dmod, QStringLiteral("TATIL"));
}

QList<NamedCode> shifts(const TDmod &dmod)
{
    return namedCodes(dmod, QStringLiteral("PUANBILGI"));
}

QList<PlanDay> holidayPlan(const TDmod &dmod, int group)
{
    return planDays(
        dmod,
        QStringLiteral("SELECT P.TARIH, P.TTKOD, T.AD FROM PLANG P, TATIL T WHERE P.TTKOD = T.KOD AND "
                       "P.GKOD = ? ORDER BY P.TARIH"),
        {group});
}

QList<PlanDay> shiftPlan(const TDmod &dmod, int group, int subGroup)
{
    return planDays(
        dmod,
        QStringLiteral("SELECT P.TARIH, P.MTKOD, S.AD FROM PLANA P, PUANBILGI S WHERE P.MTKOD = S.KOD AND "
                       "P.GKOD = ? AND P.AGKOD = ? ORDER BY P.TARIH"),
        {group, subGroup});
}

int rowNear(const QList<PlanDay> &days, const QDate &today)
{
    if (days.isEmpty())
        return -1;
    // Offsets grow outward, so the nearest date wins: with no row today, one tomorrow and one in
    // three days, tomorrow's row is picked wherever it sits in the list.
    for (int offset = 0; offset < 7; ++offset) {
        for (int i = 0; i < days.size(); ++i) {
            if (days.at(i).date == today.addDays(offset))
                return i;
        }
    }
    // Nothing within the week: the first row in date order.
    return 0;
}

QString holidayTransferQuestion()
{
    return QStringLiteral(
        "Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve yerine seçmiş olduğunuz "
        "tatil tanımlamaları aktarılacak. İşlemi onaylıyor musunuz ?");
}

QString shiftTransferQuestion()
{
    return QStringLiteral(
        "Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları silinecekve yerine seçmiş "
        "olduğunuz mesai tablosu tanımlamaları eklenecek. İşlemi onaylıyor musunuz ?");
}

bool transferHolidays(const Session &session, int group, const QDate &from, const QDate &to,
                      const WeekPattern &pattern, const PlanProgress &progress)
{
    // Asks before anything is written; a no returns false with the table unchanged.
    if (!session.dialogs().question(QStringLiteral("Velta Uyarı"), holidayTransferQuestion()))
        return false;
    PlanTransfer::replace(session.dmod(), holidayTarget(group), from, to, pattern, progress);
    return true;
}

bool transferShifts(const Session &session, int group, int subGroup, const QDate &from, const QDate &to,
                    const WeekPattern &pattern, const PlanProgress &progress)
{
    if (!session.dialogs().question(QStringLiteral("Velta Uyarı"), shiftTransferQuestion()))
        return false;
    PlanTransfer::replace(session.dmod(), shiftTarget(group, subGroup), from, to, pattern, progress);
    return true;
}

} // namespace YearlyPlan
