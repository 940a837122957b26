/*
 * Holds the frame that the daily and period computations share: range checks, turning filter names
 * into a KIMLIK condition, the activity text, and ComputationRun::run. That method checks the
 * inputs and builds the person condition. It then takes the RunGuard claim, opens one
 * BulkTransaction and asks the subclass for its PersonSteps. After that it streams the selected
 * people and calls computePerson for each. The private Loop is the RunContext those steps report
 * to: it fills the RunResult and forwards lines and progress to the handlers set on the run.
 */
#include "ComputationRun.h"

#include "personnel/OrgLists.h"
#include "storage/DirectConnection.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QTime>

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// Builds a Refused result for a message box; its counts and log stay empty.
RunResult refused(const QString &title, const QString &text)
{
    RunResult result;
    result.outcome = RunResult::Outcome::Refused;
    result.errorTitle = title;
    result.errorText = text;
    return result;
}

} // namespace

std::optional<RunRangeRefusal> checkRunRange(const QDate &first, const QDate &last, const QString &cardFrom,
                                             const QString &cardTo)
{
    const QString dateTitle = QStringLiteral("Tarih Hatası");
    // The checks run in this order and only the first failure is returned.
    if (first > last) {
        return RunRangeRefusal{dateTitle,
                               QStringLiteral("Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen "
                                              "tarih bilgilerini düzeltiniz..!")};
    }
    // Every day of a run is a row per person: a mistyped year must not fill the database.
    if (last > QDate(2100, 12, 31)) {
        return RunRangeRefusal{dateTitle, QStringLiteral("Bitiş tarihi 31.12.2100 tarihinden büyük olamaz. "
                                                         "Lütfen tarih bilgilerini düzeltiniz..!")};
    }
    // daysTo counts the gap, not the days: 01.01.2024 to 31.12.2024 gives 365 and passes, so at
    // most 366 days are allowed counting both ends.
    if (first.daysTo(last) >= 366) {
        return RunRangeRefusal{dateTitle, QStringLiteral("Hesaplama en fazla bir yıllık (366 gün) bir tarih "
                                                         "aralığı için yapılabilir. Lütfen tarih bilgilerini "
                                                         "düzeltiniz..!")};
    }
    // Card numbers are compared as trimmed text, not as numbers, so a start of 9 with an end of 10
    // is refused because "9" sorts after "10".
    const QString from = cardFrom.trimmed();
    const QString to = cardTo.trimmed();
    if (!from.isEmpty() && to.isEmpty()) {
        return RunRangeRefusal{
            QStringLiteral("Kart No Hatası"),
            QStringLiteral("Kart no başlangıcı verildiğinde Kart no bitişi de verilmelidir. "
                           "Lütfen Kart no bilgilerini düzeltiniz..!")};
    }
    // An empty start never sorts after an end, and two empty fields pass, leaving the card range
    // unrestricted.
    if (from > to) {
        return RunRangeRefusal{dateTitle,
                               QStringLiteral("Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen "
                                              "Kart no bilgilerini düzeltiniz..!")};
    }
    return std::nullopt;
}

std::optional<PersonnelFilter> filterOfNames(const TDmod &dmod, const DailyFilterNames &names, QString *error)
{
    PersonnelFilter filter;
    // Each entry binds a name to the matching field of filter by reference, so the loop fills
    // filter in place.
    const struct
    {
        OrgList list;
        const QString &name;
        int &code;
        const char *label;
    } choices[] = {
        {OrgList::Group, names.group, filter.group, "Grup"},
        {OrgList::Department, names.department, filter.department, "Bölüm"},
        {OrgList::Status, names.status, filter.status, "Durum"},
        {OrgList::Service, names.service, filter.service, "Servis"},
        {OrgList::Job, names.job, filter.job, "Görev"},
        {OrgList::Company, names.company, filter.company, "Firma"},
    };
    for (const auto &choice : choices) {
        if (choice.name.trimmed().isEmpty())
            continue;
        // A code of 0 means the name matched no row; the whole run is refused rather than left
        // unfiltered on that list.
        choice.code = OrgLists::codeOf(dmod, choice.list, choice.name);
        if (choice.code == 0) {
            *error =
                QStringLiteral("\"%1\" listesinde \"%2\" adlı bir kayıt yok. Lütfen seçiminizi düzeltiniz..!")
                    .arg(QString::fromUtf8(choice.label), choice.name);
            return std::nullopt;
        }
    }
    return filter;
}

std::optional<SqlCondition> runPersonCondition(const TDmod &dmod, const QString &cardFrom,
                                               const QString &cardTo, const DailyFilterNames &names,
                                               QString *error)
{
    SqlCondition condition;
    const QString from = cardFrom.trimmed();
    const QString to = cardTo.trimmed();
    // A start with no end adds no card clause; within run that case has already been refused by
    // checkRunRange.
    if (!from.isEmpty() && !to.isEmpty())
        condition.add(QStringLiteral("PKNO >= ? AND PKNO <= ?"), {from, to});
    else if (!to.isEmpty())
        condition.add(QStringLiteral("PKNO <= ?"), {to});
    const std::optional<PersonnelFilter> filter = filterOfNames(dmod, names, error);
    if (!filter)
        return std::nullopt;
    condition.add(filter->condition());
    return condition;
}

QString runActivityText(RunKind run, const RunInputs &inputs)
{
    const QString name =
        run == RunKind::Period ? QStringLiteral("Aylık Puantaj. ") : QStringLiteral("Günlük Puantaj. ");
    return name + dateText(inputs.first) + QStringLiteral(" ile ") + dateText(inputs.last) +
           QStringLiteral(" tarihleri arası.");
}

// The state of one run: its result so far, its progress, and the handlers it reports to.
class ComputationRun::Loop final : public RunContext
{
public:
    Loop(const ComputationRun &run, RunResult &result)
        : m_run(run)
        , m_result(result)
    {}

    // Every line is kept in the result and is also passed on at once to the log handler, if one is
    // set.
    void log(const QString &line) override
    {
        m_result.log << line;
        if (m_run.m_logLine)
            m_run.m_logLine(line);
    }
    void dayDone() override
    {
        // Day progress is per person: run resets daysDone before each person.
        ++progress.daysDone;
        report();
    }
    // This only counts; run sets the count back to 0 when the run is stopped or fails.
    void rowWritten() override { ++m_result.rowsWritten; }

    void report()
    {
        if (m_run.m_progress)
            m_run.m_progress(progress);
    }

    RunProgress progress;

private:
    const ComputationRun &m_run;
    RunResult &m_result;
};

ComputationRun::ComputationRun(const TDmod &dmod, RunKind run)
    : m_dmod(dmod)
    , m_run(run)
{}

RunResult ComputationRun::run(const RunInputs &inputs)
{
    // Cleared on each call, so a stop asked for during an earlier run does not end this one at
    // once.
    m_stop = false;
    if (const auto refusal = checkRunRange(inputs.first, inputs.last, inputs.cardFrom, inputs.cardTo))
        return refused(refusal->title, refusal->text);

    RunResult result;
    Loop loop(*this, result);
    try {
        QString filterError;
        const std::optional<SqlCondition> condition =
            runPersonCondition(m_dmod, inputs.cardFrom, inputs.cardTo, inputs.filter, &filterError);
        if (!condition)
            return refused(QStringLiteral("Filtre Hatası"), filterError);
        // Claimed before the write transaction starts and released after it ended.
        const RunGuard guard(m_dmod, m_run);
        // While another run holds the claim, this run is refused before any transaction is opened.
        if (!guard.acquired())
            return refused(RunGuard::busyTitle(), guard.busyText());

        BulkTransaction transaction(m_dmod);
        QStringList closingLines;
        {
            // The steps live in this inner block, so they and their prepared statements are
            // destroyed before the commit or rollback.
            const std::unique_ptr<PersonSteps> steps = start(inputs);
            loop.progress.dayCount = dayCount(inputs);
            // The count uses the same condition and values as the person query below, so
            // personCount describes the people the loop will visit.
            loop.progress.personCount =
                m_dmod
                    .scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK") + condition->where(),
                            condition->values)
                    .toInt();
            result.personCount = loop.progress.personCount;

            loop.log(QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
            loop.log(QStringLiteral("İşlem Tarihi : ") + dateText(QDate::currentDate()));
            for (const QString &line : steps->openingLines())
                loop.log(line);
            loop.log(QStringLiteral("İşlem Yapılan Personel Sayısı = ") +
                     QString::number(loop.progress.personCount));
            loop.log(QStringLiteral("Hesaplama Başlangıcı : ") + timeText());

            // The person list is read as a stream: memory does not grow with the company.
            const PersonStatement statement = personStatement();
            QSqlQuery persons =
                m_dmod.exec(QStringLiteral("SELECT ") + statement.columns + QStringLiteral(" FROM KIMLIK") +
                                condition->where() + QStringLiteral(" ORDER BY ") + statement.order,
                            condition->values);
            while (persons.next()) {
                // Each person starts with an empty day bar, which is reported before computing.
                loop.progress.daysDone = 0;
                loop.report();
                steps->computePerson(persons, loop);
                // Days outside the person's employment are done as well: the day bar ends full for everyone.
                loop.progress.daysDone = loop.progress.dayCount;
                ++loop.progress.personsDone;
                result.personsDone = loop.progress.personsDone;
                loop.report();
                // Stop is checked only between people, so a person is never left half computed
                // inside the transaction.
                if (m_stop) {
                    loop.log(QStringLiteral("*** Hesaplama İşlemi İptal Edildi ***"));
                    loop.log(QStringLiteral("Hesaplama Bitişi : ") + timeText());
                    result.outcome = RunResult::Outcome::Stopped;
                    result.rowsWritten = 0;
                    return result; // the transaction rolls back: the old rows stay as they were
                }
            }
            // The person result set is released before the steps produce their closing lines and
            // the transaction commits.
            persons.finish();
            // Closing lines are gathered while the steps still exist but are logged only after the
            // commit, so a commit that throws never shows them.
            closingLines = steps->closingLines(result);
        }
        transaction.commit();
        for (const QString &line : closingLines)
            loop.log(line);
        loop.log(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***"));
        loop.log(QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = RunResult::Outcome::Completed;
    } catch (const DbError &failure) {
        loop.log(failure.message());
        loop.log(QStringLiteral("*** Hesaplama İşlemi Hata Nedeniyle Geri Alındı ***"));
        loop.log(QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = RunResult::Outcome::Failed;
        result.errorTitle = QStringLiteral("Veri Tabanı Hatası");
        result.errorText = failure.message();
        // A failed run reports no rows, whatever rowWritten had counted before the error.
        result.rowsWritten = 0;
    }
    return result;
}
