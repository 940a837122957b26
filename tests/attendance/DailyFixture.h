/*
 * Writes attendance test rows straight into the tables with TDmod::exec and prepared queries. Most
 * helpers insert one row each: payroll fields, groups, shifts, holidays, persons, punches, leave,
 * plans and per-person overrides. They turn zero codes, invalid dates and empty times into typed
 * NULLs. dayShift and nightShift return Shift values that callers adjust before addShift writes
 * them. addCompany writes the definitions first, then a month of punches and leave from a seeded
 * generator inside one transaction, and returns how many persons, punches and leave rows it wrote.
 */
#pragma once

// Rows for the daily computation's tests and benchmark, written straight into the tables.

#include "attendance/Shift.h"
#include "convert/Conversions.h"
#include "storage/PayrollColumns.h"
#include "storage/TDmod.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>

namespace DailyFixture {

// A QVariant built from a metatype alone is a null value of that type, so the bound parameter is
// SQL NULL but still typed as int; nullText and nullDate do the same for strings and dates.
inline QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}
inline QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}
inline QVariant nullDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}

// Inserts one BORDRO row and then adds the field's payroll columns for the same code. The short
// name KAD is the first seven characters of the name, CARPAN is always 0, and CALAN is 2 for kind
// "M" and 1 for any other kind.
inline void addField(const TDmod &dmod, int code, const QString &name, const QString &kind)
{
    dmod.exec(
        QStringLiteral("INSERT INTO BORDRO (KOD, AD, KAD, BKOD, CARPAN, CALAN) VALUES (?, ?, ?, ?, 0, ?)"),
        {code, name, name.left(7), kind, kind == QLatin1String("M") ? 2 : 1});
    addPayrollFieldColumns(dmod, code);
}

// The demo's payroll fields: 1 normal work, 2 overtime, 3 weekly holiday, 4 public holiday, 5 annual leave,
// 6 unpaid leave (information), 7 missing time (information).
inline void addStandardFields(const TDmod &dmod)
{
    addField(dmod, 1, QStringLiteral("Normal Çalışma"), QStringLiteral("N"));
    addField(dmod, 2, QStringLiteral("Fazla Mesai"), QStringLiteral("M"));
    addField(dmod, 3, QStringLiteral("Hafta Tatili"), QStringLiteral("N"));
    addField(dmod, 4, QStringLiteral("Genel Tatil"), QStringLiteral("N"));
    addField(dmod, 5, QStringLiteral("Yıllık İzin"), QStringLiteral("N"));
    addField(dmod, 6, QStringLiteral("Ücretsiz İzin"), QStringLiteral("B"));
}

// One crew of a group, with times in clock minutes; the -1 defaults are the same values addGroup
// writes into unused crew slots.
struct SubGroup
{
    QString name;
    int start = -1; // entry window, minutes; the end gets 1440 added when below the start
    int end = -1;
    int turnOver = -1;
};

// Writes a GRUP row with five crew slots. The given crews fill the first slots in order; the
// remaining slots get NULL names and -1 times, and crews past the fifth are dropped. Values are
// appended in the INSERT's column order, so the loops must stay in that order.
inline void addGroup(const TDmod &dmod, int code, const QString &name, const QList<SubGroup> &subGroups,
                     int dailyMinutes = 480)
{
    QVariantList values{code, name};
    for (int i = 0; i < 5; ++i)
        values << (i < subGroups.size() ? QVariant(subGroups[i].name) : nullText());
    for (int i = 0; i < 5; ++i)
        values << (i < subGroups.size() ? subGroups[i].start : -1);
    for (int i = 0; i < 5; ++i) {
        int end = i < subGroups.size() ? subGroups[i].end : -1;
        // An end before its start crosses midnight, so the "Gece" crew 1200..120 is stored as
        // 1200..1560. Empty slots skip this check and keep their -1.
        if (i < subGroups.size() && end < subGroups[i].start)
            end += 1440;
        values << end;
    }
    // TSAAT gets 225 * 60 = 13500 and GSAAT the daily minutes, 480 unless given; both sit between
    // the end columns and the turn-over columns, as the column list orders them.
    values << 225 * 60 << dailyMinutes;
    for (int i = 0; i < 5; ++i)
        values << (i < subGroups.size() ? subGroups[i].turnOver : -1);
    // MKOD is written as a literal empty string, so the 24 placeholders match the 24 values built
    // above: code, name, 5 names, 5 starts, 5 ends, 2 totals and 5 turn-overs.
    dmod.exec(QStringLiteral(
                  "INSERT INTO GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5, BASSAAT1, BASSAAT2, BASSAAT3, "
                  "BASSAAT4, BASSAAT5, BITSAAT1, BITSAAT2, BITSAAT3, BITSAAT4, BITSAAT5, TSAAT, GSAAT, "
                  "GDSAAT1, GDSAAT2, GDSAAT3, GDSAAT4, GDSAAT5, MKOD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              values);
}

// A shift described with clock minutes already in its frame (as the shift window stores them).
inline void addShift(const TDmod &dmod, const Shift &shift)
{
    // Column names and values are built side by side so each value stays aligned with its column;
    // the placeholder list at the end is sized from the column count.
    QStringList columns{QStringLiteral("KOD"),   QStringLiteral("AD"),    QStringLiteral("IGIRISS"),
                        QStringLiteral("GGTOL"), QStringLiteral("EGTOL"), QStringLiteral("DCIKISS"),
                        QStringLiteral("ECTOL"), QStringLiteral("GCTOL")};
    QVariantList values{shift.code,
                        shift.name,
                        shift.nominalEntry,
                        shift.lateEntryTolerance,
                        shift.earlyEntryTolerance,
                        shift.nominalExit,
                        shift.earlyExitTolerance,
                        shift.lateExitTolerance};
    // Six band slots of five columns each; an unused band writes five typed NULLs.
    for (int n = 1; n <= 6; ++n) {
        const ShiftBand &band = shift.bands[n - 1];
        columns << QStringLiteral("CSEBA%1").arg(n) << QStringLiteral("BASLAMAS%1").arg(n)
                << QStringLiteral("BITISS%1").arg(n) << QStringLiteral("MINSURE%1").arg(n)
                << QStringLiteral("MAKSURE%1").arg(n);
        if (band.used)
            values << band.payrollField << band.start << band.end << band.minimum << band.maximum;
        else
            values << nullInt() << nullInt() << nullInt() << nullInt() << nullInt();
    }
    // Eight break slots of name, start and end; a break whose exists flag is false writes NULL for
    // all three.
    for (int n = 1; n <= 8; ++n) {
        const ShiftBreak &pause = shift.breaks[n - 1];
        columns << QStringLiteral("MAD%1").arg(n) << QStringLiteral("MBAS%1").arg(n)
                << QStringLiteral("MBIT%1").arg(n);
        if (pause.exists)
            values << pause.name << pause.start << pause.end;
        else
            values << nullText() << nullInt() << nullInt();
    }
    // The trailing settings. The booleans normalFirst and nextDay are stored as the text "-1" for
    // true and "0" for false, the same encoding hourlyLeaveValues uses for OTOCIK.
    columns << QStringLiteral("SSKBA") << QStringLiteral("SSKSURE") << QStringLiteral("GDSAAT")
            << QStringLiteral("ERCEZA") << QStringLiteral("GECCEZA") << QStringLiteral("EKSIKCEZA")
            << QStringLiteral("DEVAMSIZLIK") << QStringLiteral("DEVCEZA") << QStringLiteral("HESTUR")
            << QStringLiteral("GUNBIT") << QStringLiteral("GUNKAY");
    values << shift.fullDayField << shift.fullDayThreshold << shift.turnOver << shift.earlyPercent
           << shift.latePercent << shift.missingPercent << shift.requiredMinutes << shift.absencePenalty
           << QString(shift.normalFirst ? QStringLiteral("-1") : QStringLiteral("0")) << shift.dayEnd
           << QString(shift.nextDay ? QStringLiteral("-1") : QStringLiteral("0"));
    QStringList marks;
    // One "?" per column, so every shift writes 8 + 6 * 5 + 8 * 3 + 11 = 73 placeholders.
    marks.fill(QStringLiteral("?"), columns.size());
    dmod.exec(QStringLiteral("INSERT INTO PUANBILGI (%1) VALUES (%2)")
                  .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
}

inline ShiftBand band(int field, int start, int end, int minimum, int maximum)
{
    // Marking the band used is what makes addShift write its five columns instead of NULLs.
    return ShiftBand{true, field, start, end, minimum, maximum};
}

// Day shift 08:00-17:00: turn-over 04:00, day end 04:00 next day, lunch 12:00-13:00, band 1 normal work
// 08:00-17:00 (max 9:00), band 2 overtime 17:00-04:00 (min 0:30, max 7:00), required 8:00.
inline Shift dayShift(int code = 1)
{
    // Times are minutes from midnight of the shift's day. Entry tolerances 450 and 490 are 07:30
    // and 08:10, and exit tolerances 1010 and 1050 are 16:50 and 17:30. dayEnd 1680 = 1440 + 240
    // is 04:00 on the next day.
    Shift shift;
    shift.code = code;
    shift.name = QStringLiteral("Gündüz 08-17");
    shift.turnOver = 240;
    shift.dayEnd = 1680;
    shift.nominalEntry = 480;
    shift.earlyEntryTolerance = 450;
    shift.lateEntryTolerance = 490;
    shift.nominalExit = 1020;
    shift.earlyExitTolerance = 1010;
    shift.lateExitTolerance = 1050;
    shift.bands[0] = band(1, 480, 1020, 0, 540);
    shift.bands[1] = band(2, 1020, 1680, 30, 420);
    shift.breaks[0] = ShiftBreak{true, QStringLiteral("Öğle"), 720, 780};
    shift.requiredMinutes = 480;
    shift.absencePenalty = 60;
    shift.latePercent = 100;
    shift.earlyPercent = 50;
    shift.missingPercent = 10;
    shift.fullDayField = 1;
    shift.fullDayThreshold = 240;
    return shift;
}

// Night shift 22:00-06:00 counted on the day it starts: turn-over 12:00, day end 06:00 next day.
inline Shift nightShift(int code = 2)
{
    // The frame runs past midnight: entry 1320 is 22:00, and exit 1800 = 1440 + 360 is 06:00 next
    // day. Only band 1 is set; every other member keeps the Shift default.
    Shift shift;
    shift.code = code;
    shift.name = QStringLiteral("Gece 22-06");
    shift.turnOver = 720;
    shift.dayEnd = 1800;
    shift.nominalEntry = 1320;
    shift.earlyEntryTolerance = 1290;
    shift.lateEntryTolerance = 1330;
    shift.nominalExit = 1800;
    shift.earlyExitTolerance = 1790;
    shift.lateExitTolerance = 1830;
    shift.bands[0] = band(1, 1320, 1800, 0, 480);
    shift.requiredMinutes = 480;
    shift.absencePenalty = 60;
    shift.latePercent = 100;
    shift.earlyPercent = 100;
    return shift;
}

inline void setRounding(const TDmod &dmod, int step, const QString &direction)
{
    // Deleting first leaves a single rounding row. UYON is always "+", SYON takes the direction
    // and UCRET is 0.01.
    dmod.exec(QStringLiteral("DELETE FROM YUVARLA"));
    dmod.exec(QStringLiteral("INSERT INTO YUVARLA (SAAT, UYON, SYON, UCRET) VALUES (?, '+', ?, 0.01)"),
              {step, direction});
}

inline void addHoliday(const TDmod &dmod, int code, const QString &name, int minutes, int field,
                       const QString &kind)
{
    // SSKSURE is always 0. The kind goes into HTUR as text, which is why callers pass "1".."4" as
    // strings.
    dmod.exec(QStringLiteral(
                  "INSERT INTO TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) VALUES (?, ?, ?, ?, 0, ?)"),
              {code, name, minutes, field, kind});
}

// With its defaults, a person is in group 1 and department 1, has a fixed hire date and no leaving
// date. addPerson writes zero status, service, job and company codes as NULL.
struct Person
{
    QString card;
    int group = 1;
    int department = 1;
    QDate hired = QDate(2020, 1, 1);
    QDate left;
    int status = 0;
    int service = 0;
    int job = 0;
    int company = 0;
};

inline void addPerson(const TDmod &dmod, const Person &person)
{
    // PS comes from nextKey on KIMLIK. The card is written as PKNO and also forms the first name,
    // so card 00012 is named Ad00012. MAAS is always 50000.
    const int ps = dmod.nextKey(QStringLiteral("KIMLIK"), QStringLiteral("PS"));
    const auto code = [](int value) { return value == 0 ? nullInt() : QVariant(value); };
    dmod.exec(QStringLiteral(
                  "INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, IGTARIH, ICTARIH, DURUM, SERVIS, "
                  "GOREV, SIRKET, MAAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 50000)"),
              {ps, person.card, QStringLiteral("Ad") + person.card, QStringLiteral("Soyad"),
               code(person.group), code(person.department),
               person.hired.isValid() ? QVariant(person.hired) : nullDate(),
               person.left.isValid() ? QVariant(person.left) : nullDate(), code(person.status),
               code(person.service), code(person.job), code(person.company)});
}

// A GIRCIK row; an invalid date or an empty time leaves that half NULL.
struct Punch
{
    QDate entryDate;
    QString entryTime;
    QDate exitDate;
    QString exitTime;
    std::optional<int> department;
};

inline QString punchInsert()
{
    // GTUR and CTUR are fixed as 'G' and 'C'. addPunch and the prepared query in addCompanyMonth
    // both use this statement, so punchValues must return its nine parameters in this order.
    return QStringLiteral(
        "INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, CTARIH, CSAAT, CDAKIKA, CTUR, "
        "BOLUM) VALUES (?, ?, ?, ?, ?, 'G', ?, ?, ?, 'C', ?)");
}

inline QVariantList punchValues(int sequence, const QString &card, const Punch &punch)
{
    // Each half keeps its date, its time text and the minutes TimeToMinutes derives from that
    // text, so the two always agree. An empty time makes both the text and the minutes NULL; an
    // invalid date makes only the date NULL.
    const auto date = [](const QDate &d) { return d.isValid() ? QVariant(d) : nullDate(); };
    const auto text = [](const QString &t) { return t.isEmpty() ? nullText() : QVariant(t); };
    const auto minutes = [](const QString &t) {
        return t.isEmpty() ? nullInt() : QVariant(TimeToMinutes(t));
    };
    return {sequence,
            card,
            date(punch.entryDate),
            text(punch.entryTime),
            minutes(punch.entryTime),
            date(punch.exitDate),
            text(punch.exitTime),
            minutes(punch.exitTime),
            punch.department ? QVariant(*punch.department) : nullInt()};
}

inline void addPunch(const TDmod &dmod, const QString &card, const Punch &punch)
{
    // Asks nextKey for a fresh SIRA on every call, unlike addCompanyMonth, which takes a key once
    // and counts up locally.
    dmod.exec(punchInsert(),
              punchValues(dmod.nextKey(QStringLiteral("GIRCIK"), QStringLiteral("SIRA")), card, punch));
}

inline QString leaveInsert()
{
    // Thirteen parameters, filled by hourlyLeaveValues or fullDayLeaveValues; both always set TIP
    // to "Ücretli".
    return QStringLiteral(
        "INSERT INTO OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, BASDAKIKA, BITDAKIKA, SURESAAT, "
        "SUREDAKIKA, EBALAN, MAZERET, TIP, OTOCIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// Hourly leave from start to end (an empty end with autoExit: until the shift's exit).
inline QVariantList hourlyLeaveValues(int sequence, const QString &card, const QDate &date,
                                      const QString &start, const QString &end, int field,
                                      const QString &reason, bool autoExit = false)
{
    // Hourly leave carries start and end as text and as minutes, but NULL duration columns. OTOCIK
    // is "-1" when autoExit is set.
    return {sequence,
            card,
            date,
            start,
            end.isEmpty() ? nullText() : QVariant(end),
            TimeToMinutes(start),
            end.isEmpty() ? nullInt() : QVariant(TimeToMinutes(end)),
            nullText(),
            nullInt(),
            field,
            reason,
            QStringLiteral("Ücretli"),
            autoExit ? QStringLiteral("-1") : QStringLiteral("0")};
}

inline QVariantList fullDayLeaveValues(int sequence, const QString &card, const QDate &date, int minutes,
                                       int field, const QString &reason)
{
    // Full-day leave has no clock times, only a duration: SURESAAT comes from MinutesToHours and
    // SUREDAKIKA holds the raw minutes, e.g. the 450 minutes of the generated annual leave.
    return {sequence,
            card,
            date,
            nullText(),
            nullText(),
            nullInt(),
            nullInt(),
            MinutesToHours(minutes),
            minutes,
            field,
            reason,
            QStringLiteral("Ücretli"),
            QStringLiteral("0")};
}

inline void addLeave(const TDmod &dmod, QVariantList values)
{
    // The first value is replaced with a fresh key from nextKey, so the sequence a caller passed
    // to the value builder is never written.
    values[0] = dmod.nextKey(QStringLiteral("OZELIZIN"), QStringLiteral("SIRA"));
    dmod.exec(leaveInsert(), values);
}

inline void planShift(const TDmod &dmod, int group, const QDate &date, int subGroup, int shift)
{
    // One PLANA row assigns a shift code to a group's crew (AGKOD) on one date.
    dmod.exec(QStringLiteral("INSERT INTO PLANA (TARIH, GKOD, AGKOD, MTKOD) VALUES (?, ?, ?, ?)"),
              {date, group, subGroup, shift});
}

inline void planHoliday(const TDmod &dmod, int group, const QDate &date, int holiday)
{
    dmod.exec(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, ?, ?)"),
              {date, group, holiday});
}

inline void overrideShift(const TDmod &dmod, const QString &card, const QDate &date, int shift)
{
    // Per-person overrides are keyed by card and date: PERPLANMES holds a shift code, and
    // PERPLANTAT (below) a holiday code.
    dmod.exec(QStringLiteral("INSERT INTO PERPLANMES (PKNO, TARIH, MESAIKOD) VALUES (?, ?, ?)"),
              {card, date, shift});
}

inline void overrideHoliday(const TDmod &dmod, const QString &card, const QDate &date, int holiday)
{
    dmod.exec(QStringLiteral("INSERT INTO PERPLANTAT (PKNO, TARIH, TATILKOD) VALUES (?, ?, ?)"),
              {card, date, holiday});
}

// A company for the equivalence test and the benchmark: three groups ("Merkez" one crew on the day shift,
// "Üretim" three crews with a night crew, "Gece" one crew on a night shift counted on the next day), a month
// of punches with realistic faults (late, early, missing halves, forgotten days, double punches, overnight
// pairs, department changes), hourly and full-day leave, weekly and public holidays and personal overrides,
// all spread two days beyond the range so that the range's edges are exercised.
struct CompanyCounts
{
    // Rows written by addCompanyMonth. A lunch split writes two GIRCIK rows and both are counted
    // in punches.
    int people = 0;
    int punches = 0;
    int leaves = 0;
};

// Shift codes: 1 day 08-17, 2 an 08-16 variant with normalFirst set, 3 evening 16-24, 4 night, 5
// night with nextDay set, 6 Saturday 08-13.
inline void addCompanyDefinitions(const TDmod &dmod)
{
    addStandardFields(dmod);
    setRounding(dmod, 15, QStringLiteral("-"));
    // Crew windows are clock minutes: Merkez 360..660 is 06:00-11:00. The Üretim and Gece night
    // crews 1200..120 cross midnight, and addGroup stores them as 1200..1560.
    addGroup(dmod, 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
    addGroup(dmod, 2, QStringLiteral("Üretim"),
             {{QStringLiteral("Sabah"), 360, 600, 240},
              {QStringLiteral("Akşam"), 840, 1080, 720},
              {QStringLiteral("Gece"), 1200, 120, 1200}});
    addGroup(dmod, 3, QStringLiteral("Gece"), {{QStringLiteral("Gece"), 1200, 120, 720}});
    addShift(dmod, dayShift(1));
    // Copies the day shift and moves its exit to 960 (16:00) with tolerances of 15:50 and 16:30.
    // Band 1 becomes 08:00-16:00 and overtime starts at 16:00.
    Shift morning = dayShift(2);
    morning.name = QStringLiteral("Vardiya 08-16");
    morning.nominalExit = 960;
    morning.earlyExitTolerance = 950;
    morning.lateExitTolerance = 990;
    morning.bands[0] = band(1, 480, 960, 0, 480);
    morning.bands[1] = band(2, 960, 1680, 30, 420);
    morning.normalFirst = true;
    addShift(dmod, morning);
    Shift evening;
    evening.code = 3;
    evening.name = QStringLiteral("Vardiya 16-24");
    evening.turnOver = 720;
    // The evening frame ends at dayEnd 2160 = 1440 + 720, noon of the next day. Overtime band 2
    // runs from midnight (1440) up to that end, and the break 1200..1230 is 20:00-20:30.
    evening.dayEnd = 2160;
    evening.nominalEntry = 960;
    evening.earlyEntryTolerance = 930;
    evening.lateEntryTolerance = 970;
    evening.nominalExit = 1440;
    evening.earlyExitTolerance = 1430;
    evening.lateExitTolerance = 1470;
    evening.bands[0] = band(1, 960, 1440, 0, 480);
    evening.bands[1] = band(2, 1440, 2160, 30, 420);
    evening.breaks[0] = ShiftBreak{true, QStringLiteral("Yemek"), 1200, 1230};
    evening.requiredMinutes = 450;
    evening.absencePenalty = 30;
    evening.latePercent = 50;
    evening.earlyPercent = 50;
    evening.missingPercent = 25;
    addShift(dmod, evening);
    addShift(dmod, nightShift(4));
    // Starts from nightShift and extends dayEnd to 2160 so that overtime band 1800..2160
    // (06:00-12:00 next day) fits. The break 1560..1590 is 02:00-02:30.
    Shift nextDayNight = nightShift(5);
    nextDayNight.name = QStringLiteral("Gece Ertesi Gün");
    nextDayNight.dayEnd = 2160;
    nextDayNight.nextDay = true;
    nextDayNight.bands[1] = band(2, 1800, 2160, 30, 360);
    nextDayNight.breaks[0] = ShiftBreak{true, QStringLiteral("Ara"), 1560, 1590};
    addShift(dmod, nextDayNight);
    Shift saturday = dayShift(6);
    saturday.name = QStringLiteral("Cumartesi 08-13");
    saturday.nominalExit = 780;
    saturday.earlyExitTolerance = 770;
    saturday.lateExitTolerance = 810;
    saturday.bands[0] = band(1, 480, 780, 0, 300);
    saturday.bands[1] = band(2, 780, 1680, 30, 420);
    // An empty ShiftBreak removes the lunch copied from dayShift, leaving the Saturday shift with
    // no break.
    saturday.breaks[0] = ShiftBreak{};
    saturday.requiredMinutes = 300;
    addShift(dmod, saturday);
    // The weekly holiday lasts 450 minutes on field 3; the other three last 480 minutes on field
    // 4.
    addHoliday(dmod, 1, QStringLiteral("Hafta Tatili"), 450, 3, QStringLiteral("1"));
    addHoliday(dmod, 2, QStringLiteral("Genel Tatil"), 480, 4, QStringLiteral("2"));
    addHoliday(dmod, 3, QStringLiteral("Dini Bayram"), 480, 4, QStringLiteral("3"));
    addHoliday(dmod, 4, QStringLiteral("Çalışırsa Tatil"), 480, 4, QStringLiteral("4"));
}

// Plans of the range plus two days either side, persons, punches and leave. Deterministic for a seed.
inline CompanyCounts addCompanyMonth(const TDmod &dmod, int people, const QDate &first, const QDate &last,
                                     quint32 seed = 7)
{
    // One generator, seeded once, feeds every random choice in a fixed order. The same seed,
    // people count and range therefore give the same rows, and changing the order of the calls
    // changes all later data.
    QRandomGenerator random(seed);
    CompanyCounts counts;
    // The loops cover first - 3 through last + 3 inclusive, which is 36 days for a 30-day range.
    const QDate from = first.addDays(-3);
    const QDate to = last.addDays(3);
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        const int weekday = day.dayOfWeek();
        // QDate::dayOfWeek counts 1 for Monday to 7 for Sunday. Weekdays plan group 1 on shift 1
        // and group 2's crews 1..3 on shifts 2, 3 and 4. Saturday plans only group 1, on shift 6.
        // Group 3 gets shift 5 on every day, Sundays included.
        if (weekday <= 5) {
            planShift(dmod, 1, day, 1, 1);
            planShift(dmod, 2, day, 1, 2);
            planShift(dmod, 2, day, 2, 3);
            planShift(dmod, 2, day, 3, 4);
        } else if (weekday == 6) {
            planShift(dmod, 1, day, 1, 6);
        }
        planShift(dmod, 3, day, 1, 5);
        // Every 15th is a holiday for all three groups (codes 2, 3 and 4). On other days, Sunday
        // is weekly holiday 1 for groups 1 and 2, so a 15th that falls on a Sunday gets no weekly
        // holiday.
        if (day.day() == 15) {
            planHoliday(dmod, 1, day, 2);
            planHoliday(dmod, 2, day, 3);
            planHoliday(dmod, 3, day, 4);
        } else if (weekday == 7) {
            planHoliday(dmod, 1, day, 1);
            planHoliday(dmod, 2, day, 1);
        }
    }

    // Both statements are prepared once and reused for every row. Keys are taken once from nextKey
    // and then counted up locally for each row written.
    QSqlQuery punchQuery = dmod.prepare(punchInsert());
    QSqlQuery leaveQuery = dmod.prepare(leaveInsert());
    int punchKey = dmod.nextKey(QStringLiteral("GIRCIK"), QStringLiteral("SIRA"));
    int leaveKey = dmod.nextKey(QStringLiteral("OZELIZIN"), QStringLiteral("SIRA"));
    const auto clock = [](int minutes) { return MinutesToTime(minutes); };
    for (int i = 1; i <= people; ++i) {
        Person person;
        // Cards are five-digit zero-padded numbers, so person 7 gets 00007. For i = 1, 2, 3 the
        // group is 2, 3, 1; for i = 1..4 the department is 2, 3, 4, 1.
        person.card = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        person.group = i % 3 + 1;
        person.department = i % 4 + 1;
        // Every 37th person is hired, and every 41st leaves, on a random day of first..last.
        // bounded(n) returns 0..n-1, so n = daysTo + 1 includes last.
        if (i % 37 == 0)
            person.hired = first.addDays(int(random.bounded(first.daysTo(last) + 1)));
        if (i % 41 == 0)
            person.left = first.addDays(int(random.bounded(first.daysTo(last) + 1)));
        addPerson(dmod, person);
        ++counts.people;
        // Only group 2 has several crews, and i / 3 % 3 + 1 rotates them: group-2 persons i = 1,
        // 4, 7, 10 get crews 1, 2, 3, 1.
        const int crew = person.group == 2 ? i / 3 % 3 + 1 : 1;
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const int weekday = day.dayOfWeek();
            // Nobody has punches on Sundays, and only group 1 has them on Saturdays.
            if (weekday == 7 || (weekday == 6 && person.group != 1))
                continue;
            // One roll of 0..99 picks the day's case: below 4 absent, 4..9 late, 10..13 early
            // exit, 14..16 no exit, 17..18 no entry, 19 no department, 20..22 a split pair, 92..94
            // full-day leave, 95..99 hourly leave.
            const int roll = int(random.bounded(100));
            if (roll < 4)
                continue; // forgotten day: absent
            // Clock minutes of the day's nominal entry and exit for the person's crew.
            int entry = 480;
            int exit = weekday == 6 ? 780 : 1020;
            if (person.group == 2) {
                entry = crew == 1 ? 480 : (crew == 2 ? 960 : 1320);
                exit = crew == 1 ? 960 : (crew == 2 ? 1440 : 1800);
            } else if (person.group == 3) {
                entry = 1320;
                exit = 1800;
            }
            // The jitter is applied before the faults: bounded(low, high) excludes high, so entry
            // moves by -20..39 minutes and exit by -30..119.
            entry += int(random.bounded(-20, 40));
            exit += int(random.bounded(-30, 120));
            if (roll < 10)
                entry += int(random.bounded(30, 150)); // late
            if (roll >= 10 && roll < 14)
                exit -= int(random.bounded(60, 240)); // early leave
            // Minutes past 1440 roll over to the next date: a night exit of 1800 + 10 = 1810
            // becomes the next day at 06:10.
            const QDate entryDate = day.addDays(entry / 1440);
            const QDate exitDate = day.addDays(exit / 1440);
            Punch punch{entryDate, clock(entry % 1440), exitDate, clock(exit % 1440), person.department};
            if (roll >= 14 && roll < 17)
                punch =
                    Punch{entryDate, clock(entry % 1440), QDate(), QString(), person.department}; // no exit
            else if (roll >= 17 && roll < 19)
                punch =
                    Punch{QDate(), QString(), exitDate, clock(exit % 1440), person.department}; // no entry
            else if (roll == 19)
                punch.department.reset();
            // The first pair ends 180..239 minutes after entry, and the second pair starts 45
            // minutes after that. On roll 22 the second pair moves to the next department, with
            // department 4 wrapping to 1.
            if (roll >= 20 && roll < 23) {
                // A lunch-time exit and return: two pairs, the second in another department now and then.
                const int middle = entry + int(random.bounded(180, 240));
                Punch morningPart{entryDate, clock(entry % 1440), day.addDays(middle / 1440),
                                  clock(middle % 1440), person.department};
                TDmod::execPrepared(punchQuery, punchValues(punchKey++, person.card, morningPart));
                ++counts.punches;
                punch.entryDate = day.addDays((middle + 45) / 1440);
                punch.entryTime = clock((middle + 45) % 1440);
                if (roll == 22)
                    punch.department = person.department % 4 + 1;
            }
            TDmod::execPrepared(punchQuery, punchValues(punchKey++, person.card, punch));
            ++counts.punches;
            // Roll 96 starts 20 minutes after entry and lasts 60 minutes; the other hourly rolls
            // start 120 minutes after entry and last 90. Roll 99 has no end and sets autoExit. A
            // night crew's nominal start of 1320 + 120 = 1440 falls on the next date at 00:00.
            if (roll >= 95) {
                // Leave is dated by its own start, so night crews have leave on the day after the shift's
                // day, or late in the evening before it.
                const int start = entry + (roll == 96 ? 20 : 120);
                const int length = roll == 96 ? 60 : 90;
                TDmod::execPrepared(leaveQuery,
                                    hourlyLeaveValues(leaveKey++, person.card, day.addDays(start / 1440),
                                                      clock(start % 1440),
                                                      roll == 99 ? QString() : clock((start + length) % 1440),
                                                      5, QStringLiteral("Özel"), roll == 99));
                ++counts.leaves;
            } else if (roll >= 92) {
                // Full-day annual leave of 450 minutes on field 5, dated on the plan day itself.
                TDmod::execPrepared(leaveQuery, fullDayLeaveValues(leaveKey++, person.card, day, 450, 5,
                                                                   QStringLiteral("Yıllık İzin")));
                ++counts.leaves;
            }
        }
        // Every tenth person also gets overrides. A random day gets shift 1, or 5 for group 3, and
        // the day after it gets holiday 4. Night shift 4 is set on the day before first and on
        // last, and public holiday 2 on first.
        if (i % 10 == 0) {
            const QDate day = first.addDays(int(random.bounded(first.daysTo(last) + 1)));
            overrideShift(dmod, person.card, day, person.group == 3 ? 1 : 5);
            overrideShift(dmod, person.card, first.addDays(-1), 4);
            overrideShift(dmod, person.card, last, 4);
            overrideHoliday(dmod, person.card, day.addDays(1), 4);
            overrideHoliday(dmod, person.card, first, 2);
            // Leave dated outside the range that still belongs to its first or last day.
            TDmod::execPrepared(leaveQuery,
                                hourlyLeaveValues(leaveKey++, person.card, first.addDays(-1),
                                                  QStringLiteral("23:00"), QStringLiteral("23:40"), 5,
                                                  QStringLiteral("Özel")));
            TDmod::execPrepared(leaveQuery,
                                hourlyLeaveValues(leaveKey++, person.card, last.addDays(1),
                                                  QStringLiteral("01:00"), QStringLiteral("02:00"), 5,
                                                  QStringLiteral("Özel")));
            counts.leaves += 2;
        }
    }
    return counts;
}

// The company's definitions and a generated month of range first..last, committed.
inline CompanyCounts addCompany(const TDmod &dmod, int people, const QDate &first, const QDate &last)
{
    addCompanyDefinitions(dmod); // payroll-field columns are added one statement at a time
    // Only the generated month runs inside the transaction, which is committed before the counts
    // are returned; the definitions are written before the transaction begins.
    Transaction transaction(dmod);
    const CompanyCounts counts = addCompanyMonth(dmod, people, first, last);
    transaction.commit();
    return counts;
}

} // namespace DailyFixture
