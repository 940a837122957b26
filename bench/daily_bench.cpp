// The daily computation over a generated company, against the baseline of inserting the same number of
// PUANTAJ rows with one prepared statement in one transaction, measured in the same run.
//
//   daily_bench [people]      (default 1000)
//
// Prints the month's run against the baseline in three states of the month (its own rows unchanged, every row
// differing from what the run computes, emptied), the share of the baseline that reading the month's inputs
// alone costs (what a first run pays beyond the inserts), the run's time as people and days grow, and the
// memory.

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DailyComputation.h"
#include "attendance/DailyInputs.h"
#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/DirectConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace DailyFixture;

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct Timed
{
    double seconds = 0; // wall clock
    double cpu = 0;
    int rows = 0;
};

Timed runDaily(const TDmod &dmod, int people, const QDate &first, const QDate &last)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    const DailyRunResult result = DailyComputation(dmod).run({first, last, card(1), card(people), {}});
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.succeeded()) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(result.errorText));
        std::exit(1);
    }
    return {seconds, cpuSeconds() - cpu, result.rowsWritten};
}

// The month's inputs read as the run reads them, person by person in the run's order, and handed out day by
// day, with nothing computed or written: the part of a first run that the baseline insert has no share of.
Timed readInputs(const TDmod &dmod, const QDate &first, const QDate &last)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    BulkTransaction transaction(dmod);
    PersonRangeReader reader(dmod, first, last);
    QSqlQuery persons = dmod.exec(
        QStringLiteral("SELECT PKNO, IGTARIH, ICTARIH, GRUP, BOLUM FROM KIMLIK ORDER BY GRUP, PKNO, PS"));
    int days = 0;
    qsizetype records = 0;
    while (persons.next()) {
        const PersonInfo person{persons.value(0).toString(), persons.value(1).toDate(),
                                persons.value(2).toDate(), persons.value(3).toInt(),
                                persons.value(4).toInt()};
        const QDate from = person.hired.isValid() && person.hired > first ? person.hired : first;
        const QDate to = person.left.isValid() && person.left < last ? person.left : last;
        if (from > to)
            continue;
        reader.load(person, from, to);
        for (QDate day = from; day <= to; day = day.addDays(1), ++days)
            records += reader.day(day).records.size();
    }
    transaction.commit();
    if (records == 0) {
        std::fprintf(stderr, "the month's inputs read no entry/exit records\n");
        std::exit(1);
    }
    return {timer.nsecsElapsed() / 1e9, cpuSeconds() - cpu, days};
}

// The best of a few runs: what the work costs, without the moments the machine was busy elsewhere.
Timed bestRun(const TDmod &dmod, int people, const QDate &first, const QDate &last)
{
    Timed best = runDaily(dmod, people, first, last);
    for (int i = 0; i < 2; ++i) {
        const Timed timed = runDaily(dmod, people, first, last);
        if (timed.cpu < best.cpu)
            best = timed;
    }
    return best;
}

// A realistic worked day through one prepared insert, for each (card, day) the function names for 0..rows-1,
// in one transaction (the bulk transaction the run itself writes in).
template <typename Place>
void insertWorkedDays(const TDmod &dmod, const RunTables &tables, int rows, Place place)
{
    BulkTransaction transaction(dmod);
    QSqlQuery insert = dmod.prepare(puantajInsertStatement(tables.fieldCodes));
    DayRow row;
    row.entryText = QStringLiteral("08:05");
    row.exitText = QStringLiteral("17:40");
    row.department = 1;
    row.lateness = 5;
    row.latenessPenalty = 10;
    row.minutes.insert(1, 480);
    row.days.insert(1, 1);
    row.minutes.insert(2, 40);
    for (int i = 0; i < rows; ++i) {
        place(i, row);
        TDmod::execPrepared(insert, puantajRowValues(row, tables));
    }
    transaction.commit();
}

// The same number of rows as the run wrote, inserted.
Timed baseline(const TDmod &dmod, int rows, const QDate &first)
{
    const RunTables tables = RunTables::load(dmod);
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    insertWorkedDays(dmod, tables, rows, [&](int i, DayRow &row) {
        row.card = QStringLiteral("B%1").arg(i / 31, 4, 10, QLatin1Char('0'));
        row.date = first.addDays(i % 31);
    });
    const Timed timed{timer.nsecsElapsed() / 1e9, cpuSeconds() - cpu, rows};
    dmod.exec(QStringLiteral("DELETE FROM PUANTAJ WHERE PKNO STARTING WITH 'B'"));
    return timed;
}

// Reads the old versions that updates and deletes left behind away, through the table and its index, so
// that no timed step pays for what the step before it left.
void settle(const TDmod &dmod)
{
    Transaction reader(dmod);
    for (const char *plan : {"NATURAL", "INDEX (IX_PUANTAJ_PKNO_TARIH)", "INDEX (IX_PUANTAJ_TARIH)"})
        dmod.scalar(
            QStringLiteral("SELECT COUNT(*) FROM PUANTAJ WHERE PKNO >= '0' AND TARIH > ? PLAN (PUANTAJ %1)")
                .arg(QLatin1String(plan)),
            {QDate(1900, 1, 1)});
    reader.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int people = peopleArgument(argc, argv);
    const auto [first, last] = BenchMonth();

    BenchInstallation installation;
    TDmod &dmod = installation.dmod;

    QElapsedTimer timer;
    timer.start();
    const CompanyCounts counts = addCompany(dmod, people, first, last);
    std::printf("generated %d people, %d entry/exit records, %d leave records in %.1f s\n", counts.people,
                counts.punches, counts.leaves, timer.nsecsElapsed() / 1e9);
    std::printf("memory after generating: RSS now %ld KB, peak %ld KB (the runs below must not raise it)\n",
                currentRssKb(), peakRssKb());

    runDaily(dmod, people, first, last); // warm-up: the database pages and the engine's caches
    // The run and the baseline side by side, a few times: the machine's other work shows in both. The run
    // meets the month in three states: as its last run left it (nothing to rewrite), with every row
    // differing from what it computes (each row rewritten), and emptied (each row inserted).
    std::printf("\nmonth, %d people, against the baseline insert of the same rows (target ratio <= 1.2)\n",
                people);
    const QList<std::pair<const char *, void (*)(const TDmod &, const QDate &, const QDate &)>> states{
        {"rerun, inputs unchanged", [](const TDmod &, const QDate &, const QDate &) {}},
        {"rerun, every row differs",
         [](const TDmod &dmod, const QDate &from, const QDate &to) {
             dmod.exec(QStringLiteral("UPDATE PUANTAJ SET SSKD = 1 WHERE TARIH BETWEEN ? AND ?"), {from, to});
         }},
        {"first run, month empty", [](const TDmod &dmod, const QDate &from, const QDate &to) {
             dmod.exec(QStringLiteral("DELETE FROM PUANTAJ WHERE TARIH BETWEEN ? AND ?"), {from, to});
         }}};
    for (const auto &[name, prepare] : states) {
        QList<double> wallRatios;
        QList<double> cpuRatios;
        std::printf("  %s\n", name);
        for (int round = 1; round <= 3; ++round) {
            {
                Transaction transaction(dmod);
                prepare(dmod, first, last);
                transaction.commit();
            }
            settle(dmod);
            const Timed month = runDaily(dmod, people, first, last);
            settle(dmod);
            const Timed base = baseline(dmod, month.rows, first);
            settle(dmod);
            wallRatios << month.seconds / base.seconds;
            cpuRatios << month.cpu / base.cpu;
            std::printf(
                "    round %d: %d rows; run %.2f s wall, %.2f s cpu; baseline %.2f s wall, %.2f s cpu; "
                "ratio %.2f wall, %.2f cpu\n",
                round, month.rows, month.seconds, month.cpu, base.seconds, base.cpu, wallRatios.last(),
                cpuRatios.last());
        }
        std::sort(wallRatios.begin(), wallRatios.end());
        std::sort(cpuRatios.begin(), cpuRatios.end());
        std::printf("    median ratio %.2f wall, %.2f cpu\n", wallRatios[1], cpuRatios[1]);
    }

    // What a first run cannot save: the baseline only inserts, while the run must also read its inputs.
    {
        QList<double> wallRatios;
        QList<double> cpuRatios;
        std::printf("  the month's inputs read alone, as the run reads them (no computing, no writing)\n");
        for (int round = 1; round <= 3; ++round) {
            const Timed inputs = readInputs(dmod, first, last);
            const Timed base = baseline(dmod, inputs.rows, first);
            settle(dmod);
            wallRatios << inputs.seconds / base.seconds;
            cpuRatios << inputs.cpu / base.cpu;
            std::printf("    round %d: %d person-days; %.2f s wall, %.2f s cpu; %.2f wall, %.2f cpu of the "
                        "baseline\n",
                        round, inputs.rows, inputs.seconds, inputs.cpu, wallRatios.last(), cpuRatios.last());
        }
        std::sort(wallRatios.begin(), wallRatios.end());
        std::sort(cpuRatios.begin(), cpuRatios.end());
        std::printf("    median %.2f wall, %.2f cpu of the baseline\n", wallRatios[1], cpuRatios[1]);
    }

    std::printf("\ngrowth with people (whole month, best of 3)\n%8s %9s %8s %8s %12s %12s %12s\n", "people",
                "rows", "wall s", "cpu s", "cpu us/row", "RSS now KB", "RSS peak KB");
    for (const int count : {people / 4, people / 2, people}) {
        const Timed timed = bestRun(dmod, count, first, last);
        std::printf("%8d %9d %8.2f %8.2f %12.1f %12ld %12ld\n", count, timed.rows, timed.seconds, timed.cpu,
                    timed.cpu * 1e6 / timed.rows, currentRssKb(), peakRssKb());
    }

    std::printf("\ngrowth with days (%d people, best of 3)\n%8s %9s %8s %8s %12s\n", people, "days", "rows",
                "wall s", "cpu s", "cpu us/row");
    for (const int days : {7, 14, 31}) {
        const Timed timed = bestRun(dmod, people, first, first.addDays(days - 1));
        std::printf("%8d %9d %8.2f %8.2f %12.1f\n", days, timed.rows, timed.seconds, timed.cpu,
                    timed.cpu * 1e6 / timed.rows);
    }

    // A database in use holds years of earlier rows: the month's run must read only its own.
    const int historyDays = int(first.addYears(-1).daysTo(first));
    timer.restart();
    insertWorkedDays(dmod, RunTables::load(dmod), people * historyDays, [&](int i, DayRow &row) {
        row.card = card(i / historyDays + 1);
        row.date = first.addYears(-1).addDays(i % historyDays);
    });
    std::printf(
        "\nafter adding a year of earlier rows for everyone (%d rows in %.1f s), best of 3\n%8s %9s %8s "
        "%8s %12s\n",
        people * historyDays, timer.nsecsElapsed() / 1e9, "people", "rows", "wall s", "cpu s", "cpu us/row");
    const Timed withHistory = bestRun(dmod, people, first, last);
    std::printf("%8d %9d %8.2f %8.2f %12.1f\n", people, withHistory.rows, withHistory.seconds,
                withHistory.cpu, withHistory.cpu * 1e6 / withHistory.rows);
    return 0;
}
