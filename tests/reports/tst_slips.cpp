/*
 * Checks the March 2026 salary slips end to end. SalarySlips::buildQuery is run straight against
 * the database for each filter case. Report::prepareSource with the "slips" source then builds
 * pages that are saved to PDF, shown in TRPreviewF, printed, saved in other formats and produced
 * again through pdks-cli. initTestCase fills one shared installation once, and every slot reads
 * that data. brokenLayout overwrites the shipped layout and reinstalls it before it ends, because
 * commandLine runs after it and prepares the same report.
 */
#include "TestInstallation.h"

#include "payroll/SalarySlips.h"
#include "reports/ReportSources.h"
#include "reports/ui/TPusulaAF.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/PayrollColumns.h"
#include "widgets/TRPreviewF.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(GeneralPayroll::Filter)

namespace {

// Splits on single spaces only, so runs of spaces give empty words; those are kept and sorted with
// the rest, and both sides of a comparison go through the same split.
QStringList sortedWords(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '));
    words.sort();
    return words;
}

} // namespace

// Salary slips of March 2026 for three people of a department and group, one whose department has no
// BOLUM row, and one who left before the period.
class SlipsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Every wage row is written for exactly this period, and the query and report requests use the
    // same dates; the "other period" case shows that a request ending on 30 March finds none of
    // them.
    const QDate m_start{2026, 3, 1};
    const QDate m_end{2026, 3, 31};

    const TDmod &dmod() const { return m_install->dmod; }

    // Each person gets group 1, start date 1 January 2020 and MAAS 30000; an invalid left date
    // writes a NULL ICTARIH, so only people given a date count as having left.
    void addPerson(int ps, const QString &first, const QString &last, int department, const QDate &left = {})
    {
        // The card number is PS zero-padded to five digits, e.g. 150 becomes "00150", matching the
        // PKNO strings that addWage and the expected lists use.
        const QString card = QStringLiteral("%1").arg(ps, 5, 10, QLatin1Char('0'));
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, BOLUM, GRUP, IGTARIH, ICTARIH, MAAS) "
                           "VALUES (?, ?, ?, ?, ?, 1, ?, ?, 30000)"),
            {ps, card, first, last, department, QDate(2020, 1, 1),
             left.isValid() ? QVariant(left) : QVariant()});
    }

    // Writes one UCRETLER row covering m_start to m_end; UCRET1 repeats the normal-time wage nc,
    // and the hours and days are fixed at 180:00 and 22.
    void addWage(const QString &card, double nc, double ncPaid, double fm, double fmPaid, double travel)
    {
        dmod().exec(
            QStringLiteral(
                "INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, NCODENEN, FMUCRET, "
                "FMODENEN, YOLU, UCRET1, SAAT1, GUN1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '180:00', 22)"),
            {card, m_start, m_end, nc, ncPaid, fm, fmPaid, travel, nc});
    }

    // Returns each row's PKNO in the order the built query yields them, joined with commas, so the
    // expected strings check the ordering too; no rows give an empty string.
    QString cards(const GeneralPayroll::Filter &filter)
    {
        QStringList list;
        const GeneralPayroll::Query q = SalarySlips::buildQuery(filter, {1});
        QSqlQuery rows = dmod().exec(q.sql, q.values);
        while (rows.next())
            list << rows.value(QStringLiteral("PKNO")).toString();
        return list.join(QLatin1Char(','));
    }

    // Prepares the "slips" source for m_start to m_end with no other filter, using the layouts
    // under the installation's home; on failure the result is empty and error holds the reason.
    std::optional<Report::Prepared> slips(QString *error)
    {
        Report::Request request;
        request.filter.start = m_start;
        request.filter.end = m_end;
        return Report::prepareSource(dmod(), m_install->home(), Report::sources()[QStringLiteral("slips")],
                                     request, error);
    }

private slots:
    // Runs once before all slots, so the rows written here are shared by every slot of this class.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(QStringLiteral(
            "INSERT INTO BORDRO (KOD, AD, KAD, BKOD) VALUES (1, 'Normal Çalışma', 'N.Ç.', 'N')"));
        // The 1 matches the BORDRO KOD inserted just above and the {1} that cards() passes to
        // buildQuery.
        addPayrollFieldColumns(dmod(), 1);
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        dmod().exec(
            QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma A.Ş.', "
                           "'Sanayi Cad. 5', 'Bursa', '*')"));
        addPerson(1, QStringLiteral("Şükrü"), QStringLiteral("Öztürk"), 1);
        addPerson(2, QStringLiteral("Çağla"), QStringLiteral("Işık"), 1);
        addPerson(150, QStringLiteral("İlker"), QStringLiteral("Ünal"), 1);
        // Department 9 has no BOLUM row, so this person is expected in no query result and on no
        // slip.
        addPerson(3, QStringLiteral("Gönül"), QStringLiteral("Bölümsüz"), 9);
        // Left on 27 February 2026, before the period starts, so this person is left out even
        // though department and group match.
        addPerson(4, QStringLiteral("Ayten"), QStringLiteral("Ayrılmış"), 1, QDate(2026, 2, 27));
        // Net = NCUCRET + YOLU - NCODENEN + FMUCRET - FMODENEN.
        addWage(QStringLiteral("00001"), 12345.67, 1000, 234.50, 0, 0); // 11.580,17
        addWage(QStringLiteral("00002"), 9876.54, 0, 0, 0, 300);        // 10.176,54
        addWage(QStringLiteral("00150"), 5000, 0, 100.25, 100.25, 0);   //  5.000,00
        addWage(QStringLiteral("00003"), 7000, 0, 0, 0, 0);
        addWage(QStringLiteral("00004"), 7000, 0, 0, 0, 0);
    }

    // Each case changes one field of the full-March filter; only people 1, 2 and 150 can ever
    // match, since the other two are excluded by department and leaving date.
    void query_data()
    {
        QTest::addColumn<GeneralPayroll::Filter>("filter");
        QTest::addColumn<QString>("expected");
        GeneralPayroll::Filter march;
        march.start = m_start;
        march.end = m_end;
        QTest::newRow("period") << march << "00001,00002,00150";
        GeneralPayroll::Filter from = march;
        // A cardFrom of 2 drops card 00001 but keeps 00150, and the remaining rows stay in card
        // order.
        from.cardFrom = 2;
        QTest::newRow("card from alone") << from << "00002,00150";
        GeneralPayroll::Filter to = march;
        // A cardTo of 2 keeps 00001 and 00002 and drops 00150.
        to.cardTo = 2;
        QTest::newRow("card to alone") << to << "00001,00002";
        GeneralPayroll::Filter surname = march;
        // The expected order follows the surnames Işık, Öztürk, Ünal rather than the card numbers.
        surname.order = GeneralPayroll::Order::SurnameName;
        QTest::newRow("by surname") << surname << "00002,00001,00150";
        GeneralPayroll::Filter otherEnd = march;
        // The wage rows end on 31 March, so a period ending one day earlier finds no rows.
        otherEnd.end = QDate(2026, 3, 30);
        QTest::newRow("other period") << otherEnd << "";
        GeneralPayroll::Filter group = march;
        // Every person was added with GRUP 1, so group 2 matches nobody.
        group.group = 2;
        QTest::newRow("other group") << group << "";
    }

    void query()
    {
        QFETCH(GeneralPayroll::Filter, filter);
        QFETCH(QString, expected);
        QCOMPARE(cards(filter), expected);
    }

    // The PDF's text layer holds the names with their Turkish letters and the net amounts; two slips a page.
    void pdf()
    {
        QString error;
        const std::optional<Report::Prepared> prepared = slips(&error);
        QVERIFY2(prepared, qPrintable(error));
        // Three rows for people 1, 2 and 150; at two slips a page that makes two pages.
        QCOMPARE(prepared->data.rows.size(), 3);
        QCOMPARE(prepared->document.pages.size(), 2);
        const QString path = m_install->home() + QStringLiteral("/pusula.pdf");
        QVERIFY2(Report::saveDocument(prepared->document, path, &error), qPrintable(error));
        const QString text = pdfText(path);
        for (const char *expected :
             {"Örnek Dokuma A.Ş.", "Şükrü Öztürk", "Çağla Işık", "İlker Ünal", "11.580,17 TL", "10.176,54 TL",
              "5.000,00 TL", "01.03.2026 - 31.03.2026", "Normal Çalışma"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The surnames of the two excluded people must not appear anywhere on the slips.
        QVERIFY(!text.contains(QStringLiteral("Bölümsüz")));
        QVERIFY(!text.contains(QStringLiteral("Ayrılmış")));
    }

    // "Önizleme" shows the pages that "Yazdır" sends to the printer.
    void previewAndPrintAgree()
    {
        QString error;
        const std::optional<Report::Prepared> prepared = slips(&error);
        QVERIFY2(prepared, qPrintable(error));
        TRPreviewF preview(m_install->session, *prepared);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Önizleme"));
        QCOMPARE(preview.document().pages.size(), 2);
        // With two pages, one step forward reaches the last page (index 1), where nextAction is
        // disabled.
        namedChild<QAction>(&preview, "nextAction")->trigger();
        QCOMPARE(preview.currentPage(), 1);
        QVERIFY(!namedChild<QAction>(&preview, "nextAction")->isEnabled());
        namedChild<QAction>(&preview, "firstAction")->trigger();
        QCOMPARE(preview.currentPage(), 0);
        // actualAction is triggered first so zooming starts from the same value whatever the
        // preview opened with; one zoom-in step then gives 105.
        namedChild<QAction>(&preview, "actualAction")->trigger();
        namedChild<QAction>(&preview, "zoomInAction")->trigger();
        QCOMPARE(preview.zoomPercent(), 105);

        const QString saved = m_install->home() + QStringLiteral("/onizleme.pdf");
        QVERIFY(preview.saveTo(saved));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = m_install->home() + QStringLiteral("/yazici.pdf");
        printer.setOutputFileName(printed);
        // print takes the prepared document directly rather than the preview widget, so the
        // comparison below checks that both paths render the same pages.
        QVERIFY(TRPreviewF::print(m_install->session, prepared->document, printer));
        QCOMPARE(printer.docName(), QStringLiteral("Personel Maaş Pusulası"));
        const QString previewText = pdfText(saved);
        QVERIFY(previewText.contains(QStringLiteral("Çağla Işık")));
        // Compared as sorted word lists, so only the words must agree, not the order in which the
        // two PDF text layers give them.
        QCOMPARE(sortedWords(pdfText(printed)), sortedWords(previewText));

        // A prepared report saved and opened again shows the same pages.
        const QString frp = m_install->home() + QStringLiteral("/rapor.frp");
        // saveTo is given .frp, .pdf and .csv paths and each result is checked in its own format;
        // reopening the .frp and saving it as PDF again must reproduce the preview's text exactly.
        QVERIFY(preview.saveTo(frp));
        QVERIFY(preview.openFrom(frp));
        QVERIFY(preview.saveTo(m_install->home() + QStringLiteral("/yeniden.pdf")));
        QCOMPARE(pdfText(m_install->home() + QStringLiteral("/yeniden.pdf")), previewText);

        const QString csv = m_install->home() + QStringLiteral("/rapor.csv");
        QVERIFY(preview.saveTo(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In the CSV a slip's label and value cells sit side by side on one comma-separated line.
        QVERIFY(QString::fromUtf8(file.readAll())
                    .contains(QStringLiteral("Adı Soyadı :,Çağla Işık,Grubu :,Merkez")));

        // Clearing the recorded dialogs first makes lastText come from sendMail alone; sendMail
        // fails here, and its message mentions email.
        m_install->dialogs.shown.clear();
        QVERIFY(!preview.sendMail());
        QVERIFY(m_install->dialogs.lastText().contains(QStringLiteral("email")));
    }

    // A broken slip layout is reported with its name and place; nothing is shown.
    void brokenLayout()
    {
        // The salary-slip command must have a window opener registered.
        QVERIFY(windowOpeners().contains(Commands::SalarySlip));
        const QString path = Report::layoutPath(m_install->home(), SalarySlips::LayoutFile);
        QFile::remove(path);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One detail band with one text object whose text opens a '[' field reference that
            // never closes; the expected message points at band 1, object 1, character 1.
            file.write(
                "{\"version\": 1, \"bands\": [{\"type\": \"detail\", \"objects\": [{\"type\": \"text\", "
                "\"text\": \"[NET\"}]}]}");
        }
        TPusulaAF window(m_install->session);
        QCOMPARE(window.windowTitle(), QStringLiteral("Personel Maaş Pusulası Ayarları"));
        namedChild<QDateEdit>(&window, "startDate")->setDate(m_start);
        namedChild<QDateEdit>(&window, "endDate")->setDate(m_end);
        // Cleared so that lastTitle and lastText come from the preview click alone.
        m_install->dialogs.shown.clear();
        namedChild<QPushButton>(&window, "previewButton")->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Rapor Hatası"));
        QCOMPARE(m_install->dialogs.lastText(),
                 QStringLiteral(
                     "Rapor şablonu okunamadı: %1\nbant 1, nesne 1: \"text\": kapanmayan '[' (karakter 1)")
                     .arg(path));
        // Start-up puts the shipped layout back once the broken one is removed.
        QFile::remove(path);
        // Reinstalling the shipped layouts makes the report preparable again, which commandLine,
        // run after this slot, relies on.
        QVERIFY(Report::installLayouts(m_install->home()));
        QString error;
        QVERIFY2(slips(&error), qPrintable(error));
    }

    // pdks-cli finds a report by its name or its other name, in any case, and lists them all.
    void commandLine()
    {
        // --list must exit with 0 and print each source as "name | other name", a tab, then its
        // title.
        const CliRun list = runCli(m_install->home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                   {QStringLiteral("report"), QStringLiteral("--list")});
        QCOMPARE(list.code, 0);
        QVERIFY2(list.out.contains(QStringLiteral("slips | pusula\tMaaş Pusulası")), qPrintable(list.out));
        const QString path = m_install->home() + QStringLiteral("/cli.pdf");
        // The name is given in capitals and the two dates in different forms, ISO and
        // day.month.year; both must be accepted.
        const CliRun run =
            runCli(m_install->home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                   {QStringLiteral("report"), QStringLiteral("PUSULA"), QStringLiteral("--from"),
                    QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("31.03.2026"),
                    QStringLiteral("--out"), path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(pdfText(path).contains(QStringLiteral("Şükrü Öztürk")));
        // An unknown report name exits with code 1 and names the report in the error text.
        const CliRun unknown = runCli(m_install->home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                      {QStringLiteral("report"), QStringLiteral("yok"), QStringLiteral("--out"),
                                       path});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("Bilinmeyen rapor \"yok\"")));
    }
};

QTEST_MAIN(SlipsTest)
#include "tst_slips.moc"
