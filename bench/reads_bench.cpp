// What reading costs the daily run, statement by statement: each of the run's per-person reads of the rows it
// replaces, executed for all people of a generated company (1,000 people, a month of daily rows) in the bulk
// transaction the run reads in, against a plain scan of the month and an execution that reads nothing.
//
//   reads_bench [people]      (default 1000)
//
// The lines to compare: "range" is what each person's run reads; "after a missing date" is the branch a
// comparison with a NULL date would add (it matches nothing but walks the person's keys in the index);
// "month scan" reads the same rows in one statement.

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DailyComputation.h"
#include "storage/DirectConnection.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace DailyFixture;

namespace {

// The statement executed once per person with the values the function gives, every row fetched; the best of
// three rounds.
void perPerson(const TDmod &dmod, int people, const char *name, const QString &sql,
               const std::function<QVariantList(const QString &)> &values)
{
    double best = 1e9;
    long rows = 0;
    for (int round = 0; round < 3; ++round) {
        BulkTransaction transaction(dmod);
        QSqlQuery query = dmod.prepare(sql);
        const double start = cpuSeconds();
        rows = 0;
        for (int i = 1; i <= people; ++i) {
            TDmod::execPrepared(query, values(card(i)));
            while (query.next()) {
                query.value(0);
                ++rows;
            }
            query.finish();
        }
        best = std::min(best, cpuSeconds() - start);
        transaction.commit();
    }
    std::printf("%-32s %8.3f s cpu %8ld rows %8.2f us/execution %8.2f us/row\n", name, best, rows,
                best * 1e6 / people, rows > 0 ? best * 1e6 / rows : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int people = peopleArgument(argc, argv);
    const auto [first, last] = BenchMonth();

    BenchInstallation installation;
    TDmod &dmod = installation.dmod;
    addCompany(dmod, people, first, last);
    // Two runs: the month's rows exist and have been rewritten once, as on a rerun.
    for (int run = 0; run < 2; ++run)
        DailyComputation(dmod).run({first, last, card(1), card(people), {}});

    const QVariant noDate(QMetaType::fromType<QDate>());
    const QString byPerson = QStringLiteral(" PLAN (PUANTAJ INDEX (IX_PUANTAJ_PKNO_TARIH))");
    std::printf("%d people, per-person statements executed once for each\n", people);
    perPerson(
        dmod, people, "range (key and date)",
        QStringLiteral("SELECT RDB$DB_KEY, TARIH FROM PUANTAJ WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ?") +
            byPerson,
        [&](const QString &c) {
            return QVariantList{c, first, last};
        });
    perPerson(dmod, people, "before a hiring date (none)",
              QStringLiteral("SELECT RDB$DB_KEY FROM PUANTAJ WHERE PKNO = ? AND TARIH < ?") + byPerson,
              [&](const QString &c) {
                  return QVariantList{c, QDate(2020, 1, 1)};
              });
    perPerson(dmod, people, "after a missing date (none)",
              QStringLiteral("SELECT RDB$DB_KEY FROM PUANTAJ WHERE PKNO = ? AND TARIH > ?") + byPerson,
              [&](const QString &c) {
                  return QVariantList{c, noDate};
              });
    perPerson(dmod, people, "one row, no table",
              QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ? IS NOT NULL"),
              [&](const QString &c) { return QVariantList{c}; });

    double best = 1e9;
    long rows = 0;
    for (int round = 0; round < 3; ++round) {
        BulkTransaction transaction(dmod);
        QSqlQuery query = dmod.prepare(
            QStringLiteral("SELECT RDB$DB_KEY, PKNO, TARIH FROM PUANTAJ WHERE TARIH >= ? AND TARIH <= ?"));
        const double start = cpuSeconds();
        rows = 0;
        TDmod::execPrepared(query, {first, last});
        while (query.next()) {
            query.value(0);
            query.value(1);
            query.value(2);
            ++rows;
        }
        query.finish();
        best = std::min(best, cpuSeconds() - start);
        transaction.commit();
    }
    std::printf("%-32s %8.3f s cpu %8ld rows %8.2f us/row\n", "month scan (one statement)", best, rows,
                best * 1e6 / rows);
    return 0;
}
