#include "attendance/DailyComputation.h"
#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Demo.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

QDate parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    return date;
}

// Login and the right of the attendance computations, as the main window checks it before the window opens.
bool enter(CliContext &context, TDmod &dmod, Session &session, SilentDialogs &dialogs)
{
    if (!context.login(dmod, session))
        return false;
    if (!CheckRight(session, QStringLiteral("PUANTAJ"))) {
        context.fail(dialogs.lastTitle + QStringLiteral(": ") + dialogs.lastText);
        return false;
    }
    return true;
}

int runDailyComputation(CliContext &context, Session &session, const DailyRunInputs &inputs)
{
    LogActivity(session, ActivityLog::AttendanceRuns, DailyComputation::activityText(inputs));
    DailyComputation computation(session.dmod());
    computation.setLogHandler([&](const QString &line) { context.out << line << "\n"; });
    const DailyRunResult result = computation.run(inputs);
    context.out.flush();
    if (!result.succeeded())
        return context.fail(result.errorTitle.isEmpty() ? result.errorText
                                                        : result.errorTitle + QStringLiteral(": ") + result.errorText);
    context.out << "Yazılan satır: " << result.rowsWritten << "\n";
    return 0;
}

int runDaily(CliContext &context)
{
    DailyRunInputs inputs;
    inputs.first = parseDate(context.option(QStringLiteral("--from")));
    inputs.last = parseDate(context.option(QStringLiteral("--to")));
    if (!inputs.first.isValid() || !inputs.last.isValid())
        return context.fail(QStringLiteral("--from ve --to tarihleri gerekli (yyyy-aa-gg ya da gg.aa.yyyy)."));
    inputs.cardFrom = context.option(QStringLiteral("--card-from"));
    inputs.cardTo = context.option(QStringLiteral("--card-to"));
    inputs.filter.group = context.option(QStringLiteral("--group"));
    inputs.filter.department = context.option(QStringLiteral("--department"));
    inputs.filter.service = context.option(QStringLiteral("--service"));
    inputs.filter.status = context.option(QStringLiteral("--status"));
    inputs.filter.job = context.option(QStringLiteral("--job"));
    inputs.filter.company = context.option(QStringLiteral("--company"));

    TDmod dmod;
    SilentDialogs dialogs;
    Session session(context.settings, dmod, dialogs);
    if (!enter(context, dmod, session, dialogs))
        return 1;
    return runDailyComputation(context, session, inputs);
}

int runExplain(CliContext &context)
{
    const QString card = context.option(QStringLiteral("--card")).trimmed();
    const QDate date = parseDate(context.option(QStringLiteral("--date")));
    if (card.isEmpty() || !date.isValid())
        return context.fail(QStringLiteral("--card ve --date gerekli (tarih yyyy-aa-gg ya da gg.aa.yyyy)."));
    TDmod dmod;
    SilentDialogs dialogs;
    Session session(context.settings, dmod, dialogs);
    if (!enter(context, dmod, session, dialogs))
        return 1;
    try {
        const DayExplanation explanation = explainDay(dmod, card, date);
        if (!explanation.problem.isEmpty())
            return context.fail(explanation.problem);
        for (const QString &step : explanation.steps)
            context.out << step << "\n";
        for (const QString &line : explanation.log)
            context.out << "Hesaplama günlüğüne: " << line << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// The demo computes last month and shows each person's month in one line.
int demoDaily(CliContext &context, Session &session)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    DailyRunInputs inputs;
    inputs.first = first.addMonths(-1);
    inputs.last = first.addDays(-1);
    context.out << "Günlük puantaj: " << inputs.first.toString(QStringLiteral("dd.MM.yyyy")) << " - "
                << inputs.last.toString(QStringLiteral("dd.MM.yyyy")) << "\n";
    if (!CheckRight(session, QStringLiteral("PUANTAJ")))
        return context.fail(QStringLiteral("Puantaj yetkisi yok."));
    DailyComputation computation(session.dmod());
    const DailyRunResult result = computation.run(inputs);
    if (!result.succeeded())
        return context.fail(result.errorText);
    context.out << result.personCount << " personel, " << result.rowsWritten << " satır yazıldı\n";
    try {
        const TDmod &dmod = session.dmod();
        // Worked time is what the shifts' normal bands feed; overtime is every overtime field.
        QStringList worked;
        QStringList overtime;
        QList<int> bandFields;
        QSqlQuery shifts = dmod.exec(QStringLiteral("SELECT CSEBA1, CSEBA2, CSEBA3, CSEBA4, CSEBA5, CSEBA6 FROM "
                                                    "PUANBILGI"));
        while (shifts.next()) {
            for (int i = 0; i < 6; ++i) {
                if (!shifts.value(i).isNull())
                    bandFields << shifts.value(i).toInt();
            }
        }
        QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, BKOD FROM BORDRO ORDER BY KOD"));
        while (fields.next()) {
            const int code = fields.value(0).toInt();
            const QString kind = fields.value(1).toString().trimmed();
            if (kind == QLatin1String("M"))
                overtime << QStringLiteral("COALESCE(SUM(DAKIKA%1), 0)").arg(code);
            else if (kind == QLatin1String("N") && bandFields.contains(code))
                worked << QStringLiteral("COALESCE(SUM(DAKIKA%1), 0)").arg(code);
        }
        const QString workedSum = worked.isEmpty() ? QStringLiteral("0") : worked.join(QLatin1Char('+'));
        const QString overtimeSum = overtime.isEmpty() ? QStringLiteral("0") : overtime.join(QLatin1Char('+'));
        QSqlQuery summary = dmod.exec(
            QStringLiteral("SELECT PKNO, %1, %2, COALESCE(SUM(GECD), 0), COALESCE(SUM(DEVAMSIZLIKG), 0) FROM PUANTAJ "
                           "WHERE TARIH >= ? AND TARIH <= ? GROUP BY PKNO ORDER BY PKNO")
                .arg(workedSum, overtimeSum),
            {inputs.first, inputs.last});
        context.out << "Kart   Çalışma  F.Mesai  Geç Kalma  Devamsız Gün\n";
        while (summary.next()) {
            context.out << summary.value(0).toString().leftJustified(6) << " "
                        << MinutesToHours(summary.value(1).toInt()).rightJustified(7) << "  "
                        << MinutesToHours(summary.value(2).toInt()).rightJustified(7) << "  "
                        << MinutesToHours(summary.value(3).toInt()).rightJustified(9) << "  "
                        << QString::number(summary.value(4).toInt()).rightJustified(12) << "\n";
        }
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

const CliRegistration dailyCommand(
    QStringLiteral("daily"),
    {QStringLiteral("daily --from T --to T [--card-from N] [--card-to N] [--group AD] [--department AD] "
                    "[--service AD] [--status AD] [--job AD] [--company AD]   günlük puantaj hesaplaması"),
     runDaily});
const CliRegistration explainCommand(
    QStringLiteral("explain"),
    {QStringLiteral("explain --card N --date T        bir günün puantajının adım adım açıklaması"), runExplain});
const DemoStepRegistration demoStep(20, demoDaily);

} // namespace
