/*
 * Builds the person-plan targets on top of the shared PlanTransfer writer and wraps its reads and
 * writes with the confirmation each page needs. target() picks holidayTarget or shiftTarget by
 * kind, and every function that touches PERPLANTAT or PERPLANMES goes through it, so the table,
 * the key column PKNO and the code column stay in one place. transfer() and deleteDays() first ask
 * through the session's dialogs, and only after a yes do they write, each change inside a single
 * transaction.
 */
#include "PersonPlan.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace PersonPlan {

PlanTarget holidayTarget(const QString &card)
{
    // The card is the only key, so a transfer writes rows of (TARIH, PKNO, TATILKOD).
    return {QStringLiteral("PERPLANTAT"), {QStringLiteral("PKNO")}, {card}, QStringLiteral("TATILKOD")};
}

PlanTarget shiftTarget(const QString &card)
{
    return {QStringLiteral("PERPLANMES"), {QStringLiteral("PKNO")}, {card}, QStringLiteral("MESAIKOD")};
}

PlanTarget target(Kind kind, const QString &card)
{
    return kind == Kind::Holidays ? holidayTarget(card) : shiftTarget(card);
}

QList<PlanDay> days(const TDmod &dmod, Kind kind, const QString &card)
{
    QSqlQuery query = dmod.exec(
        kind == Kind::Holidays
            ? QStringLiteral("SELECT P.TARIH, P.TATILKOD, T.AD FROM PERPLANTAT P, TATIL T WHERE "
                             "P.TATILKOD = T.KOD AND P.PKNO = ? ORDER BY P.TARIH")
            : QStringLiteral("SELECT P.TARIH, P.MESAIKOD, S.AD FROM PERPLANMES P, PUANBILGI S WHERE "
                             "P.MESAIKOD = S.KOD AND P.PKNO = ? ORDER BY P.TARIH"),
        {card});
    QList<PlanDay> rows;
    while (query.next())
        rows.append({query.value(0).toDateTime().date(), query.value(1).toInt(), query.value(2).toString()});
    return rows;
}

bool transfer(const Session &session, Kind kind, const QString &card, const QDate &from, const QDate &to,
              const WeekPattern &pattern, const PlanProgress &progress)
{
    // The questions are YearlyPlan's, so a person's transfer warns with the same wording as the
    // group plan.
    const QString question =
        kind == Kind::Holidays ? YearlyPlan::holidayTransferQuestion() : YearlyPlan::shiftTransferQuestion();
    if (!session.dialogs().question(QStringLiteral("Uyarı"), question))
        return false;
    // Only reached after a yes; replace deletes the card's rows of the range and writes the
    // pattern's, committing once.
    PlanTransfer::replace(session.dmod(), target(kind, card), from, to, pattern, progress);
    return true;
}

bool deleteDays(const Session &session, Kind kind, const QString &card, const QString &name, const QDate &day)
{
    const bool holidays = kind == Kind::Holidays;
    // Each text starts with a space because the quoted name is put in front of it.
    const QString question =
        day.isValid()
            ? (holidays
                   ? QStringLiteral(" İsimli personelin seçili tarihdeki tatilini silmek istediğinizden emin "
                                    "misiniz ?")
                   : QStringLiteral(" İsimli personelin seçili tarihdeki planını silmek istediğinizden emin "
                                    "misiniz ?"))
            : (holidays
                   ? QStringLiteral(" İsimli personelin tüm tatil tanımlamalarını silmek istediğinizden emin "
                                    "misiniz ?")
                   : QStringLiteral(
                         " İsimli personelin tüm çalışma planını silmek istediğinizden emin misiniz ?"));
    // For a name "<first> <last>" the question reads "\"<first> <last>\" İsimli personelin ..."; a
    // no returns false before any transaction starts.
    if (!session.dialogs().question(QStringLiteral("Uyarı"),
                                    QLatin1Char('"') + name + QLatin1Char('"') + question))
        return false;
    // The table name comes from the kind, never from outside.
    const QString table = target(kind, card).table;
    const TDmod &dmod = session.dmod();
    // Opened before the delete, so a DbError from exec leaves without commit being reached.
    Transaction transaction(dmod);
    // A valid day removes only that date's row; an invalid QDate removes every row of the card in
    // that table.
    if (day.isValid())
        dmod.exec(QStringLiteral("DELETE FROM %1 WHERE PKNO = ? AND TARIH = ?").arg(table), {card, day});
    else
        dmod.exec(QStringLiteral("DELETE FROM %1 WHERE PKNO = ?").arg(table), {card});
    transaction.commit();
    return true;
}

} // namespace PersonPlan
