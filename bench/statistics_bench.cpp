// What keeping the index statistics current costs at login: the check every login makes, and the count a
// login makes when the statistics are a week old, on the demo installation and on a generated company with a
// month of daily rows.
//
//   statistics_bench [people]      (default 1000)

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DailyComputation.h"
#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/IndexStatistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace DailyFixture;

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

double millis(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void measure(const char *name, const TDmod &dmod)
{
    const int rows = dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt();
    QString error;
    const auto checkFresh = [&] {
        if (IndexStatistics::stale(dmod))
            fail(QStringLiteral("statistics stale right after a count"));
    };
    const double check = millis(checkFresh);
    const double again = millis(checkFresh); // the tables' metadata already loaded by the attachment
    dmod.exec(QStringLiteral("UPDATE ISTATISTIK SET YENILEME = DATEADD(-8 DAY TO CURRENT_TIMESTAMP)"));
    const double count = millis([&] {
        if (!IndexStatistics::refreshIfStale(dmod, &error))
            fail(QStringLiteral("no count made: ") + error);
    });
    std::printf("%s (%d daily rows): login check %.1f ms (again %.1f ms); login check and count of a "
                "week-old one %.1f ms\n",
                name, rows, check, again, count);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int people = peopleArgument(argc, argv);
    QString error;
    try {
        {
            const BenchInstallation demo(true);
            measure("demo", demo.dmod);
        }
        const auto [first, last] = BenchMonth();
        BenchInstallation installation;
        TDmod &dmod = installation.dmod;
        addCompany(dmod, people, first, last);
        const DailyRunResult daily = DailyComputation(dmod).run({first, last, card(1), card(people), {}});
        if (!daily.succeeded())
            fail(daily.errorText);
        // The first login after the rows came counts them (indexes without statistics on filled tables).
        if (!IndexStatistics::refreshIfStale(dmod, &error))
            fail(QStringLiteral("no count after the first rows: ") + error);
        measure(qPrintable(QStringLiteral("%1 people").arg(people)), dmod);
    } catch (const DbError &failure) {
        fail(failure.message());
    }
    return 0;
}
