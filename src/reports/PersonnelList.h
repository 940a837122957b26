#pragma once

#include "personnel/PersonnelFilter.h"
#include "transfer/SpreadsheetExport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class Settings;
class TDmod;

// The personnel list: the register with its personal-data filters, a choice of shown columns and the
// export of the shown columns. Only people with both a group and a department are listed.
namespace PersonnelList {

struct ScreenColumn
{
    const char *key;     // key of the column choice in Options.ini, section PerListScreen
    const char *column;  // column of the list query
    const char *caption; // grid header
};

// The 52 screen columns in display order.
const QList<ScreenColumn> &screenColumns();
int columnIndex(const QString &column); // -1 for an unknown column
bool isMoney(const QString &column);    // shown as "#,##0.00", zero blank

enum class Sex { All, Male, Female };
enum class Licence { All, Holders, NonHolders };
enum class Order { Card, FirstName, HireDate, RegistryNo };
enum class Grouping { None, Department, Group, Service, Job, Status, Company };
enum class MonthField { None, Hire, Leave };

struct Filter
{
    QString firstName; // prefix, trimmed
    QString surname;   // prefix, trimmed
    Sex sex = Sex::All;
    QString bloodGroup; // "0 Rh(+)" ...; empty for all
    int card = 0;       // person number PS; 0 for all
    int age = 0;        // at least that many years (of 365 days); 0 for all
    QString education;  // EGTDURUM; empty for all
    QString military;   // ASDURUM
    QString marital;    // MEDHAL
    QString language;   // YDIL
    Licence licence = Licence::All;
    PersonnelFilter lists; // the six list choices only (employment and card range stay open)
    QString registryNo;    // SICILNO; empty for all
    // A hire or leaving month, for one reload only.
    MonthField monthField = MonthField::None;
    int month = 0;
    int year = 0;
    Order order = Order::Card;
    Grouping grouping = Grouping::None;
};

// First and last day of a month.
std::pair<QDate, QDate> monthRange(int month, int year);

using Statement = SqlStatement;
// The list statement; its columns are the screen columns in order. today anchors the age filter.
Statement statement(const Filter &filter, const QDate &today);

// Rows of the list: one value per screen column, dates as QDate, money as double; then the names of the job,
// status, service and company (AD3 to AD6), which no screen column shows.
inline constexpr int ListNameCount = 4;
QList<QVariantList> rows(const TDmod &dmod, const Filter &filter, const QDate &today);
// True when the row's person has left (ICTARIH set); such rows are drawn in red.
bool hasLeft(const QVariantList &row);

// The grid text of a value of a screen column.
QString display(int column, const QVariant &value);

// The column choice: one flag per screen column, true when the key is absent.
QString optionsPath(const Settings &settings);
QList<bool> loadScreenChoice(const QString &iniPath);
bool saveScreenChoice(const QString &iniPath, const QList<bool> &shown);

// The shown columns only, next to each other, for the spreadsheet export.
Spreadsheet::Table visibleTable(const QList<QVariantList> &rows, const QList<bool> &shown);

} // namespace PersonnelList
