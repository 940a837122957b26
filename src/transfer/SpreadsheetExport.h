#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

// Handing grid data to a spreadsheet program. Three outputs exist:
//  - the binary worksheet (.xls, BIFF records), where every cell is a text cell in code page 1254;
//  - the XML spreadsheet (.xml) of the extra earnings and deductions report;
//  - an .xlsx workbook for the general payroll, opened afterwards with the associated program.
// Nothing here shows a window: the windows ask for the file name, show the messages below and open the
// written file with Desktop::openFile when the user answers Yes.
namespace Spreadsheet {

// A grid as the windows hand it over: column captions and the rows' field values, in grid order.
struct Table
{
    QStringList headers;
    QList<QVariantList> rows;
};

// The outcome of writing one file. CannotCreate: the file could not be opened for writing (the window
// shows cannotCreateMessage); WriteFailed: a later error, `error` holds the system's message.
enum class WriteResult { Written, CannotCreate, WriteFailed };

// Save dialog filters of the grid export (the personnel-list window keeps its own spelling).
inline const QString XlsFilter = QStringLiteral("Microsoft Excel Dosyası (*.xls)|*.xls");
inline const QString PersonnelListXlsFilter = QStringLiteral("Microsft Excel Dosyası (*.xls)|*.xls");
inline const QString XmlFilter = QStringLiteral("Xml File (Microsoft Excel) (*.xml)|*.xml");

inline const QString WarningTitle = QStringLiteral("Uyarı");
inline const QString InfoTitle = QStringLiteral("Bilgi");
// Asked (Yes/No) only after a complete file was written; Yes opens the file.
inline const QString OpenQuestion =
    QStringLiteral("Bilgilerin Excele aktarılması başarıyla tamamlandı. Dosyayı şimdi açmak istyormusunuz ?");

// A chosen name without any "." gets ".xls"; a name with a dot anywhere is used unchanged.
QString withXlsExtension(const QString &fileName);

// The warning for a file that cannot be created. The entry/exit list words it "dosyayı".
QString cannotCreateMessage(const QString &fileName, bool entryExitWording = false);

// A field value as the grid shows it as text: dates "dd.MM.yyyy", date-times with their time when it is
// not midnight, decimals with "," as separator and no grouping, null as empty text.
QString cellText(const QVariant &value);

// Binary worksheet records, written one by one to an open stream; the writer keeps no state. The
// beginning is followed by the code page record (1254), so readers decode the Turkish letters.
namespace Biff {
void writeBegin(QIODevice &out, quint16 build = 0);
void writeText(QIODevice &out, quint16 column, quint16 row, const QString &text);
void writeEnd(QIODevice &out);
} // namespace Biff

// The whole binary worksheet of a grid: row 0 the captions, then one row per record, every cell as text.
QByteArray xlsBytes(const Table &table);
WriteResult writeXls(const QString &path, const Table &table, QString *error = nullptr);

// Turkish letters to their plain ASCII look-alikes (Ç→C, ı→i, ...); other characters unchanged.
QString asciiTurkish(const QString &text);

// One record of the extra earnings and deductions report, in report order (date, type, card number).
struct ExtrasRecord
{
    QString typeName; // TUR
    QString cardNo;   // PKNO
    QString firstName;
    QString lastName;
    QDate date;
    double amount = 0;
};

// The XML spreadsheet of the extra earnings and deductions report: header, title row, one group per run
// of records with the same type name (group row, caption row, record rows, total row), footer.
// `now` fills the document's creation time.
QByteArray extrasReportXml(const QList<ExtrasRecord> &records, const QDateTime &now);
WriteResult writeExtrasReportXml(const QString &path, const QList<ExtrasRecord> &records, const QDateTime &now,
                                 QString *error = nullptr);

// An .xlsx workbook of one sheet: an optional title row (merged across the columns, centred, bold),
// the captions in bold, then the rows. Numbers stay numbers, dates become date cells ("dd.mm.yyyy"),
// everything else is text.
struct XlsxOptions
{
    QString sheetName = QStringLiteral("Sayfa1");
    QString title;
};
WriteResult writeXlsx(const QString &path, const Table &table, const XlsxOptions &options = {},
                      QString *error = nullptr);

} // namespace Spreadsheet
