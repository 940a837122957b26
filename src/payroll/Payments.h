#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDmod;

// Payments of a period's normal-work and overtime pay (ODEME, copied into the wage row), and the carry-over
// of a period's remaining amounts into the wage rows of a later period.
namespace Payments {

struct Period
{
    QDate start;
    QDate end;
};

// The DONEM row of that name. Throws DbError.
std::optional<Period> periodByName(const TDmod &dmod, const QString &name);
// The DONEM row whose range holds the day (the first by start date when ranges overlap). Throws DbError.
std::optional<Period> periodContaining(const TDmod &dmod, const QDate &day);
// The calendar month of the day, first to last day.
Period monthOf(const QDate &day);

// What the person has earned in the period: the wage row's NCMAAS and FMUCRET (0 without a row).
struct Earned
{
    double normal = 0;
    double overtime = 0;
};
Earned earned(const TDmod &dmod, const QString &card, const Period &period);

struct Payment
{
    double normal = 0;   // NODENEN, "Maaş Ödemesi"
    QDate normalDate;    // NOTARIH
    double overtime = 0; // FMODENEN, "Mesai Ödemesi"
    QDate overtimeDate;  // FMOTARIH
};

// The stored payment of the person and period; a missing row gives zero amounts, and a missing date gives
// the day given as today. Throws DbError.
Payment load(const TDmod &dmod, const QString &card, const Period &period, const QDate &today);

// Replaces the person's payment of the period and copies its amounts into the wage row, all in one
// transaction: a failure leaves the old payment and wage row as they were. Throws DbError.
void save(const TDmod &dmod, const QString &card, const Period &period, const Payment &payment);

// An amount as typed: empty reads 0. With a comma the text is in the Turkish form ("1.250,50": "." groups
// thousands, "," separates decimals); without one, "." separates decimals. Nothing for other text.
std::optional<double> parseAmount(const QString &text);

// One wage row of the source period, with the person's register data.
struct SourceRow
{
    QString card;
    QString firstName;
    QString surname;
    int group = 0;
    double normalEarned = 0;      // NCMAAS
    double normalPaid = 0;        // NCODENEN
    double normalRemaining = 0;   // NCKALAN
    double overtimeEarned = 0;    // FMUCRET
    double overtimePaid = 0;      // FMODENEN
    double overtimeRemaining = 0; // FMKALAN
    double totalRemaining = 0;    // NCKALAN + FMKALAN
};

// The wage rows of the period, by person number. Throws DbError.
QList<SourceRow> sourceRows(const TDmod &dmod, const Period &source);

// "Aktarılacak Alan": which remaining amount is carried over.
enum class Carried { NormalRemaining, OvertimeRemaining, TotalRemaining };
double carriedAmount(const SourceRow &row, Carried carried);

// Writes each row's carried amount into DEVIR of the person's wage row of the target period, in one
// transaction committed at the end; people without a target wage row are passed over. progress gets the
// number of rows done. Returns the number of wage rows changed. Throws DbError, leaving every row as before.
int carryOver(const TDmod &dmod, const QList<SourceRow> &rows, const Period &target, Carried carried,
              const std::function<void(int)> &progress = {});

} // namespace Payments
