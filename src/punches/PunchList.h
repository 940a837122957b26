#pragma once

#include "personnel/PersonnelFilter.h"
#include "storage/SqlText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Session;
class TDmod;

namespace Punches {

// Which half pairs the list keeps ("Kart Basma").
enum class MissingPunch { All, NoEntry, NoExit, EitherMissing };

// Orders of the list ("Sıralama").
enum class ListOrder { DateTimeCard, CardDateTime, NameDateTime, DepartmentDateTime };

// The filters of the entry and exit list.
struct ListFilter
{
    QDate from = QDate::currentDate();
    QDate to = QDate::currentDate();
    QString firstName; // prefix of KIMLIK.AD
    int cardFrom = 0;  // bounds on KIMLIK.PS; 0 as the end sets no upper bound
    int cardTo = 0;
    int entryMinute = -1;     // -1: no entry time condition
    bool entryBefore = false; // "Önce" (at or before) instead of "Sonra" (at or after)
    int exitMinute = -1;
    bool exitBefore = true;
    MissingPunch missing = MissingPunch::All;
    PersonnelFilter organisation; // codes of the six lists (0: no condition); only those fields are used
    ListOrder order = ListOrder::DateTimeCard;
};

// A statement with its bound values.
using Statement = SqlStatement;

// One listed GIRCIK row with the person's names and the group and department names.
struct ListRow
{
    int sequence = 0; // SIRA
    QString card;     // PKNO
    QString firstName, lastName;
    QDate entryDate; // invalid when the row has no entry
    QString entryTime;
    QVariant entryMinute; // null when the row has no entry
    QString entryKind, entryKey;
    QDate exitDate;
    QString exitTime;
    QVariant exitMinute;
    QString exitKind, exitKey;
    QString groupName, departmentName;
};

// The list statement of the filter. A chosen group or department narrows the list even when its row is gone
// (nothing is listed then); a chosen service, status, job or company without a row drops its condition.
// Throws DbError.
Statement listStatement(const TDmod &dmod, const ListFilter &filter);
QList<ListRow> listRows(const TDmod &dmod, const ListFilter &filter);
// The row of a card with this SIRA (SIRA numbers the whole table), if it still exists.
std::optional<ListRow> findRow(const TDmod &dmod, const QString &card, int sequence);
int totalCount(const TDmod &dmod);

// The grid's cells of a row, as the list and its spreadsheet export show them.
QVariantList gridValues(const ListRow &row);
// The captions the spreadsheet export writes for the grid's columns.
QStringList exportCaptions();

// Deletes one row, addressed by card, SIRA and its entry date and minutes (exit ones when it has no entry).
// Throws DbError.
void deleteRow(const TDmod &dmod, const ListRow &row);

// The list commands: rights check, question, statements (each committed on its own) and the activity log.
// They return true when something was deleted.
bool deleteSelected(const Session &session, const ListRow &row);
bool deleteListed(const Session &session, const QList<ListRow> &rows, const ListFilter &filter);
// "Tümünü Sil" empties the table, and only for "ADMIN".
bool deleteEverything(const Session &session);

} // namespace Punches
