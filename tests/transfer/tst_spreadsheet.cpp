/*
 * Checks the Spreadsheet helpers one at a time: the file-name and message rules, and how a cell
 * value becomes text. It also checks the records of the .xls writer and the whole .xls built from
 * a Table, the transliteration of Turkish letters to ASCII, the grouped XML report of ExtrasRecord
 * lists, and the .xlsx writer. Expected bytes and texts are written out in full, so any change in
 * layout shows up as a failed comparison. Both file writers are also pointed at a folder that does
 * not exist, to check the CannotCreate result and its message.
 */
#include "transfer/SpreadsheetExport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Spreadsheet;

class SpreadsheetTest : public QObject
{
    Q_OBJECT

private slots:
    // The .xls extension is added only when the name has no dot at all, and a dot in a folder name
    // counts, so /tmp/a.b/rapor stays as it is.
    void fileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("used");
        QTest::newRow("no extension") << "rapor" << "rapor.xls";
        QTest::newRow("xls given") << "rapor.xls" << "rapor.xls";
        QTest::newRow("other dot is kept") << "rapor.yeni" << "rapor.yeni";
        QTest::newRow("dot in folder counts") << "/tmp/a.b/rapor" << "/tmp/a.b/rapor";
    }
    void fileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, used);
        QCOMPARE(withXlsExtension(chosen), used);
    }

    // The flag argument changes the opening words, which is all the second check looks at.
    void messages()
    {
        QCOMPARE(cannotCreateMessage(QStringLiteral("a.xls")),
                 QStringLiteral("\"a.xls\" isimli dosya oluşturulamıyor. Bu dosya başka bir uygulama tarafından "
                                "kullanılıyor olabilir. Lütfen bu dosyayla ilgili uygulamarı kapattıktan sonra "
                                "tekrar deneyiniz."));
        QVERIFY(cannotCreateMessage(QStringLiteral("a.xls"), true)
                    .startsWith(QStringLiteral("\"a.xls\" isimli dosyayı oluşturulamıyor. Bu")));
    }

    // Numbers use the Turkish decimal comma and dates are day.month.year. A date-time at midnight
    // is written as a bare date, while any other time adds hours, minutes and seconds.
    void cellTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("turkish text") << QVariant(QStringLiteral("Çağrı")) << "Çağrı";
        QTest::newRow("integer") << QVariant(42) << "42";
        QTest::newRow("decimal comma") << QVariant(12.5) << "12,5";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 7)) << "07.03.2024";
        QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 0))) << "07.03.2024";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(8, 5))) << "07.03.2024 08:05:00";
    }
    void cellTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(cellText(value), text);
    }

    // Records worked out byte by byte: type, length, then the data, all little-endian.
    void biffRecords()
    {
        // The records go into an in-memory buffer so the exact byte stream can be compared;
        // comparing it as hex keeps a mismatch readable.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Biff::writeBegin(buffer, 0);
        Biff::writeText(buffer, 3, 258, QStringLiteral("ığ"));
        Biff::writeText(buffer, 0, 1, QString());
        Biff::writeEnd(buffer);
        const QByteArray expected = QByteArray::fromHex("090808000000100000000000"
                                                        "42000200e604"
                                                        "04020a000201030000000200fdf0"
                                                        "040208000100000000000000"
                                                        "0a000000");
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void xlsOfGrid()
    {
        // The smallest grid: one header and one row that holds a null value.
        Table table;
        table.headers = {QStringLiteral("Ş")};
        table.rows = {{QVariant()}};
        QCOMPARE(xlsBytes(table).toHex(), QByteArray("090808000000100000000000"
                                                     "42000200e604"
                                                     "040209000000000000000100de"
                                                     "040208000100000000000000"
                                                     "0a000000"));

        // Two columns, three records: 12 + 6 + (2 x 12 + 7 + 3) + (6 x 12 + 5 + 4 + 1 + 0 + 10 + 4) + 4.
        table.headers = {QStringLiteral("Kart No"), QStringLiteral("Adı")};
        table.rows = {{QStringLiteral("00012"), QStringLiteral("Ayşe")},
                      {7, QVariant()},
                      {QDate(2024, 2, 1), 3.25}};
        QCOMPARE(xlsBytes(table).size(), 152);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liste.xls"));
        // writeXls writes exactly the bytes that xlsBytes returns for the same table.
        QCOMPARE(writeXls(path, table), WriteResult::Written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), xlsBytes(table));

        QString error;
        // The yok folder does not exist, so the file cannot be created and the error text is
        // filled in.
        QCOMPARE(writeXls(dir.filePath(QStringLiteral("yok/liste.xls")), table, &error), WriteResult::CannotCreate);
        QVERIFY(!error.isEmpty());
    }

    void transliteration()
    {
        // Only the Turkish-specific letters are mapped; â, digits and spaces pass through
        // unchanged.
        QCOMPARE(asciiTurkish(QStringLiteral("ÇĞÖÜİŞçğöüış Aâ1")), QStringLiteral("CGOUIScgouis Aâ1"));
    }

    // Records are grouped by type in the order the types first appear. The report has a title row,
    // then for each type a heading, column captions, one row per record and a total row, with an
    // empty row between groups.
    void extrasReport()
    {
        auto record = [](const QString &type, const QString &card, const QString &first, double amount) {
            ExtrasRecord r;
            r.typeName = type;
            r.cardNo = card;
            r.firstName = first;
            r.lastName = QStringLiteral("Şahin & Oğlu");
            r.date = QDate(2024, 3, 7);
            r.amount = amount;
            return r;
        };
        const QList<ExtrasRecord> records = {record(QStringLiteral("Yol Ücreti"), QStringLiteral("00012"),
                                                    QStringLiteral("Ayşe"), 150.5),
                                             record(QStringLiteral("Yol Ücreti"), QStringLiteral("00013"),
                                                    QStringLiteral("Ali"), 20),
                                             record(QStringLiteral("Avans"), QStringLiteral("00012"),
                                                    QStringLiteral("Ayşe"), 1000)};
        // Built at a fixed UTC time so that the Created stamp can be compared.
        const QString text = QString::fromLatin1(
            extrasReportXml(records, QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9), Qt::UTC)));

        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r<?mso-application progid=\"Excel.Sheet\"?>\r")));
        QVERIFY(text.contains(QStringLiteral("\r\n  <Created>2024-03-07T08:05:09Z</Created>\r\n"
                                             "  <Company>HOME</Company>\r\n  <Version>11.6568</Version>\r\n")));
        QVERIFY(text.contains(QStringLiteral(" <Worksheet ss:Name=\"Velta\">")));
        QVERIFY(text.endsWith(QStringLiteral(" </Worksheet>\r</Workbook>\r\n")));

        // The rows, worked out from the grouping rule.
        const QString s = QStringLiteral("<Cell ss:StyleID=\"%1\" ss:Index=\"%2\"><Data ss:Type=\"%3\">%4</Data></Cell>");
        auto str = [&](const char *style, int index, const QString &data) {
            return s.arg(QLatin1String(style)).arg(index).arg(QStringLiteral("String"), data);
        };
        const QString captions = QStringLiteral("<Row>") + str("s69", 1, QStringLiteral("Kart No"))
                                 + str("s69", 2, QStringLiteral("Adi")) + str("s69", 3, QStringLiteral("Soyadi"))
                                 + str("s69", 4, QStringLiteral("Verilis Tarihi")) + str("s69", 5, QStringLiteral("Miktar"))
                                 + QStringLiteral("</Row>\r\n");
        // Record rows carry the transliterated, XML-escaped names and the date as text. The amount
        // is a Number written with a point, such as 150.5, unlike the comma that cellText uses.
        auto recordRow = [&](const QString &card, const QString &first, const QString &amount) {
            return QStringLiteral("<Row>") + str("s70", 1, card) + str("s70", 2, first)
                   + str("s70", 3, QStringLiteral("Sahin &amp; Oglu")) + str("s70", 4, QStringLiteral("07.03.2024"))
                   + s.arg(QStringLiteral("s71")).arg(5).arg(QStringLiteral("Number"), amount)
                   + QStringLiteral("</Row>\r\n");
        };
        // Headings merge across all five columns (MergeAcross 4), and a total's label merges
        // across the first four (MergeAcross 3), which leaves column 5 for the sum.
        auto merged = [](const char *style, int across, const QString &data) {
            return QStringLiteral("<Row><Cell ss:StyleID=\"%1\" ss:Index=\"1\" ss:MergeAcross=\"%2\"><Data "
                                  "ss:Type=\"String\">%3</Data></Cell>")
                .arg(QLatin1String(style))
                .arg(across)
                .arg(data);
        };
        // The sum runs from the caption row down to the row just above: two records give R[-3] to
        // R[-1], and one record gives R[-2] to R[-1].
        auto total = [](const char *formula) {
            return QStringLiteral("<Cell ss:StyleID=\"s72\" ss:Index=\"5\" ss:Formula=\"%1\"><Data "
                                  "ss:Type=\"Number\">0</Data></Cell></Row>\r\n")
                .arg(QLatin1String(formula));
        };
        const QString rows =
            merged("s63", 4, QStringLiteral("Personel Ek Kazanc ve Kesinti Raporu")) + QStringLiteral("</Row>\r\n")
            + merged("s68", 4, QStringLiteral("TUR : Yol Ucreti")) + QStringLiteral("</Row>\r\n") + captions
            + recordRow(QStringLiteral("00012"), QStringLiteral("Ayse"), QStringLiteral("150.5"))
            + recordRow(QStringLiteral("00013"), QStringLiteral("Ali"), QStringLiteral("20"))
            + merged("s68", 3, QStringLiteral("Yol Ucreti Toplami :")) + total("=SUM(R[-3]C:R[-1]C)")
            + QStringLiteral("<Row></Row>\r\n") + merged("s68", 4, QStringLiteral("TUR : Avans"))
            + QStringLiteral("</Row>\r\n") + captions
            + recordRow(QStringLiteral("00012"), QStringLiteral("Ayse"), QStringLiteral("1000"))
            + merged("s68", 3, QStringLiteral("Avans Toplami :")) + total("=SUM(R[-2]C:R[-1]C)")
            + QStringLiteral("  </Table>\r");
        QVERIFY2(text.contains(QStringLiteral("<Column ss:Width=\"50\"/>\r\n") + rows), qPrintable(text));
    }

    // Only the zip local-file signature at the start of the .xlsx is checked, not the workbook
    // inside it.
    void xlsxWorkbook()
    {
        Table table;
        table.headers = {QStringLiteral("Kart No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Tarih"),
                         QStringLiteral("Net Ücret")};
        table.rows = {{QStringLiteral("00012"), QStringLiteral("Ayşe Işık"), QDate(2024, 3, 7), 1234.5},
                      {QStringLiteral("00013"), QVariant(), QDateTime(QDate(2024, 3, 8), QTime(8, 5)), 7}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bordro.xlsx"));
        XlsxOptions options;
        options.title = QStringLiteral("Genel Bordro");
        QCOMPARE(writeXlsx(path, table, options), WriteResult::Written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("PK\x03\x04", 4));

        QString error;
        QCOMPARE(writeXlsx(dir.filePath(QStringLiteral("yok/bordro.xlsx")), table, {}, &error),
                 WriteResult::CannotCreate);
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
