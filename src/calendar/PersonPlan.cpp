#include "PersonPlan.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

QList<PlanDay> overrideDays(const TDmod &dmod, const QString &sql, const QString &card)
{
    QSqlQuery query = dmod.exec(sql, {card});
    QList<PlanDay> rows;
    while (query.next())
        rows.append({query.value(0).toDateTime().date(), query.value(1).toInt(), query.value(2).toString()});
    return rows;
}

bool transfer(const Session &session, const QString &question, const PlanTarget &target, const QDate &from,
              const QDate &to, const WeekPattern &pattern, const PlanProgress &progress)
{
    if (!session.dialogs().question(QStringLiteral("Uyarı"), question))
        return false;
    PlanTransfer::replace(session.dmod(), target, from, to, pattern, progress);
    return true;
}

// table is one of the two override tables; the day is bound when given.
bool deleteOverrides(const Session &session, const QString &table, const QString &name,
                     const QString &question, const QString &card, const QDate &day)
{
    if (!session.dialogs().question(QStringLiteral("Uyarı"),
                                    QLatin1Char('"') + name + QLatin1Char('"') + question))
        return false;
    const TDmod &dmod = session.dmod();
    Transaction transaction(dmod);
    if (day.isValid())
        dmod.exec(QStringLiteral("DELETE FROM %1 WHERE PKNO = ? AND TARIH = ?").arg(table), {card, day});
    else
        dmod.exec(QStringLiteral("DELETE FROM %1 WHERE PKNO = ?").arg(table), {card});
    transaction.commit();
    return true;
}

} // namespace

namespace PersonPlan {

PlanTarget holidayTarget(const QString &card)
{
    return {QStringLiteral("PERPLANTAT"), {QStringLiteral("PKNO")}, {card}, QStringLiteral("TATILKOD")};
}

PlanTarget shiftTarget(const QString &card)
{
    return {QStringLiteral("PERPLANMES"), {QStringLiteral("PKNO")}, {card}, QStringLiteral("MESAIKOD")};
}

QList<PlanDay> holidays(const TDmod &dmod, const QString &card)
{
    return overrideDays(dmod,
                        QStringLiteral("SELECT P.TARIH, P.TATILKOD, T.AD FROM PERPLANTAT P, TATIL T WHERE "
                                       "P.TATILKOD = T.KOD AND P.PKNO = ? ORDER BY P.TARIH"),
                        card);
}

QList<PlanDay> shifts(const TDmod &dmod, const QString &card)
{
    return overrideDays(
        dmod,
        QStringLiteral("SELECT P.TARIH, P.MESAIKOD, S.AD FROM PERPLANMES P, PUANBILGI S WHERE "
                       "P.MESAIKOD = S.KOD AND P.PKNO = ? ORDER BY P.TARIH"),
        card);
}

bool transferHolidays(const Session &session, const QString &card, const QDate &from, const QDate &to,
                      const WeekPattern &pattern, const PlanProgress &progress)
{
    return transfer(session, YearlyPlan::holidayTransferQuestion(), holidayTarget(card), from, to, pattern,
                    progress);
}

bool transferShifts(const Session &session, const QString &card, const QDate &from, const QDate &to,
                    const WeekPattern &pattern, const PlanProgress &progress)
{
    return transfer(session, YearlyPlan::shiftTransferQuestion(), shiftTarget(card), from, to, pattern,
                    progress);
}

bool deleteHoliday(const Session &session, const QString &card, const QString &name, const QDate &day)
{
    return deleteOverrides(
        session, QStringLiteral("PERPLANTAT"), name,
        QStringLiteral(" İsimli personelin seçili tarihdeki tatilini silmek istediğinizden emin "
                       "misiniz ?"),
        card, day);
}

bool deleteAllHolidays(const Session &session, const QString &card, const QString &name)
{
    return deleteOverrides(
        session, QStringLiteral("PERPLANTAT"), name,
        QStringLiteral(" İsimli personelin tüm tatil tanımlamalarını silmek istediğinizden emin "
                       "misiniz ?"),
        card, {});
}

bool deleteShift(const Session &session, const QString &card, const QString &name, const QDate &day)
{
    return deleteOverrides(
        session, QStringLiteral("PERPLANMES"), name,
        QStringLiteral(" İsimli personelin seçili tarihdeki planını silmek istediğinizden emin "
                       "misiniz ?"),
        card, day);
}

bool deleteAllShifts(const Session &session, const QString &card, const QString &name)
{
    return deleteOverrides(
        session, QStringLiteral("PERPLANMES"), name,
        QStringLiteral(" İsimli personelin tüm çalışma planını silmek istediğinizden emin misiniz ?"), card,
        {});
}

} // namespace PersonPlan
