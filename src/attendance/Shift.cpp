/*
 * Maps PUANBILGI rows to Shift values and back through tables of member pointers. One table per
 * column group serves both directions, so reading and writing cover the same columns. Band columns
 * carry a number 1 to 6 and break columns 1 to 8; a NULL CSEBAn or MADn marks a band or break not
 * in use. The file also loads every shift, and the BORDRO payroll fields by kind and by name; a
 * band is normal when its payroll field's kind is "N".
 */
#include "Shift.h"

#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>

bool Shift::isNormalBand(int band, const QHash<int, QString> &fieldKinds) const
{
    // Band is 1-based. Numbers outside 1..6 and unused bands are not normal.
    if (band < 1 || band > 6 || !bands[band - 1].used)
        return false;
    // A payroll field missing from fieldKinds reads an empty string, so the band counts as not
    // normal.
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

namespace {

// The columns of a shift beside its key and name, each once; a band's and a break's carry their number 1 to 6
// or 1 to 8 after the name.
const std::pair<const char *, int Shift::*> NumberColumns[] = {
    {"GDSAAT", &Shift::turnOver},
    {"GUNBIT", &Shift::dayEnd},
    {"IGIRISS", &Shift::nominalEntry},
    {"GGTOL", &Shift::lateEntryTolerance},
    {"EGTOL", &Shift::earlyEntryTolerance},
    {"DCIKISS", &Shift::nominalExit},
    {"ECTOL", &Shift::earlyExitTolerance},
    {"GCTOL", &Shift::lateExitTolerance},
    {"DEVAMSIZLIK", &Shift::requiredMinutes},
    {"DEVCEZA", &Shift::absencePenalty},
    {"GECCEZA", &Shift::latePercent},
    {"EKSIKCEZA", &Shift::missingPercent},
    {"ERCEZA", &Shift::earlyPercent},
    {"SSKBA", &Shift::fullDayField},
    {"SSKSURE", &Shift::fullDayThreshold},
};
// Stored as "-1" for set, "0" for not.
const std::pair<const char *, bool Shift::*> FlagColumns[] = {
    {"HESTUR", &Shift::normalFirst},
    {"GUNKAY", &Shift::nextDay},
};
// The first one is NULL for a band not in use.
const std::pair<const char *, int ShiftBand::*> BandColumns[] = {
    {"CSEBA", &ShiftBand::payrollField}, {"BASLAMAS", &ShiftBand::start},  {"BITISS", &ShiftBand::end},
    {"MINSURE", &ShiftBand::minimum},    {"MAKSURE", &ShiftBand::maximum},
};
// The name is NULL for a break not in use.
const QString BreakNameColumn = QStringLiteral("MAD");
// Only the two times go here; the break name is a text column and is handled through
// BreakNameColumn.
const std::pair<const char *, int ShiftBreak::*> BreakColumns[] = {
    {"MBAS", &ShiftBreak::start},
    {"MBIT", &ShiftBreak::end},
};

QString numbered(const char *column, int n)
{
    // Example: ("CSEBA", 3) gives "CSEBA3".
    return QLatin1String(column) + QString::number(n);
}

QVariant nullable(bool present, const QVariant &value)
{
    // Gives a null QVariant of the value's own type, so the columns of an unused band or break are
    // written as NULL of the right type.
    return present ? value : QVariant(value.metaType());
}

} // namespace

Shift shiftFromRecord(const QSqlRecord &record)
{
    // toInt reads NULL or a missing column as 0, so an unused band still gets zero times.
    const auto integer = [&](const QString &name) { return record.value(name).toInt(); };
    Shift shift;
    shift.code = integer(Shift::KeyColumn);
    shift.name = record.value(Shift::NameColumn).toString();
    for (const auto &[column, field] : NumberColumns)
        shift.*field = integer(QLatin1String(column));
    for (const auto &[column, flag] : FlagColumns)
        shift.*flag = record.value(QLatin1String(column)).toString().trimmed() == QLatin1String("-1");
    for (int n = 1; n <= 6; ++n) {
        ShiftBand &band = shift.bands[n - 1];
        // Use is decided by the first band column (CSEBAn) being NULL; the loop below still reads
        // every column, 0 for NULL.
        band.used = !record.value(numbered(BandColumns[0].first, n)).isNull();
        for (const auto &[column, field] : BandColumns)
            band.*field = integer(numbered(column, n));
    }
    for (int n = 1; n <= 8; ++n) {
        ShiftBreak &pause = shift.breaks[n - 1];
        const QVariant name = record.value(BreakNameColumn + QString::number(n));
        // Only NULL marks a break unused; an empty-string name still counts as existing here.
        pause.exists = !name.isNull();
        pause.name = name.toString();
        for (const auto &[column, field] : BreakColumns)
            pause.*field = integer(numbered(column, n));
    }
    return shift;
}

QList<std::pair<QString, QVariant>> shiftColumns(const Shift &shift)
{
    // The key and name come first; the number, flag, band and break columns follow in the tables'
    // order, the same set shiftFromRecord reads.
    QList<std::pair<QString, QVariant>> row{{Shift::KeyColumn, shift.code}, {Shift::NameColumn, shift.name}};
    for (const auto &[column, field] : NumberColumns)
        row.append({QLatin1String(column), shift.*field});
    for (const auto &[column, flag] : FlagColumns)
        row.append({QLatin1String(column), shift.*flag ? QStringLiteral("-1") : QStringLiteral("0")});
    for (int n = 1; n <= 6; ++n) {
        const ShiftBand &band = shift.bands[n - 1];
        for (const auto &[column, field] : BandColumns)
            row.append({numbered(column, n), nullable(band.used, band.*field)});
    }
    for (int n = 1; n <= 8; ++n) {
        const ShiftBreak &pause = shift.breaks[n - 1];
        // A break that does not exist writes a NULL name, so it reads back as not existing.
        row.append({BreakNameColumn + QString::number(n), nullable(pause.exists, pause.name)});
        for (const auto &[column, field] : BreakColumns)
            row.append({numbered(column, n), nullable(pause.exists, pause.*field)});
    }
    return row;
}

QHash<int, Shift> loadShifts(const TDmod &dmod)
{
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Shift::Table, Shift::KeyColumn));
    QHash<int, Shift> shifts;
    while (query.next()) {
        const Shift shift = shiftFromRecord(query.record());
        // QHash::insert replaces, so with duplicate codes the last row in key order wins.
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
    // A list rather than a hash, so the drop-downs keep KOD order.
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    QList<QPair<int, QString>> names;
    while (query.next())
        names.append({query.value(0).toInt(), query.value(1).toString()});
    return names;
}
