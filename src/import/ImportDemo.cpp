#include "ImportDemo.h"

#include "SpecialCards.h"
#include "calendar/WorkGroup.h"
#include "convert/Codepage.h"
#include "shell/Demo.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// The last 30 days of punches of every demo person: day workers 08-17 (Saturday 08-13), crews of a
// multi-crew group in turn on 08-16, 16-24 (leaving after midnight) and 00-08 (coming before midnight),
// with the usual slips: absences, forgotten exits, double punches, an unknown card, a garbled line, an
// on-duty card after an early exit, a department card and an annual-leave card.
const DemoFill terminalFile(90, [](const DemoContext &demo) {
    const QHash<int, WorkGroup> groups = loadWorkGroups(demo.dmod);
    QRandomGenerator random(1905);
    const QDate first = demo.today.addDays(-30);
    const QDate last = demo.today.addDays(-1);
    QList<Punch> punches;
    const auto punch = [&](const QDate &day, int minute, bool entry, const QString &card) {
        punches.append({day, minute, standardLine(day, minute, entry, card)});
    };
    const auto around = [&](int from, int spread) { return from + int(random.bounded(spread)); };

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

    QSqlQuery people = demo.dmod.exec(QStringLiteral("SELECT PKNO, GRUP FROM KIMLIK ORDER BY PS"));
    int crewTurn = 0;
    int dayWorkers = 0;
    while (people.next()) {
        const QString card = people.value(0).toString();
        const auto group = groups.constFind(people.value(1).toInt());
        const bool crews = group != groups.constEnd() && !group->hasSingleSubGroup();
        const int crew = crews ? crewTurn++ % 3 : -1;
        const int dayWorker = crews ? -1 : dayWorkers++;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const int weekday = day.dayOfWeek();
            const bool cardDay = dayWorker >= 0 && dayWorker <= 3
                                 && (day == storeDay || day == onDutyDay || day == annualLeaveDay);
            const int slip = int(random.bounded(100));
            if (weekday == Qt::Sunday || (crews && weekday == Qt::Saturday) || (slip < 3 && !cardDay))
                continue;
            const bool forgetsExit = slip >= 3 && slip < 6 && !cardDay;
            const bool doublePunch = slip >= 6 && slip < 8 && !cardDay;
            int entry = 0;
            QDate entryDay = day;
            int exit = 0;
            QDate exitDay = day;
            if (crew == 0) {
                entry = around(7 * 60 + 45, 14);
                exit = around(16 * 60, 12);
            } else if (crew == 1) {
                entry = around(15 * 60 + 45, 14);
                exit = around(0, 12);
                exitDay = day.addDays(1);
            } else if (crew == 2) {
                entry = around(23 * 60 + 45, 14);
                entryDay = day.addDays(-1);
                exit = around(8 * 60, 12);
            } else if (weekday == Qt::Saturday) {
                entry = around(7 * 60 + 50, 9);
                exit = around(13 * 60, 10);
            } else {
                entry = around(7 * 60 + 40, 19);
                exit = around(17 * 60, 15);
            }
            punch(entryDay, entry, true, card);
            if (doublePunch)
                punch(entryDay, entry + 1 + int(random.bounded(3)), true, card);
            if (day == storeDay && dayWorker == 0)
                punch(day, entry + 1, true, StoreCard);
            if (day == annualLeaveDay && dayWorker == 3) {
                punch(day, entry + 1, true, AnnualLeaveCard);
                continue;
            }
            if (day == onDutyDay && (dayWorker == 1 || dayWorker == 2)) {
                exit = around(14 * 60, 10);
                punch(day, exit, false, card);
                punch(day, exit + 1, false, OnDutyCard);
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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(toCp1254(text)) < 0)
        throw DbError(QStringLiteral("Demo terminal dosyası yazılamadı: ") + path);
});

} // namespace
