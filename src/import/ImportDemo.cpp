#include "ImportDemo.h"

#include "SpecialCards.h"
#include "convert/Codepage.h"
#include "shell/Demo.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace ImportDemo {

TerminalLayout standardLayout()
{
    TerminalLayout layout;
    layout.name = StandardType;
    layout.day = {1, 2};
    layout.month = {4, 2};
    layout.year = {7, 4};
    layout.hour = {12, 2};
    layout.minute = {15, 2};
    layout.key = {18, 1};
    layout.card = {20, 5};
    layout.terminal = {26, 3};
    layout.entryKey = QStringLiteral("1");
    layout.exitKey = QStringLiteral("2");
    layout.isDefault = true;
    layout.transferFile = StandardFile;
    return layout;
}

QString standardLine(const QDate &day, int minute, bool entry, const QString &card, const QString &terminal)
{
    return QStringLiteral("%1 %2:%3 %4 %5 %6")
        .arg(day.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(entry ? QStringLiteral("1") : QStringLiteral("2"))
        .arg(card, -5)
        .arg(terminal);
}

} // namespace ImportDemo

namespace {

using namespace ImportDemo;

// Leave card after an early exit (hourly, on duty outside, two hours unless closed earlier), department
// card to "Depo", whole-day annual leave.
const QString OnDutyCard = QStringLiteral("90001");
const QString StoreCard = QStringLiteral("90002");
const QString AnnualLeaveCard = QStringLiteral("90003");

const DemoFill terminalTypes(60, [](const DemoContext &demo) {
    TerminalLayouts::insert(demo.dmod, standardLayout());
    SpecialCard onDuty;
    onDuty.card = OnDutyCard;
    onDuty.tolerance = 5;
    onDuty.kind = SpecialCard::LeaveKind;
    onDuty.maxLeave = 120;
    onDuty.field = 1;
    onDuty.paid = QStringLiteral("Ücretli");
    onDuty.excuse = QStringLiteral("Görevli");
    onDuty.leaveLength = 120;
    onDuty.lengthKind = QStringLiteral("S");
    onDuty.autoExit = QStringLiteral("-1");
    insertSpecialCard(demo.dmod, onDuty);
    SpecialCard store;
    store.card = StoreCard;
    store.tolerance = 5;
    store.kind = SpecialCard::DepartmentKind;
    store.field = 3;
    store.autoExit = QStringLiteral("0");
    insertSpecialCard(demo.dmod, store);
    SpecialCard annual = onDuty;
    annual.card = AnnualLeaveCard;
    annual.tolerance = 0;
    annual.maxLeave = 450;
    annual.field = 5;
    annual.excuse = QStringLiteral("Yıllık İzin");
    annual.leaveLength = 450;
    annual.lengthKind = QStringLiteral("T");
    annual.autoExit = QStringLiteral("0");
    insertSpecialCard(demo.dmod, annual);
});

struct Punch
{
    QDate day;
    int minute = 0;
    QString line;
};

// Entry and exit of the demo shifts (codes of the demo plans), in minutes from the midnight of the working
// day: 1 "Gündüz 08-17", 2 "Vardiya 08-16", 3 "Vardiya 16-24", 4 "Gece 00-08", 5 "Cumartesi 08-13".
struct ShiftTimes
{
    int entry;
    int exit;
};
const QHash<int, ShiftTimes> DemoShifts = {{1, {8 * 60, 17 * 60}},
                                           {2, {8 * 60, 16 * 60}},
                                           {3, {16 * 60, 24 * 60}},
                                           {4, {0, 8 * 60}},
                                           {5, {8 * 60, 13 * 60}}};

// The crew of a demo person of the multi-crew group: 21 to 34 "Sabah", 35 to 47 "Akşam", 48 to 60 "Gece".
int demoCrew(int number)
{
    return number <= 34 ? 1 : (number <= 47 ? 2 : 3);
}

// Punches of every demo person up to yesterday, around the shift their plan (or their own plan override)
// gives each working day, while they are employed: the evening crew leaves after midnight, the night crew
// comes before it. With the usual slips: absences, late arrivals, early leaves, evenings of overtime,
// forgotten exits, double punches, an unknown card, a garbled line, an on-duty card after an early exit, a
// department card and an annual-leave card; and with the leave of the leave filler.
const DemoFill terminalFile(90, [](const DemoContext &demo) {
    QRandomGenerator random(1905);
    // The last 30 days, and at least the whole of last month, which the demo computes.
    const QDate first =
        qMin(demo.today.addDays(-30), QDate(demo.today.year(), demo.today.month(), 1).addMonths(-1));
    const QDate last = demo.today.addDays(-1);
    QList<Punch> punches;
    const auto punch = [&](const QDate &day, int minute, bool entry, const QString &card) {
        punches.append({day, minute, standardLine(day, minute, entry, card)});
    };
    // A special card one minute after the person's own punch, kept right behind it in the file.
    const auto cardAfter = [&](const QString &card) {
        const Punch own = punches.last();
        punches.append({own.day, own.minute,
                        standardLine(own.day, own.minute + 1, own.line.at(17) == QLatin1Char('1'), card)});
    };
    // A punch up to `early` minutes before and `late` minutes after a shift time (which may lie on the
    // next or the previous day).
    const auto around = [&](const QDate &day, int shiftMinute, int early, int late) {
        const int minute = shiftMinute - early + int(random.bounded(early + late + 1));
        const int dayShift = minute < 0 ? -1 : minute / 1440;
        return std::pair{day.addDays(dayShift), minute - dayShift * 1440};
    };

    // The plans as written by the plan fillers: shifts by group, sub-group and day, the groups' holidays,
    // and the people's own shift overrides.
    QHash<QString, int> groupShifts;
    QSqlQuery plan = demo.dmod.exec(
        QStringLiteral("SELECT GKOD, AGKOD, TARIH, MTKOD FROM PLANA WHERE TARIH BETWEEN ? AND ?"),
        {first, last});
    while (plan.next()) {
        groupShifts.insert(QStringLiteral("%1/%2/%3")
                               .arg(plan.value(0).toInt())
                               .arg(plan.value(1).toInt())
                               .arg(plan.value(2).toDate().toJulianDay()),
                           plan.value(3).toInt());
    }
    QSet<QString> holidays;
    QSqlQuery holidayPlan = demo.dmod.exec(
        QStringLiteral("SELECT GKOD, TARIH FROM PLANG WHERE TARIH BETWEEN ? AND ? AND TTKOD > 0"),
        {first, last});
    while (holidayPlan.next())
        holidays.insert(QStringLiteral("%1/%2")
                            .arg(holidayPlan.value(0).toInt())
                            .arg(holidayPlan.value(1).toDate().toJulianDay()));
    QHash<QString, int> ownShifts;
    QSqlQuery overrides = demo.dmod.exec(
        QStringLiteral("SELECT PKNO, TARIH, MESAIKOD FROM PERPLANMES WHERE TARIH BETWEEN ? AND ?"),
        {first, last});
    while (overrides.next()) {
        ownShifts.insert(overrides.value(0).toString() + QLatin1Char('/') +
                             QString::number(overrides.value(1).toDate().toJulianDay()),
                         overrides.value(2).toInt());
    }

    // Leave the leave filler wrote: no punches on a whole day off, and an hourly leave cuts the shift at its
    // start (or begins it at its end).
    QSet<QString> daysOff;
    QHash<QString, std::pair<int, int>> hoursOff;
    QSqlQuery leave = demo.dmod.exec(
        QStringLiteral(
            "SELECT PKNO, TARIH, BASDAKIKA, BITDAKIKA, SUREDAKIKA FROM OZELIZIN WHERE TARIH BETWEEN ? "
            "AND ?"),
        {first, last});
    while (leave.next()) {
        const QString key = leave.value(0).toString() + QLatin1Char('/') +
                            QString::number(leave.value(1).toDate().toJulianDay());
        if (!leave.value(4).isNull())
            daysOff.insert(key);
        else
            hoursOff.insert(key, {leave.value(2).toInt(), leave.value(3).toInt()});
    }

    // Weekdays near the end for the special cards.
    const auto weekdayBefore = [&](int days) {
        QDate day = last.addDays(-days);
        while (day.dayOfWeek() > Qt::Friday)
            day = day.addDays(-1);
        return day;
    };
    const QDate storeDay = weekdayBefore(2);
    const QDate onDutyDay = weekdayBefore(4);
    const QDate annualLeaveDay = weekdayBefore(6);

    QSqlQuery people =
        demo.dmod.exec(QStringLiteral("SELECT PKNO, GRUP, IGTARIH, ICTARIH FROM KIMLIK ORDER BY PS"));
    int dayWorkers = 0;
    while (people.next()) {
        const QString card = people.value(0).toString();
        const int group = people.value(1).toInt();
        const QDate hired = people.value(2).toDate();
        const QDate left = people.value(3).toDate();
        const int subGroup = group == 2 ? demoCrew(card.toInt()) : 1;
        const int dayWorker = group == 1 ? dayWorkers++ : -1;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            if ((hired.isValid() && day < hired) || (left.isValid() && day > left) ||
                holidays.contains(QStringLiteral("%1/%2").arg(group).arg(day.toJulianDay())))
                continue;
            const QString dayKey = QString::number(day.toJulianDay());
            const QString personDay = card + QLatin1Char('/') + dayKey;
            if (daysOff.contains(personDay))
                continue;
            const int shift = ownShifts.value(
                personDay, groupShifts.value(QStringLiteral("%1/%2/").arg(group).arg(subGroup) + dayKey));
            if (!DemoShifts.contains(shift))
                continue;
            const bool cardDay = dayWorker >= 0 && dayWorker <= 3 &&
                                 (day == storeDay || day == onDutyDay || day == annualLeaveDay);
            const int slip = int(random.bounded(100));
            if (slip < 3 && !cardDay)
                continue;
            const bool forgetsExit = slip >= 3 && slip < 6 && !cardDay;
            const bool doublePunch = slip >= 6 && slip < 8 && !cardDay;
            const bool comesLate = slip >= 8 && slip < 12 && !cardDay;
            const bool leavesEarly = slip >= 12 && slip < 15 && !cardDay;
            const bool staysLate = slip >= 15 && slip < 27 && !cardDay;
            ShiftTimes times = DemoShifts.value(shift);
            if (const auto off = hoursOff.constFind(personDay); off != hoursOff.cend()) {
                if (off->first <= times.entry)
                    times.entry = off->second;
                else
                    times.exit = off->first;
            }
            const auto [entryDay, entry] =
                comesLate ? around(day, times.entry + 15, 0, 40) : around(day, times.entry, 20, 8);
            const auto [exitDay, exit] = leavesEarly ? around(day, times.exit - 90, 0, 60)
                                         : staysLate ? around(day, times.exit + 40, 0, 110)
                                                     : around(day, times.exit, 2, 20);

            punch(entryDay, entry, true, card);
            if (doublePunch)
                punch(entryDay, qMin(entry + 1 + int(random.bounded(3)), 1439), true, card);
            if (day == storeDay && dayWorker == 0)
                cardAfter(StoreCard);
            if (day == annualLeaveDay && dayWorker == 3) {
                cardAfter(AnnualLeaveCard);
                continue;
            }
            if (day == onDutyDay && (dayWorker == 1 || dayWorker == 2)) {
                punch(day, 14 * 60 + 30 * (dayWorker - 1) + int(random.bounded(10)), false, card);
                cardAfter(OnDutyCard);
                continue;
            }
            if (!forgetsExit && exitDay <= last)
                punch(exitDay, exit, false, card);
        }
    }
    punch(last, 8 * 60 + 2, true, QStringLiteral("99999"));
    punches.append({last, 9 * 60, QStringLiteral("#BOZUK KAYIT# 0000")});
    std::stable_sort(punches.begin(), punches.end(), [](const Punch &a, const Punch &b) {
        return a.day != b.day ? a.day < b.day : a.minute < b.minute;
    });

    QString text;
    for (const Punch &line : std::as_const(punches))
        text += line.line + QStringLiteral("\r\n");
    const QString path = demo.settings.resolvePath(StandardFile);
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(toCp1254(text)) < 0)
        throw DbError(QStringLiteral("Demo terminal dosyası yazılamadı: ") + path);
});

} // namespace
