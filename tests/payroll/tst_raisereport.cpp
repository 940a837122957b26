/*
 * Tests the salary raise report. It checks how a request's filter and options become a selection,
 * the rows and totals that selection lists, the PDF it saves, how the rate text is read, a run
 * from the command line, and the preview from the raise window. The two groups, one company and
 * five people are created once in initTestCase with no per-test reset. window() checks that a
 * preview leaves MAAS unchanged.
 */
#include "PreviewCapture.h"
#include "TestInstallation.h"

#include "payroll/SalaryRaiseReport.h"
#include "payroll/ui/TMaasArtirF.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// "Personel Maaş Zamları": the preview of a raise over four active people and one who has left.
// A report source's own choices by option name.
using Options = QMap<QString, QString>;

class RaiseReportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }

    // The card number is PS padded to five digits, so 60 becomes "00060".
    void addPerson(int ps, const char *first, const char *last, double salary, int group, const QDate &hired,
                   const QDate &left = {})
    {
        dmod().exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, MAAS, GRUP, IGTARIH, ICTARIH) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {ps, QStringLiteral("%1").arg(ps, 5, 10, QLatin1Char('0')), QString::fromUtf8(first),
                     QString::fromUtf8(last), salary, group, hired,
                     left.isValid() ? QVariant(left) : QVariant(QMetaType::fromType<QDate>())});
    }

    // The rate is inserted last, replacing any "rate" already in the options.
    Report::Request request(const QString &rate, const QMap<QString, QString> &options = {})
    {
        Report::Request r;
        r.options = options;
        r.options.insert(QStringLiteral("rate"), rate);
        return r;
    }

    // Monthly wages in PS order to two decimals, read before and after a preview to detect writes.
    QString salaries()
    {
        QStringList values;
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT MAAS FROM KIMLIK ORDER BY PS"));
        while (query.next())
            values << QString::number(query.value(0).toDouble(), 'f', 2);
        return values.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (1, 'Merkez', 13500)"));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (2, 'Şube', 0)"));
        // The only company, marked '*' in AKTIF; its name is expected in the PDF.
        dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma "
                                   "A.Ş.', 'Sanayi Cad. 5', 'Bursa', '*')"));
        addPerson(1, "Zeynep", "Arslan", 10000, 1, QDate(2019, 5, 1));
        // 12345.67 gives the rounding case in pdf(), and 00003's wage of 0 leaves her money cells
        // blank.
        addPerson(2, "Can", "Öztürk", 12345.67, 2, QDate(2021, 2, 15));
        addPerson(3, "Ayla", "Şen", 0, 1, QDate(2022, 1, 1));
        // 00004 has a leaving date and appears in no expected list or output.
        addPerson(4, "Berk", "Ayrılan", 9000, 1, QDate(2018, 1, 1), QDate(2025, 12, 31));
        addPerson(60, "Deniz", "Kara", 4000, 1, QDate(2024, 6, 1));
    }

    // People still employed, by first name and surname.
    void selection_data()
    {
        QTest::addColumn<Options>("options");
        QTest::addColumn<int>("cardFrom");
        QTest::addColumn<int>("cardTo");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("expected");
        // The order follows first name: Ayla, Can, Deniz, Zeynep. Group is a code here, and the
        // hire-date option is "dd.MM.yyyy" text, so 31.12.2021 keeps 00001 and 00002.
        QTest::newRow("everyone employed") << Options{} << 0 << 0 << 0 << "00003,00002,00060,00001";
        QTest::newRow("only the end: 0 to 50") << Options{} << 0 << 50 << 0 << "00003,00002,00001";
        QTest::newRow("only the start: 50 and up") << Options{} << 50 << 0 << 0 << "00060";
        QTest::newRow("group Merkez") << Options{} << 0 << 0 << 1 << "00003,00060,00001";
        QTest::newRow("hired by the end of 2021")
            << Options{{"hired-by", "31.12.2021"}} << 0 << 0 << 0 << "00002,00001";
    }

    void selection()
    {
        QFETCH(Options, options);
        QFETCH(int, cardFrom);
        QFETCH(int, cardTo);
        QFETCH(int, group);
        QFETCH(QString, expected);
        Report::Request r = request(QStringLiteral("10"), options);
        r.filter.cardFrom = cardFrom;
        r.filter.cardTo = cardTo;
        r.filter.group = group;
        // selection() merges the filter and options into a Selection, which data() then lists.
        const SalaryRaise::Selection chosen = SalaryRaiseReport::selection(dmod(), r);
        QStringList cards;
        for (const QSqlRecord &row : SalaryRaiseReport::data(dmod(), chosen, QStringLiteral("10")).rows)
            cards << row.value(QStringLiteral("PKNO")).toString();
        QCOMPARE(cards.join(QLatin1Char(',')), expected);
        // The window's choices travel through the request unchanged.
        const Report::Request again = SalaryRaiseReport::request(dmod(), chosen, QStringLiteral("10"));
        QCOMPARE(again.filter.group, group);
        QCOMPARE(again.filter.cardFrom, cardFrom);
        QCOMPARE(again.options.value(QStringLiteral("hired-by")).isEmpty(), !chosen.hiredBy.has_value());
    }

    // Rate 10: 12.345,67 becomes 13.580,237; sums 26.345,67 old, 28.980,237 new, 2.634,567 difference.
    void pdf()
    {
        QString error;
        // Looks the source up by its registered name and prepares it with rate "10"; error
        // explains a failure.
        const std::optional<Report::Prepared> report =
            Report::prepareSource(dmod(), m_install->home(), Report::sources()[SalaryRaiseReport::SourceName],
                                  request("10"), &error);
        QVERIFY2(report, qPrintable(error));
        const QString path = m_install->home() + QStringLiteral("/zam.pdf");
        QVERIFY2(Report::saveDocument(report->document, path, &error), qPrintable(error));
        const QString text = pdfText(path);
        // Money is printed to two decimals with dot thousands and comma decimals, so 13580.237
        // shows as 13.580,24 and its difference 1234.567 as 1.234,57.
        for (const char *expected :
             {"Örnek Dokuma A.Ş.", "Personel Maaş Zamları", "Rapor Tarihi ve Saati :", "Zam Oranı : % 10",
              "İşe Giriş Tarihi", "Yeni Maaşı", "Can Öztürk", "13.580,24", "1.234,57",
              "Listelenen Personel Sayısı : 4", "26.345,67", "28.980,24", "2.634,57", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The leaver is left out.
        QVERIFY(!text.contains(QStringLiteral("Berk")));
        // The page's lines, cells left to right; Ayla's zero wage leaves her money cells blank.
        QStringList lines;
        for (const QStringList &cells : Report::textLines(report->document.pages.first()))
            lines << cells.join(QStringLiteral(" | "));
        const QStringList expected{"Kart No | Adı Soyadı | İşe Giriş Tarihi | Eski Maaşı | Yeni Maaşı | Fark",
                                   "00003 | Ayla Şen | 01.01.2022",
                                   "00002 | Can Öztürk | 15.02.2021 | 12.345,67 | 13.580,24 | 1.234,57",
                                   "00060 | Deniz Kara | 01.06.2024 | 4.000,00 | 4.400,00 | 400,00",
                                   "00001 | Zeynep Arslan | 01.05.2019 | 10.000,00 | 11.000,00 | 1.000,00",
                                   "Listelenen Personel Sayısı : 4 | 26.345,67 | 28.980,24 | 2.634,57"};
        // Heading lines come first, so the block is found by its column row before the following
        // lines are compared.
        const int first = int(lines.indexOf(expected.first()));
        QVERIFY2(first >= 0, qPrintable(lines.join(u'\n')));
        QCOMPARE(lines.mid(first, expected.size()), expected);
    }

    void rateText()
    {
        // An empty rate reaches the report as "000", while text that is not a number throws
        // DbError.
        QCOMPARE(SalaryRaiseReport::data(dmod(), {}, QString()).parameters.value(QStringLiteral("ORAN")),
                 QVariant(QStringLiteral("000")));
        QVERIFY_THROWS_EXCEPTION(DbError, SalaryRaiseReport::data(dmod(), {}, QStringLiteral("1a")));
    }

    void commandLine()
    {
        const QString path = m_install->home() + QStringLiteral("/cli.pdf");
        // Runs "maas-zam" for group Merkez, named rather than coded, at 5 percent; "Kayıt: 3"
        // counts 00001, 00003 and 00060.
        const CliRun run = runCli(m_install->home(), AdminUser, QStringLiteral("admin"),
                                  {"report", "maas-zam", "--rate", "5", "--group", "Merkez", "--out", path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("Kayıt: 3")), qPrintable(run.out));
        const QString text = pdfText(path);
        // 4000 × 1.05 = 4.200,00, a difference of 200,00.
        for (const char *expected : {"Deniz Kara", "4.200,00", "200,00", "Listelenen Personel Sayısı : 3"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("Öztürk")));
        // The name "salary-raise" with rate 1000 exits with code 1 and an error about the raise
        // rate.
        const CliRun wrong = runCli(m_install->home(), AdminUser, QStringLiteral("admin"),
                                    {"report", "salary-raise", "--rate", "1000", "--out", path});
        QCOMPARE(wrong.code, 1);
        QVERIFY2(wrong.err.contains(QStringLiteral("Maaş zam oranı")), qPrintable(wrong.err));
    }

    // "Önizleme" shows the report and writes nothing.
    void window()
    {
        TMaasArtirF window(m_install->session);
        QVERIFY(namedChild<QPushButton>(&window, "previewButton")->isEnabled());
        // The rate text appears in the preview as typed, "010".
        namedChild<QLineEdit>(&window, "rate")->setText(QStringLiteral("010"));
        namedChild<QLineEdit>(&window, "cardTo")->setText(QStringLiteral("50"));
        const QString before = salaries();
        // Clicking Preview inside capturePreview records the preview's title and lines.
        const PreviewCapture preview =
            capturePreview([&] { namedChild<QPushButton>(&window, "previewButton")->click(); });
        QVERIFY(preview.shown);
        QCOMPARE(preview.title, QStringLiteral("Personel Maaş Zamları"));
        QVERIFY(preview.lines.contains(QStringLiteral("Zam Oranı : % 010")));
        const QString text = preview.lines.join(u'\n');
        QVERIFY(text.contains(QStringLiteral("Zeynep Arslan")));
        // cardTo 50 leaves out 00060.
        QVERIFY(!text.contains(QStringLiteral("Deniz Kara")));
        // Salaries match those read before the preview.
        QCOMPARE(salaries(), before);
    }
};

QTEST_MAIN(RaiseReportTest)
#include "tst_raisereport.moc"
