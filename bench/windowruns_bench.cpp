// Long runs through their windows against the same runs without them. A window follows its run as it goes
// (bars, lists, the run log) and must not make the run much slower than it is alone, however long the run.
//
//   windowruns_bench [people]      (default 1000; run with QT_QPA_PLATFORM=offscreen)
//
// - The terminal import window ("Programa KAYDET") over files of the demo company's 60 people, 4, 13 and 39
//   weeks long (2,880, 9,360 and 28,080 lines): each size imported once without the window and once through
//   it, each time over days of its own; once with the people's cards (every line imported) and once with
//   cards nobody holds (every line refused).
// - The daily computation window ("Hesapla") over a generated company's month, against the same month's run
//   without it, three rounds.
// Windows are shown (offscreen), so that their lists lay out and paint as on a screen.

#include "../tests/attendance/DailyFixture.h"
#include "BenchSupport.h"

#include "attendance/DailyComputation.h"
#include "attendance/ui/THesapF.h"
#include "import/ImportDemo.h"
#include "import/TerminalImport.h"
#include "import/TerminalLayout.h"
#include "import/ui/Taktarf.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>

namespace {

// An entry and an exit of each of 60 cards from firstCard on, on each day but Sunday from first on. The
// demo company's people hold cards 1 to 60; any other card is refused as undefined.
QByteArray punchFile(const QDate &first, int days, int firstCard = 1)
{
    QByteArray text;
    for (int d = 0; d < days; ++d) {
        const QDate day = first.addDays(d);
        if (day.dayOfWeek() == Qt::Sunday)
            continue;
        for (const bool entry : {true, false}) {
            for (int person = 1; person <= 60; ++person) {
                const int minute = entry ? 7 * 60 + 40 + person % 20 : 17 * 60 + person % 25;
                text +=
                    ImportDemo::standardLine(day, minute, entry, card(firstCard + person - 1)).toLatin1() +
                    "\r\n";
            }
        }
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

struct Timed
{
    double seconds = 0;
    double cpu = 0;
    int done = 0; // what the run reports as done: lines, rows or people
};

template <typename Run> Timed timed(Run run)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    const int done = run();
    return {timer.nsecsElapsed() / 1e9, cpuSeconds() - cpu, done};
}

void importWindow()
{
    BenchInstallation installation(true);
    SilentDialogs dialogs;
    Session session(installation.settings, installation.dmod, dialogs);
    session.setCurrentUser(AdminUser);
    const std::optional<TerminalLayout> layout = TerminalLayouts::defaultLayout(installation.dmod);
    if (!layout) {
        std::fprintf(stderr, "no terminal type\n");
        std::exit(1);
    }
    const QString path = installation.settings.resolvePath(layout->transferFile);

    // One file imported without the window, another through it; the count is that of the lines imported
    // (shown in the window's list) or refused (shown in its error table).
    const auto compare = [&](const char *kind, const QByteArray &bare, const QByteArray &windowed,
                             bool refused) {
        const int lines = int(bare.count('\n'));
        if (!writeFile(path, bare))
            std::exit(1);
        const Timed alone = timed([&] {
            TerminalImportInput input;
            input.layout = layout;
            input.filePath = path;
            const TerminalImportResult result = TerminalImport(session).run(input);
            return refused ? int(result.errors.size()) : result.counters.imported;
        });
        if (!writeFile(path, windowed))
            std::exit(1);
        Taktarf window(session);
        window.show();
        QCoreApplication::processEvents();
        const Timed shown = timed([&] {
            window.runImport();
            QCoreApplication::processEvents();
            return refused ? window.findChild<QTableWidget *>()->rowCount()
                           : window.findChild<QListWidget *>()->count();
        });
        if (alone.done != lines || shown.done != lines) {
            std::fprintf(stderr, "%d lines, %s %d alone and %d through the window\n", lines, kind, alone.done,
                         shown.done);
            std::exit(1);
        }
        std::printf("%-9s %8d %12.2f %12.2f %14.2f %14.2f %8.2f\n", kind, lines, alone.seconds, alone.cpu,
                    shown.seconds, shown.cpu, shown.seconds / alone.seconds);
        std::fflush(stdout);
    };

    std::printf("terminal import, against the window\n%-9s %8s %12s %12s %14s %14s %8s\n", "lines", "",
                "import s", "(cpu s)", "window s", "(cpu s)", "ratio");
    QDate next(2027, 1, 1); // after the demo's own month: every line is a new punch
    for (const int days : {28, 91, 273}) {
        // Whole weeks, so that both files hold the same number of lines.
        const int span = (days + 6) / 7 * 7;
        const QDate first = next, second = next.addDays(span);
        next = second.addDays(span);
        compare("imported", punchFile(first, span), punchFile(second, span), false);
        compare("refused", punchFile(first, span, 90001), punchFile(second, span, 90001), true);
    }
}

// The generated company's month computed alone and through the daily page of the computation window.
void dailyWindow(int people)
{
    const auto [first, last] = BenchMonth();
    BenchInstallation installation;
    DailyFixture::addCompany(installation.dmod, people, first, last);
    SilentDialogs dialogs;
    Session session(installation.settings, installation.dmod, dialogs);
    session.setCurrentUser(AdminUser);
    DailyComputation(installation.dmod).run({first, last, {}, {}, {}}); // warm-up
    std::printf("\ndaily computation of a month, %d people, against the window\n%8s %12s %12s %14s %14s "
                "%8s\n",
                people, "round", "run s", "(cpu s)", "window s", "(cpu s)", "ratio");
    for (int round = 1; round <= 3; ++round) {
        const Timed alone = timed([&] {
            return DailyComputation(installation.dmod).run({first, last, {}, {}, {}}).rowsWritten;
        });
        THesapF window(session);
        window.show();
        QCoreApplication::processEvents();
        const QWidget *page = window.findChild<QWidget *>(QStringLiteral("dailyPage"));
        page->findChild<QDateEdit *>(QStringLiteral("firstDate"))->setDate(first);
        page->findChild<QDateEdit *>(QStringLiteral("lastDate"))->setDate(last);
        const Timed shown = timed([&] {
            window.findChild<QPushButton *>(QStringLiteral("runButton"))->click();
            QCoreApplication::processEvents();
            return window.findChild<QProgressBar *>(QStringLiteral("personBar"))->value();
        });
        if (alone.done == 0 || shown.done != people) {
            std::fprintf(stderr, "the run wrote %d rows alone; the window's bar stands at %d of %d people\n",
                         alone.done, shown.done, people);
            std::exit(1);
        }
        std::printf("%8d %12.2f %12.2f %14.2f %14.2f %8.2f\n", round, alone.seconds, alone.cpu, shown.seconds,
                    shown.cpu, shown.seconds / alone.seconds);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    importWindow();
    dailyWindow(peopleArgument(argc, argv));
    return 0;
}
