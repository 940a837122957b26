/*
 * Tests the report engine: parsing JSON layouts with errors located by file, place and message,
 * and preparing documents from SQL records plus named parameters. It also covers number and date
 * masks, bracketed expressions, pagination with group headers, footers and page sums, exact sums
 * and HTML sanitising. Helpers build QSqlRecord rows from plain lists, parse a layout or abort,
 * and flatten a page into one string per line with items joined by '|'. Randomly damaged and
 * random-byte layouts check that parsing and preparing finish without crashing.
 */
#include "reports/ReportEngine.h"
#include "reports/ReportSources.h"
#include "reports/ReportValue.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlField>
#include <QtTest>

using namespace Report;

namespace {

// One record per row; each column's type is taken from the first row's value.
QList<QSqlRecord> records(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<QSqlRecord> result;
    for (const QVariantList &row : rows) {
        QSqlRecord record;
        for (int c = 0; c < columns.size(); ++c) {
            // Each field takes the metatype of its own cell, so a typed null QVariant gives a null
            // field of that type.
            QSqlField field(columns.at(c), row.at(c).metaType());
            field.setValue(row.at(c));
            record.append(field);
        }
        result.append(record);
    }
    return result;
}

// qFatal ends the whole test binary with the error text; it is used only for layouts a test
// expects to be valid.
Layout parsed(const QByteArray &json)
{
    LayoutError error;
    const std::optional<Layout> layout = parseLayout(json, QStringLiteral("test.frf"), &error);
    if (!layout)
        qFatal("%s", qPrintable(error.text()));
    return *layout;
}

// Items on one line are joined with '|', so a test compares a line such as "Adı|Tutar".
QStringList pageText(const Page &page)
{
    QStringList texts;
    for (const QStringList &line : textLines(page))
        texts.append(line.join(QLatin1Char('|')));
    return texts;
}

} // namespace

class ReportEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");
        // head is a valid layout up to the open bands array; each row appends one band and closes
        // the document.
        const QByteArray head = "{\"version\":1,\"page\":{\"paper\":\"A4\"},\"bands\":[";
        // Broken JSON is reported with the line and column of the syntax error as its place.
        QTest::newRow("not json") << QByteArray("{\n  \"version\": 1,\n  \"bands\": [\n}")
                                  << "satır 4, sütun 2"
                                  << "JSON sözdizimi hatası";
        QTest::newRow("no version") << QByteArray("{\"bands\":[]}") << "kök"
                                    << "\"version\" alanı eksik";
        QTest::newRow("newer version") << QByteArray("{\"version\":7,\"bands\":[]}") << "kök"
                                       << "desteklenmeyen sürüm 7";
        QTest::newRow("paper") << QByteArray("{\"version\":1,\"page\":{\"paper\":\"A9\"},\"bands\":[]}")
                               << "page"
                               << "bilinmeyen kağıt 'A9'";
        QTest::newRow("band type") << head + "{\"type\":\"detay\"}]}"
                                   << "bant 1"
                                   << "bilinmeyen bant türü 'detay'";
        QTest::newRow("object type")
            << head + "{\"type\":\"detail\",\"objects\":[{\"type\":\"text\"},{\"type\":\"circle\"}]}]}"
            << "bant 1, nesne 2"
            << "bilinmeyen nesne türü 'circle'";
        QTest::newRow("open bracket")
            << head + "{\"type\":\"detail\",\"objects\":[{\"type\":\"text\",\"text\":\"Ad: [AD\"}]}]}"
            << "bant 1, nesne 1"
            << "\"text\": kapanmayan '[' (karakter 5)";
        QTest::newRow("function")
            << head + "{\"type\":\"summary\",\"objects\":[{\"type\":\"text\",\"text\":\"[TOPLA(NET)]\"}]}]}"
            << "bant 1, nesne 1"
            << "\"text\": [TOPLA(NET)]: bilinmeyen işlev 'TOPLA'";
        // Height given as the string "10" is refused even though 10 lies in range: it must be a
        // number.
        QTest::newRow("height") << head + "{\"type\":\"detail\",\"height\":\"10\"}]}"
                                << "bant 1"
                                << "\"height\" 0 ile 10000 arasında bir sayı olmalı";
        // A group footer without a header for the same group is refused at the bands level.
        QTest::newRow("footer alone") << head + "{\"type\":\"groupFooter\",\"group\":\"[BOLUM]\"}]}"
                                      << "bantlar"
                                      << "'[BOLUM]' grup alt bilgisinin grup başlığı yok";
        // Margins that together exceed the default page are refused at page level.
        QTest::newRow("margins") << QByteArray(
                                        "{\"version\":1,\"page\":{\"margins\":[100,0,120,0]},\"bands\":[]}")
                                 << "page"
                                 << "kenar boşlukları sayfadan büyük";
    }

    void layoutErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, place);
        QFETCH(QString, message);
        LayoutError error;
        QVERIFY(!parseLayout(content, QStringLiteral("Report/Bozuk.frf"), &error));
        QCOMPARE(error.file, QStringLiteral("Report/Bozuk.frf"));
        QCOMPARE(error.place, place);
        // Only the start is compared, so a message may carry more detail after it.
        QVERIFY2(error.message.startsWith(message), qPrintable(error.message));
        QVERIFY(error.text().contains(QStringLiteral("Report/Bozuk.frf")));
    }

    void missingFileAndUnknownColumn()
    {
        LayoutError error;
        // A missing file gives the heading, the path and the place "dosya" in one text.
        QVERIFY(!loadLayout(QStringLiteral("/yok/Pusula.frf"), &error));
        QCOMPARE(error.text(),
                 QStringLiteral("Rapor şablonu okunamadı: /yok/Pusula.frf\ndosya: dosya bulunamadı"));

        const Layout layout =
            parsed("{\"version\":1,\"bands\":[{\"type\":\"detail\",\"height\":5,"
                   "\"objects\":[{\"type\":\"text\",\"w\":50,\"h\":5,\"text\":\"[AD] [SOYADI]\"}]}]}");
        QString message;
        // SOYADI is not among the columns AD and SOYAD. The layout parses, and the unknown field
        // is only found by prepare, which names the band.
        QVERIFY(!prepare(layout, {records({"AD", "SOYAD"}, {{"Ali", "Kaya"}}), {}}, {}, &message));
        QCOMPARE(message,
                 QStringLiteral("Rapor şablonu okunamadı: test.frf\nbant 1: bilinmeyen alan 'SOYADI'"));
    }

    // Truncated and damaged copies of a real layout are refused or printed, never a crash.
    void fuzz()
    {
        QFile file(QStringLiteral(":/reports/layouts/Pusula.frf"));
        // Opening the resource path needs shippedLayouts to have registered the resources first.
        shippedLayouts(); // registers the resources
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        const DataSource data{records({"AD", "NET"}, {{"Ali", 1.5}, {"Can", 2.0}}), {}};
        // Fixed seed so the damage is the same on every run and a failure can be repeated.
        QRandomGenerator random(20261213);
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            // Even rounds cut the layout to a random shorter length; odd rounds take the full copy
            // and overwrite four random bytes.
            QByteArray damaged = original.left(random.bounded(original.size()));
            if (round % 2 == 1) {
                damaged = original;
                for (int flip = 0; flip < 4; ++flip)
                    damaged[random.bounded(damaged.size())] = char(random.bounded(256));
            }
            LayoutError error;
            const std::optional<Layout> layout = parseLayout(damaged, QStringLiteral("x.frf"), &error);
            if (!layout) {
                QVERIFY(!error.message.isEmpty());
                ++refused;
                continue;
            }
            QString message;
            // The result is ignored; only that prepare returns for any layout the parser accepts.
            prepare(*layout, data, {}, &message);
        }
        // More than half of the 300 copies must be refused.
        QVERIFY(refused > 150);
        for (int round = 0; round < 100; ++round) {
            // Pure random bytes, 1 to 399 long, must be refused every time.
            QByteArray noise(random.bounded(1, 400), Qt::Uninitialized);
            for (char &c : noise)
                c = char(random.bounded(256));
            LayoutError error;
            QVERIFY(!parseLayout(noise, QStringLiteral("x.frf"), &error));
        }
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << "1234.5" << false << "#,##0.00"
                                   << "1.234,50";
        QTest::newRow("millions") << "1000000" << false << "#,##0"
                                  << "1.000.000";
        QTest::newRow("negative") << "1234.5" << true << "#,##0.00"
                                  << "-1.234,50";
        // The third mask section, a single space, is used for zero, so zero prints as one space.
        QTest::newRow("zero blank") << "0" << false << "#,##0.00;; "
                                    << " ";
        QTest::newRow("not zero") << "0.01" << false << "#,##0.00;; "
                                  << "0,01";
        // 0.004 rounds to 0,00 at two decimals, so the zero section applies.
        QTest::newRow("rounds to zero") << "0.004" << false << "#,##0.00;; "
                                        << " ";
        // 2.005 rounds half up to 2,01; parseFixed makes the number exact fixed point, not a
        // binary double.
        QTest::newRow("half up") << "2.005" << false << "0.00"
                                 << "2,01";
        // With no decimals 12345.5 rounds to 12.346, and the trailing space in the mask is kept.
        QTest::newRow("whole units") << "12345.5" << false << "#,# "
                                     << "12.346 ";
        QTest::newRow("whole units zero") << "0" << false << "#,# "
                                          << " ";
        QTest::newRow("negative section") << "5" << true << "#,##0.00;(#,##0.00)"
                                          << "(5,00)";
        QTest::newRow("suffix") << "39176.38" << false << "#,##0.00 TL"
                                << "39.176,38 TL";
    }

    void numberFormats()
    {
        QFETCH(QString, number);
        QFETCH(bool, negative);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        // The number is parsed from text to fixed point, and the sign is applied to the fixed
        // value.
        const qint64 fixed = *Value::parseFixed(number);
        QCOMPARE(formatNumber(negative ? -fixed : fixed, mask), expected);
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("columns") << "[AD] [SOYAD]"
                                 << "Çağla Işık";
        QTest::newRow("joined") << "[AD+' '+SOYAD]"
                                << "Çağla Işık";
        // 1100.10 + 0.2 = 1100.30, shown as 1.100,30.
        QTest::newRow("net") << "[NCKALAN+FMKALAN|#,##0.00]"
                             << "1.100,30";
        QTest::newRow("product") << "[MAAS*2]"
                                 << "2001";
        // 1000.5 / 3 = 333.5, shown with two decimals as 333,50.
        QTest::newRow("quotient") << "[MAAS/3|0.00]"
                                  << "333,50";
        // Doubled brackets stand for literal ones: "[[" then [AD] then "]]" gives [Çağla].
        QTest::newRow("brackets") << "[[[AD]]]"
                                  << "[Çağla]";
        QTest::newRow("date") << "[IGTARIH|dd.mm.yyyy]"
                              << "05.03.2026";
        QTest::newRow("long date") << "[IGTARIH|dd mmmm yyyy dddd]"
                                   << "05 Mart 2026 Perşembe";
        QTest::newRow("parameter") << "[FIRMA] - [DONEMBAS|dd.mm.yyyy]"
                                   << "Örnek A.Ş. - 01.03.2026";
        // A null amount prints nothing at all, not the zero section's space.
        QTest::newRow("null amount") << "<[FMODENEN|#,##0.00;; ]>"
                                     << "<>";
        // DATE and TIME come from the report time passed to prepare, not the clock.
        QTest::newRow("report time") << "[DATE|dd.mm.yyyy] [TIME|hh:mm]"
                                     << "13.12.2026 07:05";
    }

    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The layout is edited as a variant tree so each text is placed without escaping JSON by
        // hand.
        QJsonDocument json =
            QJsonDocument::fromJson("{\"version\":1,\"bands\":[{\"type\":\"detail\",\"height\":5,"
                                    "\"objects\":[{\"type\":\"text\",\"w\":150,\"h\":5}]}]}");
        QVariantMap root = json.toVariant().toMap();
        QVariantList bands = root[QStringLiteral("bands")].toList();
        QVariantMap band = bands[0].toMap();
        QVariantList objects = band[QStringLiteral("objects")].toList();
        QVariantMap object = objects[0].toMap();
        object[QStringLiteral("text")] = text;
        objects[0] = object;
        band[QStringLiteral("objects")] = objects;
        bands[0] = band;
        root[QStringLiteral("bands")] = bands;
        const Layout layout = parsed(QJsonDocument::fromVariant(root).toJson());
        DataSource data{records({"AD", "SOYAD", "NCKALAN", "FMKALAN", "MAAS", "IGTARIH", "FMODENEN"},
                                {{"Çağla", "Işık", 1100.10, 0.2, 1000.5, QDate(2026, 3, 5),
                                  QVariant(QMetaType::fromType<double>())}}),
                        {{QStringLiteral("FIRMA"), QStringLiteral("Örnek A.Ş.")},
                         {QStringLiteral("DONEMBAS"), QDate(2026, 3, 1)}}};
        QString error;
        const std::optional<Document> document =
            prepare(layout, data, {QString(), QDateTime(QDate(2026, 12, 13), QTime(7, 5))}, &error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->pages.size(), 1);
        // The single text object is the first item of the only page.
        QCOMPARE(document->pages.first().items.first().text, expected);
    }

    // A4 with 10 mm margins: 277 mm of page, 10 mm page header, 7 mm column header and 10 mm page footer.
    // Group A (22 rows of 10 mm after an 8 mm header) ends with its 10 mm footer at 255 mm; group B's header
    // would still fit (263 mm) but not with its first row (273 mm > 267 mm), so both move to page 2.
    void pagination()
    {
        const Layout layout =
            parsed("{\"version\":1,\"page\":{\"paper\":\"A4\",\"margins\":[10,10,10,10]},\"bands\":["
                   "{\"type\":\"pageHeader\",\"height\":10,\"objects\":[{\"type\":\"text\",\"w\":100,\"h\":"
                   "10,\"text\":\"[FIRMA]\"}]},"
                   "{\"type\":\"columnHeader\",\"height\":7,\"objects\":[{\"type\":\"text\",\"w\":40,\"h\":7,"
                   "\"text\":\"Adı\"},"
                   "{\"type\":\"text\",\"x\":40,\"w\":40,\"h\":7,\"text\":\"Tutar\"}]},"
                   "{\"type\":\"groupHeader\",\"group\":\"[BOLUM]\",\"height\":8,\"objects\":[{\"type\":"
                   "\"text\",\"w\":80,\"h\":8,\"text\":\"Grup: [BOLUM]\"}]},"
                   "{\"type\":\"detail\",\"height\":10,\"objects\":[{\"type\":\"text\",\"w\":40,\"h\":10,"
                   "\"text\":\"[AD]\"},"
                   "{\"type\":\"text\",\"x\":40,\"w\":40,\"h\":10,\"text\":\"[TUTAR|#,##0.00]\"}]},"
                   "{\"type\":\"groupFooter\",\"group\":\"[BOLUM]\",\"height\":10,\"objects\":["
                   "{\"type\":\"text\",\"w\":40,\"h\":10,\"text\":\"[BOLUM] toplam\"},"
                   "{\"type\":\"text\",\"x\":40,\"w\":40,\"h\":10,\"text\":\"[SUM(TUTAR)|#,##0.00] "
                   "([COUNT()] kişi)\"}]},"
                   "{\"type\":\"summary\",\"height\":10,\"objects\":[{\"type\":\"text\",\"x\":40,\"w\":80,"
                   "\"h\":10,\"text\":\"Genel: [SUM(TUTAR)|#,##0.00] en çok [MAX(TUTAR)|#,##0.00]\"}]},"
                   "{\"type\":\"pageFooter\",\"height\":10,\"objects\":[{\"type\":\"text\",\"w\":80,\"h\":10,"
                   "\"text\":\"Sayfa [PAGE] / [PAGES] - [SUM(TUTAR)|#,##0.00]\"}]}]}");
        QList<QVariantList> rows;
        // Group A: 22 × 19.99 = 439.78. Group B: 0.01 + 0.02 + 0.03 = 0.06. Together they make
        // 439.84.
        for (int i = 1; i <= 22; ++i)
            rows.append({QStringLiteral("A"), QStringLiteral("Kişi %1").arg(i), 19.99});
        for (double amount : {0.01, 0.02, 0.03})
            rows.append({QStringLiteral("B"), QStringLiteral("Son"), amount});
        const DataSource data{records({"BOLUM", "AD", "TUTAR"}, rows),
                              {{QStringLiteral("FIRMA"), QStringLiteral("Örnek")}}};
        QString error;
        const std::optional<Document> document = prepare(layout, data, {}, &error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->pages.size(), 2);
        const QStringList first = pageText(document->pages.at(0));
        const QStringList second = pageText(document->pages.at(1));
        QCOMPARE(first.mid(0, 3), QStringList({"Örnek", "Adı|Tutar", "Grup: A"}));
        QCOMPARE(first.at(first.size() - 2), QStringLiteral("A toplam|439,78 (22 kişi)"));
        // The page footer sum covers only that page's rows: 439,78 here and 0,06 on page 2, while
        // [PAGES] already shows 2 on page 1.
        QCOMPARE(first.last(), QStringLiteral("Sayfa 1 / 2 - 439,78"));
        QCOMPARE(second.mid(0, 3), QStringList({"Örnek", "Adı|Tutar", "Grup: B"}));
        // Page 2 ends with the B footer, then the summary, then the page footer.
        QCOMPARE(second.at(second.size() - 3), QStringLiteral("B toplam|0,06 (3 kişi)"));
        QCOMPARE(second.at(second.size() - 2), QStringLiteral("Genel: 439,84 en çok 19,99"));
        QCOMPARE(second.last(), QStringLiteral("Sayfa 2 / 2 - 0,06"));
    }

    // Ten thousand amounts of 0,10 and 0,07 add up exactly: 1.000,00 + 700,00.
    void sumsAreExact()
    {
        // Four decimals would show any drift: 10000 × 0.1 = 1000, 10000 × 0.07 = 700, and the
        // average of B is 0.07.
        const Layout layout =
            parsed("{\"version\":1,\"bands\":[{\"type\":\"summary\",\"height\":5,\"objects\":["
                   "{\"type\":\"text\",\"w\":100,\"h\":5,\"text\":\"[SUM(A)|#,##0.0000] [SUM(B)|#,##0.0000] "
                   "[AVG(B)|0.0000]\"}]}]}");
        QList<QVariantList> rows;
        for (int i = 0; i < 10000; ++i)
            rows.append({0.1, 0.07});
        QString error;
        const std::optional<Document> document = prepare(layout, {records({"A", "B"}, rows), {}}, {}, &error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->pages.first().items.first().text, QStringLiteral("1.000,0000 700,0000 0,0700"));
    }

    void safeRichText()
    {
        // b and font with its color stay; onclick, img and the script tags go, but the script's
        // text "a" is kept.
        QCOMPARE(
            safeHtml(QStringLiteral("<b onclick=\"x()\">Kalın</b><img src=\"/etc/passwd\"><script>a</script>"
                                    "<font color=\"red\">kırmızı</font>")),
            QStringLiteral("<b>Kalın</b>a<font color=\"red\">kırmızı</font>"));
    }
};

QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
