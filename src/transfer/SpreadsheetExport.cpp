/*
 * Writes grid data and the extras report as spreadsheet files, reporting every outcome as a
 * WriteResult. The .xls path builds binary records with writeRecord, which puts a little-endian
 * type and length before each record's data, and turns every cell into code page 1254 text through
 * cellText. The XML report is one string built from xmlHeader, then rows from row and cell, then
 * xmlFooter, in that order, because the header opens the Table that the footer closes; the string
 * is encoded as code page 1254 at the end. The .xlsx path keeps numbers and dates typed and leaves
 * the writing of the file to libxlsxwriter when the workbook is closed.
 */
#include "transfer/SpreadsheetExport.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QLocale>
#include <QStringEncoder>
#include <QtEndian>

#include <xlsxwriter.h>

#include <limits>

namespace Spreadsheet {

namespace {

// Both the .xls text cells and the whole XML report are encoded here.
QByteArray toCodePage(const QString &text)
{
    QStringEncoder encoder("windows-1254");
    return encoder.encode(text);
}

// For example, 1254 (0x04E6) is appended as the bytes E6 04.
void putWord(QByteArray &bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

// Each record is a 16-bit type, then a 16-bit data length, then the data; empty data gives a
// 4-byte record. Because the length is cast to 16 bits, callers keep data at or below 65535 bytes.
void writeRecord(QIODevice &out, quint16 type, const QByteArray &data)
{
    QByteArray record;
    record.reserve(4 + data.size());
    putWord(record, type);
    putWord(record, quint16(data.size()));
    record.append(data);
    out.write(record);
}

// error may be null. A failed open gives CannotCreate. A short write, a failed flush or an error
// on close gives WriteFailed. Truncate replaces any existing content.
WriteResult writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return WriteResult::CannotCreate;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return WriteResult::WriteFailed;
    }
    file.close();
    // An error during close shows only through error() afterwards.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return WriteResult::WriteFailed;
    }
    return WriteResult::Written;
}

} // namespace

QString withXlsExtension(const QString &fileName)
{
    // "rapor" becomes "rapor.xls"; "rapor.txt" and a path with a dot in a folder name stay as they
    // are.
    return fileName.contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".xls");
}

QString cannotCreateMessage(const QString &fileName, bool entryExitWording)
{
    return QStringLiteral("\"") + fileName + QStringLiteral("\" isimli ")
           + (entryExitWording ? QStringLiteral("dosyayı") : QStringLiteral("dosya"))
           + QStringLiteral(" oluşturulamıyor. Bu dosya başka bir uygulama tarafından kullanılıyor olabilir. "
                            "Lütfen bu dosyayla ilgili uygulamarı kapattıktan sonra tekrar deneyiniz.");
}

QString cellText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A date-time at exactly 00:00:00 shows only its date.
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(QStringLiteral("dd.MM.yyyy"));
        return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // The number gets 15 significant digits and no grouping, then the point becomes a comma.
        // For example, 1234.5 gives "1234,5" and 0.1 + 0.2 gives "0,3"; "1e+20" passes through
        // unchanged.
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Integers, strings and any other type use QVariant::toString.
        return value.toString();
    }
}

namespace Biff {

void writeBegin(QIODevice &out, quint16 build)
{
    QByteArray data;
    putWord(data, 0);      // version
    putWord(data, 0x0010); // worksheet
    putWord(data, build);
    putWord(data, 0); // year
    writeRecord(out, 0x0809, data);
    // Without a code page readers take the bytes as Latin-1 and show "Ýsmail Doðan" for "İsmail Doğan".
    QByteArray codePage;
    putWord(codePage, 1254);
    // The code page record, whose data is the single word 1254, follows the first record directly.
    writeRecord(out, 0x0042, codePage);
}

void writeText(QIODevice &out, quint16 column, quint16 row, const QString &text)
{
    // The record length is 16 bits wide: a longer text is cut so the file stays readable.
    QByteArray bytes = toCodePage(text);
    // The data is 8 bytes of fields plus the text, so the text is capped at 65535 − 8 = 65527
    // bytes. Code page 1254 uses one byte per character, so the cut never splits a character.
    constexpr int maxText = std::numeric_limits<quint16>::max() - 8;
    if (bytes.size() > maxText)
        bytes.truncate(maxText);
    QByteArray data;
    data.reserve(8 + bytes.size());
    // Row is stored before column, the reverse of the parameter order.
    putWord(data, row);
    putWord(data, column);
    putWord(data, 0); // format index
    putWord(data, quint16(bytes.size()));
    data.append(bytes);
    writeRecord(out, 0x0204, data);
}

void writeEnd(QIODevice &out)
{
    writeRecord(out, 0x000A, {});
}

} // namespace Biff

QByteArray xlsBytes(const Table &table)
{
    QByteArray bytes;
    // QBuffer writes straight into bytes, which is returned after the end record.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Biff::writeBegin(buffer, 0);
    for (int column = 0; column < table.headers.size(); ++column)
        Biff::writeText(buffer, quint16(column), 0, table.headers.at(column));
    for (int row = 0; row < table.rows.size(); ++row) {
        const QVariantList &values = table.rows.at(row);
        for (int column = 0; column < values.size(); ++column)
            Biff::writeText(buffer, quint16(column), quint16(row + 1), cellText(values.at(column)));
    }
    Biff::writeEnd(buffer);
    return bytes;
}

WriteResult writeXls(const QString &path, const Table &table, QString *error)
{
    return writeBytes(path, xlsBytes(table), error);
}

QString asciiTurkish(const QString &text)
{
    // from and to are parallel, index for index, so "Doğan" becomes "Dogan" and "İşçi" becomes
    // "Isci".
    static const QString from = QStringLiteral("ÇĞÖÜİŞçğöüış");
    static const QString to = QStringLiteral("CGOUIScgouis");
    QString result = text;
    for (QChar &c : result) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return result;
}

namespace {

// Cell text inside XML: transliterated, and the XML special characters escaped so that a name holding
// "&" or "<" does not break the file.
QString xmlText(const QString &text)
{
    // Transliteration runs before escaping, so "A&B" becomes "A&amp;B". ASCII has the same bytes
    // in code page 1254, the report's encoding, and in UTF-8, which an XML reader assumes when the
    // declaration names no encoding.
    return asciiTurkish(text).toHtmlEscaped();
}

QString cell(const QString &style, int index, const QString &type, const QString &data, int mergeAcross = 0,
             const QString &formula = {})
{
    // Index is the 1-based column. data and formula go in as given, so callers escape text first.
    QString result = QStringLiteral("<Cell ss:StyleID=\"%1\" ss:Index=\"%2\"").arg(style).arg(index);
    // MergeAcross n spans n extra columns: 4 on column 1 covers columns 1–5.
    if (mergeAcross > 0)
        result += QStringLiteral(" ss:MergeAcross=\"%1\"").arg(mergeAcross);
    if (!formula.isEmpty())
        result += QStringLiteral(" ss:Formula=\"%1\"").arg(formula);
    result += QStringLiteral("><Data ss:Type=\"%1\">%2</Data></Cell>").arg(type, data);
    return result;
}

QString row(const QString &cells)
{
    return QStringLiteral("<Row>") + cells + QStringLiteral("</Row>\r\n");
}

// A template piece: its lines separated by CR, the piece ending with CR LF.
QString piece(const QStringList &lines)
{
    // For example, piece({"a", "b"}) gives "a\rb\r\n".
    return lines.join(QLatin1Char('\r')) + QStringLiteral("\r\n");
}

// Each bordered style has thin continuous lines on all four sides. extra holds any alignment, font
// or number format and goes before the closing tag.
QString bordered(const QString &id, const QString &extra)
{
    return QStringLiteral("  <Style ss:ID=\"%1\">\r"
                          "   <Borders>\r"
                          "    <Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r"
                          "    <Border ss:Position=\"Left\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r"
                          "    <Border ss:Position=\"Right\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r"
                          "    <Border ss:Position=\"Top\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r"
                          "   </Borders>\r")
               .arg(id)
           + extra + QStringLiteral("  </Style>");
}

// Builds everything up to the opened <Table> and its five column widths, one per report column.
QString xmlHeader(const QDateTime &now)
{
    const QString boldFont = QStringLiteral("   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\" ss:Bold=\"1\"/>\r");
    const QString leftAlign = QStringLiteral("   <Alignment ss:Horizontal=\"Left\" ss:Vertical=\"Bottom\"/>\r");
    const QString standard = QStringLiteral("   <NumberFormat ss:Format=\"Standard\"/>\r");
    QString text = piece({
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<?mso-application progid=\"Excel.Sheet\"?>"),
        QStringLiteral("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""),
        QStringLiteral(" xmlns:o=\"urn:schemas-microsoft-com:office:office\""),
        QStringLiteral(" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""),
        QStringLiteral(" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""),
        QStringLiteral(" xmlns:html=\"http://www.w3.org/TR/REC-html40\">"),
        QStringLiteral(" <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">"),
        QStringLiteral("  <Author>PDKS</Author>"),
        QStringLiteral("  <LastAuthor>PDKS</LastAuthor>"),
    });
    const QDateTime utc = now.toUTC();
    // The creation time is written in UTC as yyyy-MM-ddTHH:mm:ssZ, whatever the time zone of now.
    text += QStringLiteral("  <Created>") + utc.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T")
            + utc.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("Z</Created>\r\n");
    text += QStringLiteral("  <Company>HOME</Company>\r\n");
    text += QStringLiteral("  <Version>11.6568</Version>\r\n");
    // The rows use these styles: s63 for the title, s68 for group and total labels, s69 for
    // captions, s70 for text cells, s71 for amounts and s72 for the bold total.
    text += piece({
        QStringLiteral(" </DocumentProperties>"),
        QStringLiteral(" <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">"),
        QStringLiteral("  <WindowHeight>9210</WindowHeight>"),
        QStringLiteral("  <WindowWidth>11355</WindowWidth>"),
        QStringLiteral("  <WindowTopX>480</WindowTopX>"),
        QStringLiteral("  <WindowTopY>60</WindowTopY>"),
        QStringLiteral("  <ProtectStructure>False</ProtectStructure>"),
        QStringLiteral("  <ProtectWindows>False</ProtectWindows>"),
        QStringLiteral(" </ExcelWorkbook>"),
        QStringLiteral(" <Styles>"),
        QStringLiteral("  <Style ss:ID=\"Default\" ss:Name=\"Normal\">\r"
                       "   <Alignment ss:Vertical=\"Bottom\"/>\r"
                       "   <Borders/>\r"
                       "   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\"/>\r"
                       "   <Interior/>\r"
                       "   <NumberFormat/>\r"
                       "   <Protection/>\r"
                       "  </Style>"),
        QStringLiteral("  <Style ss:ID=\"s63\">\r"
                       "   <Alignment ss:Horizontal=\"Center\" ss:Vertical=\"Bottom\"/>\r"
                       "   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\" ss:Size=\"12\" ss:Bold=\"1\"/>\r"
                       "  </Style>"),
        bordered(QStringLiteral("s68"), leftAlign + boldFont),
        bordered(QStringLiteral("s69"), leftAlign + boldFont),
        bordered(QStringLiteral("s70"), {}),
        bordered(QStringLiteral("s71"), standard),
        bordered(QStringLiteral("s72"), boldFont + standard),
        QStringLiteral(" </Styles>"),
        QStringLiteral(" <Worksheet ss:Name=\"Velta\">"),
        QStringLiteral("  <Table ss:ExpandedColumnCount=\"256\" ss:ExpandedRowCount=\"65535\" x:FullColumns=\"1\""
                       " x:FullRows=\"1\">"),
        QStringLiteral("   <Column ss:Width=\"50\"/>"),
        QStringLiteral("   <Column ss:Width=\"80\"/>"),
        QStringLiteral("   <Column ss:Width=\"80\"/>"),
        QStringLiteral("   <Column ss:Width=\"70\"/>"),
        QStringLiteral("   <Column ss:Width=\"50\"/>"),
    });
    return text;
}

QString xmlFooter()
{
    return piece({
        QStringLiteral("  </Table>"),
        QStringLiteral("  <WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">"),
        QStringLiteral("   <Print>"),
        QStringLiteral("    <ValidPrinterInfo/>"),
        QStringLiteral("    <PaperSizeIndex>9</PaperSizeIndex>"),
        QStringLiteral("    <HorizontalResolution>-3</HorizontalResolution>"),
        QStringLiteral("    <VerticalResolution>0</VerticalResolution>"),
        QStringLiteral("   </Print>"),
        QStringLiteral("   <Selected/>"),
        QStringLiteral("   <ProtectObjects>False</ProtectObjects>"),
        QStringLiteral("   <ProtectScenarios>False</ProtectScenarios>"),
        QStringLiteral("  </WorksheetOptions>"),
        QStringLiteral(" </Worksheet>"),
        QStringLiteral("</Workbook>"),
    });
}

QString groupTotalRow(const QString &typeName, int recordRows)
{
    // The sum runs from the group's caption row to the row just above. With 3 records the total
    // gets =SUM(R[-4]C:R[-1]C), which covers the caption and the three amounts in column 5; SUM
    // ignores the caption's text.
    const QString formula = QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(recordRows + 1);
    // The label is merged over columns 1–4, and the total sits in column 5 under the amounts.
    return row(cell(QStringLiteral("s68"), 1, QStringLiteral("String"),
                    xmlText(typeName + QStringLiteral(" Toplami :")), 3)
               + cell(QStringLiteral("s72"), 5, QStringLiteral("Number"), QStringLiteral("0"), 0, formula));
}

} // namespace

QByteArray extrasReportXml(const QList<ExtrasRecord> &records, const QDateTime &now)
{
    QString text = xmlHeader(now);
    text += row(cell(QStringLiteral("s63"), 1, QStringLiteral("String"),
                     xmlText(QStringLiteral("Personel Ek Kazanc ve Kesinti Raporu")), 4));
    // The captions are plain ASCII, so they are not passed through xmlText.
    static const QStringList captions = {QStringLiteral("Kart No"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                                         QStringLiteral("Verilis Tarihi"), QStringLiteral("Miktar")};
    QString currentType;
    int groupRows = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ExtrasRecord &record = records.at(i);
        // A group starts at the first record and whenever the type name changes, so equal types
        // must be adjacent. A type in two separate runs yields two groups with two totals. i == 0
        // opens the first group however its type name compares with the initial currentType.
        if (i == 0 || record.typeName != currentType) {
            if (i > 0) {
                // Before the next group come the previous group's total and an empty separator
                // row.
                text += groupTotalRow(currentType, groupRows);
                text += QStringLiteral("<Row></Row>\r\n");
            }
            currentType = record.typeName;
            groupRows = 0;
            text += row(cell(QStringLiteral("s68"), 1, QStringLiteral("String"),
                             xmlText(QStringLiteral("TUR : ") + record.typeName), 4));
            QString captionCells;
            for (int c = 0; c < captions.size(); ++c)
                captionCells += cell(QStringLiteral("s69"), c + 1, QStringLiteral("String"), captions.at(c));
            text += row(captionCells);
        }
        const QString s70 = QStringLiteral("s70");
        const QString string = QStringLiteral("String");
        // The amount keeps a decimal point here, unlike cellText's comma, and is written as a
        // Number cell.
        text += row(cell(s70, 1, string, xmlText(record.cardNo)) + cell(s70, 2, string, xmlText(record.firstName))
                    + cell(s70, 3, string, xmlText(record.lastName))
                    + cell(s70, 4, string, record.date.toString(QStringLiteral("dd.MM.yyyy")))
                    + cell(QStringLiteral("s71"), 5, QStringLiteral("Number"),
                           QString::number(record.amount, 'g', 15)));
        ++groupRows;
    }
    // With no records, only the header, title row and footer are written.
    if (!records.isEmpty())
        text += groupTotalRow(currentType, groupRows);
    text += xmlFooter();
    return toCodePage(text);
}

WriteResult writeExtrasReportXml(const QString &path, const QList<ExtrasRecord> &records, const QDateTime &now,
                                 QString *error)
{
    return writeBytes(path, extrasReportXml(records, now), error);
}

WriteResult writeXlsx(const QString &path, const Table &table, const XlsxOptions &options, QString *error)
{
    // Refuse early when the file cannot be created at all, as the other writers do.
    {
        // The probe opens and truncates the file, then closes it at the end of the block. A path
        // that cannot be written is therefore reported as CannotCreate before any workbook is
        // built, since libxlsxwriter writes the file only at workbook_close.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error)
                *error = probe.errorString();
            return WriteResult::CannotCreate;
        }
    }
    const QByteArray fileName = QFile::encodeName(path);
    // workbook_new returns null on failure.
    lxw_workbook *workbook = workbook_new(fileName.constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Excel dosyası hazırlanamadı.");
        return WriteResult::WriteFailed;
    }
    const QByteArray sheetName = options.sheetName.toUtf8();
    // An empty name passes null, which gives the library's default name. If a named sheet is
    // refused, a default-named sheet is added instead.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(workbook, nullptr);

    // The formats belong to the workbook and are released with it.
    lxw_format *titleFormat = workbook_add_format(workbook);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 12);
    format_set_align(titleFormat, LXW_ALIGN_CENTER);
    lxw_format *captionFormat = workbook_add_format(workbook);
    format_set_bold(captionFormat);
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "dd.mm.yyyy hh:mm:ss");

    lxw_row_t row = 0;
    // columns is at least 1, so a table without headers still puts the title in A1, and columns −
    // 1 cannot wrap.
    const auto columns = lxw_col_t(std::max<qsizetype>(1, table.headers.size()));
    if (!options.title.isEmpty()) {
        const QByteArray title = options.title.toUtf8();
        // With 5 headers, the title merges row 0 across columns 0–4.
        if (columns > 1)
            worksheet_merge_range(sheet, 0, 0, 0, columns - 1, title.constData(), titleFormat);
        else
            worksheet_write_string(sheet, 0, 0, title.constData(), titleFormat);
        ++row;
    }
    for (int column = 0; column < table.headers.size(); ++column)
        worksheet_write_string(sheet, row, lxw_col_t(column), table.headers.at(column).toUtf8().constData(),
                               captionFormat);
    // The caption row is counted even without headers, so data starts at row 1 without a title and
    // at row 2 with one.
    ++row;
    for (const QVariantList &values : table.rows) {
        for (int column = 0; column < values.size(); ++column) {
            const QVariant &value = values.at(column);
            const auto col = lxw_col_t(column);
            // Null and invalid values are skipped, which leaves the cell empty.
            if (value.isNull() || !value.isValid())
                continue;
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Double:
            case QMetaType::Float:
                worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
                break;
            case QMetaType::QDate: {
                const QDate date = value.toDate();
                // A date becomes a date-time at midnight, shown with the date-only format.
                lxw_datetime moment = {date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &moment, dateFormat);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = value.toDateTime();
                lxw_datetime moment = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                       dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(sheet, row, col, &moment, dateTimeFormat);
                break;
            }
            default:
                // Bool and any other type become cellText text, for example "True".
                worksheet_write_string(sheet, row, col, cellText(value).toUtf8().constData(), nullptr);
                break;
            }
        }
        ++row;
    }
    // workbook_close writes the file and frees the workbook, so errors from building it appear
    // only here.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        // A failure to create the file maps to CannotCreate. Any other library error maps to
        // WriteFailed, with the library's message.
        return result == LXW_ERROR_CREATING_XLSX_FILE ? WriteResult::CannotCreate : WriteResult::WriteFailed;
    }
    return WriteResult::Written;
}

} // namespace Spreadsheet
