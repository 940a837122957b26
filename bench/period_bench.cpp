// The period computation of a month over a generated company (daily rows computed first, monthly salaries,
// the groups' period rows, extras and payments), against the baseline of inserting the same UCRETLER rows
// with one prepared statement in one transaction (the bulk transaction the run itself writes in), measured
// in the same run.
//
//   period_bench [people]      (default 1000)

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DailyComputation.h"
#include "attendance/PeriodComputation.h"
#include "attendance/PeriodInputs.h"
#include "storage/DirectConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace DailyFixture;

namespace {

struct Timed
{
    double seconds = 0;
    double cpu = 0;
    int rows = 0;
};

class Stopwatch
{
public:
    Stopwatch()
        : m_cpu(cpuSeconds())
    {
        m_wall.start();
    }
    Timed elapsed(int rows) const { return {m_wall.nsecsElapsed() / 1e9, cpuSeconds() - m_cpu, rows}; }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

void fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// Salaries, the groups' period minutes and period rows, penalty fields, two extras and a payment a person.
void addPayData(const TDmod &dmod, int people, const QDate &first, const QDate &last)
{
    Transaction transaction(dmod);
    dmod.exec(QStringLiteral("UPDATE KIMLIK SET MAAS = 30000 + PS * 10, MSUCRET = 150, GYUCRET = 40, "
                             "GYEMUCRET = 60"));
    dmod.exec(QStringLiteral("UPDATE GRUP SET TSAAT = 13500"));
    dmod.exec(
        QStringLiteral("INSERT INTO GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) VALUES (2, 1, 0, 1, 7)"));
    dmod.exec(QStringLiteral("UPDATE YUVARLA SET UCRET = 1"));
    for (int group = 1; group <= 3; ++group) {
        dmod.exec(
            QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, SSKACF, "
                           "EBALAN, CBALAN, GRUP) VALUES (?, 'Mart', ?, ?, ?, 1, 0, 0, 1, 1, ?)"),
            {group, first, last, 60 * group, group});
    }
    QSqlQuery extra =
        dmod.prepare(QStringLiteral("INSERT INTO AVANS (PKNO, TARIH, MIKTAR, TURKOD) VALUES (?, ?, ?, ?)"));
    QSqlQuery payment = dmod.prepare(
        QStringLiteral("INSERT INTO ODEME (PKNO, BASTAR, BITTAR, NODENEN, FMODENEN) VALUES (?, ?, ?, ?, ?)"));
    for (int person = 1; person <= people; ++person) {
        TDmod::execPrepared(extra, {card(person), first.addDays(person % 28), -250.0 - person % 7, 1});
        TDmod::execPrepared(extra,
                            {card(person), first.addDays(person % 17), 400.0 + person % 11, 2 + person % 5});
        TDmod::execPrepared(payment, {card(person), first, last, 1000.0 + person, 50.0});
    }
    transaction.commit();
}

Timed runPeriod(const TDmod &dmod, int people, const QDate &first, const QDate &last)
{
    const Stopwatch stopwatch;
    const PeriodRunResult result = PeriodComputation(dmod).run({first, last, card(1), card(people), {}});
    if (!result.succeeded())
        fail(result.errorText);
    return stopwatch.elapsed(result.rowsWritten);
}

// The stored columns of UCRETLER (the computed ones are left out), in table order.
QStringList storedColumns(const TDmod &dmod)
{
    QStringList columns;
    QSqlQuery query = dmod.exec(QStringLiteral(
        "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
        "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'UCRETLER' AND F.RDB$COMPUTED_BLR IS NULL "
        "ORDER BY R.RDB$FIELD_POSITION"));
    while (query.next())
        columns << query.value(0).toString();
    return columns;
}

// The rows the run wrote, taken out of the table and inserted again through one prepared statement.
Timed baseline(const TDmod &dmod, const QStringList &columns)
{
    QList<QVariantList> rows;
    {
        QSqlQuery query =
            dmod.exec(QStringLiteral("SELECT %1 FROM UCRETLER").arg(columns.join(QLatin1Char(','))));
        while (query.next()) {
            QVariantList values;
            for (int i = 0; i < columns.size(); ++i)
                values << query.value(i);
            rows << values;
        }
    }
    dmod.exec(QStringLiteral("DELETE FROM UCRETLER"));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const Stopwatch stopwatch;
    {
        BulkTransaction transaction(dmod);
        QSqlQuery insert =
            dmod.prepare(QStringLiteral("INSERT INTO UCRETLER (%1) VALUES (%2)")
                             .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const QVariantList &values : std::as_const(rows))
            TDmod::execPrepared(insert, values);
        transaction.commit();
    }
    return stopwatch.elapsed(int(rows.size()));
}

// What no period run can do without: reading the period's daily rows, extras and payments once (in the
// bulk transaction the run reads in). Shown beside the insert baseline, which is smaller than this reading.
Timed readingFloor(const TDmod &dmod, const QDate &first, const QDate &last)
{
    QList<PayField> fields;
    QSqlQuery rows = dmod.exec(QStringLiteral("SELECT KOD, BKOD, CARPAN, CALAN FROM BORDRO ORDER BY KOD"));
    while (rows.next()) {
        fields << PayField{rows.value(0).toInt(), rows.value(1).toString().trimmed(), rows.value(2).toInt(),
                           rows.value(3).toInt() == 1};
    }
    rows.finish();
    const Stopwatch stopwatch;
    BulkTransaction transaction(dmod);
    const PeriodReader reader(dmod, fields, first, last);
    transaction.commit();
    return stopwatch.elapsed(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int people = peopleArgument(argc, argv);
    const auto [first, last] = BenchMonth();

    BenchInstallation installation;
    TDmod &dmod = installation.dmod;

    try {
        QElapsedTimer timer;
        timer.start();
        addCompany(dmod, people, first, last);
        const DailyRunResult daily = DailyComputation(dmod).run({first, last, card(1), card(people), {}});
        if (!daily.succeeded())
            fail(daily.errorText);
        addPayData(dmod, people, first, last);
        std::printf("generated %d people, %d daily rows, extras and payments in %.1f s\n", people,
                    daily.rowsWritten, timer.nsecsElapsed() / 1e9);

        const QStringList columns = storedColumns(dmod);
        runPeriod(dmod, people, first, last); // warm-up: the database pages and the engine's caches
        std::printf(
            "\nperiod, %d people, against the baseline insert of the same UCRETLER rows (target ratio "
            "<= 1.2)\n",
            people);
        QList<double> wallRatios;
        QList<double> cpuRatios;
        for (int round = 1; round <= 3; ++round) {
            const Timed period = runPeriod(dmod, people, first, last);
            const Timed base = baseline(dmod, columns);
            const Timed reading = readingFloor(dmod, first, last);
            wallRatios << period.seconds / base.seconds;
            cpuRatios << period.cpu / base.cpu;
            std::printf(
                "  round %d: %d rows; run %.2f s wall, %.2f s cpu; baseline %d rows %.2f s wall, %.2f s "
                "cpu; ratio %.2f wall, %.2f cpu; reading the period's inputs once %.2f s wall, %.2f s cpu, "
                "run against baseline plus that reading %.2f wall, %.2f cpu\n",
                round, period.rows, period.seconds, period.cpu, base.rows, base.seconds, base.cpu,
                wallRatios.last(), cpuRatios.last(), reading.seconds, reading.cpu,
                period.seconds / (base.seconds + reading.seconds), period.cpu / (base.cpu + reading.cpu));
        }
        std::sort(wallRatios.begin(), wallRatios.end());
        std::sort(cpuRatios.begin(), cpuRatios.end());
        std::printf("  median ratio %.2f wall, %.2f cpu\n", wallRatios[1], cpuRatios[1]);
    } catch (const DbError &failure) {
        fail(failure.message());
    }
    return 0;
}
