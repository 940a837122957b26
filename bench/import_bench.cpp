// Terminal import against its baseline, in one run:
//   import   - TerminalImport over a file of P people x 60 punches (30 days, an entry and an exit a day),
//              into a database that already holds a year of each person's entry/exit rows;
//   baseline - inserting the GIRCIK rows the import wrote, with one prepared statement in one transaction
//              (the bulk transaction the import itself writes in).
// P is 250, 500 and 1000 (15,000, 30,000 and 60,000 lines) to show how the time grows; three rounds of each,
// and their median ratio.
// Usage: import_bench [people ...]

#include "import/ImportDemo.h"
#include "import/TerminalImport.h"
#include "shell/Dialogs.h"
#include "shell/Installation.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/DirectConnection.h"
#include "storage/Generators.h"
#include "storage/TDmod.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int MaxPeople = 1000;
constexpr int ImportDays = 30;
const QDate ImportStart(2026, 3, 1);

QString card(int person)
{
    return QStringLiteral("%1").arg(person, 5, 10, QLatin1Char('0'));
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A day group (entry window 06:00-11:00, day turn-over 04:00), the people, and a year of complete rows
// before the imported month for each of them.
void fillDatabase(const TDmod &dmod)
{
    Transaction transaction(dmod);
    dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, GDSAAT1, MKOD) "
                             "VALUES (1, 'Merkez', 'Merkez', 360, 660, 240, '')"));
    QSqlQuery person = dmod.prepare(
        QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, GRUP) VALUES (?, ?, 'Ad', 'Soyad', 1)"));
    QSqlQuery row =
        dmod.prepare(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, "
                                    "CDAKIKA, CSAAT, MKOD) VALUES (?, ?, ?, 480, '08:00', ?, 1020, "
                                    "'17:00', 'T01')"));
    int sira = 0;
    for (int p = 1; p <= MaxPeople; ++p) {
        TDmod::execPrepared(person, {p, card(p)});
        for (QDate day = ImportStart.addYears(-1); day < ImportStart; day = day.addDays(1)) {
            if (day.dayOfWeek() != Qt::Sunday)
                TDmod::execPrepared(row, {++sira, card(p), day, day});
        }
    }
    // The history took its keys as the program's writers take theirs, from the generator.
    reserveKeys(dmod, GircikKeyGenerator, sira);
    transaction.commit();
    out() << "Geçmiş: " << MaxPeople << " kişi, " << sira << " giriş/çıkış satırı\n";
}

// The people's punches in the order a terminal writes them: day by day, by clock time.
QStringList punchLines(int people)
{
    QRandomGenerator random(2026);
    QStringList lines;
    for (int d = 0; d < ImportDays; ++d) {
        const QDate day = ImportStart.addDays(d);
        QList<QPair<int, QString>> punches;
        for (int p = 1; p <= people; ++p) {
            const int entry = 7 * 60 + 40 + int(random.bounded(30));
            const int exit = 17 * 60 + int(random.bounded(30));
            punches.append({entry, ImportDemo::standardLine(day, entry, true, card(p))});
            punches.append({exit, ImportDemo::standardLine(day, exit, false, card(p))});
        }
        std::stable_sort(punches.begin(), punches.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &punch : std::as_const(punches))
            lines << punch.second;
    }
    return lines;
}

void writeFile(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QStringLiteral("Dosya yazılamadı: ") + path);
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// Removes what a measured step added, so each step starts from the same year of history.
void restore(const TDmod &dmod, int lastHistorySira)
{
    Transaction transaction(dmod);
    dmod.exec(QStringLiteral("DELETE FROM GIRCIK WHERE SIRA > ?"), {lastHistorySira});
    transaction.commit();
    // The deleted rows stay as old versions until a reader collects them: read them away here, through the
    // table and each index the import reads, so that neither timed step pays for the benchmark's own delete.
    Transaction reader(dmod);
    for (const char *plan : {"NATURAL", "INDEX (IX_GIRCIK_PKNO_GTARIH)", "INDEX (IX_GIRCIK_PKNO_CTARIH)"})
        dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM GIRCIK WHERE PKNO >= '0' PLAN (GIRCIK %1)")
                        .arg(QLatin1String(plan)));
    reader.commit();
}

// Wall-clock and processor seconds of a step (the embedded engine works in this process, so the processor
// time holds its work too and is less disturbed by other load on the machine).
struct Seconds
{
    double wall = 0;
    double cpu = 0;
};

class Stopwatch
{
public:
    Stopwatch()
        : m_cpu(std::clock())
    {
        m_wall.start();
    }
    Seconds elapsed() const
    {
        return {m_wall.nsecsElapsed() / 1e9, double(std::clock() - m_cpu) / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu;
};

const QString ImportColumns =
    QStringLiteral("SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT, MKOD, BOLUM");

// The rows the import wrote, taken out of the table and inserted again through one prepared statement.
Seconds baselineSeconds(const TDmod &dmod, int lastHistorySira, int *rowCount)
{
    QList<QVariantList> rows;
    {
        QSqlQuery query = dmod.exec(QStringLiteral("SELECT %1 FROM GIRCIK WHERE SIRA > ?").arg(ImportColumns),
                                    {lastHistorySira});
        while (query.next()) {
            QVariantList values;
            for (int i = 0; i < 10; ++i)
                values << query.value(i);
            rows << values;
        }
    }
    restore(dmod, lastHistorySira);
    *rowCount = int(rows.size());
    const Stopwatch stopwatch;
    BulkTransaction transaction(dmod);
    QSqlQuery insert = dmod.prepare(
        QStringLiteral("INSERT INTO GIRCIK (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(ImportColumns));
    for (const QVariantList &values : std::as_const(rows))
        TDmod::execPrepared(insert, values);
    transaction.commit();
    return stopwatch.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString &argument : app.arguments().mid(1))
        sizes << qBound(1, argument.toInt(), MaxPeople);
    if (sizes.isEmpty())
        sizes = {250, 500, 1000};

    QTemporaryDir home;
    Settings settings(home.path());
    QString error;
    TDmod dmod(QStringLiteral("bench"));
    if (!Installation::create(settings, QStringLiteral("admin"), false, &error, false) ||
        !Installation::connect(settings, dmod, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    SilentDialogs dialogs;
    Session session(settings, dmod, dialogs);
    session.setCurrentUser(AdminUser);

    try {
        fillDatabase(dmod);
        TerminalLayouts::insert(dmod, ImportDemo::standardLayout());
        const int lastHistorySira = dmod.nextKey(QStringLiteral("GIRCIK"), QStringLiteral("SIRA")) - 1;
        const QString file = QDir(home.path()).filePath(QStringLiteral("Standart.txt"));
        out() << "Satır    Yazılan  Aktarım s (işlemci)  Temel s (işlemci)  Oran (işlemci)  Aktarım µs/satır "
                 "(işlemci)\n";
        const auto figure = [](double value, int width, int decimals = 2) {
            return QString::number(value, 'f', decimals).leftJustified(width);
        };
        // The bulk connection is attached once per program, at its first bulk run: attached here, so that
        // neither timed step pays for it.
        BulkTransaction(dmod).commit();
        for (const int people : std::as_const(sizes)) {
            const QStringList lines = punchLines(people);
            // A few rounds, each import with its baseline right after it: the machine's other work shows
            // in both, and the median ratio stands for the size.
            QList<double> wallRatios;
            QList<double> cpuRatios;
            for (int round = 0; round < 3; ++round) {
                writeFile(file, lines);
                TerminalImportInput input;
                input.layout = TerminalLayouts::find(dmod, ImportDemo::StandardType);
                input.filePath = file;
                const Stopwatch stopwatch;
                const TerminalImportResult result = TerminalImport(session).run(input);
                const Seconds import = stopwatch.elapsed();
                if (!result.wasRun() || result.counters.imported != lines.size()) {
                    std::fprintf(stderr, "Aktarım beklenmedik sonuç verdi: %s %s (%d/%d)\n",
                                 qPrintable(result.messageTitle), qPrintable(result.messageText),
                                 result.counters.imported, int(lines.size()));
                    return 1;
                }
                int rows = 0;
                const Seconds baseline = baselineSeconds(dmod, lastHistorySira, &rows);
                restore(dmod, lastHistorySira);
                wallRatios << import.wall / baseline.wall;
                cpuRatios << import.cpu / baseline.cpu;
                out() << QString::number(lines.size()).leftJustified(9)
                      << QString::number(rows).leftJustified(9) << figure(import.wall, 6, 3) << "("
                      << figure(import.cpu, 6, 3) << ")    " << figure(baseline.wall, 6, 3) << "("
                      << figure(baseline.cpu, 6, 3) << ")   " << figure(wallRatios.last(), 5) << "("
                      << figure(cpuRatios.last(), 5) << ")     "
                      << figure(import.wall * 1e6 / lines.size(), 7) << "("
                      << figure(import.cpu * 1e6 / lines.size(), 7) << ")\n";
                out().flush();
            }
            std::sort(wallRatios.begin(), wallRatios.end());
            std::sort(cpuRatios.begin(), cpuRatios.end());
            out() << "  ortanca oran " << figure(wallRatios[1], 4) << "(" << figure(cpuRatios[1], 4) << ")\n";
            out().flush();
        }
    } catch (const DbError &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
    return 0;
}
