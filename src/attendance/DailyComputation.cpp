/*
 * Runs the daily attendance computation one person at a time and explains a single person-day on
 * demand. The run frame calls start once to get a DailySteps. That object loads the run tables,
 * work groups, a PuantajWriter and a PersonRangeReader once, then gets computePerson for each
 * person row. Each call clamps the range to the employment, reads the person's inputs, computes
 * every day through DayCalculator and hands the rows to the writer between beginPerson and
 * endPerson. explainDay reads one day through readDayInputs instead and keeps the calculator's
 * trace.
 */
#include "DailyComputation.h"

#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The steps of one person: replaces the person's rows of the range and outside the employment by the computed
// days.
class DailySteps final : public PersonSteps
{
public:
    // Everything built here is read once per run and shared by every person that computePerson
    // handles; the reader is bound to the run's first..last, so a group's plan is read for the
    // whole run.
    DailySteps(const TDmod &dmod, const RunInputs &inputs)
        : m_inputs(inputs)
        , m_tables(RunTables::load(dmod))
        , m_groups(loadWorkGroups(dmod))
        , m_writer(dmod, m_tables)
        , m_reader(dmod, inputs.first, inputs.last)
    {}

    void computePerson(const QSqlQuery &persons, RunContext &context) override
    {
        // The columns are read by position, in the order of personStatement's select list: PKNO,
        // IGTARIH, ICTARIH, GRUP, BOLUM.
        const PersonInfo person{persons.value(0).toString(), persons.value(1).toDate(),
                                persons.value(2).toDate(), persons.value(3).toInt(),
                                persons.value(4).toInt()};
        // Clamps the range to the employment: hired 10.03 in a run of 01.03..31.03 gives first
        // 10.03, and an invalid (NULL) date keeps the run's bound.
        const QDate first =
            person.hired.isValid() && person.hired > m_inputs.first ? person.hired : m_inputs.first;
        const QDate last = person.left.isValid() && person.left < m_inputs.last ? person.left : m_inputs.last;
        // Rows before hiring and after leaving go, as do the range's own.
        m_writer.beginPerson(person.card, first, last, person.hired, person.left);

        // Without a group no row is written, so endPerson deletes every replaced row of the
        // person, the range's included. The same happens when employment and run do not overlap:
        // left 20.02 in a run from 01.03 gives last 20.02 before first, and no day is computed.
        if (person.group < 1) {
            context.log(person.card + QStringLiteral(" Grubu Bulunamadı..."));
        } else if (first <= m_inputs.last && last >= m_inputs.first) {
            // A code missing from m_groups gives a default WorkGroup; the code is set either way,
            // so the calculator always sees the person's group number.
            WorkGroup group = m_groups.value(person.group);
            group.code = person.group;
            // Reads the person's records, leave and overrides once; the loop below only filters
            // them per day.
            m_reader.load(person, first, last);
            const DayCalculator calculator(m_tables, person, group);
            // dayDone is reported once per day, whether or not the day gave any rows.
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                const DayResult computed = calculator.compute(m_reader.day(day));
                for (const QString &line : computed.log)
                    context.log(line);
                for (const DayRow &row : computed.rows) {
                    m_writer.write(row);
                    context.rowWritten();
                }
                context.dayDone();
            }
        }
        // Must follow every beginPerson, the no-group case included: it deletes the replaced rows
        // that no new row took over.
        m_writer.endPerson();
    }

private:
    const RunInputs m_inputs;
    const RunTables m_tables;
    const QHash<int, WorkGroup> m_groups;
    // Rewrites the person's rows in place of those the run replaces.
    PuantajWriter m_writer;
    PersonRangeReader m_reader;
};

} // namespace

DailyComputation::DailyComputation(const TDmod &dmod)
    : ComputationRun(dmod, RunKind::Daily)
{}

QString DailyComputation::activityText(const DailyRunInputs &inputs)
{
    return runActivityText(RunKind::Daily, inputs);
}

ComputationRun::PersonStatement DailyComputation::personStatement() const
{
    // The select list is read by position in computePerson. If the second list orders the people,
    // GRUP first keeps each group's people together, so loadGroupPlan reads each group's plan
    // once.
    return {QStringLiteral("PKNO, IGTARIH, ICTARIH, GRUP, BOLUM"), QStringLiteral("GRUP, PKNO, PS")};
}

std::unique_ptr<PersonSteps> DailyComputation::start(const RunInputs &inputs)
{
    return std::make_unique<DailySteps>(m_dmod, inputs);
}

int DailyComputation::dayCount(const RunInputs &inputs) const
{
    // Counts the run's whole range, the same for every person, not clamped to anyone's employment.
    return DayCount(inputs.first, inputs.last);
}

// Tests the cases the run skips, in this order: unknown card, no group, date before hiring, date
// after leaving. Each sets problem and returns with no trace or rows. Otherwise it loads tables
// and groups afresh and computes the one day with a DailyTrace, taking the inputs from
// readDayInputs' per-day statements.
DayExplanation explainDay(const TDmod &dmod, const QString &card, const QDate &date)
{
    DayExplanation explanation;
    const std::optional<PersonInfo> person = readPerson(dmod, card);
    if (!person) {
        explanation.problem = QStringLiteral("%1 kart numaralı personel bulunamadı.").arg(card);
        return explanation;
    }
    if (person->group < 1) {
        explanation.problem = person->card + QStringLiteral(" Grubu Bulunamadı...");
        return explanation;
    }
    if (person->hired.isValid() && date < person->hired) {
        explanation.problem = QStringLiteral("%1 işe giriş tarihinden (%2) önce: bu gün için satır yazılmaz.")
                                  .arg(dateText(date), dateText(person->hired));
        return explanation;
    }
    if (person->left.isValid() && date > person->left) {
        explanation.problem =
            QStringLiteral("%1 işten çıkış tarihinden (%2) sonra: bu gün için satır yazılmaz.")
                .arg(dateText(date), dateText(person->left));
        return explanation;
    }
    const RunTables tables = RunTables::load(dmod);
    const QHash<int, WorkGroup> groups = loadWorkGroups(dmod);
    WorkGroup group = groups.value(person->group);
    group.code = person->group;
    DailyTrace trace;
    // Passing &trace makes the calculator record its steps; the timeline is then built from that
    // trace together with the rows.
    const DayResult result =
        DayCalculator(tables, *person, group).compute(readDayInputs(dmod, *person, date), &trace);
    explanation.trace = trace;
    explanation.steps = traceTexts(trace);
    explanation.log = result.log;
    explanation.rows = result.rows;
    explanation.timeline = buildDayTimeline(trace, result.rows);
    return explanation;
}
