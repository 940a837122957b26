#include "Shift.h"

#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>

bool Shift::isNormalBand(int band, const QHash<int, QString> &fieldKinds) const
{
    if (band < 1 || band > 6 || !bands[band - 1].used)
        return false;
    return fieldKinds.value(bands[band - 1].payrollField) == QLatin1String("N");
}

bool Shift::hasNormalBand(const QHash<int, QString> &fieldKinds) const
{
    for (int band = 1; band <= 6; ++band) {
        if (isNormalBand(band, fieldKinds))
            return true;
    }
    return false;
}

Shift shiftFromRecord(const QSqlRecord &record)
{
    const auto integer = [&](const QString &name) { return record.value(name).toInt(); };
    const auto isNull = [&](const QString &name) { return record.value(name).isNull(); };
    Shift shift;
    shift.code = integer(QStringLiteral("KOD"));
    shift.name = record.value(QStringLiteral("AD")).toString();
    shift.turnOver = integer(QStringLiteral("GDSAAT"));
    shift.dayEnd = integer(QStringLiteral("GUNBIT"));
    shift.nominalEntry = integer(QStringLiteral("IGIRISS"));
    shift.lateEntryTolerance = integer(QStringLiteral("GGTOL"));
    shift.earlyEntryTolerance = integer(QStringLiteral("EGTOL"));
    shift.nominalExit = integer(QStringLiteral("DCIKISS"));
    shift.earlyExitTolerance = integer(QStringLiteral("ECTOL"));
    shift.lateExitTolerance = integer(QStringLiteral("GCTOL"));
    for (int n = 1; n <= 6; ++n) {
        ShiftBand &band = shift.bands[n - 1];
        const QString suffix = QString::number(n);
        band.used = !isNull(QStringLiteral("CSEBA") + suffix);
        band.payrollField = integer(QStringLiteral("CSEBA") + suffix);
        band.start = integer(QStringLiteral("BASLAMAS") + suffix);
        band.end = integer(QStringLiteral("BITISS") + suffix);
        band.minimum = integer(QStringLiteral("MINSURE") + suffix);
        band.maximum = integer(QStringLiteral("MAKSURE") + suffix);
    }
    for (int n = 1; n <= 8; ++n) {
        ShiftBreak &pause = shift.breaks[n - 1];
        const QString suffix = QString::number(n);
        pause.exists = !isNull(QStringLiteral("MAD") + suffix);
        pause.name = record.value(QStringLiteral("MAD") + suffix).toString();
        pause.start = integer(QStringLiteral("MBAS") + suffix);
        pause.end = integer(QStringLiteral("MBIT") + suffix);
    }
    shift.requiredMinutes = integer(QStringLiteral("DEVAMSIZLIK"));
    shift.absencePenalty = integer(QStringLiteral("DEVCEZA"));
    shift.latePercent = integer(QStringLiteral("GECCEZA"));
    shift.missingPercent = integer(QStringLiteral("EKSIKCEZA"));
    shift.earlyPercent = integer(QStringLiteral("ERCEZA"));
    shift.fullDayField = integer(QStringLiteral("SSKBA"));
    shift.fullDayThreshold = integer(QStringLiteral("SSKSURE"));
    shift.normalFirst = record.value(QStringLiteral("HESTUR")).toString().trimmed() == QLatin1String("-1");
    shift.nextDay = record.value(QStringLiteral("GUNKAY")).toString().trimmed() == QLatin1String("-1");
    return shift;
}

QHash<int, Shift> loadShifts(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT * FROM PUANBILGI ORDER BY KOD"));
    QHash<int, Shift> shifts;
    while (query.next()) {
        const Shift shift = shiftFromRecord(query.record());
        shifts.insert(shift.code, shift);
    }
    return shifts;
}

QHash<int, QString> loadPayrollFieldKinds(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, BKOD FROM BORDRO"));
    QHash<int, QString> kinds;
    while (query.next())
        kinds.insert(query.value(0).toInt(), query.value(1).toString().trimmed());
    return kinds;
}

QList<QPair<int, QString>> loadPayrollFieldNames(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    QList<QPair<int, QString>> names;
    while (query.next())
        names.append({query.value(0).toInt(), query.value(1).toString()});
    return names;
}
