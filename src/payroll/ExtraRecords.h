#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Dialogs;
class TDmod;

// Extra earnings and deductions (AVANS): one-off amounts booked against a person on a date, each of a type
// of AVTUR whose sign ("+" earning, "-" deduction) is written in front of the amount when it is stored.
namespace ExtraRecords {

inline const QString Right = QStringLiteral("EKKK");

struct ExtraType
{
    int code = 0; // 0: no such type
    QString name;
    QString sign; // "+" or "-"
};

// The types in code order. Throws DbError.
QList<ExtraType> types(const TDmod &dmod);
// The type of the code; code 0 when there is none. Throws DbError.
ExtraType type(const TDmod &dmod, int code);

// A typed amount read the way it goes into the database: the locale's decimal separator becomes "." and
// the rest must be a plain number. False in ok when it is none.
double parseAmount(const QString &text, const QLocale &locale, bool *ok = nullptr);
// The stored value: the type's sign in front of the amount, no rounding.
double signedAmount(const ExtraType &type, double amount);

// "Personel <type> giriş işlemi başarıyla tamamlandı..!"
QString completionText(const QString &typeName);

enum class Input { None, Type, Rate, Amount, Persons };

// What "Toplu Giriş" holds: one amount, or one rate of the monthly wage, for every chosen person.
struct BulkEntry
{
    int typeCode = 0;
    QDate date;       // "İşlem Tarihi" -> TARIH
    QDate handedOver; // "Veriliş Tarihi" -> VTARIH
    bool byRate = false;
    QString rate;   // "Verilecek Oran", percent of MAAS
    QString amount; // "Verilecek Miktar"
};

// The checks of "Ekle" in their order; the first failure is reported and named.
Input checkBulk(Dialogs &dialogs, const BulkEntry &entry, const QStringList &cards,
                const QLocale &locale = QLocale());

// Writes a row for every chosen card in order (empty cards skipped; in rate mode people without a wage
// above zero skipped), each committed on its own. progress gets the number of cards handled so far.
// Returns the rows written; a database error throws DbError and keeps the rows already committed.
int addBulk(const TDmod &dmod, const QStringList &cards, const BulkEntry &entry,
            const std::function<void(int)> &progress = {}, const QLocale &locale = QLocale());

// The people of "Toplu Giriş" as rows of card, first name, surname: the filter (its employment part is not
// used) and, with hiredBy, only people hired on or before that date; by person number. Throws DbError.
QList<QVariantList> bulkPersons(const TDmod &dmod, PersonnelFilter filter, const QDate &hiredBy = {});

enum class AmountOrder { Card, Name, Surname };
// The people of "Seçili Kişi Girişi" as rows of card, first name, surname, hire date, MAAS. Throws DbError.
QList<QVariantList> amountPersons(const TDmod &dmod, Employment employment, AmountOrder order);

// One line of "Seçili Kişi Girişi".
struct AmountLine
{
    QString card;
    QString amount;
};

// The check of "Ekle" of the per-person page: a type must be chosen.
Input checkType(Dialogs &dialogs, int typeCode);

// Writes a row for every line whose card and amount are both non-blank, all in one transaction. Returns
// the rows written. An amount that is no number throws DbError before anything is written.
int addAmounts(const TDmod &dmod, const QList<AmountLine> &lines, int typeCode, const QDate &date,
               const QDate &handedOver, const QLocale &locale = QLocale());

// Rows of unsigned amounts per card inside the caller's transaction (the demo installation). Throws DbError.
void insertRows(const TDmod &dmod, const QList<std::pair<QString, double>> &amounts, int typeCode,
                const QDate &date, const QDate &handedOver);

// One record as the single-record window shows it.
struct StoredExtra
{
    int code = 0; // 0: no such record
    QString card;
    QDate date;
    QDate handedOver;
    QString amount; // the stored amount without a leading "-"
    int typeCode = 0;
};
// The record of the key. Throws DbError.
StoredExtra load(const TDmod &dmod, int code, const QLocale &locale = QLocale());

// What the single-record window saves.
struct ExtraForm
{
    QDate date;
    QDate handedOver;
    QString amount;
    int typeCode = 0;
};

// The checks of "Kaydet": the amount (zero or no number counts as empty), then the type.
Input checkSingle(Dialogs &dialogs, const ExtraForm &form, const QLocale &locale = QLocale());

// Adds a record for the card (code 0) or rewrites the record of the code; the sign follows the type chosen
// now. Throws DbError.
void save(const TDmod &dmod, const QString &card, int code, const ExtraForm &form,
          const QLocale &locale = QLocale());

} // namespace ExtraRecords
