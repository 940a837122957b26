/*
 * Writes tables with the Spreadsheet writers as a binary worksheet, a workbook and an XML
 * spreadsheet, then has LibreOffice convert each file to CSV and compares the parsed rows cell by
 * cell with the expected text. initTestCase has to run first: it sets m_soffice and checks m_dir,
 * and every test is skipped when soffice cannot be found. readBack writes the CSV and a private
 * LibreOffice profile into m_dir and hands the CSV text to parseCsv. A failed conversion comes
 * back as one row with one message cell, so the QCOMPARE fails and shows why.
 */
#include "transfer/SpreadsheetExport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Spreadsheet;

// The written files as another program reads them: LibreOffice converts each one to CSV (UTF-8) and the
// cells are compared with what was written.
class SpreadsheetReadersTest : public QObject
{
    Q_OBJECT

    QString m_soffice;
    QTemporaryDir m_dir;

    // Quoted fields may hold commas and doubled quotes; rows end with a line feed.
    static QList<QStringList> parseCsv(const QString &text)
    {
        QList<QStringList> rows;
        QStringList row;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                // Inside quotes a doubled quote gives one literal quote and skips the second one,
                // e.g. "a""b" gives a"b.
                if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else if (c == QLatin1Char('"')) {
                    // A closing quote only leaves quoted mode, so any characters up to the next
                    // comma still go into the same field.
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == QLatin1Char('"')) {
                // Inside quotes commas and line feeds never reach the branches below, so they stay
                // part of the field.
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                row << field;
                field.clear();
            } else if (c == QLatin1Char('\n')) {
                row << field;
                rows << row;
                row.clear();
                field.clear();
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
        }
        // A last row with no line feed is still kept, while text ending in a line feed adds no
        // empty row; empty text gives no rows.
        if (!field.isEmpty() || !row.isEmpty())
            rows << (row << field);
        return rows;
    }

    // Converts with a profile of its own, so parallel runs do not share LibreOffice's lock.
    QList<QStringList> readBack(const QString &path)
    {
        // All conversions share this one output folder, and each output file is named after its
        // input, so inputs with different base names do not collide.
        const QString out = m_dir.filePath(QStringLiteral("csv"));
        // The profile folder is passed as a file URL.
        const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
        QProcess soffice;
        soffice.start(m_soffice,
                      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"),
                       QStringLiteral("--outdir"), out, path});
        // The wait is at most 300000 ms, five minutes; a timeout or a nonzero exit code returns
        // the standard error text as a single cell.
        if (!soffice.waitForFinished(300000) || soffice.exitCode() != 0)
            return {{QStringLiteral("soffice failed: ") +
                     QString::fromLocal8Bit(soffice.readAllStandardError())}};
        // The output is named after the complete base name of the input, e.g. Bilgi.xls becomes
        // csv/Bilgi.csv.
        QFile csv(out + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
        if (!csv.open(QIODevice::ReadOnly))
            return {{QStringLiteral("no csv for ") + path}};
        return parseCsv(QString::fromUtf8(csv.readAll()));
    }

    // Card numbers keep their leading zeros, and the expected "00008" shows they were written as
    // text. The last row ends with an empty QString to cover an empty cell.
    static Table turkishTable()
    {
        Table table;
        table.headers = {QStringLiteral("Kart No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Bölümü")};
        table.rows = {
            {QStringLiteral("00008"), QStringLiteral("İsmail Doğan"), QStringLiteral("İdari İşler")},
            {QStringLiteral("00012"), QStringLiteral("Özlem Çelik"), QStringLiteral("Şube Güvenliği")},
            {QStringLiteral("00013"), QStringLiteral("ığüşöç ĞÜŞÖÇ"), QString()}};
        return table;
    }

private slots:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QVERIFY(m_dir.isValid());
    }

    void binaryWorksheet()
    {
        const QString path = m_dir.filePath(QStringLiteral("Bilgi.xls"));
        QCOMPARE(writeXls(path, turkishTable()), WriteResult::Written);
        // The binary worksheet has no title row, so the headers come first and the empty cell
        // reads back as "".
        const QList<QStringList> expected = {{"Kart No", "Adı Soyadı", "Bölümü"},
                                             {"00008", "İsmail Doğan", "İdari İşler"},
                                             {"00012", "Özlem Çelik", "Şube Güvenliği"},
                                             {"00013", "ığüşöç ĞÜŞÖÇ", ""}};
        QCOMPARE(readBack(path), expected);
    }

    // The workbook keeps numbers and dates as such; the CSV shows them as LibreOffice formats them.
    void workbook()
    {
        Table table = turkishTable();
        table.headers << QStringLiteral("Tutar");
        // Numbers go in as double and int QVariants and read back as "1234.5" and "7". The null
        // QVariant on the third row reads back as an empty cell.
        table.rows[0] << 1234.5;
        table.rows[1] << 7;
        table.rows[2] << QVariant();
        const QString path = m_dir.filePath(QStringLiteral("Bordro.xlsx"));
        XlsxOptions options;
        options.title = QStringLiteral("Genel Bordro Ağustos");
        QCOMPARE(writeXlsx(path, table, options), WriteResult::Written);
        // The title takes the first row as one cell, followed by empty cells across the four
        // columns.
        const QList<QStringList> expected = {{"Genel Bordro Ağustos", "", "", ""},
                                             {"Kart No", "Adı Soyadı", "Bölümü", "Tutar"},
                                             {"00008", "İsmail Doğan", "İdari İşler", "1234.5"},
                                             {"00012", "Özlem Çelik", "Şube Güvenliği", "7"},
                                             {"00013", "ığüşöç ĞÜŞÖÇ", "", ""}};
        QCOMPARE(readBack(path), expected);
    }

    // The XML spreadsheet carries the Turkish letters transliterated; its group totals are formulas that
    // the reader evaluates: 150.50 + 20 = 170.5 and 1000.
    void xmlSpreadsheet()
    {
        const auto record = [](const QString &type, const QString &card, const QString &first,
                               double amount) {
            ExtrasRecord r;
            r.typeName = type;
            r.cardNo = card;
            r.firstName = first;
            r.lastName = QStringLiteral("Doğan");
            // Every record has the same date, which the reader shows as 14.11.2026.
            r.date = QDate(2026, 11, 14);
            r.amount = amount;
            return r;
        };
        const QList<ExtrasRecord> records = {
            record(QStringLiteral("Yol Ücreti"), QStringLiteral("00008"), QStringLiteral("İsmail"), 150.5),
            record(QStringLiteral("Yol Ücreti"), QStringLiteral("00012"), QStringLiteral("Özlem"), 20),
            record(QStringLiteral("Avans"), QStringLiteral("00008"), QStringLiteral("İsmail"), 1000)};
        const QString path = m_dir.filePath(QStringLiteral("Ekler.xml"));
        // The timestamp passed here appears in none of the expected rows.
        QCOMPARE(writeExtrasReportXml(path, records, QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC)),
                 WriteResult::Written);
        const QStringList captions = {"Kart No", "Adi", "Soyadi", "Verilis Tarihi", "Miktar"};
        // The records are grouped by typeName in order of first appearance, and each group repeats
        // the captions. An empty row separates groups, but none follows the last group.
        const QList<QStringList> expected = {{"Personel Ek Kazanc ve Kesinti Raporu", "", "", "", ""},
                                             {"TUR : Yol Ucreti", "", "", "", ""},
                                             captions,
                                             {"00008", "Ismail", "Dogan", "14.11.2026", "150.5"},
                                             {"00012", "Ozlem", "Dogan", "14.11.2026", "20"},
                                             {"Yol Ucreti Toplami :", "", "", "", "170.5"},
                                             {"", "", "", "", ""},
                                             {"TUR : Avans", "", "", "", ""},
                                             captions,
                                             {"00008", "Ismail", "Dogan", "14.11.2026", "1000"},
                                             {"Avans Toplami :", "", "", "", "1000"}};
        QCOMPARE(readBack(path), expected);
    }
};

// The tests need no widgets, only an application object for QProcess and the file classes.
QTEST_GUILESS_MAIN(SpreadsheetReadersTest)
#include "tst_spreadsheetreaders.moc"
