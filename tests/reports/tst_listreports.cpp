/*
 * Tests the extras, leave and head-count list reports against one TestInstallation database that
 * initTestCase seeds once for every slot. The query tests call the report row functions with
 * filters and compare card numbers, days or counts in report order. Other tests check the
 * spreadsheet export's groups and totals, the text of the printed PDFs, the command-line runner
 * with its options and rights, the menu registration, and the three settings windows. The windows
 * are driven through their named children, and onModal closes the preview or file dialog a button
 * opens. Because every slot reads the same seed rows, any change to them changes the expected
 * strings throughout.
 */
#include "TestInstallation.h"

#include "reports/ExtrasReport.h"
#include "reports/HeadCountReport.h"
#include "reports/LeaveReport.h"
#include "reports/ReportSources.h"
#include "reports/ui/TAvansRAF.h"
#include "reports/ui/TPerIzinF.h"
#include "reports/ui/TPerSayF.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/MainMenu.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Registering these types lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(ExtrasReport::Filter)
Q_DECLARE_METATYPE(LeaveReport::Filter)
Q_DECLARE_METATYPE(HeadCountReport::Criterion)
Q_DECLARE_METATYPE(Employment)

namespace {

// Every seed and filter date is built through this helper, so rows and the expected strings share
// one month and year.
QDate march(int day)
{
    return QDate(2026, 3, day);
}

// Runs a command; every modal window of type T that opens meanwhile is handed to `act`, which closes it.
// Returns how many opened.
template <typename T> int onModal(const std::function<void()> &command, const std::function<void(T *)> &act)
{
    // The timer polls every 20 ms while command runs; it only fires because a modal dialog's exec
    // spins the event loop.
    int seen = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Only a modal widget of type T counts, so other modal windows are left alone.
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            ++seen;
            // act must close the window; otherwise the modal exec inside command never returns.
            act(window);
        }
    });
    watch.start(20);
    command();
    // A command that opens no modal window returns 0, which the callers' QCOMPARE against 1
    // catches.
    return seen;
}

// The spreadsheet export is in the windows-1254 code page, so it is decoded before Turkish text is
// compared.
QString fromCodePage(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1254");
    return decoder(bytes);
}

} // namespace

// Five people: two in "Üretim", one in "Muhasebe", one ("Bölümsüz") whose department 9 has no BOLUM row and
// one who left in February. Extras of March alternate between types by date; leave of March has a
// three-day full-day leave, hourly leaves and one with a reason typed by hand.
class ListReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    QString home() const { return m_install->home(); }

    // The card number is ps padded to five digits, for example 150 gives "00150"; a null left date
    // marks a person still employed.
    void addPerson(int ps, const QString &first, const QString &last, int department, int group, int job,
                   const QVariant &service, int status, int company, const QDate &left = {})
    {
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, BOLUM, GRUP, GOREV, SERVIS, DURUM, "
                           "SIRKET, IGTARIH, ICTARIH, MAAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "30000)"),
            {ps, QStringLiteral("%1").arg(ps, 5, 10, QLatin1Char('0')), first, last, department, group, job,
             service, status, company, QDate(2020, 1, 6), left.isValid() ? QVariant(left) : QVariant()});
    }

    // VTARIH is always one day before TARIH, which the export test reads back as the hand-over
    // date.
    void addExtra(const char *card, const QDate &date, int type, double amount)
    {
        dmod().exec(
            QStringLiteral("INSERT INTO AVANS (PKNO, TARIH, VTARIH, TURKOD, MIKTAR) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(card), date, date.addDays(-1), type, amount});
    }

    void addLeave(const char *card, const QDate &date, const char *pay, const QString &reason,
                  const char *from, const char *to, const char *credited)
    {
        // The static counter keeps SIRA unique over all calls in the test run.
        static int sequence = 0;
        // A null pointer becomes an SQL NULL, so hourly leaves leave SURESAAT empty and full-day
        // leaves leave the hours empty.
        const auto text = [](const char *value) {
            return value ? QVariant(QString::fromLatin1(value)) : QVariant();
        };
        dmod().exec(QStringLiteral("INSERT INTO OZELIZIN (SIRA, PKNO, TARIH, TIP, MAZERET, BASSAAT, BITSAAT, "
                                   "SURESAAT, EBALAN, OTOCIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '0')"),
                    {++sequence, QString::fromLatin1(card), date, QString::fromUtf8(pay), reason, text(from),
                     text(to), text(credited)});
    }

    // Card numbers of the extras report's rows, in report order.
    QString extrasCards(const ExtrasReport::Filter &filter)
    {
        QStringList cards;
        for (const QSqlRecord &row : ExtrasReport::rows(dmod(), filter))
            cards << row.value(QStringLiteral("PKNO")).toString();
        return cards.join(QLatin1Char(','));
    }

    // The leave report's rows as card@day, in report order.
    QString leaveRows(const LeaveReport::Filter &filter)
    {
        QStringList rows;
        for (const QSqlRecord &row : LeaveReport::rows(dmod(), filter))
            rows << row.value(QStringLiteral("PKNO")).toString() + QLatin1Char('@') +
                        row.value(QStringLiteral("TARIH")).toDate().toString(QStringLiteral("dd"));
        return rows.join(QLatin1Char(','));
    }

    // On failure the error goes to the warning log and nullopt is returned, so the caller's
    // QVERIFY fails with the reason visible.
    std::optional<Report::Prepared> prepared(const QString &source, const Report::Request &request)
    {
        QString error;
        std::optional<Report::Prepared> result =
            Report::prepareSource(dmod(), home(), *Report::findSource(source), request, &error);
        if (!result)
            qWarning("%s", qPrintable(error));
        return result;
    }

    // A save failure returns the error text instead of PDF text, so the contains checks that
    // follow fail.
    QString pdfOf(const Report::Prepared &report, const QString &name)
    {
        const QString path = home() + QLatin1Char('/') + name;
        QString error;
        if (!Report::saveDocument(report.document, path, &error))
            return error;
        return pdfText(path);
    }

private slots:
    void initTestCase()
    {
        // One installation serves all slots; rows are added here only, never per test.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // Department 9 and job 3's people are left out on purpose: 9 has no BOLUM row and nobody
        // holds job 3.
        const char *lists[] = {
            "INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')",
            "INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Muhasebe')",
            "INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')",
            "INSERT INTO GRUP (KOD, AD) VALUES (2, 'Vardiya')",
            "INSERT INTO GOREV (KOD, AD) VALUES (1, 'Operatör')",
            "INSERT INTO GOREV (KOD, AD) VALUES (2, 'Şef')",
            "INSERT INTO GOREV (KOD, AD) VALUES (3, 'Boş Görev')",
            "INSERT INTO SERVIS (KOD, AD) VALUES (1, 'Servis A')",
            "INSERT INTO DURUM (KOD, AD) VALUES (1, 'Kadrolu')",
            "INSERT INTO DURUM (KOD, AD) VALUES (2, 'Stajyer')",
            "INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma A.Ş.', 'Sanayi Cad. 5', "
            "'Bursa', '*')",
            "INSERT INTO FIRMA (KOD, AD) VALUES (2, 'Yan Firma')",
            "INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (1, 'Prim', '+')",
            "INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (2, 'Avans', '-')",
            "INSERT INTO AVTUR (KOD, TUR, ISARET) VALUES (3, 'Yol Ücreti', '+')",
        };
        for (const char *statement : lists)
            dmod().exec(QString::fromUtf8(statement));
        addPerson(1, QStringLiteral("Şükrü"), QStringLiteral("Öztürk"), 1, 1, 1, 1, 1, 1);
        addPerson(2, QStringLiteral("Çağla"), QStringLiteral("Işık"), 2, 1, 2, 1, 1, 1);
        addPerson(3, QStringLiteral("Gönül"), QStringLiteral("Bölümsüz"), 9, 1, 1, QVariant(), 1, 1);
        // Card 00004 left before the month but still has an extra and a leave inside it.
        addPerson(4, QStringLiteral("Ayten"), QStringLiteral("Ayrılmış"), 1, 2, 1, QVariant(), 2, 2,
                  QDate(2026, 2, 27));
        addPerson(150, QStringLiteral("İlker"), QStringLiteral("Ünal"), 1, 2, 1, QVariant(), 1, 1);

        // Earnings 300 + 150,50 + 400 = 850,50; deductions 500 + 250 + 1.000 = 1.750,00 (the "Bölümsüz" one
        // and February's are not listed).
        addExtra("00001", march(5), 2, -500);
        addExtra("00002", march(5), 2, -250);
        addExtra("00150", march(5), 1, 300);
        addExtra("00001", march(10), 2, -1000);
        // Card 00003 belongs to department 9, so the extras queries never list this row.
        addExtra("00003", march(10), 2, -700);
        addExtra("00002", march(20), 3, 150.5);
        // This row falls in the previous month and is outside every month-wide filter.
        addExtra("00001", QDate(2026, 2, 28), 2, -99);
        // Card 00004 has left, yet its extra is listed, because the extras query does not filter
        // on leaving.
        addExtra("00004", march(31), 1, 400);

        // Three full-day rows for card 00002, each credited 07:30 in SURESAAT with no hours.
        for (int day = 10; day <= 12; ++day)
            addLeave("00002", march(day), "Ücretli", QStringLiteral("Yıllık İzin"), nullptr, nullptr,
                     "07:30");
        // Hourly leave: start and end hours given, SURESAAT left NULL.
        addLeave("00001", march(11), "Ücretsiz", QStringLiteral("SSK Vizite"), "14:00", "16:00", nullptr);
        addLeave("00150", march(9), "Ücretli", QStringLiteral("Özel"), "08:00", "10:30", nullptr);
        addLeave("00003", march(11), "Ücretsiz", QStringLiteral("Raporlu"), nullptr, nullptr, "07:30");
        addLeave("00004", march(20), "Ücretsiz", QStringLiteral("Hasta"), nullptr, nullptr, "07:30");
        // This row falls in the following month and is outside every month-wide filter.
        addLeave("00001", QDate(2026, 4, 1), "Ücretsiz", QStringLiteral("Hasta"), "08:00", "09:00", nullptr);
        // The reason is typed by hand and is not among the window's list entries.
        addLeave("00150", march(11), "Ücretli", QStringLiteral("Kendi Sebebi"), "09:00", "10:00", nullptr);
    }

    void extrasQuery_data()
    {
        QTest::addColumn<ExtrasReport::Filter>("filter");
        QTest::addColumn<QString>("expected");
        // Each row is the whole of March with one change.
        const auto row = [](const char *name, const char *expected,
                            const std::function<void(ExtrasReport::Filter &)> &change) {
            ExtrasReport::Filter f;
            f.start = march(1);
            f.end = march(31);
            change(f);
            QTest::newRow(name) << f << QString::fromUtf8(expected);
        };
        using F = ExtrasReport::Filter;
        // On the 5th the two type-2 rows come before the type-1 row, so ordering within a date is
        // not by type code.
        row("month, by date then type then card", "00001,00002,00150,00001,00002,00004", [](F &) {});
        row("type Avans", "00001,00002,00001", [](F &f) { f.type = 2; });
        // Department 1 covers cards 00001, 00150 and 00004, whether or not they have left.
        row("department", "00001,00150,00001,00004", [](F &f) { f.people.department = 1; });
        row("group", "00150,00004", [](F &f) { f.people.group = 2; });
        row("job", "00002,00002", [](F &f) { f.people.job = 2; });
        row("company", "00004", [](F &f) { f.people.company = 2; });
        // cardFrom alone is an open lower bound: 2 keeps 00002 and above.
        row("card start alone", "00002,00150,00002,00004", [](F &f) { f.people.cardFrom = 2; });
        row("card end alone", "00001,00002,00001,00002", [](F &f) { f.people.cardTo = 2; });
        // The numeric range 2 to 100 drops 00001 and 00150.
        row("card range", "00002,00002,00004", [](F &f) {
            f.people.cardFrom = 2;
            f.people.cardTo = 100;
        });
        // Only the 10th: its rows are 00001 and 00003, and 00003 drops out because department 9
        // has no BOLUM row.
        row("department without BOLUM row", "00001", [](F &f) { f.start = f.end = march(10); });
        // The end date is inclusive: all three rows of the 5th appear.
        row("both ends included", "00001,00002,00150", [](F &f) { f.end = march(5); });
    }

    void extrasQuery()
    {
        QFETCH(ExtrasReport::Filter, filter);
        QFETCH(QString, expected);
        QCOMPARE(extrasCards(filter), expected);
    }

    // The types alternate by date: Avans, Prim on the 5th, Avans on the 10th, then Yol Ücreti and Prim. Each
    // run is its own group with its own total.
    void extrasXmlGroups()
    {
        ExtrasReport::Filter filter;
        filter.start = march(1);
        filter.end = march(31);
        // The export takes the same rows as the query, turned into records; the timestamp goes
        // only into the file header.
        const QString xml = fromCodePage(Spreadsheet::extrasReportXml(
            ExtrasReport::xmlRecords(ExtrasReport::rows(dmod(), filter)), QDateTime::currentDateTime()));
        QStringList groups;
        QStringList totals;
        static const QRegularExpression groupRow(QStringLiteral(">TUR : ([^<]*)<"));
        static const QRegularExpression totalRow(QStringLiteral("ss:Formula=\"([^\"]*)\""));
        for (auto it = groupRow.globalMatch(xml); it.hasNext();)
            groups << it.next().captured(1);
        for (auto it = totalRow.globalMatch(xml); it.hasNext();)
            totals << it.next().captured(1);
        // Names appear without Turkish letters, for example "Yol Ucreti", as the export writes
        // them.
        QCOMPARE(groups,
                 QStringList({QStringLiteral("Avans"), QStringLiteral("Prim"), QStringLiteral("Avans"),
                              QStringLiteral("Yol Ucreti"), QStringLiteral("Prim")}));
        // Each total sums the rows above it by relative reference: the first group of two records
        // gets R[-3], the single-record groups R[-2].
        QCOMPARE(totals,
                 QStringList({QStringLiteral("=SUM(R[-3]C:R[-1]C)"), QStringLiteral("=SUM(R[-2]C:R[-1]C)"),
                              QStringLiteral("=SUM(R[-2]C:R[-1]C)"), QStringLiteral("=SUM(R[-2]C:R[-1]C)"),
                              QStringLiteral("=SUM(R[-2]C:R[-1]C)")}));
        // The fourth column carries the hand-over date (a day before the booking date here).
        QVERIFY(xml.contains(QStringLiteral("<Data ss:Type=\"String\">Sukru</Data>")));
        QVERIFY(xml.contains(QStringLiteral("<Data ss:Type=\"String\">04.03.2026</Data>")));
        // The department-9 card's row does not appear in the export either.
        QVERIFY(!xml.contains(QStringLiteral("Bolumsuz")));
    }

    void leaveQuery_data()
    {
        using namespace LeaveReport;
        QTest::addColumn<LeaveReport::Filter>("filter");
        QTest::addColumn<QString>("expected");
        // Each row is the whole of March with one change.
        const auto row = [](const char *name, const QString &expected,
                            const std::function<void(Filter &)> &change) {
            Filter f;
            f.start = march(1);
            f.end = march(31);
            change(f);
            QTest::newRow(name) << f << expected;
        };
        // Per-person order is by card, then day; card 00003 is missing because department 9 has no
        // BOLUM row, and both out-of-month rows are missing.
        const QString everyone =
            QStringLiteral("00001@11,00002@10,00002@11,00002@12,00004@20,00150@09,00150@11");
        row("per person: three-day leave is three rows", everyone, [](Filter &) {});
        // Per-day order is by date, then card.
        row("per day", "00150@09,00002@10,00001@11,00002@11,00150@11,00002@12,00004@20",
            [](Filter &f) { f.kind = Kind::PerDay; });
        row("full-day only", "00002@10,00002@11,00002@12,00004@20",
            [](Filter &f) { f.length = Length::FullDay; });
        // Hourly rows are the ones without SURESAAT: the three with start and end hours.
        row("hourly: no SURESAAT", "00001@11,00150@09,00150@11",
            [](Filter &f) { f.length = Length::Hourly; });
        row("paid", "00002@10,00002@11,00002@12,00150@09,00150@11", [](Filter &f) { f.pay = Pay::Paid; });
        row("unpaid", "00001@11,00004@20", [](Filter &f) { f.pay = Pay::Unpaid; });
        row("reason from the list", "00002@10,00002@11,00002@12",
            [](Filter &f) { f.reason = QStringLiteral("Yıllık İzin"); });
        // A reason that is not in the list filters nothing, and "Tümü" behaves the same way.
        row("typed reason restricts nothing", everyone,
            [](Filter &f) { f.reason = QStringLiteral("Kendi Sebebi"); });
        row("reason Tümü", everyone, [](Filter &f) { f.reason = QStringLiteral("Tümü"); });
        // Card bounds are compared as text: "00150" sorts after "00100" and is dropped.
        row("card range as text", "00002@10,00002@11,00002@12,00004@20", [](Filter &f) {
            f.cardFrom = QStringLiteral("00002");
            f.cardTo = QStringLiteral("00100");
        });
        row("card start alone", "00004@20,00150@09,00150@11",
            [](Filter &f) { f.cardFrom = QStringLiteral("00004"); });
        row("card end alone", "00001@11", [](Filter &f) { f.cardTo = QStringLiteral("00001"); });
        row("department", "00001@11,00004@20,00150@09,00150@11", [](Filter &f) { f.people.department = 1; });
        // On the 11th card 00003's leave is dropped for its department, leaving three rows.
        row("one day, department without BOLUM row", "00001@11,00002@11,00150@11", [](Filter &f) {
            f.start = f.end = march(11);
            f.kind = Kind::PerDay;
        });
    }

    void leaveQuery()
    {
        QFETCH(LeaveReport::Filter, filter);
        QFETCH(QString, expected);
        QCOMPARE(leaveRows(filter), expected);
    }

    void headCount_data()
    {
        using HeadCountReport::Criterion;
        QTest::addColumn<HeadCountReport::Criterion>("criterion");
        QTest::addColumn<Employment>("employment");
        // Counts are sorted in the test, by code point, so names starting with Ü or Ö come after
        // the plain letters.
        QTest::addColumn<QString>("expected"); // name=count, sorted by name
        // Active people in department 1 are cards 00001 and 00150; department 9 has no name, so it
        // is not listed.
        QTest::newRow("departments, active")
            << Criterion::Department << Employment::Active << "Muhasebe=1,Üretim=2";
        QTest::newRow("departments, left") << Criterion::Department << Employment::Left << "Üretim=1";
        // With leavers included, card 00004 raises department 1 to 3.
        QTest::newRow("departments, all")
            << Criterion::Department << Employment::All << "Muhasebe=1,Üretim=3";
        // Group 1 counts cards 00001, 00002 and 00003, since group 1 has a row even though 00003's
        // department has none.
        QTest::newRow("groups, active") << Criterion::Group << Employment::Active << "Merkez=3,Vardiya=1";
        // Job 1 has four people including the leaver; job 3 has nobody and gets no row.
        QTest::newRow("jobs: a job without people is left out")
            << Criterion::Job << Employment::All << "Operatör=4,Şef=1";
        // Only cards 00001 and 00002 have a service.
        QTest::newRow("services: people without one are left out")
            << Criterion::Service << Employment::All << "Servis A=2";
        QTest::newRow("status, active") << Criterion::Status << Employment::Active << "Kadrolu=4";
        // Company 2 holds only the leaver; the other four people are in company 1.
        QTest::newRow("companies in column SIRKET")
            << Criterion::Company << Employment::All << "Yan Firma=1,Örnek Dokuma A.Ş.=4";
    }

    void headCount()
    {
        QFETCH(HeadCountReport::Criterion, criterion);
        QFETCH(Employment, employment);
        QFETCH(QString, expected);
        QStringList counts;
        for (const QSqlRecord &row : HeadCountReport::rows(dmod(), criterion, employment))
            counts << row.value(QStringLiteral("AD")).toString().trimmed() + QLatin1Char('=') +
                          row.value(QStringLiteral("SAYI")).toString();
        // Sorting makes the check independent of the report's own order.
        counts.sort();
        QCOMPARE(counts.join(QLatin1Char(',')), expected);
    }

    void layoutFiles()
    {
        using HeadCountReport::Criterion;
        QStringList names;
        // Each criterion has its own layout file; all of them, plus both leave kinds and the
        // extras layout, must ship.
        for (Criterion c : {Criterion::Department, Criterion::Group, Criterion::Job, Criterion::Service,
                            Criterion::Status, Criterion::Company})
            names << HeadCountReport::layoutFile(c);
        names << LeaveReport::layoutFile(LeaveReport::Kind::PerPerson)
              << LeaveReport::layoutFile(LeaveReport::Kind::PerDay) << ExtrasReport::LayoutFile;
        QCOMPARE(names.join(QLatin1Char(' ')),
                 QStringLiteral("BOLUMS.frf GRUPS.frf GOREVS.frf SERVISS.frf DURUMS.frf FIRMAS.frf "
                                "Kisisel_Izin.frf Izin_Genel.frf Avans.frf"));
        for (const QString &name : names)
            QVERIFY2(Report::shippedLayouts().contains(name), qPrintable(name));
    }

    // The printed extras report: company, range, people with their Turkish letters, the three totals.
    void extrasPdf()
    {
        Report::Request request;
        request.filter.start = march(1);
        request.filter.end = march(31);
        const std::optional<Report::Prepared> report = prepared(QStringLiteral("avans"), request);
        QVERIFY(report);
        // Six rows: the whole month's extras without the department-9 and previous-month rows.
        QCOMPARE(report->data.rows.size(), 6);
        const QString text = pdfOf(*report, QStringLiteral("avans.pdf"));
        // The net figure is 850,50 earnings minus 1.750,00 deductions, giving -899,50.
        for (const char *expected :
             {"PERSONEL EK KAZANÇ VE KESİNTİ RAPORU", "Örnek Dokuma A.Ş.", "01.03.2026 - 31.03.2026",
              "Türü: Tümü", "Şükrü Öztürk", "İlker Ünal", "Yol Ücreti", "Toplam Kazanç : 850,50",
              "Toplam Kesinti : 1.750,00", "-899,50", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("Bölümsüz")));
    }

    // Per person: a head per person, a count per person and one in all.
    void leavePdf()
    {
        LeaveReport::Filter filter;
        filter.start = march(1);
        filter.end = march(31);
        const std::optional<Report::Prepared> report =
            prepared(QStringLiteral("izin"), LeaveReport::request(filter));
        QVERIFY(report);
        // The per-person kind selects Kisisel_Izin.frf, looked up under the installation's home.
        QCOMPARE(report->layoutPath, Report::layoutPath(home(), QStringLiteral("Kisisel_Izin.frf")));
        const QString text = pdfOf(*report, QStringLiteral("izin.pdf"));
        // The 7 records are the per-person rows of the whole month; card 00002 alone has three.
        for (const char *expected :
             {"KİŞİ BAZINDA DETAYLI İZİN RAPORU", "Örnek Dokuma A.Ş.", "Kart No: 00002 Çağla Işık",
              "Yıllık İzin", "07:30", "14:00", "16:00", "Çağla Işık için toplam 3 izin kaydı",
              "Genel Toplam: 7 izin kaydı", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void headCountPdf()
    {
        const std::optional<Report::Prepared> report =
            prepared(QStringLiteral("personel-sayisi"),
                     HeadCountReport::request(HeadCountReport::Criterion::Department, Employment::Active));
        QVERIFY(report);
        QCOMPARE(report->layoutPath, Report::layoutPath(home(), QStringLiteral("BOLUMS.frf")));
        const QString text = pdfOf(*report, QStringLiteral("sayi.pdf"));
        // The total 3 is the two active people in department 1 plus the one in department 2.
        for (const char *expected :
             {"BÖLÜMLERE GÖRE ÇALIŞAN PERSONEL SAYISI", "Çalışma Durumu: Aktif Çalışan Personeller",
              "Üretim 2", "Muhasebe 1", "Toplam Personel 3", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // pdks-cli reaches the three reports by either name with their own options.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("text");
        // The two dates are written in different formats, so both ISO and day.month.year input are
        // accepted.
        const QStringList marchRange{QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                     QStringLiteral("--to"), QStringLiteral("31.03.2026")};
        // Type Prim has two rows in the month: card 00150 on the 5th and card 00004 on the 31st.
        QTest::newRow("extras of one type")
            << (QStringList{QStringLiteral("extras"), QStringLiteral("--type"), QStringLiteral("Prim")} +
                marchRange)
            << "Kayıt: 2, sayfa: 1"
            << "Türü: Prim";
        // "gun" selects the per-day kind and "saatlik" the hourly rows: the same three rows as the
        // hourly query.
        QTest::newRow("leave per day, hourly")
            << (QStringList{QStringLiteral("leave"), QStringLiteral("--kind"), QStringLiteral("gun"),
                            QStringLiteral("--length"), QStringLiteral("saatlik")} +
                marchRange)
            << "Kayıt: 3, sayfa: 1"
            << "11 Mart 2026 Çarşamba";
        // "izin" is the other name of the leave report; --card-from 4 gives the three rows of text
        // start "00004".
        QTest::newRow("leave by card range")
            << (QStringList{QStringLiteral("izin"), QStringLiteral("--card-from"), QStringLiteral("4")} +
                marchRange)
            << "Kayıt: 3, sayfa: 1"
            << "Kart No: 00150 İlker Ünal";
        // Two records, one per company, with leavers counted.
        QTest::newRow("companies, everybody")
            << QStringList{QStringLiteral("headcount"), QStringLiteral("--criterion"),
                           QStringLiteral("firma"), QStringLiteral("--employment"), QStringLiteral("tumu")}
            << "Kayıt: 2, sayfa: 1"
            << "FİRMALARA GÖRE ÇALIŞAN PERSONEL SAYISI";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, counts);
        QFETCH(QString, text);
        const QString path = home() + QStringLiteral("/cli.pdf");
        // Runs the command line as ADMIN with the "report" command and writes the PDF to --out,
        // reusing one file for every row.
        const CliRun run = runCli(home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                  QStringList{QStringLiteral("report")} + arguments +
                                      QStringList{QStringLiteral("--out"), path});
        // The run must succeed, print the record and page count, and write a PDF holding the row's
        // text.
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(counts), qPrintable(run.out));
        QVERIFY2(pdfText(path).contains(text), qPrintable(pdfText(path)));
    }

    void commandLineList()
    {
        const CliRun list = runCli(home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                   {QStringLiteral("report"), QStringLiteral("--list")});
        QCOMPARE(list.code, 0);
        for (const char *expected :
             {"extras | avans\tEk Kazanç ve Kesinti Raporu", "leave | izin\tİzinli Personel Raporu",
              "headcount | personel-sayisi\tPersonel Sayısı (tarihsiz)", "--type TÜR", "--kind kisi|gun",
              "--criterion bolum|grup|gorev|servis|durum|firma"})
            QVERIFY2(list.out.contains(QString::fromUtf8(expected)), expected);
        // A criterion outside the listed values is refused with a non-zero exit code and a message
        // naming the option.
        const CliRun wrong =
            runCli(home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                   {QStringLiteral("report"), QStringLiteral("headcount"), QStringLiteral("--criterion"),
                    QStringLiteral("KIMLIK"), QStringLiteral("--out"), home() + QStringLiteral("/x.pdf")});
        QVERIFY(wrong.code != 0);
        QVERIFY2(wrong.err.contains(QStringLiteral("--criterion şunlardan biri olmalı")),
                 qPrintable(wrong.err));
    }

    // The command line asks for the same right as the report's menu command: none for the count.
    void commandLineRights()
    {
        // A new user is added for this test only; the expected exit codes show it has no RAPOR
        // right.
        addTestUser(m_install->dmod, QStringLiteral("KATIP"), QStringLiteral("parola"));
        const auto run = [&](const char *report, const QStringList &more) {
            return runCli(home(), QStringLiteral("KATIP"), QStringLiteral("parola"),
                          QStringList{QStringLiteral("report"), QLatin1String(report),
                                      QStringLiteral("--out"), home() + QStringLiteral("/rights.pdf")} +
                              more);
        };
        // Head count needs no right, so this user's run succeeds.
        const CliRun count = run("headcount", {});
        QVERIFY2(count.code == 0, qPrintable(count.err));
        const CliRun extras = run("extras", {QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                             QStringLiteral("--to"), QStringLiteral("2026-03-31")});
        // Extras needs RAPOR, so the run ends with exit code 1 for this user.
        QCOMPARE(extras.code, 1);
    }

    // The two report windows behind RAPOR and the count without a right, all registered.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("right");
        QTest::newRow("extras report") << Commands::ExtrasReport << "RAPOR";
        QTest::newRow("leave report") << Commands::LeaveReport << "RAPOR";
        QTest::newRow("personnel count") << Commands::HeadCount << "";
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, right);
        // The command must have a window opener, and rightOf must give the right the menu asks
        // for, empty for the count.
        QVERIFY(windowOpeners().contains(command));
        QCOMPARE(MainMenu::rightOf(command), right);
    }

    void extrasWindow()
    {
        TAvansRAF window(m_install->session);
        QCOMPARE(window.windowTitle(), QStringLiteral("Ek Kesinti ve Kazanç Raporu Ayarları"));
        const QDate today = QDate::currentDate();
        // The window starts on the current month, from its first to its last day.
        QCOMPARE(namedChild<QDateEdit>(&window, "startDate")->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(namedChild<QDateEdit>(&window, "endDate")->date(),
                 QDate(today.year(), today.month(), today.daysInMonth()));
        auto *types = namedChild<ChoiceBox>(&window, "typeList");
        QVERIFY(types);
        // Code 0 means no type is chosen, which the report prints as all types.
        QCOMPARE(types->code(), 0);
        QStringList names;
        for (int i = 0; i < types->count(); ++i)
            names << types->itemText(i);
        // The list is in name order, not code order: codes 2, 1 and 3.
        QCOMPARE(names, QStringList(
                            {QStringLiteral("Avans"), QStringLiteral("Prim"), QStringLiteral("Yol Ücreti")}));
        QCOMPARE(namedChild<QPushButton>(&window, "exportButton")->toolTip(),
                 QStringLiteral("Bilgileri Excel Ortamına Aktar"));
        for (const char *caption :
             {"Grubu", "Bölümü", "Görevi", "Servisi", "Durum", "Firma", "Türü", "Kart No Başlangıç",
              "Kart No Bitiş", "Başlangıç Tarihi", "Bitiş Tarihi"}) {
            bool found = false;
            for (const QLabel *label : window.findChildren<QLabel *>())
                found = found || label->text() == QString::fromUtf8(caption);
            QVERIFY2(found, caption);
        }

        namedChild<QDateEdit>(&window, "startDate")->setDate(march(1));
        namedChild<QDateEdit>(&window, "endDate")->setDate(march(31));
        // setName picks the entry by its visible name.
        types->setName(QStringLiteral("Avans"));
        namedChild<QLineEdit>(&window, "cardTo")->setText(QStringLiteral("00001"));
        // "Önizleme": the preview shows the chosen rows only.
        const QString previewPdf = home() + QStringLiteral("/avans-onizleme.pdf");
        int pages = 0;
        // The preview is saved to a PDF and rejected inside onModal, so the click returns.
        QCOMPARE(onModal<TRPreviewF>([&] { namedChild<QPushButton>(&window, "previewButton")->click(); },
                                     [&](TRPreviewF *preview) {
                                         pages = preview->document().pages.size();
                                         preview->saveTo(previewPdf);
                                         preview->reject();
                                     }),
                 1);
        QCOMPARE(pages, 1);
        const QString text = pdfText(previewPdf);
        QVERIFY2(text.contains(QStringLiteral("Türü: Avans")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Şükrü Öztürk")));
        QVERIFY(!text.contains(QStringLiteral("Çağla")));
        // Card 00001's two Avans rows in the month add up to -500 plus -1.000.
        QVERIFY(text.contains(QStringLiteral("-1.500,00")));

        // "Aktar": the save dialog proposes Avans.xml in the Transfer folder, taken as it is; the file holds
        // the month's five groups; then the offer to open it (answered No).
        types->clearChoice();
        namedChild<QLineEdit>(&window, "cardTo")->clear();
        const QString xmlPath = home() + QStringLiteral("/Transfer/Avans.xml");
        QString proposed;
        // dialogs records each message box the windows show, so the count below covers only the
        // export.
        m_install->dialogs.shown.clear();
        QCOMPARE(onModal<QFileDialog>([&] { namedChild<QPushButton>(&window, "exportButton")->click(); },
                                      [&](QFileDialog *dialog) {
                                          // The proposed path is read before accepting, which
                                          // saves to that same path.
                                          proposed = dialog->selectedFiles().value(0);
                                          static_cast<QDialog *>(dialog)->accept();
                                      }),
                 1);
        QCOMPARE(QFileInfo(proposed).absoluteFilePath(), QFileInfo(xmlPath).absoluteFilePath());
        QFile file(xmlPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = fromCodePage(file.readAll());
        // Five group heads, the same type runs as in extrasXmlGroups.
        QCOMPARE(xml.count(QStringLiteral(">TUR : ")), 5);
        // Exactly one message box follows a successful export: the question offering to open the
        // file.
        QCOMPARE(m_install->dialogs.shown.size(), 1);
        QCOMPARE(m_install->dialogs.lastTitle(), Spreadsheet::InfoTitle);
        QCOMPARE(m_install->dialogs.lastText(), Spreadsheet::OpenQuestion);

        // A file that cannot be written is reported and nothing is offered.
        m_install->dialogs.shown.clear();
        // The folder "yok" does not exist, so exportTo fails and shows a file error instead of the
        // open question.
        QVERIFY(!window.exportTo(home() + QStringLiteral("/yok/avans.xml")));
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Dosya Hatası"));
    }

    void leaveWindow()
    {
        TPerIzinF window(m_install->session);
        // The lists stand two to a row in the window's own order.
        const auto *bar = window.findChild<OrgFilterBar *>();
        QVERIFY(bar);
        // Captions sit in grid columns 0 and 2 of the filter bar; a missing cell or a non-label
        // widget gives an empty string.
        const auto captionAt = [bar](int row, int column) {
            const QLayoutItem *item = bar->grid()->itemAtPosition(row, column);
            const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            return label ? label->text() : QString();
        };
        QCOMPARE(QStringList({captionAt(0, 0), captionAt(0, 2), captionAt(1, 0), captionAt(1, 2),
                              captionAt(2, 0), captionAt(2, 2)}),
                 QStringList({QStringLiteral("Grubu"), QStringLiteral("Bölümü"), QStringLiteral("Görevi"),
                              QStringLiteral("Servisi"), QStringLiteral("Durum"), QStringLiteral("Firma")}));
        QCOMPARE(window.windowTitle(), QStringLiteral("İzinli Personel Rapor Ayarları"));
        QVERIFY(namedChild<QRadioButton>(&window, "perPersonButton")->isChecked());
        QCOMPARE(namedChild<QComboBox>(&window, "lengthList")->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(namedChild<QComboBox>(&window, "payList")->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(namedChild<QComboBox>(&window, "reasonList")->currentText(), QStringLiteral("Tümü"));
        // The reason list holds seven entries, and card fields accept at most five characters.
        QCOMPARE(namedChild<QComboBox>(&window, "reasonList")->count(), 7);
        QCOMPARE(namedChild<QLineEdit>(&window, "cardFrom")->maxLength(), 5);
        // A picked reason keeps its whole name; typing stops at ten characters.
        namedChild<QComboBox>(&window, "reasonList")->setCurrentIndex(2);
        QCOMPARE(window.filter().reason, QStringLiteral("Yıllık İzin"));
        namedChild<QComboBox>(&window, "reasonList")->lineEdit()->clear();
        // Seventeen characters are typed but the edit keeps the first ten, "Uzun Sebep".
        QTest::keyClicks(namedChild<QComboBox>(&window, "reasonList")->lineEdit(),
                         QStringLiteral("Uzun Sebep Yazisi"));
        QCOMPARE(namedChild<QComboBox>(&window, "reasonList")->currentText(), QStringLiteral("Uzun Sebep"));

        namedChild<QDateEdit>(&window, "startDate")->setDate(march(1));
        namedChild<QDateEdit>(&window, "endDate")->setDate(march(31));
        // Per day plus hourly only: the same three rows as the hourly query, hence the total of 3.
        namedChild<QRadioButton>(&window, "perDayButton")->setChecked(true);
        namedChild<QComboBox>(&window, "lengthList")->setCurrentIndex(2); // "Saatlik İzinler"
        const QString previewPdf = home() + QStringLiteral("/izin-onizleme.pdf");
        QCOMPARE(onModal<TRPreviewF>([&] { namedChild<QPushButton>(&window, "previewButton")->click(); },
                                     [&](TRPreviewF *preview) {
                                         preview->saveTo(previewPdf);
                                         preview->reject();
                                     }),
                 1);
        const QString text = pdfText(previewPdf);
        for (const char *expected :
             {"GÜN BAZINDA DETAYLI İZİN RAPORU", "09 Mart 2026 Pazartesi", "İlker Ünal", "SSK Vizite",
              "Kendi Sebebi", "Genel Toplam: 3 izin kaydı"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The full-day leave is excluded by the length choice.
        QVERIFY(!text.contains(QStringLiteral("Yıllık İzin")));
    }

    // "Yazdır" prints the pages that "Önizleme" shows, on the chosen printer.
    void headCountWindow()
    {
        TPerSayF window(m_install->session);
        QCOMPARE(window.windowTitle(), QStringLiteral("Personel Sayısı"));
        QVERIFY(namedChild<QRadioButton>(&window, "criterion0")->isChecked());
        QVERIFY(namedChild<QRadioButton>(&window, "employment0")->isChecked());
        QCOMPARE(namedChild<QRadioButton>(&window, "criterion5")->text(),
                 QStringLiteral("Firmalara Göre Çalışan Personel Sayısı"));
        // criterion5 is companies and employment2 counts everybody, leavers included.
        namedChild<QRadioButton>(&window, "criterion5")->setChecked(true);
        namedChild<QRadioButton>(&window, "employment2")->setChecked(true);
        const QString previewPdf = home() + QStringLiteral("/sayi-onizleme.pdf");
        QCOMPARE(onModal<TRPreviewF>([&] { namedChild<QPushButton>(&window, "previewButton")->click(); },
                                     [&](TRPreviewF *preview) {
                                         preview->saveTo(previewPdf);
                                         preview->reject();
                                     }),
                 1);
        const QString text = pdfText(previewPdf);
        // The total 5 is every seeded person; company 2 has 1 and company 1 has 4.
        for (const char *expected : {"FİRMALARA GÖRE ÇALIŞAN PERSONEL SAYISI", "Çalışma Durumu: Tümü",
                                     "Yan Firma 1", "Örnek Dokuma A.Ş. 4", "Toplam Personel 5"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

        const QString printed = home() + QStringLiteral("/sayi-yazici.pdf");
        // The shared printer is pointed at a PDF file so the printed output can be read back as
        // text.
        Desktop::printer().setOutputFormat(QPrinter::PdfFormat);
        Desktop::printer().setOutputFileName(printed);
        m_install->dialogs.shown.clear();
        namedChild<QPushButton>(&window, "printButton")->click();
        // Printing must open no message box.
        QVERIFY(m_install->dialogs.shown.isEmpty());
        // Sorted words are compared so that word order in the extracted text does not matter, only
        // the words themselves.
        QStringList printedWords = pdfText(printed).split(QLatin1Char(' '));
        QStringList shownWords = text.split(QLatin1Char(' '));
        printedWords.sort();
        shownWords.sort();
        QCOMPARE(printedWords, shownWords);
    }
};

// A full QApplication is needed because these tests create widgets and modal dialogs.
QTEST_MAIN(ListReportsTest)
#include "tst_listreports.moc"
