// The yearly plan of a group with five crews: the holiday plan and the five shift plans of a whole year
// transferred over an existing plan, each transfer one transaction as the plan window runs it, against a
// baseline that inserts the same rows with one prepared statement per table in one transaction.

#include "calendar/YearlyPlan.h"
#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int Group = 1;
constexpr int Crews = 5;
constexpr int Rounds = 5;

// Crew n works shift n on weekdays; crews 1 and 2 also work Saturdays; Sunday is the weekly holiday.
WeekPattern crewPattern(int crew)
{
    WeekPattern week;
    for (int day = 0; day < 5; ++day)
        week.codes[day] = crew;
    week.codes[5] = crew <= 2 ? 6 : 0;
    return week;
}

WeekPattern holidayPattern()
{
    WeekPattern week;
    week.codes[6] = 1;
    return week;
}

struct Row
{
    QDate day;
    int subGroup; // 0 for the holiday plan
    int code;
};

QList<Row> planRows(const QDate &from, const QDate &to)
{
    QList<Row> rows;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (const int code = holidayPattern().codeFor(day))
            rows.append({day, 0, code});
        for (int crew = 1; crew <= Crews; ++crew) {
            if (const int code = crewPattern(crew).codeFor(day))
                rows.append({day, crew, code});
        }
    }
    return rows;
}

qint64 baseline(const TDmod &dmod, const QList<Row> &rows)
{
    dmod.exec(QStringLiteral("DELETE FROM PLANG"));
    dmod.exec(QStringLiteral("DELETE FROM PLANA"));
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(dmod);
    QSqlQuery holidays =
        dmod.prepare(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, ?, ?)"));
    QSqlQuery shifts =
        dmod.prepare(QStringLiteral("INSERT INTO PLANA (TARIH, GKOD, AGKOD, MTKOD) VALUES (?, ?, ?, ?)"));
    for (const Row &row : rows) {
        if (row.subGroup == 0)
            TDmod::execPrepared(holidays, {row.day, Group, row.code});
        else
            TDmod::execPrepared(shifts, {row.day, Group, row.subGroup, row.code});
    }
    transaction.commit();
    return timer.nsecsElapsed();
}

// The six transfers of the plan window over the plan already there.
qint64 transfers(const TDmod &dmod, const QDate &from, const QDate &to)
{
    QElapsedTimer timer;
    timer.start();
    PlanTransfer::replace(dmod, YearlyPlan::holidayTarget(Group), from, to, holidayPattern());
    for (int crew = 1; crew <= Crews; ++crew)
        PlanTransfer::replace(dmod, YearlyPlan::shiftTarget(Group, crew), from, to, crewPattern(crew));
    return timer.nsecsElapsed();
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    Settings settings(dir.path());
    TDmod dmod(QStringLiteral("bench"));
    QString error;
    if (!Installation::create(settings, QStringLiteral("admin"), false, &error) ||
        !Installation::connect(settings, dmod, &error)) {
        out << "Kurulum yapılamadı: " << error << Qt::endl;
        return 1;
    }
    dmod.exec(QStringLiteral(
                  "INSERT INTO GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {Group, QStringLiteral("Üretim"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
               QStringLiteral("D"), QStringLiteral("E")});
    dmod.exec(QStringLiteral("INSERT INTO TATIL (KOD, AD) VALUES (1, 'Hafta Tatili')"));
    for (int shift = 1; shift <= 6; ++shift)
        dmod.exec(QStringLiteral("INSERT INTO PUANBILGI (KOD, AD) VALUES (?, ?)"),
                  {shift, QStringLiteral("Vardiya %1").arg(shift)});

    const QDate from(2026, 1, 1);
    const QDate to(2026, 12, 31);
    const QList<Row> rows = planRows(from, to);
    QList<qint64> baselineTimes;
    QList<qint64> transferTimes;
    for (int round = 0; round < Rounds; ++round) {
        baselineTimes << baseline(dmod, rows);
        // The baseline left the same plan in place: the transfers replace a whole year each time.
        transferTimes << transfers(dmod, from, to);
        const int planned = dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PLANA")).toInt() +
                            dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM PLANG")).toInt();
        if (planned != rows.size()) {
            out << "Beklenmeyen satır sayısı: " << planned << " / " << rows.size() << Qt::endl;
            return 1;
        }
    }
    const double base = median(baselineTimes) / 1e6;
    const double transfer = median(transferTimes) / 1e6;
    out << "Yıllık plan: 1 grup, " << Crews << " alt grup, " << from.daysTo(to) + 1 << " gün, " << rows.size()
        << " satır (" << Rounds << " tur, ortanca)" << Qt::endl;
    out << QStringLiteral("  taban (tek hazır insert, tek işlem): %1 ms").arg(base, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("  aktarım (6 aktarım, her biri tek işlem, eski planı silerek): %1 ms")
               .arg(transfer, 0, 'f', 1)
        << Qt::endl;
    out << QStringLiteral("  oran: %1").arg(transfer / base, 0, 'f', 2) << Qt::endl;
    return 0;
}
