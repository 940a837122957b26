// The home screen over a generated company: 1,000 people and a year of entry/exit records and daily rows.
// The screen's data load and its first drawing are timed against a baseline measured in the same run: one
// plain read of every person's row (the least a screen about everyone must read).
//
//   home_bench [people]      (default 1000; run with QT_QPA_PLATFORM=offscreen)
//
// The target is the whole opening (load and drawing) under 300 ms.

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DayCalculator.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/HomeScreen.h"
#include "shell/Installation.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/HomeScreenView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace DailyFixture;

namespace {

// A worked day of every person who was at work, with some overtime now and then: what a year of daily runs
// leaves in PUANTAJ.
int addDailyRows(const TDmod &dmod, const QDate &first, const QDate &last)
{
    // The tables are loaded and the insert prepared once, then reused for every row of every
    // person.
    const RunTables tables = RunTables::load(dmod);
    QSqlQuery insert = dmod.prepare(puantajInsertStatement(tables.fieldCodes));
    QSqlQuery people = dmod.exec(QStringLiteral("SELECT PKNO, BOLUM FROM KIMLIK"));
    // A fixed seed makes every run generate the same overtime days and minutes, so timings from
    // separate runs compare like for like.
    QRandomGenerator random(11);
    int rows = 0;
    while (people.next()) {
        // One row per person, reused for each day: the date, minutes and days are set again on
        // every day, so overtime from an earlier day is not carried over.
        DayRow row;
        row.card = people.value(0).toString();
        row.department = people.value(1).toInt();
        row.entryText = QStringLiteral("08:00");
        row.exitText = QStringLiteral("17:00");
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // Day 7 is Sunday, which gets no row, so a 365-day year gives each person 313 or 314
            // rows.
            if (day.dayOfWeek() == 7)
                continue;
            row.date = day;
            row.minutes = {{1, 480}};
            row.days = {{1, 1}};
            // About one day in five (bounded(100) below 20) adds field 2 overtime of 30 to 209
            // minutes.
            if (random.bounded(100) < 20)
                row.minutes.insert(2, 30 + int(random.bounded(180)));
            TDmod::execPrepared(insert, puantajRowValues(row, tables));
            ++rows;
        }
    }
    return rows;
}

// Keeps the fastest of the runs in milliseconds; with zero runs the result stays 1e9.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int people = peopleArgument(argc, argv);
    // A fixed "now" keeps the year and today's figures the same from one run to the next, whatever
    // the clock says.
    const QDateTime now(QDate(2026, 11, 18), QTime(10, 30));
    // Going back 364 days makes first..last an inclusive span of 365 days ending today.
    const QDate first = now.date().addDays(-364);
    const QDate last = now.date();

    BenchInstallation installation;
    TDmod &dmod = installation.dmod;
    Settings &settings = installation.settings;

    QElapsedTimer timer;
    timer.start();
    CompanyCounts counts;
    int dailyRows = 0;
    // The definitions go in before the transaction; the month's records, the daily rows and the
    // departments are then committed together.
    addCompanyDefinitions(dmod);
    {
        Transaction transaction(dmod);
        counts = addCompanyMonth(dmod, people, first, last);
        // Daily rows stop the day before today, so today has entry/exit records but no PUANTAJ
        // row.
        dailyRows = addDailyRows(dmod, first, last.addDays(-1));
        const QStringList departments{QStringLiteral("Üretim"), QStringLiteral("Depo"),
                                      QStringLiteral("Bakım"), QStringLiteral("İdari İşler")};
        for (int i = 0; i < departments.size(); ++i)
            dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (?, ?)"),
                      {i + 1, departments.at(i)});
        transaction.commit();
    }
    // The log entry is written to the same temp folder that loadHomeData is given, one hour before
    // "now".
    ActivityLog::append(
        settings.tempFolder(),
        {QStringLiteral("ADMIN"), now.addSecs(-3600), ActivityLog::PersonnelPunches,
         QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : 812 Tanımsız Kart : 3 Geçersiz "
                        "Tarih ve Saat : 1 Kart Tekrarı : 4")});
    std::printf("generated %d people, %d entry/exit records, %d leave records, %d daily rows in %.1f s\n",
                counts.people, counts.punches, counts.leaves, dailyRows, timer.nsecsElapsed() / 1e9);

    // Steps through every KIMLIK row and discards it: the baseline that the other timings are
    // divided by.
    const auto readEveryone = [&] {
        QSqlQuery query = dmod.exec(QStringLiteral("SELECT * FROM KIMLIK"));
        while (query.next()) {
        }
    };
    HomeData data;
    const auto load = [&] { data = loadHomeData(dmod, settings.tempFolder(), now); };
    // Run once untimed so that the timed runs find the database pages already read.
    load(); // warm-up: the database pages
    readEveryone();

    SilentDialogs dialogs;
    Session session(settings, dmod, dialogs);
    session.setCurrentUser(AdminUser);
    HomeScreenView view(session);
    view.resize(1280, 800);
    // A full opening: load, hand the data to the view, then grab, which paints the 1280x800 widget
    // into a pixmap.
    const auto open = [&] {
        load();
        view.setData(data);
        view.grab();
    };
    // The first opening is untimed, so the timed ones do not pay for first-time painting setup.
    open();

    std::printf(
        "\n%d people; today %d expected, %d came, %d late, %d absent, %d on leave; %d departments with "
        "overtime; %d open tasks\n",
        people, data.today.expected, int(data.today.came.size()), int(data.today.late.size()),
        int(data.today.absent.size()), int(data.today.onLeave.size()), int(data.overtime.size()),
        int(data.tasks.size()));
    std::printf("%-46s %10s %10s\n", "best of 5", "ms", "ratio");
    const double base = bestOf(5, readEveryone);
    const double loadMs = bestOf(5, load);
    const double openMs = bestOf(5, open);
    std::printf("%-46s %10.1f %10.2f\n", "baseline: read every KIMLIK row", base, 1.0);
    std::printf("%-46s %10.1f %10.2f\n", "home data load (every statement)", loadMs, loadMs / base);
    std::printf("%-46s %10.1f %10.2f\n", "screen opening: load, fill, draw 1280x800", openMs, openMs / base);
    // Only the full opening is checked against the 300 ms target; the load alone and the ratios
    // are shown for comparison.
    std::printf("target: screen opening under 300 ms: %s\n", openMs < 300 ? "met" : "NOT met");
    return 0;
}
