/*
 * Tests the attendance review report against one shared database that initTestCase seeds with two
 * departments, a company, three people and six daily rows, five of them inside the two-day range.
 * Each test builds a Report::Request with a kind and a sort. The request then goes to the layout
 * choice, to the row query, to a prepared document, to a PDF, to the command line or to the TDegeF
 * window's preview. Nothing is deleted between tests. window() adds the user OKUR, so it is the
 * one test that leaves extra state behind.
 */
#include "DailyFixture.h"
#include "PreviewCapture.h"
#include "TestInstallation.h"

#include "attendance/AttendanceReport.h"
#include "attendance/ui/TDegeF.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The printed attendance review over five daily rows of three people in two departments.
// A report source's own choices by option name.
using Options = QMap<QString, QString>;

// Every slot relies on initTestCase having run first, because the report range, the people and the
// rows all come from it.
class AttendanceReportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // m_first and m_second bound every request. The row written for m_second.addDays(1) lies
    // outside this range, which pdf() checks by the absence of 04.03.2026.
    const QDate m_first{2026, 3, 2};
    const QDate m_second{2026, 3, 3};

    const TDmod &dmod() const { return m_install->dmod; }

    // A daily row: minutes of absence, lateness, early leave, missing time, normal work (field 1) and
    // overtime (field 2).
    void addRow(const char *card, const QDate &date, const char *entry, const char *exit, int absence,
                int late, int early, int missing, int normal, int overtime)
    {
        // An empty C string stands for a missing punch and is stored through nullText(). For
        // example, 00002's absent day is written with both its entry and its exit null.
        const auto text = [](const char *t) { return *t ? QVariant(QString::fromLatin1(t)) : nullText(); };
        // The SAAT columns are derived from the minutes by MinutesToHours, so the hour and minute
        // forms of a field always agree. SSKD is always written as 1 and BOLUM as 0.
        dmod().exec(QStringLiteral(
                        "INSERT INTO PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, BOLUM, DEVAMSIZLIKD, GECD, ERKEND, "
                        "EKSIKD, SSKD, DAKIKA1, SAAT1, DAKIKA2, SAAT2) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, 1, "
                        "?, ?, ?, ?)"),
                    {QString::fromLatin1(card), date, text(entry), text(exit), absence, late, early, missing,
                     normal, MinutesToHours(normal), overtime, MinutesToHours(overtime)});
    }

    // Builds the base request used by most tests. Callers may insert further options afterwards,
    // and QMap::insert replaces a key that is already present, so a caller can override "kind" or
    // "sort".
    Report::Request request(const QString &kind, const QString &sort)
    {
        Report::Request r;
        r.filter.start = m_first;
        r.filter.end = m_second;
        r.options.insert(QStringLiteral("kind"), kind);
        r.options.insert(QStringLiteral("sort"), sort);
        return r;
    }

    // Looks the attendance source up by AttendanceReport::SourceName and prepares it with the
    // installation's home directory. On failure it returns an empty optional and leaves the
    // message in error.
    std::optional<Report::Prepared> prepared(const Report::Request &r, QString *error)
    {
        return Report::prepareSource(dmod(), m_install->home(),
                                     Report::sources()[AttendanceReport::SourceName], r, error);
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        // Department 1 is Üretim and department 2 is Depo. Sorting by department must place Depo
        // first, which rows() and pdf() both check.
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        // The company row supplies the header text "Örnek Dokuma A.Ş.", which pdf() and window()
        // expect to find.
        dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma "
                                   "A.Ş.', 'Sanayi Cad. 5', 'Bursa', '*')"));
        // Person numbers differ from the cards so that the card choice shows which one it compares.
        const struct
        {
            const char *card;
            int department;
            int number;
            const char *name;
            const char *surname;
        } people[] = {{"00001", 1, 11, "Ahu", "Yılmaz"},
                      {"00002", 2, 12, "Ahmet", "Kaya"},
                      {"00003", 1, 13, "Mahmut", "Yıldız"}};
        // addPerson receives only the card and the department. The UPDATE then sets the person
        // number and the names on the KIMLIK row that has the same card.
        for (const auto &p : people) {
            Person person;
            person.card = QString::fromLatin1(p.card);
            person.department = p.department;
            addPerson(dmod(), person);
            dmod().exec(QStringLiteral("UPDATE KIMLIK SET PS = ?, AD = ?, SOYAD = ? WHERE PKNO = ?"),
                        {p.number, QString::fromUtf8(p.name), QString::fromUtf8(p.surname), person.card});
        }
        // Lateness appears in only one row of the range: 00003 on the 2nd, 30 minutes late. That
        // row is the whole result of the "late comers" case and of commandLine().
        addRow("00001", m_first, "08:00", "18:00", 0, 0, 0, 0, 480, 60);
        addRow("00002", m_first, "", "", 480, 0, 0, 0, 0, 0);
        addRow("00003", m_first, "08:30", "17:00", 0, 30, 0, 0, 450, 0);
        // Early leave appears in only one row of the range: 00001 leaves 60 minutes early on the
        // 3rd. window() expects one listed row because of it.
        addRow("00001", m_second, "08:00", "16:00", 0, 0, 60, 0, 420, 0);
        addRow("00002", m_second, "08:00", "", 0, 0, 0, 240, 240, 0);
        // The 120 minutes of overtime in this row fall on the 4th, outside the range. Because of
        // that, the "overtime" case lists only 00001@2.
        addRow("00003", m_second.addDays(1), "08:00", "19:00", 0, 0, 0, 0, 480, 120);
    }

    // The letter comes from the order, the name from the "Durum" choice.
    void layoutFile_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("deviation");
        QTest::addColumn<QString>("file");
        QTest::newRow("date, all") << int(ReviewOrder::DateCard) << int(ReviewDeviation::All)
                                   << "TPuantajGenel.frf";
        QTest::newRow("card, late") << int(ReviewOrder::CardDate) << int(ReviewDeviation::Late)
                                    << "KPuantajGec.frf";
        QTest::newRow("name, no overtime")
            << int(ReviewOrder::Name) << int(ReviewDeviation::NoOvertime) << "APuantajMesaiKalmayan.frf";
        QTest::newRow("department, attended")
            << int(ReviewOrder::Department) << int(ReviewDeviation::Attended) << "BPuantajCalisan.frf";
        QTest::newRow("date, missing time")
            << int(ReviewOrder::DateCard) << int(ReviewDeviation::Missing) << "TPuantajEksikSure.frf";
        QTest::newRow("department, underworked")
            << int(ReviewOrder::Department) << int(ReviewDeviation::Underworked)
            << "BPuantajEksikCalisma.frf";
        QTest::newRow("card, absent")
            << int(ReviewOrder::CardDate) << int(ReviewDeviation::Absent) << "KPuantajDevamsizlik.frf";
        QTest::newRow("name, early") << int(ReviewOrder::Name) << int(ReviewDeviation::EarlyLeave)
                                     << "APuantajErken.frf";
        QTest::newRow("date, overtime")
            << int(ReviewOrder::DateCard) << int(ReviewDeviation::Overtime) << "TPuantajMesaiKalan.frf";
    }

    void layoutFile()
    {
        QFETCH(int, order);
        QFETCH(int, deviation);
        QFETCH(QString, file);
        // The first letter of the file name follows the order: T for date, K for card, A for name
        // and B for department. The rest of the name follows the deviation.
        QCOMPARE(AttendanceReport::layoutFile(ReviewOrder(order), ReviewDeviation(deviation)), file);
        // The choice travels through the report request as the command line gives it.
        ReviewFilter chosen;
        chosen.order = ReviewOrder(order);
        chosen.deviation = ReviewDeviation(deviation);
        // Converts the choice into a request and back again. Both the order and the deviation must
        // come back unchanged.
        const ReviewFilter back = AttendanceReport::filter(AttendanceReport::request(chosen));
        QCOMPARE(int(back.order), order);
        QCOMPARE(int(back.deviation), deviation);
    }

    // All 36 shipped layouts load and print over the rows with the title of their choice.
    void everyLayoutPrints()
    {
        // s and k double as the ReviewOrder and ReviewDeviation values. Both lists must therefore
        // stay in the enums' order, and 4 sorts × 9 kinds give the 36 layouts.
        const QStringList kinds{"tumu",          "devamsiz", "gec",      "erken",  "eksik-sure",
                                "eksik-calisma", "mesai",    "mesaisiz", "calisan"};
        const QStringList sorts{"tarih", "kart", "ad", "bolum"};
        const QStringList shipped = Report::shippedLayouts();
        for (int s = 0; s < sorts.size(); ++s) {
            for (int k = 0; k < kinds.size(); ++k) {
                const QString file = AttendanceReport::layoutFile(ReviewOrder(s), ReviewDeviation(k));
                QVERIFY2(shipped.contains(file), qPrintable(file));
                QString error;
                const std::optional<Report::Prepared> report =
                    prepared(request(kinds.at(k), sorts.at(s)), &error);
                QVERIFY2(report, qPrintable(file + QLatin1Char(' ') + error));
                QCOMPARE(QFileInfo(report->layoutPath).fileName(), file);
                // Kind 0 ("tumu") carries the bare title. Every other kind adds " - " and the
                // deviation's name taken from the same index k.
                const QString title =
                    k == 0 ? QStringLiteral("Puantaj Listesi")
                           : QStringLiteral("Puantaj Listesi - ") + AttendanceReview::deviationNames().at(k);
                // Only the first text line of the first page is searched for the title.
                const QStringList first = Report::textLines(report->document.pages.first()).value(0);
                QVERIFY2(first.contains(title), qPrintable(file + QLatin1Char(' ') + first.join(u'|')));
            }
        }
    }

    // The rows of the request as "card@day", in the order of the report.
    void rows_data()
    {
        QTest::addColumn<Options>("options");
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("expected");
        QTest::newRow("late comers") << Options{{"kind", "gec"}} << 0 << "00003@2";
        // Depo (code 2) comes before Üretim (code 1), so the order is not by department code.
        // Inside Üretim the rows go by date, then entry time: 00001 at 08:00 before 00003 at 08:30
        // on the 2nd.
        QTest::newRow("by department")
            << Options{{"sort", "bolum"}} << 0 << "00002@2,00002@3,00001@2,00003@2,00001@3";
        // The card filter matches person number 12. That number belongs to Ahmet, whose card is
        // 00002, so his two rows are listed even though no card reads 00012.
        QTest::newRow("card 00012 is person number 12")
            << Options{{"card", "00012"}, {"sort", "kart"}} << 0 << "00002@2,00002@3";
        // With no effective filter, all five rows in range come in date order and, within each
        // day, in card order.
        QTest::newRow("00000 does not filter")
            << Options{{"card", "00000"}} << 0 << "00001@2,00002@2,00003@2,00001@3,00002@3";
        // "AH" matches the start of Ahu and of Ahmet whatever the case, but it does not match the
        // "ah" inside Mahmut. Sorting by name puts Ahmet before Ahu.
        QTest::newRow("AH is a prefix: not Mahmut")
            << Options{{"name", "AH"}, {"sort", "ad"}} << 0 << "00002@2,00002@3,00001@2,00001@3";
        QTest::newRow("overtime") << Options{{"kind", "mesai"}} << 0 << "00001@2";
        // In Depo, 00002 works 240 minutes on the 3rd and is counted as underworked. The absent
        // day on the 2nd is not counted this way.
        QTest::newRow("underworked in Depo") << Options{{"kind", "eksik-calisma"}} << 2 << "00002@3";
        // 00002's absent day on the 2nd has no punches, so it is the one in-range row that is left
        // out.
        QTest::newRow("attended") << Options{{"kind", "calisan"}, {"sort", "kart"}} << 0
                                  << "00001@2,00001@3,00002@3,00003@2";
    }

    void rows()
    {
        QFETCH(Options, options);
        QFETCH(int, department);
        QFETCH(QString, expected);
        // Starts from "tumu" and "tarih" and then overlays the row's options. A department of 0
        // means no department filter in these cases.
        Report::Request r = request(QStringLiteral("tumu"), QStringLiteral("tarih"));
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            r.options.insert(it.key(), it.value());
        r.filter.department = department;
        QStringList listed;
        // Reads the rows directly from AttendanceReport::data, without any layout. The card is
        // trimmed and the date is reduced to its day of the month, giving strings such as
        // "00003@2".
        for (const QSqlRecord &row : AttendanceReport::data(dmod(), AttendanceReport::filter(r)).rows)
            listed << QStringLiteral("%1@%2")
                          .arg(row.value(QStringLiteral("PKNO")).toString().trimmed())
                          .arg(row.value(QStringLiteral("TARIH")).toDate().day());
        QCOMPARE(listed.join(QLatin1Char(',')), expected);
    }

    // By department: each department's days with their sums, then the whole range's.
    void pdf()
    {
        QString error;
        const std::optional<Report::Prepared> report = prepared(request("tumu", "bolum"), &error);
        QVERIFY2(report, qPrintable(error));
        // Sorting by department selects the B layout of the general kind.
        QCOMPARE(QFileInfo(report->layoutPath).fileName(), QStringLiteral("BPuantajGenel.frf"));
        const QString path = m_install->home() + QStringLiteral("/puantaj.pdf");
        QVERIFY2(Report::saveDocument(report->document, path, &error), qPrintable(error));
        const QString text = pdfText(path);
        // Normal work: Üretim 480 + 450 + 420 = 1350 minutes, Depo 240, all 1590; overtime 60; Depo's
        // absence 480.
        for (const char *expected :
             {"Örnek Dokuma A.Ş.", "Puantaj Listesi", "Tarih Aralığı: 02.03.2026 - 03.03.2026",
              "Sıralama: Bölüm, Tarih, Saat", "Bölüm: Depo", "Bölüm: Üretim", "Mahmut Yıldız",
              "02 Mar 2026 Pzt", "Normal", "Fazla M", "Bölüm Toplamı (2 gün)", "Bölüm Toplamı (3 gün)",
              "22:30", "Genel Toplam (5 gün)", "26:30", "01:00", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Each department's block must appear in name order, as in the "by department" rows case.
        QVERIFY(text.indexOf(QStringLiteral("Bölüm: Depo")) < text.indexOf(QStringLiteral("Bölüm: Üretim")));
        QVERIFY(!text.contains(QStringLiteral("04.03.2026")));
    }

    void commandLine()
    {
        const QString path = m_install->home() + QStringLiteral("/cli.pdf");
        // --from is given as yyyy-MM-dd and --to as dd.MM.yyyy, so the test expects the command
        // line to accept both date forms.
        const CliRun run = runCli(m_install->home(), AdminUser, QStringLiteral("admin"),
                                  {"report", "puantaj", "--from", "2026-03-02", "--to", "03.03.2026",
                                   "--kind", "gec", "--sort", "kart", "--out", path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Puantaj Listesi - Geç Kalanlar")));
        // Only 00003 was late in the range, so Ahmet, who was absent, must not appear.
        QVERIFY(text.contains(QStringLiteral("Kart No 00003")));
        QVERIFY(text.contains(QStringLiteral("Mahmut Yıldız")));
        QVERIFY(!text.contains(QStringLiteral("Ahmet")));
        // "yok" is not one of the kinds. The run must exit with code 1, and its error output must
        // say what --kind has to be.
        const CliRun wrong = runCli(m_install->home(), AdminUser, QStringLiteral("admin"),
                                    {"report", "attendance", "--from", "2026-03-02", "--to", "2026-03-03",
                                     "--kind", "yok", "--out", path});
        QCOMPARE(wrong.code, 1);
        QVERIFY2(wrong.err.contains(QStringLiteral("--kind şunlardan biri olmalı")), qPrintable(wrong.err));
    }

    // "&Rapor" and F2 open the preview on the listed rows; without the report right nothing opens.
    void window()
    {
        TDegeF window(m_install->session);
        namedChild<QDateEdit>(&window, "firstDate")->setDate(m_first);
        namedChild<QDateEdit>(&window, "lastDate")->setDate(m_second);
        namedChild<QComboBox>(&window, "deviationBox")->setCurrentIndex(int(ReviewDeviation::EarlyLeave));
        namedChild<QButtonGroup>(&window, "orderButtons")->button(int(ReviewOrder::Name))->click();
        // Early leave over the range leaves only 00001's row of the 3rd.
        QCOMPARE(window.listed().size(), 1);
        auto *reportButton = namedChild<QPushButton>(&window, "reportButton");
        QVERIFY(reportButton->isEnabled());
        const PreviewCapture clicked = capturePreview([&] { reportButton->click(); });
        QVERIFY(clicked.shown);
        // The preview window carries the bare title. The page line holds the company, then " | ",
        // then the title with the deviation's name.
        QCOMPARE(clicked.title, QStringLiteral("Puantaj Listesi"));
        QVERIFY(
            clicked.lines.contains(QStringLiteral("Örnek Dokuma A.Ş. | Puantaj Listesi - Erken Çıkanlar")));
        QVERIFY(clicked.lines.join(u'\n').contains(QStringLiteral("Ahu Yılmaz")));
        QVERIFY(!clicked.lines.join(u'\n').contains(QStringLiteral("Mahmut")));

        // The window must be shown and active before F2 can reach it as a key event. The preview
        // it opens must match the one opened by the button.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const PreviewCapture key = capturePreview([&] { QTest::keyClick(&window, Qt::Key_F2); });
        QVERIFY(key.shown);
        QCOMPARE(key.lines, clicked.lines);

        // OKUR gets the PUANTAJ right with the value -1, and pressing the report button then opens
        // no preview.
        addTestUser(dmod(), QStringLiteral("OKUR"), QStringLiteral("x"), {{QStringLiteral("PUANTAJ"), -1}});
        m_install->session.setCurrentUser(QStringLiteral("OKUR"));
        const PreviewCapture refused = capturePreview([&] { reportButton->click(); });
        // The admin user is restored before the checks, so a failed QVERIFY cannot leave later
        // work running as OKUR.
        m_install->session.setCurrentUser(AdminUser);
        QVERIFY(!refused.shown);
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Yetki Kısıtlaması"));
    }
};

// QTEST_MAIN creates a full application object, which the TDegeF window and the key clicks need.
QTEST_MAIN(AttendanceReportTest)
#include "tst_attendancereport.moc"
