/*
 * Tests the punch-record operations in Punches against a table emptied before each test. It covers
 * checking manual times, adding pairs by hand with a tolerance draw, correcting a row, deleting
 * under rights and confirmations, building the list statement and listing rows. It also drives the
 * list, correction and add windows and checks that the daily computation reads a manual pair.
 * initTestCase sets up two people, groups, departments, a service and a planned shift once, and
 * init resets GIRCIK and its generator each time. Rows are compared as text through rowsOf, and
 * confirmations are answered from the scripted dialogs queue.
 */
#include "../attendance/DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "punches/ManualPunches.h"
#include "punches/PunchList.h"
#include "punches/ui/TGirisCikisF.h"
#include "punches/ui/Tgcduzeltf.h"
#include "punches/ui/Tgceklef.h"
#include "shell/ActivityLog.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "storage/Generators.h"

#include <QtTest>
#include <memory>

using namespace DailyFixture;
using namespace Punches;

// These declarations let ListFilter, ManualTimes and CheckFocus serve as data columns in the _data
// functions.
Q_DECLARE_METATYPE(Punches::ListFilter)
Q_DECLARE_METATYPE(Punches::ManualTimes)
Q_DECLARE_METATYPE(Punches::CheckFocus)

namespace {

const QDate Day(2026, 3, 2); // a Monday
const QString Ali = QStringLiteral("00001");
const QString Ayse = QStringLiteral("00002");

// Used for empty times and for the kind columns in correct, so an empty string is stored as a null
// text value.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? nullText() : QVariant(text);
}

// A row as the import writes it: no kind, no key, the terminal code. An empty time leaves that half null.
void addImported(const TDmod &dmod, int sequence, const QString &card, const QDate &entryDate,
                 const QString &entry, const QDate &exitDate, const QString &exit)
{
    // The halves follow the time strings, not the dates: an empty time nulls that half's date,
    // time and minutes even when a date is passed.
    dmod.exec(
        QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA, "
                       "MKOD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'T1')"),
        {sequence, card, entry.isEmpty() ? nullDate() : QVariant(entryDate), textOrNull(entry),
         entry.isEmpty() ? nullInt() : QVariant(TimeToMinutes(entry)),
         exit.isEmpty() ? nullDate() : QVariant(exitDate), textOrNull(exit),
         exit.isEmpty() ? nullInt() : QVariant(TimeToMinutes(exit))});
    // The generator moves past the numbers given here, as it would have handed them out.
    if (const int gap = sequence - reserveKeys(dmod, GircikKeyGenerator); gap > 0)
        reserveKeys(dmod, GircikKeyGenerator, gap);
}

// Maps each column to one token with no spaces: null becomes "-", a date or timestamp keeps day
// and month only, and anything else gives its text, so a minute count of 480 prints as 480.
QString field(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("-");
    // Dialect 1 dates come back as timestamps.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().toString(QStringLiteral("dd.MM"));
    return value.toString();
}

// The card's rows as "SIRA entry-date clock minutes kind key | exit-date clock minutes kind key | MKOD".
QStringList rowsOf(const TDmod &dmod, const QString &card)
{
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT SIRA, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, "
                                 "CDAKIKA, CTUR, TUS2, MKOD FROM GIRCIK WHERE PKNO = ? ORDER BY SIRA"),
                  {card});
    QStringList rows;
    while (query.next()) {
        QStringList parts;
        // Separators go in before column 6, the exit date CTARIH, and before column 11, MKOD. This
        // gives the form "7 02.03 07:55 475 - - | 02.03 17:00 1020 E 0 | T1".
        for (int i = 0; i < 12; ++i) {
            if (i == 6 || i == 11)
                parts << QStringLiteral("|");
            parts << field(query.value(i));
        }
        rows << parts.join(QLatin1Char(' '));
    }
    return rows;
}

ManualTimes times(const QDate &entryDate, const QString &entry, const QDate &exitDate, const QString &exit)
{
    // The braces follow ManualTimes' field order: entry date, entry minute, exit date, exit
    // minute.
    return {entryDate, TimeToMinutes(entry), exitDate, TimeToMinutes(exit)};
}

// Builds a ToleranceDraw with a fixed result: a negative value returns bound - 1, the highest
// allowed, and any other value is returned as given. Each bound asked for is appended to bounds.
// With tolerance 5 the bound is 10, so -1 yields 9.
ToleranceDraw fixedDraw(int value, QList<int> *bounds = nullptr)
{
    return {[value, bounds](int bound) {
        if (bounds)
            bounds->append(bound);
        return value < 0 ? bound - 1 : value;
    }};
}

} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    Session &session() const { return m_install->session; }

private slots:
    // Ali ends up in group 1 and department 1, and Ayşe in group 2, department 2 and service 1. A
    // shift is planned on Day, which dailyRunSeesManualPunches relies on.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addGroup(dmod(), 2, QStringLiteral("Üretim"), {{QStringLiteral("Sabah"), 360, 600, 240}});
        addShift(dmod(), dayShift(1));
        planShift(dmod(), 1, Day, 1, 1);
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Depo')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Satış')"));
        dmod().exec(QStringLiteral("INSERT INTO SERVIS (KOD, AD) VALUES (1, 'Servis A')"));
        // PS 1 and 2: "Ad00001" in Merkez/Depo, "Ad00002" in Üretim/Satış with service 1.
        addPerson(dmod(), {Ali, 1, 1});
        Person second{Ayse, 2, 2};
        second.service = 1;
        addPerson(dmod(), second);
    }

    void init()
    {
        // Each test starts with an empty GIRCIK and the generator at 0, so the first key handed
        // out is 1. The dialog log and answers are empty and the admin user is current, since
        // deletions switches users.
        dmod().exec(QStringLiteral("DELETE FROM GIRCIK"));
        dmod().exec(QStringLiteral("SET GENERATOR GEN_GIRCIK_SIRA TO 0"));
        m_install->dialogs.shown.clear();
        m_install->dialogs.answers.clear();
        session().setCurrentUser(AdminUser);
    }

    void checks_data()
    {
        QTest::addColumn<ManualTimes>("input");
        // persons counts the chosen people in the add window, with 0 meaning none. -1 stands for
        // the correction window, which joins the two no-time sentences without the line break.
        QTest::addColumn<int>("persons");
        QTest::addColumn<CheckFocus>("focus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString dates = QStringLiteral("Tarih Giriş Hatası");
        const QString twoDays =
            QStringLiteral("Giriş tarihi çıkış tarihinden en fazla 1 (bir) gün fazla olabilir. "
                           "Lütfen giriş ve çıkış tarihlerini kontrol ediniz..!");
        const QString before =
            QStringLiteral("Giriş tarihi çıkış tarihinden küçük olamaz. Lütfen giriş ve çıkış "
                           "tarihlerini kontrol ediniz..!");
        const QString first =
            QStringLiteral("Giriş çıkış saatleri alanlarının her ikisini birden boş bırakamazsınız.");
        const QString second =
            QStringLiteral(" Lütfen giriş veya çıkış saati alanlarından birisini giriniz..!");
        QTest::newRow("exit two days later")
            << times(Day, "08:00", Day.addDays(2), "06:00") << 1 << CheckFocus::EntryDate << dates << twoDays;
        // This row has no times at all, yet it reports the date error, so dates are checked before
        // times.
        QTest::newRow("exit before entry, dates checked before times")
            << times(Day, "", Day.addDays(-1), "") << 1 << CheckFocus::EntryDate << dates << before;
        QTest::newRow("no time, add window") << times(Day, "", Day, "") << 1 << CheckFocus::EntryTime
                                             << "Saat Hatası" << first + "\n" + second;
        QTest::newRow("no time, correction window")
            << times(Day, "", Day, "") << -1 << CheckFocus::EntryTime << "Saat Hatası" << first + second;
        QTest::newRow("no person chosen")
            << times(Day, "08:00", Day, "") << 0 << CheckFocus::Persons << "Eksik Bilgi"
            << "Ekleme işleminin başlatılabilmesi için en az bir tane personel seçilmelidir. Seçili personel "
               "bulunamadığı için ekleme yapılamıyor.";
        // An exit on the next day is accepted, as is an exit-only correction. With no dialog
        // shown, the last title and text stay empty after init.
        QTest::newRow("exit the next day")
            << times(Day, "22:00", Day.addDays(1), "06:00") << 2 << CheckFocus::None << ""
            << "";
        QTest::newRow("exit only, correction") << times(Day, "", Day, "17:00") << -1 << CheckFocus::None << ""
                                               << "";
    }

    void checks()
    {
        QFETCH(ManualTimes, input);
        QFETCH(int, persons);
        QFETCH(CheckFocus, focus);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // checkManualTimes returns the field to focus, and CheckFocus::None means the times pass.
        QCOMPARE(checkManualTimes(m_install->dialogs, input, persons), focus);
        QCOMPARE(m_install->dialogs.lastTitle(), title);
        QCOMPARE(m_install->dialogs.lastText(), text);
    }

    // Existing rows of Ali (SIRA 7 and up, imported) and what an addition leaves.
    void add_data()
    {
        QTest::addColumn<QString>("existingEntry");
        QTest::addColumn<QString>("existingExit");
        // Two empty existing times mean no imported row. Otherwise row 7 is imported first, with
        // halves of kind "-" and MKOD "T1". Manually written halves get kind E and key 0, and a
        // new manual row gets MKOD "Bilinmiyor".
        QTest::addColumn<int>("existingExitDay"); // days after Day
        QTest::addColumn<ManualTimes>("input");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("new pair") << ""
                                  << "" << 0 << times(Day, "08:00", Day, "17:00")
                                  << QStringList{"1 02.03 08:00 480 E 0 | 02.03 17:00 1020 E 0 | Bilinmiyor"};
        // The open 07:55 entry takes the manual exit into row 7 instead of producing a new row.
        QTest::newRow("exit completes the open entry")
            << "07:55"
            << "" << 0 << times(Day, "", Day, "17:00")
            << QStringList{"7 02.03 07:55 475 - - | 02.03 17:00 1020 E 0 | T1"};
        // Row 7 already has an exit, so the manual exit becomes a new row 8 without an entry.
        QTest::newRow("exit only without open entry")
            << ""
            << "16:00" << 0 << times(Day, "", Day, "17:00")
            << QStringList{"7 - - - - - | 02.03 16:00 960 - - | T1",
                           "8 - - - - - | 02.03 17:00 1020 E 0 | Bilinmiyor"};
        QTest::newRow("entry completes the open exit")
            << ""
            << "17:10" << 0 << times(Day, "08:00", Day, "")
            << QStringList{"7 02.03 08:00 480 E 0 | 02.03 17:10 1030 - - | T1"};
        // The existing 07:55 entry wins over the typed 08:00; only the missing exit is filled.
        QTest::newRow("both given, open entry keeps its time")
            << "07:55"
            << "" << 0 << times(Day, "08:00", Day, "17:00")
            << QStringList{"7 02.03 07:55 475 - - | 02.03 17:00 1020 E 0 | T1"};
        // The open row is addressed by its own entry date, so a night exit on the next day is not lost.
        QTest::newRow("both given, open entry, exit next day")
            << "22:00"
            << "" << 0 << times(Day, "22:00", Day.addDays(1), "06:00")
            << QStringList{"7 02.03 22:00 1320 - - | 03.03 06:00 360 E 0 | T1"};
        // Here the imported row has only an exit on the following day, matching the typed exit
        // day, so the typed entry fills its entry half.
        QTest::newRow("both given, open exit of the exit day gets the entry")
            << ""
            << "06:00" << 1 << times(Day, "22:00", Day.addDays(1), "06:00")
            << QStringList{"7 02.03 22:00 1320 E 0 | 03.03 06:00 360 - - | T1"};
    }

    void add()
    {
        QFETCH(QString, existingEntry);
        QFETCH(QString, existingExit);
        QFETCH(int, existingExitDay);
        QFETCH(ManualTimes, input);
        QFETCH(QStringList, rows);
        if (!existingEntry.isEmpty() || !existingExit.isEmpty())
            addImported(dmod(), 7, Ali, Day, existingEntry, Day.addDays(existingExitDay), existingExit);
        // With tolerance 0 nothing is drawn, as tolerance shows, so fixedDraw(0) leaves the typed
        // times unchanged.
        addManualPunches(session(), {input, 0, 0, {Ali}}, fixedDraw(0));
        QCOMPARE(rowsOf(dmod(), Ali), rows);
    }

    void tolerance_data()
    {
        // A tolerance t asks for a draw below 2t and shifts the time by draw - t. For t = 5, draw
        // 0 gives 480 - 5 = 475 (07:55) and draw 9 gives 484 (08:04).
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<int>("draw"); // -1: the largest value the draw may give
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("bounds");
        // With no tolerance the draw is never called, so its 3 has no effect and no bound is
        // recorded.
        QTest::newRow("no tolerance, no draw") << 0 << 3 << "08:00 480" << QList<int>{};
        QTest::newRow("lowest of five either side") << 5 << 0 << "07:55 475" << QList<int>{10};
        QTest::newRow("highest of five either side") << 5 << -1 << "08:04 484" << QList<int>{10};
    }

    void tolerance()
    {
        QFETCH(int, tolerance);
        QFETCH(int, draw);
        QFETCH(QString, stored);
        QFETCH(QList<int>, bounds);
        QList<int> asked;
        addManualPunches(session(), {times(Day, "08:00", Day, ""), tolerance, 0, {Ali}},
                         fixedDraw(draw, &asked));
        QCOMPARE(asked, bounds);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT GSAAT || ' ' || GDAKIKA FROM GIRCIK")).toString(),
                 stored);
    }

    void randomDrawStaysInsideTheTolerance()
    {
        // The blank card among the three adds no row, so two rows result. A real random draw can
        // only be checked against the range 475 to 484, that is 08:00 minus 5 up to plus 4.
        addManualPunches(session(), {times(Day, "08:00", Day, ""), 5, 0, {Ali, QStringLiteral(" "), Ayse}},
                         ToleranceDraw::systemRandom());
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT GDAKIKA FROM GIRCIK"));
        int count = 0;
        while (query.next()) {
            ++count;
            QVERIFY(query.value(0).toInt() >= 475 && query.value(0).toInt() <= 484);
        }
        QCOMPARE(count, 2);
        // The last log line counts the rows actually added, 2, not the 3 cards passed.
        const QList<ActivityLog::Entry> log = ActivityLog::read(m_install->settings.tempFolder(), AdminUser);
        QCOMPARE(log.last().text, QStringLiteral("Giriş Çıkış Ekleme. Toplam Kayit : 2"));
    }

    void correct_data()
    {
        // Correction gives each changed half kind E, sets both keys to 0, keeps an unchanged
        // half's kind, and nulls a half whose time is cleared.
        QTest::addColumn<QString>("oldEntry");
        QTest::addColumn<ManualTimes>("input");
        QTest::addColumn<QString>("row");
        QTest::newRow("changed entry is marked, kept exit keeps its kind")
            << "07:55" << times(Day, "08:00", Day, "17:00")
            << "7 02.03 08:00 480 E 0 | 02.03 17:00 1020 - 0 | T1";
        QTest::newRow("cleared exit becomes null")
            << "07:55" << times(Day, "07:55", Day, "") << "7 02.03 07:55 475 - 0 | - - - - - | T1";
        QTest::newRow("exit-only row found by its exit date")
            << "" << times(Day, "08:00", Day, "17:00") << "7 02.03 08:00 480 E 0 | 02.03 17:00 1020 - 0 | T1";
    }

    void correct()
    {
        QFETCH(QString, oldEntry);
        QFETCH(ManualTimes, input);
        QFETCH(QString, row);
        addImported(dmod(), 7, Ali, Day, oldEntry, Day, QStringLiteral("17:00"));
        // The old values come from listRows as the window would receive them; empty kinds are
        // passed as null text.
        const QList<ListRow> listed = listRows(dmod(), ListFilter{Day, Day});
        QCOMPARE(listed.size(), 1);
        const ListRow &old = listed.first();
        correctPunch(session(),
                     {old.card, old.sequence, old.entryDate, old.exitDate, old.entryMinute, old.exitMinute,
                      textOrNull(old.entryKind), textOrNull(old.exitKind)},
                     input);
        QCOMPARE(rowsOf(dmod(), Ali), QStringList{row});
        const QList<ActivityLog::Entry> log = ActivityLog::read(m_install->settings.tempFolder(), AdminUser);
        // The log shows the old row's entry date and leaves it blank when the row had none.
        QCOMPARE(log.last().text, QStringLiteral("Giriş Çıkış Değiştirme. Kart No : 00001 Giriş Tarihi : ") +
                                      (oldEntry.isEmpty() ? QString() : QStringLiteral("02.03.2026")) +
                                      QStringLiteral(" Çıkış Tarihi : 02.03.2026"));
    }

    void deletions()
    {
        addImported(dmod(), 1, Ali, Day, QStringLiteral("08:00"), Day, QStringLiteral("17:00"));
        addImported(dmod(), 2, Ali, Day, QString(), Day, QStringLiteral("18:00"));
        addImported(dmod(), 3, Ayse, Day, QStringLiteral("08:00"), Day, QString());
        QList<ListRow> rows =
            listRows(dmod(), ListFilter{Day, Day, {}, 0, 0, -1, false, -1, true, MissingPunch::NoEntry});
        QCOMPARE(rows.size(), 1);

        // No answers "No": nothing goes.
        QVERIFY(!deleteSelected(session(), rows.first()));
        QCOMPARE(totalCount(dmod()), 3);
        m_install->dialogs.answers = {true};
        QVERIFY(deleteSelected(session(), rows.first()));
        // The confirmation text shows the dialog that was answered, and afterwards Ali keeps only
        // row 1.
        QCOMPARE(m_install->dialogs.shown.last().text,
                 QStringLiteral("Seçili olan kaydı silmek istediğinizden emin misiniz ? "));
        QCOMPARE(rowsOf(dmod(), Ali).size(), 1);

        // A user without the right deletes nothing, not even the whole table.
        addTestUser(dmod(), QStringLiteral("AYSE"), QStringLiteral("x"));
        session().setCurrentUser(QStringLiteral("AYSE"));
        m_install->dialogs.answers = {true, true};
        // Two "yes" answers are queued, yet neither call deletes anything, and the last dialog is
        // the rights message.
        QVERIFY(!deleteListed(session(), listRows(dmod(), ListFilter{Day, Day}), ListFilter{Day, Day}));
        QVERIFY(!deleteEverything(session()));
        QCOMPARE(totalCount(dmod()), 2);
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Yetki Kısıtlaması"));

        session().setCurrentUser(AdminUser);
        ListFilter ayse{Day, Day};
        // A card start of 2 lists only Ayşe's row 3, which deleteListed then removes.
        ayse.cardFrom = 2;
        m_install->dialogs.answers = {true};
        QVERIFY(deleteListed(session(), listRows(dmod(), ayse), ayse));
        QCOMPARE(rowsOf(dmod(), Ayse), QStringList());
        QCOMPARE(totalCount(dmod()), 1);
        m_install->dialogs.answers = {true};
        QVERIFY(deleteEverything(session()));
        QCOMPARE(totalCount(dmod()), 0);
    }

    void statement_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QString>("conditions");  // after the date range, before ORDER BY
        QTest::addColumn<QVariantList>("values"); // after the four dates
        // The defaults still add a lower card bound of 0, so that condition always appears.
        QTest::newRow("defaults") << ListFilter{Day, Day} << " AND (KIMLIK.PS >= ?)" << QVariantList{0};
        // The double quote is dropped from the name and % is appended, so LIKE matches names that
        // start with "Ali".
        ListFilter named{Day, Day, QStringLiteral("A\"li"), 3, 9};
        QTest::newRow("name without quote, card range")
            << named << " AND KIMLIK.AD LIKE ? AND (KIMLIK.PS >= ? AND KIMLIK.PS <= ?)"
            << QVariantList{"Ali%", 3, 9};
        ListFilter timed{Day, Day};
        timed.entryMinute = 480;
        timed.exitMinute = 1020;
        timed.exitBefore = false;
        timed.missing = MissingPunch::EitherMissing;
        // exitBefore false turns the exit bound into >=, and EitherMissing adds the OR of the two
        // null-date tests without any bound value.
        QTest::newRow("times and missing punches") << timed
                                                   << " AND (KIMLIK.PS >= ?) AND GIRCIK.GDAKIKA >= ? AND "
                                                      "GIRCIK.CDAKIKA >= ? AND (GIRCIK.GTARIH IS NULL "
                                                      "OR GIRCIK.CTARIH IS NULL)"
                                                   << QVariantList{0, 480, 1020};
        // Group 2 is "Üretim", service 1 "Servis A"; department 9 and job 9 have no row.
        ListFilter lists{Day, Day};
        lists.organisation.group = 2;
        lists.organisation.department = 9;
        lists.organisation.service = 1;
        lists.organisation.job = 9;
        QTest::newRow("lists: missing department still narrows, missing job drops")
            << lists << " AND (KIMLIK.PS >= ?) AND KIMLIK.GRUP = ? AND KIMLIK.BOLUM = ? AND KIMLIK.SERVIS = ?"
            << QVariantList{0, 2, 9, 1};
    }

    void statement()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QString, conditions);
        QFETCH(QVariantList, values);
        const Statement statement = listStatement(dmod(), filter);
        const QString range = QStringLiteral("AND GIRCIK.CTARIH <= ?))");
        // The conditions are cut out between the end of the date-range clause and " ORDER BY", so
        // the check ignores the select list and the sort.
        const qsizetype start = statement.sql.indexOf(range) + range.size();
        QCOMPARE(statement.sql.mid(start, statement.sql.indexOf(QStringLiteral(" ORDER BY")) - start),
                 conditions);
        // Start and end are both Day, so each of the four date placeholders is bound to Day.
        QCOMPARE(statement.values.mid(0, 4), (QVariantList{Day, Day, Day, Day}));
        QCOMPARE(statement.values.mid(4), values);
    }

    void listed_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QList<int>>("sequences");
        // Ordered by entry date first; the database sorts a missing entry date before every date.
        QTest::newRow("entry before the range, exit inside; exit-only inside")
            << ListFilter{Day, Day} << QList<int>{3, 2, 4};
        ListFilter exitTime{Day, Day};
        exitTime.exitMinute = 1020;
        QTest::newRow("exit time at or before 17:00 skips rows without exit") << exitTime << QList<int>{3, 2};
        // The range reaches the following day, but only Ayşe's row 4 belongs to a person with
        // service 1.
        ListFilter service{Day, Day.addDays(1)};
        service.organisation.service = 1; // "Servis A"
        QTest::newRow("service of the person") << service << QList<int>{4};
    }

    void listed()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QList<int>, sequences);
        // Row 1 lies two days before Day and is never listed. Row 2 enters the day before and
        // exits on Day, row 3 has only an exit, and row 4 is Ayşe's open entry.
        addImported(dmod(), 1, Ali, Day.addDays(-2), QStringLiteral("08:00"), Day.addDays(-2),
                    QStringLiteral("17:00"));
        addImported(dmod(), 2, Ali, Day.addDays(-1), QStringLiteral("22:00"), Day, QStringLiteral("06:00"));
        addImported(dmod(), 3, Ali, Day, QString(), Day, QStringLiteral("17:00"));
        addImported(dmod(), 4, Ayse, Day, QStringLiteral("08:00"), Day, QString());
        QList<int> listed;
        for (const ListRow &row : listRows(dmod(), filter))
            listed << row.sequence;
        QCOMPARE(listed, sequences);
    }

    // The list window lists a half row, the correction window completes it, the add window adds a person
    // once.
    void windows()
    {
        addImported(dmod(), 1, Ali, Day, QStringLiteral("07:55"), Day, QString());
        TGirisCikisF list(session());
        namedChild<QDateEdit>(&list, "from")->setDate(Day);
        namedChild<QDateEdit>(&list, "to")->setDate(Day);
        list.reload();
        QCOMPARE(list.rows().size(), 1);
        QCOMPARE(namedChild<QLabel>(&list, "listedCount")->text(),
                 QStringLiteral(" Listelenen Kayıt Sayısı : 1"));
        QVERIFY(namedChild<QAction>(&list, "changeAction")->isEnabled());
        QVERIFY(namedChild<QAction>(&list, "reportAction")->isEnabled() &&
                namedChild<QAction>(&list, "exportAction")->isEnabled());

        Tgcduzeltf correction(session(), list.rows().first());
        // The correction window shows Day as the exit date although the row has no exit yet.
        QCOMPARE(namedChild<QDateEdit>(&correction, "exitDate")->date(), Day);
        QCOMPARE(namedChild<QLineEdit>(&correction, "entryTime")->text(), QStringLiteral("07:55"));
        namedChild<QLineEdit>(&correction, "exitTime")->setText(QStringLiteral("17:00"));
        namedChild<QPushButton>(&correction, "saveButton")->click();
        QCOMPARE(correction.result(), int(QDialog::Accepted));
        // Saving marks only the new exit with E and sets both keys to 0, while the entry keeps its
        // "-" kind.
        QCOMPARE(rowsOf(dmod(), Ali), QStringList{"1 02.03 07:55 475 - 0 | 02.03 17:00 1020 E 0 | T1"});

        Tgceklef addition(session());
        namedChild<QDateEdit>(&addition, "entryDate")->setDate(Day);
        namedChild<QDateEdit>(&addition, "exitDate")->setDate(Day);
        namedChild<QLineEdit>(&addition, "entryTime")->setText(QStringLiteral("08:00"));
        namedChild<QPushButton>(&addition, "storeButton")->click();
        // The first store has no person chosen and is refused with the "Eksik Bilgi" dialog.
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Eksik Bilgi"));
        addition.choosePerson(Ayse, QStringLiteral("Ad00002 Soyad"));
        addition.choosePerson(Ayse, QStringLiteral("Ad00002 Soyad"));
        // Choosing the same card twice keeps a single entry.
        QCOMPARE(addition.chosenCards(), QStringList{Ayse});
        namedChild<QPushButton>(&addition, "storeButton")->click();
        // The new row gets SIRA 2 because the imported row used 1 and moved the generator past it.
        QCOMPARE(rowsOf(dmod(), Ayse), QStringList{"2 02.03 08:00 480 E 0 | - - - - - | Bilinmiyor"});
    }

    // A pair added by hand is worked time for the daily run: 08:00-17:00 on the day shift gives a full day.
    void dailyRunSeesManualPunches()
    {
        addManualPunches(session(), {times(Day, "08:00", Day, "17:00"), 0, 0, {Ali}}, fixedDraw(0));
        // PUANTAJ is emptied so the row read back can only come from this run.
        dmod().exec(QStringLiteral("DELETE FROM PUANTAJ"));
        const DailyRunResult result = DailyComputation(dmod()).run({Day, Day, Ali, Ali, {}});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));
        QSqlQuery query = dmod().exec(
            QStringLiteral(
                "SELECT GIRIS, CIKIS, GIRCIK, DEVAMSIZLIKG FROM PUANTAJ WHERE PKNO = ? AND TARIH = ?"),
            {Ali, Day});
        // The run must have written Ali's row for Day. Its times copy the manual pair, GIRCIK is
        // 1, and DEVAMSIZLIKG is null or 0.
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("08:00"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("17:00"));
        QCOMPARE(query.value(2).toInt(), 1);
        QVERIFY(query.value(3).isNull() || query.value(3).toInt() == 0);
    }
};

QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
