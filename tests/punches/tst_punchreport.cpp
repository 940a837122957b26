/*
 * Checks the entry and exit report against one fixed set of rows. initTestCase fills the
 * departments, a group, a company, three people and six records once, and every later test reads
 * that data. window also adds one user. Options reach PunchReport::filter inside a
 * Report::Request. Its order picks a layout file and its other choices narrow the rows, and listed
 * turns the resulting rows back into card/SIRA pairs. Further tests print the report to PDF, run
 * it from the command line, and drive the TGirisCikisF window, its context menu and its six
 * organisation lists.
 */
#include "../attendance/DailyFixture.h"
#include "PreviewCapture.h"
#include "TestInstallation.h"

#include "punches/PunchReport.h"
#include "punches/ui/TGirisCikisF.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The printed entry and exit list over five records of three people in two departments, and who may empty
// the whole table.
// A report source's own choices by option name.
using Options = QMap<QString, QString>;

// The installation lives for the whole test case. Rows added in initTestCase are seen by every
// test, and the user that window adds stays for the tests after it.
class PunchReportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // The report range is these two days. Record 4 enters the day before m_first and is still
    // listed by its exit, while record 6 lies wholly after m_second and never appears.
    const QDate m_first{2026, 3, 2};
    const QDate m_second{2026, 3, 3};

    const TDmod &dmod() const { return m_install->dmod; }

    // A record; a null date leaves that half empty.
    void addRecord(int sequence, const char *card, const QDate &entryDate, const char *entry,
                   const QDate &exitDate, const char *exit)
    {
        // clock and minutes make a half's time and minute count null along with its date, so no
        // half ever has a time without a date; the time text is ignored when the date is invalid.
        const auto clock = [](const QDate &date, const char *time) {
            return date.isValid() ? QVariant(QString::fromLatin1(time)) : nullText();
        };
        const auto minutes = [](const QDate &date, const char *time) {
            return date.isValid() ? QVariant(TimeToMinutes(QString::fromLatin1(time))) : nullInt();
        };
        // SIRA is passed in rather than drawn from a generator, so the expected card/SIRA strings
        // in rows_data match the sequence arguments given in initTestCase.
        dmod().exec(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, "
                                   "CDAKIKA, MKOD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'T1')"),
                    {sequence, QString::fromLatin1(card),
                     entryDate.isValid() ? QVariant(entryDate) : nullDate(), clock(entryDate, entry),
                     minutes(entryDate, entry), exitDate.isValid() ? QVariant(exitDate) : nullDate(),
                     clock(exitDate, exit), minutes(exitDate, exit)});
    }

    // Every request spans m_first to m_second; the tests vary only the options, and rows also sets
    // the card start and the department.
    Report::Request request(const QMap<QString, QString> &options = {})
    {
        Report::Request r;
        r.filter.start = m_first;
        r.filter.end = m_second;
        r.options = options;
        return r;
    }

    // The report's rows as "card/SIRA"; SIRA is not printed, so it is read back from the table.
    QString listed(const Report::Request &r)
    {
        QStringList result;
        // The rows arrive in the report's own order, so the joined string checks both which rows
        // are chosen and how they are sorted.
        for (const QSqlRecord &row : PunchReport::data(dmod(), PunchReport::filter(dmod(), r)).rows) {
            const QString card = row.value(QStringLiteral("PKNO")).toString();
            const QVariant entry = row.value(QStringLiteral("GSAAT"));
            const QVariant exit = row.value(QStringLiteral("CSAAT"));
            // An empty QString would be bound as NULL.
            const auto orDash = [](const QVariant &time) {
                return time.toString().isEmpty() ? QStringLiteral("-") : time.toString();
            };
            // The lookup relies on card, entry time and exit time together picking one record,
            // which holds for the six records of initTestCase. COALESCE turns a null time into the
            // dash that orDash sends for an empty one.
            const int sequence =
                dmod()
                    .scalar(
                        QStringLiteral("SELECT SIRA FROM GIRCIK WHERE PKNO = ? AND COALESCE(GSAAT, '-') = ? "
                                       "AND COALESCE(CSAAT, '-') = ?"),
                        {card, orDash(entry), orDash(exit)})
                    .toInt();
            result << QStringLiteral("%1/%2").arg(card).arg(sequence);
        }
        return result.join(QLatin1Char(','));
    }

private slots:
    // Names are written with a separate UPDATE of KIMLIK after addPerson, so the name sort and the
    // name prefix filter have real names to work on.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, IL, AKTIF) VALUES (1, 'Örnek Dokuma "
                                   "A.Ş.', 'Sanayi Cad. 5', 'Bursa', '*')"));
        const struct
        {
            const char *card;
            int department;
            const char *name;
            const char *surname;
        } people[] = {
            {"00001", 1, "Ali", "Veli"}, {"00002", 2, "Ayşe", "Demir"}, {"00003", 1, "Ömer", "Çelik"}};
        for (const auto &p : people) {
            Person person;
            person.card = QString::fromLatin1(p.card);
            person.department = p.department;
            addPerson(dmod(), person);
            dmod().exec(QStringLiteral("UPDATE KIMLIK SET AD = ?, SOYAD = ? WHERE PKNO = ?"),
                        {QString::fromUtf8(p.name), QString::fromUtf8(p.surname), person.card});
        }
        // A default QDate is invalid, which addRecord stores as a null half.
        const QDate none;
        addRecord(1, "00001", m_first, "08:00", m_first, "17:00");
        addRecord(2, "00002", m_first, "07:50", none, "");
        addRecord(3, "00003", none, "", m_second, "18:10");                    // exit only, inside the range
        // Record 4 is a night record whose entry lies before the range and whose exit falls on
        // m_first; it is listed and sorts by its earlier entry date.
        addRecord(4, "00003", m_first.addDays(-1), "22:00", m_first, "06:00"); // entry before the range
        addRecord(5, "00002", m_second, "08:10", m_second, "17:05");
        // Record 6 lies two days after the range and must appear neither in any row list nor in
        // the printed PDF.
        addRecord(6, "00001", m_second.addDays(2), "09:00", m_second.addDays(2), "18:00");
    }

    // The order chooses the layout and the order of the rows; the other choices narrow the rows.
    void rows_data()
    {
        QTest::addColumn<Options>("options");
        // A cardFrom or department of 0 leaves that restriction off, since those rows list every
        // card of both departments.
        QTest::addColumn<int>("cardFrom");
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected");
        // Rows without an entry (or exit) date sort before the others of their person or day.
        QTest::newRow("by date") << Options{} << 0 << 0 << "GirisCikisTarih.frf"
                                 << "00003/3,00003/4,00002/2,00001/1,00002/5";
        // Within a card, rows keep date order, so 00003's exit-only record 3 comes before its
        // record 4.
        QTest::newRow("by card") << Options{{"sort", "kart"}} << 0 << 0 << "GirisCikisPKNO.frf"
                                 << "00001/1,00002/2,00002/5,00003/3,00003/4";
        QTest::newRow("by name") << Options{{"sort", "ad"}} << 0 << 0 << "GirisCikisADSOYAD.frf"
                                 << "00001/1,00002/2,00002/5,00003/3,00003/4";
        // Depo's rows come first although its code is 2. Within Üretim the rows follow date order:
        // 3 has no entry date, 4 enters earliest, then 1.
        QTest::newRow("by department") << Options{{"sort", "bolum"}} << 0 << 0 << "GirisCikisBOLUM.frf"
                                       << "00002/2,00002/5,00003/3,00003/4,00001/1";
        QTest::newRow("no entry") << Options{{"missing", "giris"}} << 0 << 0 << "GirisCikisTarih.frf"
                                  << "00003/3";
        QTest::newRow("either missing")
            << Options{{"missing", "biri"}, {"sort", "kart"}} << 0 << 0 << "GirisCikisPKNO.frf"
            << "00002/2,00003/3";
        // Record 1 exits at 17:00 and record 4 at 06:00. Record 5 at 17:05 and record 3 at 18:10
        // are too late, and record 2 has no exit, so only 4 and 1 remain, in date order.
        QTest::newRow("exit at or before 17:00: rows without exit go")
            << Options{{"exit-before", "17:00"}} << 0 << 0 << "GirisCikisTarih.frf"
            << "00003/4,00001/1";
        // Records 1 (08:00), 5 (08:10) and 4 (22:00) pass; record 2 enters at 07:50 and record 3
        // has no entry.
        QTest::newRow("entry at or after 08:00")
            << Options{{"entry-after", "08:00"}} << 0 << 0 << "GirisCikisTarih.frf"
            << "00003/4,00001/1,00002/5";
        QTest::newRow("name prefix") << Options{{"name", "Ay"}} << 0 << 0 << "GirisCikisTarih.frf"
                                     << "00002/2,00002/5";
        // A card start of 3 keeps only person 00003 and both of its in-range records.
        QTest::newRow("from person 3") << Options{} << 3 << 0 << "GirisCikisTarih.frf"
                                       << "00003/3,00003/4";
        // Department 2 is Depo, where only 00002 works.
        QTest::newRow("department Depo") << Options{} << 0 << 2 << "GirisCikisTarih.frf"
                                         << "00002/2,00002/5";
    }

    void rows()
    {
        QFETCH(Options, options);
        QFETCH(int, cardFrom);
        QFETCH(int, department);
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        Report::Request r = request(options);
        r.filter.cardFrom = cardFrom;
        r.filter.department = department;
        // The layout depends only on the order the filter settles on, so it is read from filter()
        // rather than from the raw option.
        QCOMPARE(PunchReport::layoutFile(PunchReport::filter(dmod(), r).order), layout);
        QCOMPARE(listed(r), expected);
        // The window's filter travels through the request unchanged.
        const Punches::ListFilter filter = PunchReport::filter(dmod(), r);
        // The generated SQL text and bound values are compared instead of the filter structs,
        // which covers every field that reaches the query.
        const Punches::ListFilter back = PunchReport::filter(dmod(), PunchReport::request(filter));
        QCOMPARE(Punches::listStatement(dmod(), back).sql, Punches::listStatement(dmod(), filter).sql);
        QCOMPARE(Punches::listStatement(dmod(), back).values, Punches::listStatement(dmod(), filter).values);
    }

    void wrongChoices_data()
    {
        // Each row makes PunchReport::filter throw DbError with the given message: an unknown sort
        // name, a time outside the day, or both an after and a before bound for the same time.
        QTest::addColumn<Options>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("sort") << Options{{"sort", "saat"}}
                              << "--sort şunlardan biri olmalı: tarih, kart, ad, bolum.";
        QTest::newRow("time") << Options{{"entry-after", "25:00"}}
                              << "--entry-after SS:DD biçiminde bir saat olmalı.";
        QTest::newRow("both sides")
            << Options{{"exit-after", "08:00"}, {"exit-before", "17:00"}}
            << "Bir saat için \"sonra\" ya da \"önce\" seçeneklerinden yalnız biri verilir.";
    }

    void wrongChoices()
    {
        QFETCH(Options, options);
        QFETCH(QString, message);
        try {
            PunchReport::filter(dmod(), request(options));
            // Reaching this line means filter returned without throwing.
            QFAIL("accepted");
        } catch (const DbError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    // By department: each department's records with their counts, then the list's.
    void pdf()
    {
        QString error;
        // prepareSource fills error when it returns no report, so error is printed only when the
        // optional is empty.
        const std::optional<Report::Prepared> report =
            Report::prepareSource(dmod(), m_install->home(), Report::sources()[PunchReport::SourceName],
                                  request({{"sort", "bolum"}}), &error);
        QVERIFY2(report, qPrintable(error));
        const QString path = m_install->home() + QStringLiteral("/giris.pdf");
        QVERIFY2(Report::saveDocument(report->document, path, &error), qPrintable(error));
        const QString text = pdfText(path);
        for (const char *expected :
             {"Örnek Dokuma A.Ş.", "Giriş ve Çıkışlar", "Tarih Aralığı: 02.03.2026 - 03.03.2026",
              "Kart Basma: Tümü", "Sıralama: Bölüm, Tarih, Saat", "Bölüm: Depo", "Bölüm: Üretim", "Ayşe",
              "Ömer", "Merkez", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The page's lines, cells left to right: the group headers, a record, the counts.
        QStringList lines;
        // textLines gives the first page's lines as cell lists. Joining the cells with " | " lets
        // the checks below match whole lines, including record 4 with its entry on the day before
        // the range.
        for (const QStringList &cells : Report::textLines(report->document.pages.first()))
            lines << cells.join(QStringLiteral(" | "));
        const auto at = [&](const char *line) { return lines.indexOf(QString::fromUtf8(line)); };
        // at returns -1 for a missing line. depot >= 0 and the strict chain of comparisons make
        // every later index present and in order.
        const int depot = at("Bölüm: Depo");
        // Depo holds records 2 and 5, and record 2 lacks an exit. Üretim holds 3, 4 and 1, and
        // record 3 lacks an entry. The list total is therefore 5 records with 2 missing punches.
        const int depotCount = at("Bölüm Kayıt Sayısı: 2 Eksik Kart Basılan: 1");
        const int production = at("Bölüm: Üretim");
        const int night =
            at("00003 | Ömer | Çelik | 01.03.2026 | 22:00 | 02.03.2026 | 06:00 | Merkez | Üretim");
        const int productionCount = at("Bölüm Kayıt Sayısı: 3 Eksik Kart Basılan: 1");
        const int all = at("Listelenen Kayıt Sayısı: 5 Eksik Kart Basılan: 2");
        QVERIFY2(depot >= 0 && depot < depotCount && depotCount < production && production < night &&
                     night < productionCount && productionCount < all,
                 qPrintable(lines.join(u'\n')));
        // Record 6's day must not appear, so the date range limits the printed rows too.
        QVERIFY(!text.contains(QStringLiteral("05.03.2026")));
    }

    void commandLine()
    {
        const QString path = m_install->home() + QStringLiteral("/cli.pdf");
        // The command uses the same two days with card order and only rows missing an exit. Only
        // record 2, Ayşe's entry without exit, qualifies: one record on one page, and no Ömer.
        const CliRun run = runCli(m_install->home(), AdminUser, QStringLiteral("admin"),
                                  {"report", "giris-cikis", "--from", "2026-03-02", "--to", "2026-03-03",
                                   "--sort", "kart", "--missing", "cikis", "--out", path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("Kayıt: 1, sayfa: 1")), qPrintable(run.out));
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Kart No 00002")));
        QVERIFY(text.contains(QStringLiteral("Ayşe Demir")));
        QVERIFY(!text.contains(QStringLiteral("Ömer")));
        QVERIFY(text.contains(QStringLiteral("Kart Basma: Çıkışta Kart Basmayanlar")));
    }

    // "Rapor" in the menu and in the grid's context menu opens the preview on the listed rows. Only "ADMIN"
    // gets the two "Tümünü Sil" commands, even against a user with the entry and exit right.
    void window()
    {
        TGirisCikisF window(m_install->session);
        namedChild<QDateEdit>(&window, "from")->setDate(m_first);
        namedChild<QDateEdit>(&window, "to")->setDate(m_second);
        // button(1) of the orders group is the card order, as the preview's sort line later
        // confirms. reload then fills the grid with the five in-range records.
        namedChild<QButtonGroup>(&window, "orders")->button(1)->setChecked(true);
        window.reload();
        QCOMPARE(window.rows().size(), 5);
        QAction *report = namedChild<QAction>(&window, "reportAction");
        QAction *contextDeleteAll = namedChild<QAction>(&window, "contextDeleteAllAction");
        QVERIFY(report->isEnabled());
        QVERIFY(namedChild<QAction>(&window, "deleteAllAction")->isEnabled());
        QVERIFY(contextDeleteAll->isEnabled());
        bool inContextMenu = false;
        // The context menu is found as any child QMenu that holds both the report action and the
        // context delete-all action.
        for (const QMenu *menu : window.findChildren<QMenu *>())
            inContextMenu = inContextMenu ||
                            (menu->actions().contains(contextDeleteAll) && menu->actions().contains(report));
        QVERIFY(inContextMenu);
        // capturePreview records the preview that the trigger opens, with its title and its text
        // lines.
        const PreviewCapture shown = capturePreview([&] { report->trigger(); });
        QVERIFY(shown.shown);
        QCOMPARE(shown.title, QStringLiteral("Giriş Çıkış Listesi"));
        const QString text = shown.lines.join(u'\n');
        QVERIFY(text.contains(QStringLiteral("Sıralama: Kart No, Tarih, Saat")));
        QVERIFY(text.contains(QStringLiteral("Listelenen Kayıt Sayısı: 5")));

        // MEHMET holds the GIRCIK and RAPOR entries, yet both delete-all actions stay disabled for
        // him while the report still opens.
        addTestUser(dmod(), QStringLiteral("MEHMET"), QStringLiteral("x"),
                    {{QStringLiteral("GIRCIK"), -1}, {QStringLiteral("RAPOR"), -1}});
        m_install->session.setCurrentUser(QStringLiteral("MEHMET"));
        {
            TGirisCikisF other(m_install->session);
            QVERIFY(!namedChild<QAction>(&other, "deleteAllAction")->isEnabled());
            QVERIFY(!namedChild<QAction>(&other, "contextDeleteAllAction")->isEnabled());
            QVERIFY(capturePreview([&] { namedChild<QAction>(&other, "reportAction")->trigger(); }).shown);
        }
        // With a "yes" answer queued, deleteEverything still refuses for MEHMET before asking
        // anything: no dialog is recorded and all six records remain.
        m_install->dialogs.shown.clear();
        m_install->dialogs.answers = {true};
        QVERIFY(!Punches::deleteEverything(m_install->session));
        QVERIFY(m_install->dialogs.shown.isEmpty());
        QCOMPARE(Punches::totalCount(dmod()), 6);
        // The queue and the admin user are restored because the installation is shared with the
        // test that follows.
        m_install->dialogs.answers.clear();
        m_install->session.setCurrentUser(AdminUser);
    }

    // The window's six lists stand in its order under their captions, each on "Tümü" at first; one list's
    // entry and "Göster" list that entry's people.
    void windowLists_data()
    {
        QTest::addColumn<QString>("entry");
        // The expected rows are in card order because windowLists checks button(1) of the orders
        // group.
        QTest::addColumn<QString>("expected"); // card/SIRA, ordered by card
        QTest::newRow("every department") << "Tümü"
                                          << "00001/1,00002/2,00002/5,00003/3,00003/4";
        QTest::newRow("Depo") << "Depo"
                              << "00002/2,00002/5";
        QTest::newRow("Üretim") << "Üretim"
                                << "00001/1,00003/3,00003/4";
    }

    void windowLists()
    {
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        TGirisCikisF window(m_install->session);
        namedChild<QDateEdit>(&window, "from")->setDate(m_first);
        namedChild<QDateEdit>(&window, "to")->setDate(m_second);
        namedChild<QButtonGroup>(&window, "orders")->button(1)->setChecked(true);
        QStringList captions;
        for (const char *name :
             {"companyList", "groupList", "departmentList", "serviceList", "statusList", "jobList"}) {
            const QComboBox *box = namedChild<QComboBox>(&window, name);
            QCOMPARE(box->itemText(0), QStringLiteral("Tümü"));
            QCOMPARE(box->currentIndex(), 0);
            // A caption is the label whose buddy is the box, so captions are collected in the
            // order the boxes are listed.
            for (const QLabel *label : window.findChildren<QLabel *>()) {
                if (label->buddy() == box)
                    captions << label->text();
            }
        }
        QCOMPARE(captions, (QStringList{"Firma", "Grubu", "Bölümü", "Servis", "Durum", "Görev"}));

        QComboBox *departments = namedChild<QComboBox>(&window, "departmentList");
        // The three items are "Tümü" and the two departments from initTestCase.
        QCOMPARE(departments->count(), 3);
        departments->setCurrentIndex(departments->findText(entry));
        // The test reads window.rows() straight after the click, so showButton must reload the
        // grid with the chosen department.
        namedChild<QPushButton>(&window, "showButton")->click();
        QStringList listed;
        for (const Punches::ListRow &row : window.rows())
            listed << QStringLiteral("%1/%2").arg(row.card).arg(row.sequence);
        QCOMPARE(listed.join(u','), expected);
    }
};

QTEST_MAIN(PunchReportTest)
#include "tst_punchreport.moc"
