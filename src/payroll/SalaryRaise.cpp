/*
 * Chooses active employees by list names, card bounds and hire date, and writes raised monthly
 * wages with recomputed hourly wages. conditions turns a Selection into one SqlCondition. select
 * uses it both for the preview, ordered by name, and for apply, ordered by PS. apply works inside
 * one transaction. It loads the people, then each group's period minutes, then picks one of two
 * prepared updates per person, depending on whether an hourly wage can be computed. It commits
 * only after every person is handled.
 */
#include "SalaryRaise.h"

#include "personnel/OrgLists.h"
#include "personnel/PersonnelFilter.h"
#include "storage/TDmod.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace SalaryRaise {
namespace {

SqlCondition conditions(const TDmod &dmod, const Selection &selection)
{
    SqlCondition condition;
    // Only people without a leaving date (ICTARIH) are chosen.
    condition.add(QStringLiteral("KIMLIK.ICTARIH IS NULL"));
    const std::pair<OrgList, QString> lookups[] = {
        {OrgList::Group, selection.group},   {OrgList::Department, selection.department},
        {OrgList::Status, selection.status}, {OrgList::Service, selection.service},
        {OrgList::Job, selection.job},       {OrgList::Company, selection.company},
    };
    for (const auto &[list, name] : lookups) {
        // A blank name adds no restriction. Any other name is turned into its list code and
        // matched on the person column that belongs to that list.
        if (!name.trimmed().isEmpty())
            condition.add(QStringLiteral("KIMLIK.%1 = ?").arg(OrgLists::personColumn(list)),
                          {OrgLists::codeOf(dmod, list, name)});
    }
    // Each card bound is used only when it is nonzero. With both set, the condition is a closed
    // range: cardFrom 10 and cardTo 50 give PS >= 10 AND PS <= 50.
    if (selection.cardFrom != 0 && selection.cardTo != 0)
        condition.add(QStringLiteral("KIMLIK.PS >= ? AND KIMLIK.PS <= ?"),
                      {selection.cardFrom, selection.cardTo});
    else if (selection.cardFrom != 0)
        condition.add(QStringLiteral("KIMLIK.PS >= ?"), {selection.cardFrom});
    else if (selection.cardTo != 0)
        condition.add(QStringLiteral("KIMLIK.PS > -1 AND KIMLIK.PS <= ?"), {selection.cardTo});
    if (selection.hiredBy)
        condition.add(QStringLiteral("KIMLIK.IGTARIH <= ?"), {*selection.hiredBy});
    return condition;
}

QVariant nullDouble()
{
    // A null QVariant of type double, so EMAAS is bound as a typed NULL rather than 0.
    return QVariant(QMetaType::fromType<double>());
}

} // namespace

QList<Person> select(const TDmod &dmod, const Selection &selection, bool byName)
{
    const SqlCondition condition = conditions(dmod, selection);
    // The selected column order fixes the indices 0 to 7 read below. The card is PKNO, while
    // number is PS.
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT PKNO, PS, AD, SOYAD, IGTARIH, MAAS, EMAAS, GRUP FROM KIMLIK%1 ORDER BY %2")
            .arg(condition.where(), byName ? QStringLiteral("AD, SOYAD") : QStringLiteral("PS")),
        condition.values);
    QList<Person> people;
    while (query.next()) {
        Person person;
        person.card = query.value(0).toString();
        person.number = query.value(1).toInt();
        person.firstName = query.value(2).toString();
        person.surname = query.value(3).toString();
        person.hired = query.value(4).toDate();
        person.salary = query.value(5).toDouble();
        person.previousSalary = query.value(6).toDouble();
        person.group = query.value(7).toInt();
        people << person;
    }
    return people;
}

std::optional<int> parseRate(const QString &text)
{
    const QString digits = text.trimmed();
    // A blank field means no raise (0), not invalid input.
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const int rate = digits.toInt(&ok);
    // Text that is not an integer, has more than three characters, or is negative gives nothing.
    // "150" gives 150, while "1000", "-5" and "abc" give nothing.
    if (!ok || digits.size() > 3 || rate < 0)
        return std::nullopt;
    return rate;
}

double raised(double salary, int rate)
{
    // salary is a double, so the division is not an integer division. For example, 2000 at rate 15
    // gives 2000 + 300 = 2300.
    return salary + salary * rate / 100;
}

std::optional<double> hourlyWage(double salary, int periodMinutes)
{
    if (periodMinutes <= 0)
        return std::nullopt;
    // The period minutes are turned into hours first. For example, 9000 minutes is 150 hours, so a
    // salary of 3000 gives 20 per hour. Zero or negative minutes give nothing, which avoids a
    // division by zero.
    return salary / (periodMinutes / 60.0);
}

int apply(const TDmod &dmod, const Selection &selection, int rate,
          const std::function<void(int done, int count)> &progress)
{
    // Every read and write below runs inside this transaction. A DbError thrown before commit
    // leaves the scope without committing.
    Transaction transaction(dmod);
    const QList<Person> people = select(dmod, selection);
    // Maps group KOD to TSAAT. A group missing from GRUP reads as 0 minutes, so its people keep
    // their hourly wage.
    QHash<int, int> groupMinutes;
    QSqlQuery groups = dmod.exec(QStringLiteral("SELECT KOD, TSAAT FROM GRUP"));
    while (groups.next())
        groupMinutes.insert(groups.value(0).toInt(), groups.value(1).toInt());

    // Both statements are prepared once and reused for every person. The second one leaves NSUCRET
    // untouched.
    QSqlQuery update =
        dmod.prepare(QStringLiteral("UPDATE KIMLIK SET MAAS = ?, EMAAS = ?, NSUCRET = ? WHERE PKNO = ?"));
    QSqlQuery updateWithoutHourly =
        dmod.prepare(QStringLiteral("UPDATE KIMLIK SET MAAS = ?, EMAAS = ? WHERE PKNO = ?"));
    int updated = 0;
    for (int i = 0; i < people.size(); ++i) {
        const Person &person = people.at(i);
        // A salary of zero or below skips the write, but progress is still reported for that
        // person.
        if (person.salary > 0) {
            const double salary = rate != 0 ? raised(person.salary, rate) : person.salary;
            // With a raise, EMAAS gets the old salary. With rate 0, EMAAS keeps its value if it is
            // above 0 and otherwise becomes a typed NULL.
            const QVariant previous = rate != 0                   ? QVariant(person.salary)
                                      : person.previousSalary > 0 ? QVariant(person.previousSalary)
                                                                  : nullDouble();
            const std::optional<double> hourly = hourlyWage(salary, groupMinutes.value(person.group));
            if (hourly)
                TDmod::execPrepared(update, {salary, previous, *hourly, person.card});
            else
                TDmod::execPrepared(updateWithoutHourly, {salary, previous, person.card});
            ++updated;
        }
        // progress is called once per person chosen, skipped or not, so done reaches count at the
        // end.
        if (progress)
            progress(i + 1, int(people.size()));
    }
    transaction.commit();
    // Counts only the people actually written, which can be fewer than the people chosen.
    return updated;
}

} // namespace SalaryRaise
