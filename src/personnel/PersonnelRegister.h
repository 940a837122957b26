#pragma once

#include "PersonnelFilter.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Session;
class TDmod;

// A line of the personnel list and of the person picker.
struct PersonSummary
{
    QString card;
    int number = 0; // PS
    QString firstName;
    QString surname;
    QString groupName;
    QString departmentName;
    QDate hired;
    QDate left;
};

enum class PersonOrder { Card, FirstName, Surname, HireDate };
enum class PersonSearch { FirstName, Surname, Card };

struct PersonnelCounts
{
    int active = 0;
    int left = 0;
    int total = 0;
};

namespace PersonnelRegister {

// One row of KIMLIK as the data-entry window edits it: every column by name (a null QVariant stores Null),
// the photograph apart. PS is not kept: it is always the value of the card digits.
struct Person
{
    QVariantMap values;
    QByteArray photo; // bytes of a bitmap file; empty = no photograph

    QString card() const { return values.value(QStringLiteral("PKNO")).toString(); }
    QString firstName() const { return values.value(QStringLiteral("AD")).toString(); }
    QString surname() const { return values.value(QStringLiteral("SOYAD")).toString(); }
    int code(const QString &column) const { return values.value(column).toInt(); }
};

// The largest photograph kept, in bytes (512 KB).
inline constexpr qint64 PhotoLimit = 524288;
QString photoTooLargeTitle();
QString photoTooLargeText();
bool photoSizeAllowed(qint64 bytes);

// Every KIMLIK column the data-entry window writes, in the order of its insert statement (PS and RESIM
// apart), and the longest text each text column takes (0 for columns that are not text).
const QStringList &columns();
int textLength(const QString &column);

// A card number is typed as one to five digits; PS is their value, so 00123 and 123 are the same card.
bool isCardText(const QString &text);
int cardValue(const QString &card);

// "Normal Saat Ücreti": salary ÷ (TSAAT ÷ 60). Without a group, or with a group without period time, it is
// the salary itself.
double normalHourlyWage(double salary, int periodMinutes);
// TSAAT of a group; 0 when the group does not exist. Throws DbError.
int groupPeriodMinutes(const TDmod &dmod, int group);

// A lower-case letter at the start of the name or after a blank becomes upper case (Turkish letter case:
// i becomes İ).
QString capitalizeInitials(const QString &text);

// The checks of "K&aydet" in order. The first that fails is reported through the session's dialogs and its
// field returned. Throws DbError.
enum class Field { None, Card, FirstName, Group, Department };
Field validate(const Session &session, const Person &person, bool isNew, const QString &oldCard);

// The stored form of a person: card trimmed, texts cut to their columns, amounts of 0 and codes of 0 as Null.
Person normalized(const Person &person);

// Stores the person in one transaction: a new row, or the changed row plus every row of the old card number
// in the eight other tables moved to the new one, so a failure leaves nothing half moved. Then logs the
// change. Throws DbError (nothing stored).
void save(const Session &session, const Person &person, bool isNew, const QString &oldCard);
// Inserts the row inside the caller's transaction, without log (save and the demo installation).
void insertPerson(const TDmod &dmod, const Person &person);

// After the question of the personnel window, removes every row of the card number in the nine tables in one
// transaction and logs it. False when the user said No. Throws DbError (nothing removed).
bool remove(const Session &session, const QString &card);

// The person with that card number; an empty Person when there is none. Throws DbError.
Person load(const TDmod &dmod, const QString &card);

// The personnel list: the filter, then the search (Enter in the search box), in the chosen order.
// A card search matches the card's value, so 1 finds 00001. Throws DbError.
QList<PersonSummary> list(const TDmod &dmod, const PersonnelFilter &filter, PersonSearch search,
                          const QString &text, PersonOrder order);
// The person picker: persons whose first name starts with prefix; card order is by PS. Throws DbError.
QList<PersonSummary> pickerList(const TDmod &dmod, const QString &prefix, PersonOrder order);
PersonnelCounts counts(const TDmod &dmod);

} // namespace PersonnelRegister
