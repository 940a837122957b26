#pragma once

#include "reports/PersonnelList.h"
#include "reports/ReportSources.h"

#include <QDateTime>
#include <array>

// The printed personnel list: the list's rows with the card number, the name and up to ten extra columns
// configured by the operator (Options.ini, section PerList).
namespace PersonnelListPrint {

inline const QString Section = QStringLiteral("PerList");
inline const QString JobTitle = QStringLiteral("Personel Listesi");

// An item an extra column can print.
struct Item
{
    const char *caption;
    const char *column; // column of the list rows
};
// The 21 items in index order.
const QList<Item> &items();
bool isMoneyItem(int index); // items 3 to 5: "#,##0.00", zero blank

// The title choices of the window; any typed title is kept too.
QStringList titles();

// Alignment codes as stored: 0 right, 1 left, 2 centre, -1 for a row that is off.
enum Alignment { Right = 0, Left = 1, Centre = 2 };
QStringList alignmentNames(); // "Sağa Dayalı", "Sola Dayalı", "Ortalı"

struct ExtraColumn
{
    bool checked = false;
    int item = -1; // FIX<n>
    int left = 0;  // start, in screen units (96 per inch) from the page's left margin
    int width = 0; // in screen units
    int alignment = -1;
};

struct ListSettings
{
    QString caption = QStringLiteral("Personel Listesi");
    QString fontName = QStringLiteral("Arial");
    int captionFontColor = 0x000000; // Windows colour value 0x00BBGGRR
    int captionBackColor = 0xE0E0E0; // light grey
    int captionFontSize = 14;
    bool portrait = true; // Oriantation
    bool rowLine = true;
    bool colLine = false;
    std::array<ExtraColumn, 10> columns;
    // Captions of the items by index, from CCaption<index>; read only, empty when the installation has none.
    QStringList captions;
};

ListSettings load(const QString &iniPath);
// Writes every key of the section except the captions; false when the file cannot be written.
bool save(const QString &iniPath, const ListSettings &settings);

// The fixed columns at the start of each row, in screen units.
inline constexpr int CardLeft = 0;
inline constexpr int CardWidth = 60;
inline constexpr int NameLeft = 60;
inline constexpr int NameWidth = 190;

// The rows as the layout reads them: PKNO, ADSOYAD ("  " + first name + " " + surname), every item's
// column and the names of the six lists (AD1 to AD6).
Report::DataSource dataSource(const QList<QVariantList> &rows);
// Header text of a grouping ("Servis : "), and the list-name column it groups by ("AD5"); empty for none.
QString groupCaption(PersonnelList::Grouping grouping);
QString groupColumn(PersonnelList::Grouping grouping);

Report::Layout layout(const ListSettings &settings, PersonnelList::Grouping grouping);

// The printed list over rows of the list, prepared at `now`.
Report::Prepared prepare(const QList<QVariantList> &rows, const ListSettings &settings,
                         PersonnelList::Grouping grouping,
                         const QDateTime &now = QDateTime::currentDateTime());

// The grouping named on the command line ("bolum", "grup", "servis", "gorev", "durum", "firma", "yok");
// nullopt for an unknown name.
std::optional<PersonnelList::Grouping> groupingNamed(const QString &name);

} // namespace PersonnelListPrint
