/*
 * Gathers everything the home screen shows from the database and the users' activity logs.
 * loadHomeData loads today's people, plans, overrides, punches and leave into hashes keyed by card
 * or group code. It then walks the people once, filling the expected, came, late, absent and
 * on-leave figures and counting those without a group or plan. Next it sums this month's overtime
 * minutes per department and counts open tasks. lastImport searches every user's log for the
 * newest terminal import and parses its text with readImportLogText.
 */
#include "HomeScreen.h"

#include "attendance/DailyInputs.h"
#include "calendar/WorkGroup.h"
#include "convert/Conversions.h"
#include "import/TerminalImport.h"
#include "shell/ActivityLog.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {

// One person active today, as read from KIMLIK; card is the PKNO that rows of the other tables are
// matched on, and group and department are codes.
struct Person
{
    QString card;
    QString name;
    int group = 0;
    int department = 0;
};

// Walks each log from its end and keeps the first personnel-punch entry whose text parses as
// import counts; across all logs, the entry with the latest time wins.
HomeImport lastImport(const QString &tempFolder)
{
    HomeImport result;
    const QStringList logs = QDir(tempFolder).entryList({QStringLiteral("*.Anf")}, QDir::Files);
    for (const QString &file : logs) {
        const QList<ActivityLog::Entry> entries =
            ActivityLog::read(tempFolder, QFileInfo(file).completeBaseName());
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            int imported = 0;
            int errors = 0;
            if (it->kind != ActivityLog::PersonnelPunches || !readImportLogText(it->text, imported, errors))
                continue;
            if (!result.found || it->when > result.when) {
                result = HomeImport{true, it->when, it->user, imported, errors, QString()};
            }
            // Only one qualifying entry per log is considered, the one nearest its end.
            break;
        }
    }
    // The month's error file is looked up only when the import reported rejected lines, and it is
    // kept only if it exists.
    if (result.found && result.errors > 0) {
        const QString file = TerminalImport::monthlyErrorFile(tempFolder, result.when.date());
        if (QFileInfo::exists(file))
            result.errorFile = file;
    }
    return result;
}

// The shift a person works today: the personal override, else the group plan of the crew.
const Shift *plannedShift(const RunTables &tables, const QHash<QString, int> &overrides,
                          const QHash<std::pair<int, int>, int> &plan, const Person &person, int subGroup)
{
    // A personal override wins even when its code names no shift; a missing plan row for (group,
    // sub-group) gives -1, and any code absent from tables.shifts yields null.
    const auto own = overrides.constFind(person.card);
    const int code = own != overrides.cend() ? *own : plan.value({person.group, subGroup}, -1);
    const auto found = tables.shifts.constFind(code);
    return found == tables.shifts.cend() ? nullptr : &*found;
}

} // namespace

bool readImportLogText(const QString &text, int &imported, int &errors)
{
    // Only text that starts with this sentence matches, and anything after the fourth counter is
    // ignored; counters of 120, 2, 0 and 1 give imported 120 and errors 3.
    static const QRegularExpression pattern(QStringLiteral(
        "^Saatten Bilgi Aktarma\\. Aktarılan Kayıt : (\\d+) Tanımsız Kart : (\\d+) Geçersiz Tarih ve Saat : "
        "(\\d+) Kart Tekrarı : (\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    imported = match.captured(1).toInt();
    errors = match.captured(2).toInt() + match.captured(3).toInt() + match.captured(4).toInt();
    return true;
}

HomeData loadHomeData(const TDmod &dmod, const QString &tempFolder, const QDateTime &now)
{
    HomeData data;
    data.now = now;
    data.lastImport = lastImport(tempFolder);
    const QDate today = now.date();
    // Minutes since midnight, compared below with shift->lateEntryTolerance; 09:30 gives 570.
    const int clock = now.time().hour() * 60 + now.time().minute();

    const RunTables tables = RunTables::load(dmod);
    const QHash<int, WorkGroup> groups = loadWorkGroups(dmod);
    QHash<int, QString> departments;
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BOLUM"));
    while (query.next())
        departments.insert(query.value(0).toInt(), query.value(1).toString().trimmed());

    QList<Person> people;
    // Only people whose IGTARIH is not after today and whose ICTARIH is not before it, a null
    // counting as open, sorted by first and last name, which also orders every list built below.
    query =
        dmod.exec(QStringLiteral("SELECT PKNO, AD, SOYAD, GRUP, BOLUM FROM KIMLIK WHERE (IGTARIH IS NULL OR "
                                 "IGTARIH <= ?) AND (ICTARIH IS NULL OR ICTARIH >= ?) ORDER BY AD, SOYAD"),
                  {today, today});
    while (query.next()) {
        people << Person{
            query.value(0).toString(),
            (query.value(1).toString().trimmed() + QLatin1Char(' ') + query.value(2).toString().trimmed())
                .trimmed(),
            query.value(3).toInt(), query.value(4).toInt()};
    }

    // Today's plan: crews' shifts and holidays of every group, and the personal overrides.
    QHash<std::pair<int, int>, int> plan;
    // Today's shift code per (group, sub-group) pair.
    query = dmod.exec(QStringLiteral("SELECT GKOD, AGKOD, MTKOD FROM PLANA WHERE TARIH = ?"), {today});
    while (query.next())
        plan.insert({query.value(0).toInt(), query.value(1).toInt()}, query.value(2).toInt());
    // A group without a plan row this month has no shift at all (a weekend day alone has none either).
    const QDate monthStart(today.year(), today.month(), 1);
    QSet<int> plannedGroups;
    // Any plan row in the calendar month marks the group as planned;
    // monthStart.addMonths(1).addDays(-1) is the month's last day.
    query = dmod.exec(QStringLiteral("SELECT DISTINCT GKOD FROM PLANA WHERE TARIH BETWEEN ? AND ?"),
                      {monthStart, monthStart.addMonths(1).addDays(-1)});
    while (query.next())
        plannedGroups.insert(query.value(0).toInt());
    QHash<int, int> groupHolidays;
    query = dmod.exec(QStringLiteral("SELECT GKOD, TTKOD FROM PLANG WHERE TARIH = ?"), {today});
    while (query.next())
        groupHolidays.insert(query.value(0).toInt(), query.value(1).toInt());
    QHash<QString, int> shiftOverrides;
    query = dmod.exec(QStringLiteral("SELECT PKNO, MESAIKOD FROM PERPLANMES WHERE TARIH = ?"), {today});
    while (query.next())
        shiftOverrides.insert(query.value(0).toString(), query.value(1).toInt());
    QHash<QString, int> holidayOverrides;
    query = dmod.exec(QStringLiteral("SELECT PKNO, TATILKOD FROM PERPLANTAT WHERE TARIH = ?"), {today});
    while (query.next())
        holidayOverrides.insert(query.value(0).toString(), query.value(1).toInt());

    QHash<QString, int> firstEntry;
    // Only rows with an entry time count; for each card the smallest GDAKIKA is kept, so a 07:55
    // entry beats a later 12:30 re-entry.
    query = dmod.exec(
        QStringLiteral("SELECT PKNO, GDAKIKA FROM GIRCIK WHERE GTARIH = ? AND GSAAT IS NOT NULL"), {today});
    while (query.next()) {
        const QString card = query.value(0).toString();
        const int minute = query.value(1).toInt();
        if (!firstEntry.contains(card) || minute < firstEntry.value(card))
            firstEntry.insert(card, minute);
    }
    QHash<QString, QString> leave;
    // A second leave row for the same card replaces the first, so each person keeps one reason.
    query = dmod.exec(QStringLiteral("SELECT PKNO, MAZERET FROM OZELIZIN WHERE TARIH = ?"), {today});
    while (query.next())
        leave.insert(query.value(0).toString(), query.value(1).toString().trimmed());

    int noGroup = 0;
    int noShift = 0;
    for (const Person &person : std::as_const(people)) {
        const auto group = groups.constFind(person.group);
        // A group code below 1, or one missing from the loaded groups, counts as no group, and
        // such a person appears in none of today's lists.
        if (person.group < 1 || group == groups.cend()) {
            ++noGroup;
            continue;
        }
        const HomePerson shown{person.card, person.name, departments.value(person.department), QString()};
        const bool came = firstEntry.contains(person.card);
        const int entry = firstEntry.value(person.card);
        // A person who came is placed in a sub-group by the minute of their first entry; otherwise
        // the group's first plan sub-group is used, or 1 if it lists none.
        const Shift *shift =
            plannedShift(tables, shiftOverrides, plan, person,
                         came ? group->planSubGroup(entry) : group->planSubGroups().value(0, 1));
        // Counted whether or not a shift was found: the group has no plan row this month and the
        // person has no personal shift override today.
        if (!plannedGroups.contains(person.group) && !shiftOverrides.contains(person.card))
            ++noShift;
        // A personal holiday override replaces the group's holiday, and 0 applies when neither
        // exists; a working day needs a shift with a normal band whose holiday code is not in
        // tables.holidays.
        const int holiday = holidayOverrides.value(person.card, groupHolidays.value(person.group, 0));
        const bool working =
            shift && shift->hasNormalBand(tables.fieldKinds) && !tables.holidays.contains(holiday);
        if (working)
            ++data.today.expected;
        // Leave is listed whatever the punches say, so a person can appear both on leave and among
        // those who came.
        if (leave.contains(person.card)) {
            data.today.onLeave << HomePerson{shown.card, shown.name, shown.department,
                                             leave.value(person.card)};
        }
        if (came) {
            data.today.came << HomePerson{shown.card, shown.name, shown.department, MinutesToTime(entry)};
            if (shift) {
                // The entry is moved into the shift's frame through turnOver before comparing, and
                // lateness is measured from the nominal entry: with nominal entry 480, tolerance
                // 490 and arrival 505, it is 25 minutes; arrivals at or after the nominal exit are
                // not counted as late.
                const int frame = ShiftFrame::toFrame(entry, shift->turnOver);
                if (frame > shift->lateEntryTolerance && frame < shift->nominalExit) {
                    data.today.late << HomePerson{shown.card, shown.name, shown.department,
                                                  QStringLiteral("+") +
                                                      MinutesToHours(frame - shift->nominalEntry)};
                }
            }
        } else if (working && !leave.contains(person.card) && !shift->nextDay &&
                   shift->lateEntryTolerance < 1440 && clock > shift->lateEntryTolerance) {
            // Absent needs an expected working day, no leave, a shift not flagged nextDay whose
            // tolerance falls before 1440, and the clock already past that tolerance.
            data.today.absent << shown;
        }
    }

    // This month's overtime by department: the overtime fields' minutes of the daily rows.
    QStringList overtimeColumns;
    // The overtime columns are DAKIKA followed by the code, for each field of kind M; COALESCE
    // counts null minutes as 0.
    for (const int code : tables.fieldCodes) {
        if (tables.fieldKinds.value(code) == QLatin1String("M"))
            overtimeColumns << QStringLiteral("COALESCE(DAKIKA%1, 0)").arg(code);
    }
    // Without any M field the query is skipped, since SUM would have nothing to add.
    if (!overtimeColumns.isEmpty()) {
        query = dmod.exec(
            QStringLiteral("SELECT BOLUM, SUM(%1) FROM PUANTAJ WHERE TARIH BETWEEN ? AND ? GROUP BY "
                           "BOLUM")
                .arg(overtimeColumns.join(QStringLiteral(" + "))),
            {monthStart, today});
        while (query.next()) {
            const int minutes = query.value(1).toInt();
            // Departments with a total of zero or less are left out; a code with no name in BOLUM
            // is shown as a label carrying its number.
            if (minutes > 0) {
                const int code = query.value(0).toInt();
                data.overtime << DepartmentOvertime{
                    departments.value(code, QStringLiteral("Bölüm %1").arg(code)), minutes};
            }
        }
        std::sort(
            data.overtime.begin(), data.overtime.end(),
            [](const DepartmentOvertime &a, const DepartmentOvertime &b) { return a.minutes > b.minutes; });
    }

    // Open work: entries of the last month still without an exit (today's are still at work), people
    // outside any group or plan, yesterday's records not yet computed, periods ended without wages.
    const QDate yesterday = today.addDays(-1);
    // Entries from 31 days back up to yesterday; today's open entries are left out because those
    // people may still be at work.
    const int missingExits =
        dmod.scalar(
                QStringLiteral("SELECT COUNT(*) FROM GIRCIK WHERE GTARIH BETWEEN ? AND ? AND GSAAT IS NOT "
                               "NULL AND CSAAT IS NULL"),
                {today.addDays(-31), yesterday})
            .toInt();
    const bool punchedYesterday =
        dmod.exists(QStringLiteral("SELECT FIRST 1 1 FROM GIRCIK WHERE GTARIH = ?"), {yesterday});
    // Yesterday counts as not computed only when it has punches but no PUANTAJ row at all.
    const bool computedYesterday =
        dmod.exists(QStringLiteral("SELECT FIRST 1 1 FROM PUANTAJ WHERE TARIH = ?"), {yesterday});
    QStringList periods;
    // Periods whose end falls before today but no more than 62 days back, and which have no
    // UCRETLER row, oldest end first.
    query =
        dmod.exec(QStringLiteral("SELECT D.AD FROM DONEM D WHERE D.BITTAR < ? AND D.BITTAR >= ? AND NOT "
                                 "EXISTS (SELECT 1 FROM UCRETLER U WHERE U.DONEM = D.KOD) ORDER BY D.BITTAR"),
                  {today, today.addDays(-62)});
    while (query.next())
        periods << query.value(0).toString().trimmed();

    // A task is added only when its count is positive, so tasks with nothing to do never reach the
    // screen.
    const auto task = [&](HomeTask::Kind kind, int count, const QString &text) {
        if (count > 0)
            data.tasks << HomeTask{kind, count, text};
    };
    task(HomeTask::Kind::MissingExit, missingExits,
         QStringLiteral("Son 31 günde çıkışı olmayan %1 giriş kaydı").arg(missingExits));
    task(HomeTask::Kind::NoGroup, noGroup, QStringLiteral("Grubu olmayan %1 personel").arg(noGroup));
    task(HomeTask::Kind::NoShift, noShift,
         QStringLiteral("Bu ay için vardiyası planlanmamış %1 personel").arg(noShift));
    task(HomeTask::Kind::DayNotComputed, punchedYesterday && !computedYesterday ? 1 : 0,
         QStringLiteral("Dünün (%1) günlük puantajı hesaplanmamış")
             .arg(yesterday.toString(QStringLiteral("dd.MM.yyyy"))));
    task(HomeTask::Kind::PeriodNotComputed, int(periods.size()),
         QStringLiteral("Ücretleri hesaplanmamış dönem: %1").arg(periods.join(QStringLiteral(", "))));
    return data;
}
