/*
 * Registers the daily, explain and demo command-line entries. daily hands over to the shared
 * computation command. explain prints the step-by-step explanation of one person-day. The demo
 * step recomputes last month through yesterday, then prints a per-person month summary read back
 * from PUANTAJ. It uses the payroll fields in BORDRO and the shift bands in PUANBILGI to decide
 * which minute columns count as work and which as overtime.
 */
#include "attendance/ComputationCli.h"
#include "attendance/DailyComputation.h"
#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Demo.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSet>
#include <QSqlQuery>

namespace {

int runDaily(CliContext &context)
{
    return runComputationCommand(context, RunKind::Daily);
}

int runExplain(CliContext &context)
{
    // Both options are required; an unreadable date shows up here as an invalid QDate, before any
    // login.
    const QString card = context.option(QStringLiteral("--card")).trimmed();
    const QDate date = context.dateOption(QStringLiteral("--date"));
    if (card.isEmpty() || !date.isValid())
        return context.fail(QStringLiteral("--card ve --date gerekli (tarih yyyy-aa-gg ya da gg.aa.yyyy)."));
    CliSession cli(context);
    if (!cli.enter(QStringLiteral("PUANTAJ")))
        return 1;
    try {
        const DayExplanation explanation = explainDay(cli.dmod(), card, date);
        // A non-empty problem ends the command with that message, and no steps are printed.
        if (!explanation.problem.isEmpty())
            return context.fail(explanation.problem);
        for (const QString &step : explanation.steps)
            context.out << step << "\n";
        // Log lines come after all the steps, each with a fixed prefix so they read apart from the
        // steps.
        for (const QString &line : explanation.log)
            context.out << "Hesaplama günlüğüne: " << line << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// Sum of the month's DAKIKA columns of the chosen payroll fields, as SQL text (codes are integers).
QString minuteSum(const QList<int> &codes)
{
    // For codes 3 and 5 this gives COALESCE(SUM(DAKIKA3), 0)+COALESCE(SUM(DAKIKA5), 0); an empty
    // list gives 0, so the SELECT stays valid.
    QStringList parts;
    for (const int code : codes)
        parts << QStringLiteral("COALESCE(SUM(DAKIKA%1), 0)").arg(code);
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(QLatin1Char('+'));
}

// One line per person of the month: worked time (normal-work fields that shift bands feed, so leave and
// holiday credits are left out), overtime, lateness and absent days; the first people and the totals.
void printMonthSummary(CliContext &context, const TDmod &dmod, const DailyRunInputs &inputs)
{
    const int shownPeople = 10;
    QSet<int> bandFields;
    // Every non-null code in the six CSEBA columns of any PUANBILGI row is collected; the set
    // folds duplicates.
    QSqlQuery shifts =
        dmod.exec(QStringLiteral("SELECT CSEBA1, CSEBA2, CSEBA3, CSEBA4, CSEBA5, CSEBA6 FROM PUANBILGI"));
    while (shifts.next()) {
        for (int i = 0; i < 6; ++i) {
            if (!shifts.value(i).isNull())
                bandFields << shifts.value(i).toInt();
        }
    }
    QList<int> worked;
    QList<int> overtime;
    QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, BKOD FROM BORDRO ORDER BY KOD"));
    while (fields.next()) {
        const int code = fields.value(0).toInt();
        const QString kind = fields.value(1).toString().trimmed();
        // BKOD M marks an overtime field. N marks a normal field, which counts as work only if
        // some shift band names it.
        if (kind == QLatin1String("M"))
            overtime << code;
        else if (kind == QLatin1String("N") && bandFields.contains(code))
            worked << code;
    }
    // Grouped by PKNO, the columns are card, worked minutes, overtime minutes, summed GECD and
    // summed DEVAMSIZLIKG, which is the order the value loop reads them in.
    QSqlQuery people =
        dmod.exec(QStringLiteral("SELECT PKNO, %1, %2, COALESCE(SUM(GECD), 0), "
                                 "COALESCE(SUM(DEVAMSIZLIKG), 0) FROM PUANTAJ WHERE TARIH >= ? AND "
                                 "TARIH <= ? GROUP BY PKNO ORDER BY PKNO")
                      .arg(minuteSum(worked), minuteSum(overtime)),
                  {inputs.first, inputs.last});
    const auto columns = [&](const QString &label, const QString &work, const QString &extra,
                             const QString &late, const QString &absent) {
        // The fixed widths 8, 9, 10, 11 and 14 line the header up with the data rows.
        context.out << label.leftJustified(8) << work.rightJustified(9) << extra.rightJustified(10)
                    << late.rightJustified(11) << absent.rightJustified(14) << "\n";
    };
    const auto line = [&](const QString &label, qint64 work, qint64 extra, qint64 late, qint64 absent) {
        // Minute sums are narrowed to int and shown through MinutesToHours; the absent-day sum is
        // shown as a plain number.
        columns(label, MinutesToHours(int(work)), MinutesToHours(int(extra)), MinutesToHours(int(late)),
                QString::number(absent));
    };
    columns(QStringLiteral("Kart"), QStringLiteral("Çalışma"), QStringLiteral("F.Mesai"),
            QStringLiteral("Geç Kalma"), QStringLiteral("Devamsız Gün"));
    int count = 0;
    qint64 totals[4] = {0, 0, 0, 0};
    while (people.next()) {
        qint64 values[4];
        for (int i = 0; i < 4; ++i) {
            // value(i + 1) skips PKNO, so values holds work, overtime, lateness and absence in
            // that order.
            values[i] = people.value(i + 1).toLongLong();
            totals[i] += values[i];
        }
        // Only the first ten people are printed, but the totals include everyone.
        if (count < shownPeople)
            line(people.value(0).toString(), values[0], values[1], values[2], values[3]);
        ++count;
    }
    if (count > shownPeople)
        context.out << "... ve " << count - shownPeople << " personel daha\n";
    line(QStringLiteral("Toplam"), totals[0], totals[1], totals[2], totals[3]);
}

// The demo computes last month and this month up to yesterday, and shows what it gave.
int demoDaily(CliContext &context, Session &session)
{
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    DailyRunInputs inputs;
    // If today is 15.03, the range is 01.02 to 14.03; on 01.03 it is 01.02 to the last day of
    // February, which is the previous month alone.
    inputs.first = thisMonth.addMonths(-1);
    inputs.last = today.addDays(-1);
    // The right is checked before the activity line is written, so a refused demo logs nothing.
    if (!CheckRight(session, QStringLiteral("PUANTAJ")))
        return context.fail(QStringLiteral("Puantaj yetkisi yok."));
    LogActivity(session, ActivityLog::AttendanceRuns, DailyComputation::activityText(inputs));
    const DailyRunResult result = DailyComputation(session.dmod()).run(inputs);
    if (!result.succeeded())
        return context.fail(result.errorTitle + QStringLiteral(": ") + result.errorText);
    context.out << "Günlük puantaj " << inputs.first.toString(QStringLiteral("dd.MM.yyyy")) << " - "
                << inputs.last.toString(QStringLiteral("dd.MM.yyyy")) << ": " << result.personCount
                << " personel, " << result.rowsWritten << " satır yazıldı\n";
    try {
        // The summary's reads can throw DbError; catching it here makes the demo fail with that
        // message.
        printMonthSummary(context, session.dmod(), inputs);
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// The daily command gets the same options as the period command through computationOptions.
const CliRegistration dailyCommand(
    QStringLiteral("daily"),
    {QStringLiteral("daily --from T --to T [--card-from N] [--card-to N] [--group AD] [--department AD] "
                    "[--service AD] [--status AD] [--job AD] [--company AD]   günlük puantaj hesaplaması"),
     runDaily, computationOptions(),
     QStringLiteral("Seçilen kişilerin tarih aralığındaki günlük puantaj satırlarını yeniden hesaplar; "
                    "hesaplama tek işlemdir, durdurulursa eski satırlar kalır.")});
// explain declares only a card and a date, and runExplain requires both.
const CliRegistration explainCommand(
    QStringLiteral("explain"),
    {QStringLiteral("explain --card N --date T        bir günün puantajının adım adım açıklaması"),
     runExplain,
     QList<QCommandLineOption>{cliCard(QStringLiteral("card"), QStringLiteral("kart numarası")),
                               cliDate(QStringLiteral("date"), QStringLiteral("gün"))}});
const DemoStepRegistration demoStep(20, demoDaily);

} // namespace
