#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDmod;

// The salary raise: raises the monthly wage (KIMLIK.MAAS) of chosen active employees by a percentage,
// keeps the previous wage in EMAAS and recomputes the hourly wage NSUCRET from the new monthly wage and
// the working time of the person's group (GRUP.TSAAT, minutes per period).
namespace SalaryRaise {

// Who is raised. Lookups are names of the lists (blank: no restriction); card numbers are bounds on
// KIMLIK.PS, 0 meaning no bound.
struct Selection
{
    QString group;
    QString department;
    QString service;
    QString status;
    QString job;
    QString company;
    int cardFrom = 0;
    int cardTo = 0;
    std::optional<QDate> hiredBy; // only people hired on or before this day
};

struct Person
{
    QString card;
    int number = 0; // PS
    QString firstName;
    QString surname;
    QDate hired;
    double salary = 0;         // MAAS
    double previousSalary = 0; // EMAAS, 0 when empty
    int group = 0;
};

// The chosen people still employed (no leaving date), by name for the preview, else by person number.
// Throws DbError.
QList<Person> select(const TDmod &dmod, const Selection &selection, bool byName = false);

// "Maaş Zam Oranı %": three digits, blank read as 0; nothing for other text.
std::optional<int> parseRate(const QString &text);

// The monthly wage raised by the rate, unrounded.
double raised(double salary, int rate);
// MAAS / (TSAAT / 60); nothing when the group gives no working time.
std::optional<double> hourlyWage(double salary, int periodMinutes);

// Raises the chosen people in one transaction; a failure leaves everyone as before. A person whose monthly
// wage is not above zero is left as he is; so is the hourly wage of a person whose group has no working
// time. With rate 0 only the hourly wages are recomputed, and an EMAAS of 0 becomes empty. progress gets
// the number of people done and their count. Returns the number of people updated. Throws DbError.
int apply(const TDmod &dmod, const Selection &selection, int rate,
          const std::function<void(int done, int count)> &progress = {});

} // namespace SalaryRaise
