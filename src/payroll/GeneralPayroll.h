#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class TDmod;

// The general payroll ("Genel Maaş Bordrosu"): one line per person of a period with the figures of the
// person's wage row. Nothing is computed here except column totals.
namespace GeneralPayroll {

enum class Align { Left, Right, Centre };

// One possible column of the sheet (GBRAlanlari).
struct Column
{
    QString data; // a column of the payroll query, an expression, or empty (prints empty)
    QString caption;
    int top = 25;     // vertical position of the caption in the header band
    QString widthKey; // the width setting the column takes its width from
    int width = 0;
    QString mask; // print mask
    Align align = Align::Left;
    bool summed = false;
    QString sheetFormat;
};

// A row of the quantity grid: up to three sub-columns under one short caption.
struct QuantityGroup
{
    QString name;         // grid text
    QString shortCaption; // printed above the placed sub-columns
    Column day;
    Column hours;
    Column amount;
};

struct Catalogue
{
    QList<Column> fixed;
    QList<QuantityGroup> quantities;
    QList<Column> extras;
    QList<Column> payments;
};

// The check-list items of the fixed, extras and payments lists.
QStringList fixedItems();
QStringList paymentItems();

// Width settings keys, in the order of the " Alan Genişlikleri " group.
QStringList widthKeys();

inline const QString PaperNames[] = {
    QStringLiteral("A3 297 x 420 mm"),       QStringLiteral("A4 210 x 297 mm"),
    QStringLiteral("A4 Small 210 x 297 mm"), QStringLiteral("A5 148 x 210 mm"),
    QStringLiteral("B4 250 x 354 mm"),       QStringLiteral("B5 182 x 257 mm"),
    QStringLiteral("Letter 81/2 x 11 in"),   QStringLiteral("Letter Small 81/2 x 11 in"),
};

// Section GenelBordro (and SpecicalReport) of Data/Options.ini.
struct Options
{
    QString caption = QStringLiteral("Genel Maaş Bordrosu");
    int captionColor = 1;
    int captionFontColor = 1;
    int captionFontSize = 1;
    QString captionFontName = QStringLiteral("MS Sans Serif");
    bool vertical = false;
    bool horizontal = true;
    bool rowLine = true;
    bool colLine = true;
    QString detailFontSize = QStringLiteral("8");
    QString lineHeight = QStringLiteral("15");
    int paperType = 0;
    QString leftMargin = QStringLiteral("15");
    QString rightMargin = QStringLiteral("15");
    QMap<QString, QString> widths; // width key -> text as typed; empty counts as zero
    // Grid marks per quantity row: day, hours, amount.
    QList<std::array<bool, 3>> marks;
    QList<bool> fixedChosen;
    QList<bool> extrasChosen;
    QList<bool> paymentsChosen;

    // Special reports: captions and layout files; the one selected when the window opens.
    QStringList specialCaptions;
    QStringList specialFiles;
    int defaultReport = 0;

    int width(const QString &key) const;
};

QString optionsPath(const QString &home);
// Reads the settings; the lists are sized to the catalogue (entries beyond the file stay unchosen).
Options loadOptions(const QString &home, const Catalogue &catalogue);
// Writes every setting of the section, and the default report type. False when the file cannot be written.
bool saveOptions(const QString &home, const Options &options);

// The catalogue from the payroll fields and the deduction/earning types, widths from the options.
// Throws DbError.
Catalogue buildCatalogue(const TDmod &dmod, const Options &options = {});
// Sets the columns' widths from the width settings.
void applyWidths(Catalogue &catalogue, const Options &options);

enum class Order { CardNo, NameSurname, SurnameName, HireDate, RegistryNo };

struct Filter
{
    QDate start;
    QDate end;
    // Codes of the chosen lookups; 0 = not chosen.
    int group = 0;
    int department = 0;
    int service = 0;
    int job = 0;
    int status = 0;
    int company = 0;
    // Integer card numbers; 0 = not given.
    int cardFrom = 0;
    int cardTo = 0;
    Order order = Order::CardNo;
    bool departmentMode = false;

    // The chosen code of one of the six lists.
    int code(OrgList list) const;
    void setCode(OrgList list, int code);
    // The six list codes, from and to the personnel filter that the windows' filter bars fill.
    void setLists(const PersonnelFilter &lists);
    PersonnelFilter lists() const;
    // The people whose wage rows a list of the period shows: the six lists, the card range (KIMLIK.PS) and
    // employed during the period.
    SqlCondition peopleCondition() const;
};

// The KIMLIK columns a list of wage rows is sorted by.
QString orderColumns(Order order);

using Query = SqlStatement;

// The payroll query; payrollCodes are the BORDRO codes in KOD order.
Query buildQuery(const Filter &filter, const QList<int> &payrollCodes);
QList<int> payrollCodes(const TDmod &dmod);
// Runs the query. Throws DbError.
QList<QSqlRecord> fetch(const TDmod &dmod, const Filter &filter);

// A period offered in the window.
struct Period
{
    QString name;
    QDate start;
    QDate end;
};
QList<Period> periods(const TDmod &dmod);

// The chosen columns in sheet order, and for each quantity group with a placed sub-column its short
// caption over the columns [first, first + count).
struct GroupCaption
{
    QString caption;
    int first = 0;
    int count = 0;
};
struct Layout
{
    QList<Column> columns;
    QList<GroupCaption> groups;
};
Layout chosenLayout(const Catalogue &catalogue, const Options &options);

// The value a column shows for a row: the name column is first name, a space, surname; a column
// without data is empty (null).
QVariant cellValue(const Column &column, const QSqlRecord &record);
// Sum of every summed column over the rows; entries of unsummed columns are null.
QVariantList totals(const QList<Column> &columns, const QList<QSqlRecord> &records);

// The .xlsx workbook of the sheet: row 1 the title, row 2 the group captions, row 3 the captions, then one
// row per person and a totals row. False with the library's message on failure.
bool writeXlsx(const QString &path, const Options &options, const Layout &layout,
               const QList<QSqlRecord> &records, QString *error = nullptr);

} // namespace GeneralPayroll
