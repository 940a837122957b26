#pragma once

// What the benchmarks share: processor time, generated card numbers and a fresh installation.

#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

// Processor time of the whole process, the embedded database engine included: steadier than the wall clock
// on a machine busy with other work.
inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The number of people the first argument asks for (at least 4); 1,000 without one.
inline int peopleArgument(int argc, char **argv)
{
    return argc > 1 ? std::max(4, std::atoi(argv[1])) : 1000;
}

// The month the benchmarks generate and compute: March 2026.
struct BenchMonth
{
    QDate first{2026, 3, 1};
    QDate last{2026, 3, 31};
};

// The card of the generated company's person with this number: "00001", "00002", ...
inline QString card(int number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// A new installation in a temporary folder, its database created (with the demo company when asked) and
// connected; the program ends with the reason when that fails.
struct BenchInstallation
{
    explicit BenchInstallation(bool demo = false)
    {
        QString error;
        if (!Installation::create(settings, QStringLiteral("admin"), demo, &error) ||
            !Installation::connect(settings, dmod, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
    }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    TDmod dmod{QStringLiteral("bench")};
};
