#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <utility>

class QSqlRecord;
class TDmod;

// A row of PUANBILGI: one daily working-hours definition. Clock values are minutes in the shift frame:
// minutes from the midnight of the working day, with 1440 added to times earlier than the day
// turn-over time (see ShiftFrame).
struct ShiftBand
{
    bool used = false;    // CSEBAn is not NULL
    int payrollField = 0; // CSEBAn
    int start = 0;        // BASLAMASn
    int end = 0;          // BITISSn
    int minimum = 0;      // MINSUREn
    int maximum = 0;      // MAKSUREn
};

struct ShiftBreak
{
    bool exists = false; // MADn is not NULL
    QString name;
    int start = 0;
    int end = 0;
};

struct Shift
{
    int code = 0;
    QString name;
    int turnOver = 0;            // GDSAAT, minutes after midnight
    int dayEnd = 0;              // GUNBIT
    int nominalEntry = 0;        // IGIRISS
    int lateEntryTolerance = 0;  // GGTOL: latest entry still on time
    int earlyEntryTolerance = 0; // EGTOL: earliest entry treated as on time
    int nominalExit = 0;         // DCIKISS
    int earlyExitTolerance = 0;  // ECTOL: earliest exit still on time
    int lateExitTolerance = 0;   // GCTOL: latest exit treated as on time
    std::array<ShiftBand, 6> bands;
    std::array<ShiftBreak, 8> breaks;
    int requiredMinutes = 0;  // DEVAMSIZLIK
    int absencePenalty = 0;   // DEVCEZA, minutes
    int latePercent = 0;      // GECCEZA
    int missingPercent = 0;   // EKSIKCEZA
    int earlyPercent = 0;     // ERCEZA
    int fullDayField = 0;     // SSKBA, 0 = none
    int fullDayThreshold = 0; // SSKSURE
    bool normalFirst = false; // HESTUR "-1"
    bool nextDay = false;     // GUNKAY "-1"

    static inline const QString Table = QStringLiteral("PUANBILGI");
    static inline const QString KeyColumn = QStringLiteral("KOD");
    static inline const QString NameColumn = QStringLiteral("AD");

    // A used band whose payroll field is of kind "N". fieldKinds maps BORDRO.KOD to BKOD.
    bool isNormalBand(int band, const QHash<int, QString> &fieldKinds) const;
    // Lateness, early leave and missing time exist only for shifts with at least one normal band.
    bool hasNormalBand(const QHash<int, QString> &fieldKinds) const;
};

namespace ShiftFrame {

// A clock minute (0..1439) in the frame that starts at the turn-over time.
inline int toFrame(int clockMinute, int turnOver)
{
    return clockMinute < turnOver ? clockMinute + 1440 : clockMinute;
}
// The end of a band or break: 1440 added when the entered clock minute is below the stored start.
inline int endInFrame(int endClockMinute, int storedStart)
{
    return endClockMinute < storedStart ? endClockMinute + 1440 : endClockMinute;
}
// "Gün Bitiş Saati": 1440 added when the entered time is at or before the turn-over time.
inline int dayEndInFrame(int clockMinute, int turnOver)
{
    return turnOver >= clockMinute ? clockMinute + 1440 : clockMinute;
}
// A frame minute back to its clock minute.
inline int toClock(int frameMinute)
{
    return ((frameMinute % 1440) + 1440) % 1440;
}

} // namespace ShiftFrame

// A PUANBILGI row (all its columns) as a shift, and a shift as the columns of its row with their values (the
// band and break columns of one not in use are NULL).
Shift shiftFromRecord(const QSqlRecord &record);
QList<std::pair<QString, QVariant>> shiftColumns(const Shift &shift);
// Every shift by code, and the kinds of the payroll fields (BORDRO.KOD to BKOD); both throw DbError.
QHash<int, Shift> loadShifts(const TDmod &dmod);
QHash<int, QString> loadPayrollFieldKinds(const TDmod &dmod);
// The payroll fields of the drop-downs (shift bands, full-day rule, penalties): (KOD, AD) by KOD; throws
// DbError.
QList<QPair<int, QString>> loadPayrollFieldNames(const TDmod &dmod);
