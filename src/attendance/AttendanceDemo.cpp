#include "ShiftRules.h"
#include "convert/Conversions.h"
#include "shell/Demo.h"
#include "storage/TDmod.h"

// The demo's shifts, the rounding of the morning entry and the penalty fields. Payroll field codes of the
// demo: 1 "Normal Çalışma" (N), 2 "Fazla Mesai" (M), 7 "Eksik Süre" (B). The yearly plan gives shift 1 and
// 5 to group "Merkez" (turn-over 04:00) and shifts 2, 3, 4 to the crews Sabah, Akşam and Gece of group
// "Üretim" (turn-overs 04:00, 12:00, 20:00).
namespace {

constexpr int NormalWork = 1;
constexpr int Overtime = 2;
constexpr int MissingTime = 7;

struct DemoShift
{
    int code;
    const char16_t *name;
    const char *turnOver;
    const char *entry;
    const char *exit;
    const char *normalMaximum; // the band's working time: entry to exit less the break
    const char16_t *breakName;
    const char *breakStart;
    const char *breakEnd;
    bool nextDay;
};

// Entry on time from an hour early to five minutes late, exit on time from five minutes early to a quarter
// hour late; the normal band runs from entry to exit and overtime from the exit up to the day turn-over,
// counted from half an hour on. More than four hours of normal work count as a full working day.
Shift demoShift(const DemoShift &demo)
{
    const auto minutes = [](const char *text) { return TimeToMinutes(QString::fromLatin1(text)); };
    const int entry = minutes(demo.entry);
    const int exit = minutes(demo.exit);
    ShiftEntry typed;
    typed.name = QString::fromUtf16(demo.name);
    typed.turnOver = typed.dayEnd = QString::fromLatin1(demo.turnOver);
    typed.entry = MinutesToTime(entry);
    typed.lateEntry = MinutesToTime(entry + 5);
    typed.earlyEntry = MinutesToTime(entry + 1440 - 60);
    typed.exit = MinutesToTime(exit);
    typed.earlyExit = MinutesToTime(exit + 1440 - 5);
    typed.lateExit = MinutesToTime(exit + 15);
    for (ShiftEntry::Band &band : typed.bands)
        band = {0, QStringLiteral("__:__"), QStringLiteral("__:__"), QStringLiteral("00:00"),
                QStringLiteral("00:00")};
    typed.bands[0] = {NormalWork, typed.entry, typed.exit, QStringLiteral("00:00"),
                      QString::fromLatin1(demo.normalMaximum)};
    const int overtimeLength = (minutes(demo.turnOver) - exit + 1440) % 1440;
    typed.bands[1] = {Overtime, typed.exit, typed.turnOver, QStringLiteral("00:30"),
                      MinutesToHours(overtimeLength)};
    for (ShiftEntry::Break &pause : typed.breaks)
        pause = {QString(), QStringLiteral("__:__"), QStringLiteral("__:__")};
    if (demo.breakName)
        typed.breaks[0] = {QString::fromUtf16(demo.breakName), QString::fromLatin1(demo.breakStart),
                           QString::fromLatin1(demo.breakEnd)};
    typed.required = typed.bands[0].maximum;
    typed.absencePenalty = QStringLiteral("00:00");
    typed.fullDayField = NormalWork;
    typed.fullDayThreshold = QStringLiteral("04:00");
    typed.nextDay = demo.nextDay;
    Shift shift = ShiftRules::toShift(typed);
    shift.code = demo.code;
    return shift;
}

const DemoFill attendanceRules(50, [](const DemoContext &demo) {
    // The night crew's shift is planned on the day its work ends: with next-day counting, the evening
    // before (from 20:00) belongs to the planned day.
    const DemoShift shifts[] = {
        {1, u"Gündüz 08-17", "04:00", "08:00", "17:00", "08:00", u"Öğle Yemeği", "12:00", "13:00", false},
        {2, u"Vardiya 08-16", "04:00", "08:00", "16:00", "07:30", u"Yemek", "12:00", "12:30", false},
        {3, u"Vardiya 16-24", "12:00", "16:00", "00:00", "07:30", u"Yemek", "20:00", "20:30", false},
        {4, u"Gece 00-08", "20:00", "00:00", "08:00", "07:30", u"Yemek", "04:00", "04:30", true},
        {5, u"Cumartesi 08-13", "04:00", "08:00", "13:00", "05:00", nullptr, nullptr, nullptr, false},
    };
    for (const DemoShift &shift : shifts)
        ShiftRules::insertShift(demo.dmod, demoShift(shift));

    // Morning entries before eight spread over 08:00 to 08:04.
    demo.dmod.exec(
        QStringLiteral("INSERT INTO SAATYUV (KOD, SAATBAS, DAKBAS, SAATBIT, DAKBIT, DEGBASSAAT, DEGBASDAK, "
                       "DEGBITSAAT, DEGBITDAK, TUR) VALUES (1, '07:00', 420, '07:59', 479, '08:00', 480, "
                       "'08:05', 485, 'G')"));

    // Penalties come off overtime first, then normal work; absence off normal work; the missing time
    // itself is shown in "Eksik Süre".
    demo.dmod.exec(
        QStringLiteral("UPDATE GCEZA SET KESAL1 = ?, KESAL2 = ?, KESAL3 = 0, DEVKESAL = ?, EKAL = ?"),
        {Overtime, NormalWork, NormalWork, MissingTime});
});

} // namespace
