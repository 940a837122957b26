/*
 * Turns a .csv/.txt or .xlsx file into a list of text rows, each carrying the row number the
 * spreadsheet program shows. read chooses the path from the lowercased file suffix. Text files are
 * decoded as UTF-8, or as code page 1254 when that fails, and then split by parseCsv. Workbooks
 * are opened as zip archives: firstSheetPath finds the first sheet, sharedStrings resolves string
 * indexes and readXlsx walks the sheet XML. Both paths fill the same Row list, and read then drops
 * rows whose cells are all blank.
 */
#include "transfer/SheetReader.h"

#include "convert/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <memory>
#include <minizip/unzip.h>

namespace SheetReader {
namespace {

// Any invalid UTF-8 sends the whole byte array to fromCp1254; plain ASCII decodes the same either
// way.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Spreadsheet programs on Turkish Windows save CSV in code page 1254.
    return utf8.hasError() ? fromCp1254(bytes) : text;
}

// One CSV record may span lines inside quotes; quotes are doubled inside a quoted cell.
QList<Row> parseCsv(const QString &text)
{
    // The separator is chosen from the first line only: ";" if present, else tab, else ",". For
    // example, "Ad,Soyad;No" picks ";" and "Ad,Soyad" picks ",".
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    QChar separator = QLatin1Char(';');
    if (!firstLine.contains(separator))
        separator = firstLine.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');

    QList<Row> rows;
    Row row;
    QString cell;
    bool quoted = false;
    int line = 1;
    row.line = line;
    // The next row takes the current line, so line must be incremented before endRow is called.
    const auto endRow = [&] {
        row.cells << cell;
        cell.clear();
        rows << row;
        row = Row();
        row.line = line;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, "" adds one quote and skips the second. A lone quote ends the quoting
            // but not the cell, so `"a"b` yields ab.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            row.cells << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    // This flushes a last record that has no closing newline. After a trailing newline both the
    // cell and the cells are empty, so no extra row appears.
    if (!cell.isEmpty() || !row.cells.isEmpty())
        endRow();
    return rows;
}

// The workbook's zip archive, closed when it goes out of scope.
using Archive = std::unique_ptr<void, int (*)(unzFile)>;

// Reads one entry, matched case-sensitively, into *bytes in 16 KiB chunks.
bool readEntry(const Archive &zip, const QString &name, QByteArray *bytes)
{
    if (unzLocateFile(zip.get(), name.toUtf8().constData(), 1) != UNZ_OK ||
        unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return false;
    bytes->clear();
    char buffer[16384];
    int read = 0;
    while ((read = unzReadCurrentFile(zip.get(), buffer, sizeof buffer)) > 0)
        bytes->append(buffer, read);
    // The entry is closed before read is tested, so it is closed on every path past the open.
    // unzReadCurrentFile returns 0 at the end and a negative code on error, and only a clean end
    // counts.
    return unzCloseCurrentFile(zip.get()) == UNZ_OK && read == 0;
}

// Each <si> becomes one string at the index that cells refer to, with its <t> runs joined: "Ali "
// plus "Veli" gives "Ali Veli". Parsing stops at the first XML error, keeping the strings read so
// far.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("si")) {
            inItem = false;
            strings << current;
        } else if (inItem && reader.isStartElement() && reader.name() == QLatin1String("t")) {
            current += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (inItem && reader.isStartElement() && reader.name() == QLatin1String("rPh")) {
            // Skipping the whole <rPh> keeps its inner <t> elements from reaching the branch
            // above.
            reader.skipCurrentElement(); // phonetic hints are not part of the text
        }
    }
    return strings;
}

// "BC12" -> 54 (0-based column).
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // The letters are read as base 26 with A=1: "BC" gives 2*26+3 = 55, and the digits stop
        // the loop. Subtracting one makes "A" column 0.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// The path of the workbook's first sheet, from the workbook and its relations.
QString firstSheetPath(const Archive &zip)
{
    QByteArray workbook;
    QByteArray relations;
    if (!readEntry(zip, QStringLiteral("xl/workbook.xml"), &workbook) ||
        !readEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &relations))
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QString relation;
    QXmlStreamReader book(workbook);
    while (!book.atEnd() && relation.isEmpty()) {
        // Only the first <sheet> is used. Its relationship id is matched by local name, so the
        // namespace prefix does not matter.
        if (book.readNextStartElement() && book.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &attribute : book.attributes()) {
                if (attribute.name() == QLatin1String("id"))
                    relation = attribute.value().toString();
            }
        }
    }
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNextStartElement() && rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == relation) {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // A target is relative to "xl/" unless it starts with "/". "worksheets/sheet2.xml"
            // becomes "xl/worksheets/sheet2.xml", and "/xl/worksheets/sheet2.xml" just loses its
            // slash.
            return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

bool readXlsx(const QString &path, QList<Row> *rows, QString *error)
{
    // unique_ptr calls unzClose only on a non-null handle, so a failed open needs no cleanup.
    const Archive zip(unzOpen64(QFile::encodeName(path).constData()), unzClose);
    if (!zip) {
        *error = QStringLiteral("\"%1\" bir .xlsx dosyası olarak açılamadı.").arg(path);
        return false;
    }
    QByteArray stringsXml;
    // Without shared strings, every "s" cell comes out empty.
    const QStringList strings = readEntry(zip, QStringLiteral("xl/sharedStrings.xml"), &stringsXml)
                                    ? sharedStrings(stringsXml)
                                    : QStringList();
    QByteArray sheet;
    if (!readEntry(zip, firstSheetPath(zip), &sheet)) {
        *error = QStringLiteral("\"%1\" dosyasında çalışma sayfası bulunamadı.").arg(path);
        return false;
    }
    QXmlStreamReader reader(sheet);
    Row row;
    int column = 0;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("row")) {
            row = Row();
            // The sheet's 1-based "r" attribute is kept, so rows missing from the XML leave gaps
            // instead of shifting later rows.
            row.line = reader.attributes().value(QLatin1String("r")).toInt();
            column = 0;
        } else if (reader.isEndElement() && reader.name() == QLatin1String("row")) {
            *rows << row;
        } else if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            const QStringView reference = reader.attributes().value(QLatin1String("r"));
            // A cell without a reference takes the column after the previous cell, which the
            // end-of-cell branch advances.
            if (!reference.isEmpty())
                column = columnOf(reference);
            type = reader.attributes().value(QLatin1String("t")).toString();
            // Padding keeps positions: a row holding only A5 and C5 becomes {"a", "", "c"}.
            while (row.cells.size() <= column)
                row.cells << QString();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("c")) {
            ++column;
        } else if (reader.isStartElement() &&
                   (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t"))) {
            const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            // Only <v>/<t> text is read, so a formula cell gives its stored result. An
            // out-of-range shared index gives empty text. Other types append, which joins the runs
            // of an inline string.
            if (type == QLatin1String("s")) {
                const int index = value.toInt();
                row.cells[column] = index >= 0 && index < strings.size() ? strings.at(index) : QString();
            } else {
                row.cells[column] += value;
            }
        }
    }
    if (reader.hasError()) {
        *error = QStringLiteral("\"%1\" okunamadı: %2").arg(path, reader.errorString());
        return false;
    }
    return true;
}

} // namespace

bool read(const QString &path, QList<Row> *rows, QString *error)
{
    rows->clear();
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("\"%1\" isimli dosya bulunamıyor.").arg(path);
        return false;
    }
    // Case does not matter, so "DATA.XLSX" is read as .xlsx, and .txt is read as CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) {
        if (!readXlsx(path, rows, error))
            return false;
    } else if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("\"%1\" okunamadı: %2").arg(path, file.errorString());
            return false;
        }
        QByteArray bytes = file.readAll();
        // The UTF-8 byte order mark is removed here, so neither decoding path sees it.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        *rows = parseCsv(decodeText(bytes));
    } else {
        *error = QStringLiteral("\"%1\": yalnız .csv ve .xlsx dosyaları okunur.").arg(path);
        return false;
    }
    // Rows whose cells are all empty or whitespace, and rows with no cells, are dropped. The
    // remaining rows keep their line numbers.
    rows->removeIf([](const Row &row) {
        return std::all_of(row.cells.cbegin(), row.cells.cend(),
                           [](const QString &cell) { return cell.trimmed().isEmpty(); });
    });
    return true;
}

} // namespace SheetReader
