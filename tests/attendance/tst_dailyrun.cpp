/*
 * Drives whole daily runs through DailyComputation and its command-line entry, then reads the
 * attendance rows back from PUANTAJ to check what the run refused, deleted, kept and wrote. One
 * installation serves every slot: initTestCase adds the groups, the shift, the departments and the
 * shift plans. init empties the people, punches, special leave and rows before each slot, so every
 * slot builds its own people and old rows. The helpers that read the table back let a slot compare
 * dates, whole rows or counts. The equivalence of the computed days themselves is not tested here.
 */
#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "attendance/RunGuard.h"
#include "shell/ActivityLog.h"
#include "shell/Cli.h"
#include "shell/Installation.h"

#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The run around the days: checks, the people and their order, the deletes, hire and leaving dates,
// stopping, failing, the command line.
class DailyRunTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Five days, Monday 2 March to Friday 6 March 2026; most expected counts below, such as 5 rows
    // a person or 3 x 5 rows, come from this range.
    const QDate m_first{2026, 3, 2};
    const QDate m_last{2026, 3, 6};

    // Valid only after initTestCase has created the installation; every helper and slot goes
    // through it.
    const TDmod &dmod() const { return m_install->dmod; }

    // A row of an earlier run, to see what a run deletes and keeps.
    void addOldRow(const QString &card, const QDate &date)
    {
        // The fixed status 'eski' marks rows a run did not write, so a slot can ask which of them
        // survived; BOLUM 0 matches none of the departments added in initTestCase.
        dmod().exec(
            QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH, STATUS, BOLUM) VALUES (?, ?, 'eski', 0)"),
            {card, date});
    }

    // Dates come back in ascending order, so a slot can compare them with a list built in date
    // order, including duplicates when a day holds two rows.
    QList<QDate> rowDates(const QString &card, const QString &status = {})
    {
        // A parameter compared with '' takes the literal's length: the status has a condition of its own.
        QSqlQuery query =
            status.isEmpty()
                ? dmod().exec(QStringLiteral("SELECT TARIH FROM PUANTAJ WHERE PKNO = ? ORDER BY TARIH"),
                              {card})
                : dmod().exec(QStringLiteral(
                                  "SELECT TARIH FROM PUANTAJ WHERE PKNO = ? AND STATUS = ? ORDER BY TARIH"),
                              {card, status});
        QList<QDate> dates;
        while (query.next())
            dates << query.value(0).toDate();
        return dates;
    }

    // Every column of a person's rows, a row a line, sorted.
    QStringList allRows(const QString &card)
    {
        // The columns are taken from the record at read time, so a column added to PUANTAJ later
        // also takes part in the comparison.
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT * FROM PUANTAJ WHERE PKNO = ?"), {card});
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so sorting makes two reads of the same rows compare equal
        // whatever order the database returns them in.
        rows.sort();
        return rows;
    }

    // Both ends are included, so 2 to 6 March gives five dates; a from after to gives an empty
    // list.
    static QList<QDate> days(const QDate &from, const QDate &to)
    {
        QList<QDate> list;
        for (QDate day = from; day <= to; day = day.addDays(1))
            list << day;
        return list;
    }

private slots:
    void initTestCase()
    {
        // Created once for the whole test case; the groups, shift, departments and plans added
        // here are never deleted by init.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addGroup(dmod(), 2, QStringLiteral("Üretim"), {{QStringLiteral("Sabah"), 360, 600, 240}});
        addShift(dmod(), dayShift(1));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        // Both groups get the plan from five days before the range to five days after it, so the
        // plan also holds for every day a run in these slots can compute.
        for (QDate day = m_first.addDays(-5); day <= m_last.addDays(5); day = day.addDays(1)) {
            planShift(dmod(), 1, day, 1, 1);
            planShift(dmod(), 2, day, 1, 1);
        }
    }

    void init()
    {
        // Only the per-slot tables are emptied; the setup from initTestCase stays in place for the
        // next slot.
        for (const char *table : {"GIRCIK", "OZELIZIN", "PUANTAJ", "KIMLIK"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // Each row is an input that must be refused before anything is touched; title and text are the
    // exact messages the run returns.
    void checks_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("cardFrom");
        QTest::addColumn<QString>("cardTo");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString dateText =
            QStringLiteral("Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih "
                           "bilgilerini düzeltiniz..!");
        const QString cardText =
            QStringLiteral("Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no "
                           "bilgilerini düzeltiniz..!");
        QTest::newRow("first day after last") << QDate(2026, 3, 6) << QDate(2026, 3, 5) << ""
                                              << ""
                                              << ""
                                              << "Tarih Hatası" << dateText;
        QTest::newRow("start card after end card") << QDate(2026, 3, 2) << QDate(2026, 3, 6) << "00005"
                                                   << "00004"
                                                   << ""
                                                   << "Tarih Hatası" << cardText;
        // A single blank counts as no end card here: the run must refuse a start card given on its
        // own.
        QTest::newRow("start card without end card")
            << QDate(2026, 3, 2) << QDate(2026, 3, 6) << "00001"
            << " "
            << ""
            << "Kart No Hatası"
            << "Kart no başlangıcı verildiğinde Kart no bitişi de verilmelidir. Lütfen Kart no bilgilerini "
               "düzeltiniz..!";
        // The group filter is matched by name; a name with no group behind it is refused with the
        // filter message rather than selecting nobody.
        QTest::newRow("unknown group name")
            << QDate(2026, 3, 2) << QDate(2026, 3, 6) << ""
            << ""
            << "Yok"
            << "Filtre Hatası"
            << "\"Grup\" listesinde \"Yok\" adlı bir kayıt yok. Lütfen seçiminizi "
               "düzeltiniz..!";
    }

    void checks()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, cardFrom);
        QFETCH(QString, cardTo);
        QFETCH(QString, group);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // A person and an old row exist so that a refused run has something it could have deleted;
        // the last check proves it did not.
        addPerson(dmod(), {QStringLiteral("00001")});
        addOldRow(QStringLiteral("00001"), QDate(2026, 3, 3));
        DailyRunInputs inputs{first, last, cardFrom, cardTo, {}};
        inputs.filter.group = group;
        const DailyRunResult result = DailyComputation(dmod()).run(inputs);
        QCOMPARE(result.outcome, DailyRunResult::Outcome::Refused);
        QCOMPARE(result.errorTitle, title);
        QCOMPARE(result.errorText, text);
        // A refused run writes no log at all, not even the start line.
        QVERIFY(result.log.isEmpty());
        // The old row of 3 March, inside the range, is still there with its status, so the refusal
        // came before any delete.
        QCOMPARE(rowDates(QStringLiteral("00001"), QStringLiteral("eski")), QList<QDate>{QDate(2026, 3, 3)});
    }

    // Without a hiring date nothing before the range goes, however old; without a leaving date nothing
    // after it. The other cases are above.
    void missingHiringOrLeavingDate()
    {
        const QString leaving = QStringLiteral("00001");
        const QString staying = QStringLiteral("00002");
        // No hiring date but a leaving date of 4 March, inside the range; the second person has
        // neither date.
        addPerson(dmod(), {leaving, 1, 1, QDate(), QDate(2026, 3, 4)});
        addPerson(dmod(), {staying, 1, 1, QDate()});
        for (const QString &card : {leaving, staying}) {
            addOldRow(card, QDate(2019, 5, 1));
            addOldRow(card, QDate(2026, 3, 3));
            addOldRow(card, QDate(2026, 3, 20));
        }

        const DailyRunResult result = DailyComputation(dmod()).run({m_first, m_last, leaving, staying, {}});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));

        // The 2019 row survives, 2 to 4 March are computed, and the 20 March row is gone because
        // it lies after the leaving date.
        QCOMPARE(rowDates(leaving), QList<QDate>{QDate(2019, 5, 1)} << days(m_first, QDate(2026, 3, 4)));
        // With no leaving date the 20 March row stays; the computed days replace the old 3 March
        // row.
        QCOMPARE(rowDates(staying),
                 QList<QDate>{QDate(2019, 5, 1)} << days(m_first, m_last) << QDate(2026, 3, 20));
        // Three old rows remain: both 2019 rows and the 20 March row of the person who stays.
        QCOMPARE(rowDates(leaving, QStringLiteral("eski")) + rowDates(staying, QStringLiteral("eski")),
                 (QList<QDate>{QDate(2019, 5, 1), QDate(2019, 5, 1), QDate(2026, 3, 20)}));
    }

    // Hire and leaving dates, deletes, the person without a group, the order of people and the run log.
    void peopleAndDeletes()
    {
        const QString hired = QStringLiteral("00001");
        const QString gone = QStringLiteral("00002");
        const QString leaving = QStringLiteral("00003");
        const QString noGroup = QStringLiteral("00004");
        const QString outside = QStringLiteral("00009");
        // The third value is the group: 00001 is in group 2 and hired on 4 March, inside the
        // range.
        addPerson(dmod(), {hired, 2, 1, QDate(2026, 3, 4)});
        // Left on 27 February, before the range begins, so nothing is computed for this person.
        addPerson(dmod(), {gone, 1, 1, QDate(2020, 1, 1), QDate(2026, 2, 27)});
        addPerson(dmod(), {leaving, 1, 1, QDate(2020, 1, 1), QDate(2026, 3, 3)});
        // Group 0 has no group row, so this person is logged as without a group and gets no rows.
        addPerson(dmod(), {noGroup, 0, 1});
        // Card 00009 lies after the end card of the run below, so its rows must be untouched.
        addPerson(dmod(), {outside, 1, 1});
        for (const QString &card : {hired, gone, leaving, noGroup, outside}) {
            addOldRow(card, QDate(2026, 2, 20));
            addOldRow(card, QDate(2026, 3, 4));
            addOldRow(card, QDate(2026, 3, 20));
        }
        // Entries with no exit give the missing-exit log lines expected further down.
        addPunch(dmod(), hired, {QDate(2026, 3, 5), QStringLiteral("08:00"), QDate(), QString(), 1});
        addPunch(dmod(), leaving, {QDate(2026, 3, 2), QStringLiteral("08:00"), QDate(), QString(), 1});

        // An empty start card with an end card selects every card up to 00004, leaving out 00009.
        const DailyRunResult result =
            DailyComputation(dmod()).run({m_first, m_last, {}, QStringLiteral("00004"), {}});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));

        // The 20 February row, before the hiring date, is deleted; 4 to 6 March are computed; 20
        // March stays because there is no leaving date.
        QCOMPARE(rowDates(hired), days(QDate(2026, 3, 4), m_last) << QDate(2026, 3, 20));
        // Only the row before the leaving date survives; the rows of 4 and 20 March, after it, are
        // deleted.
        QCOMPARE(rowDates(gone), QList<QDate>{QDate(2026, 2, 20)});
        QCOMPARE(rowDates(leaving), QList<QDate>() << QDate(2026, 2, 20) << days(m_first, QDate(2026, 3, 3)));
        // The person without a group still loses the old row inside the range, but gets no new
        // one.
        QCOMPARE(rowDates(noGroup), (QList<QDate>{QDate(2026, 2, 20), QDate(2026, 3, 20)}));
        QCOMPARE(rowDates(outside),
                 (QList<QDate>{QDate(2026, 2, 20), QDate(2026, 3, 4), QDate(2026, 3, 20)}));
        // Three days for the person hired on 4 March plus two days for the one who left on 3
        // March.
        QCOMPARE(result.rowsWritten, 3 + 2);

        // People in group order, then card: the one without a group first, group 2 last.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Four start lines, one line for the missing group, two missing-exit lines, and the two
        // closing lines.
        QCOMPARE(result.log.size(), 9);
        QCOMPARE(result.log[0], QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
        QCOMPARE(result.log[1], QStringLiteral("İşlem Tarihi : ") + today);
        // The count is 4: the four cards in the card range, including the one who left before it
        // and the one without a group.
        QCOMPARE(result.log[2], QStringLiteral("İşlem Yapılan Personel Sayısı = 4"));
        QVERIFY(result.log[3].startsWith(QStringLiteral("Hesaplama Başlangıcı : ")));
        // Group 0 sorts first, so its line comes before those of group 1 and group 2.
        QCOMPARE(result.log[4], QStringLiteral("00004 Grubu Bulunamadı..."));
        QCOMPARE(result.log[5], QStringLiteral("00003 02.03.2026 Çıkış Eksik"));
        QCOMPARE(result.log[6], QStringLiteral("00001 05.03.2026 Çıkış Eksik"));
        QCOMPARE(result.log[7], QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***"));
        QVERIFY(result.log[8].startsWith(QStringLiteral("Hesaplama Bitişi : ")));
    }

    // Years of earlier rows cost a run nothing: it reads the rows of its own days, whether or not the person
    // has a hiring or a leaving date.
    void earlierYearsAreNotRead()
    {
        // The three combinations of dates: neither, only a hiring date, only a leaving date; each
        // gets the same history.
        const QList<Person> people{{QStringLiteral("00001"), 1, 1, QDate(), QDate()},
                                   {QStringLiteral("00002"), 1, 1, QDate(2020, 1, 1), QDate()},
                                   {QStringLiteral("00003"), 1, 1, QDate(), QDate(2026, 12, 31)}};
        const QDate historyStart = m_first.addYears(-2);
        // Two years back from 2 March 2026 is 730 days, with 2024 a leap year.
        const int historyDays = int(historyStart.daysTo(m_first));
        {
            // One transaction and one prepared insert keep the 2,190 history rows from taking one
            // commit each.
            Transaction transaction(dmod());
            QSqlQuery insert = dmod().prepare(
                QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH, STATUS, BOLUM) VALUES (?, ?, 'eski', 0)"));
            for (const Person &person : people) {
                addPerson(dmod(), person);
                for (int day = 0; day < historyDays; ++day)
                    TDmod::execPrepared(insert, {person.card, historyStart.addDays(day)});
            }
            transaction.commit();
        }
        const RunInputs range{m_first, m_last, people.first().card, people.last().card, {}};
        // The first run fills whatever the run prepares and caches, so the count around the second
        // run measures only its own reads.
        QVERIFY(DailyComputation(dmod()).run(range).succeeded()); // its rows, statements and caches

        // The records read by the connection before and after the second run give what that run
        // read.
        const qint64 before = recordsRead(dmod());
        QVERIFY(DailyComputation(dmod()).run(range).succeeded());
        const qint64 read = recordsRead(dmod()) - before;
        // The history holds 3 x 730 rows; the run's own are 3 x 5 days, its definitions a few dozen.
        QVERIFY2(read < historyDays, qPrintable(QString::number(read)));
        // The hiring date of 2020 is before the whole history, so none of it is deleted; the five
        // computed days are added.
        QCOMPARE(rowDates(people[1].card).size(), historyDays + 5);
    }

    // A run over rows of its own days (changed since, a day held twice) leaves exactly the rows a run over
    // no rows writes.
    void aRunOverEarlierRowsLeavesOnlyItsOwn()
    {
        const QString card = QStringLiteral("00001");
        addPerson(dmod(), {card, 1, 1});
        addPunch(dmod(), card,
                 {QDate(2026, 3, 3), QStringLiteral("08:10"), QDate(2026, 3, 3), QStringLiteral("17:00"), 1});
        // Start and end card are the same, so the run covers this one person.
        const DailyRunInputs inputs{m_first, m_last, card, card, {}};
        QVERIFY(DailyComputation(dmod()).run(inputs).succeeded());
        const QStringList fresh = allRows(card);
        QCOMPARE(fresh.size(), 5); // a row a day, 2 to 6 March

        // Every row of the first run is spoiled in three columns, so the rerun cannot keep any of
        // them as they are.
        dmod().exec(
            QStringLiteral("UPDATE PUANTAJ SET STATUS = 'eski', GIRIS = '99:99', DEVAMSIZLIKD = 777"));
        // Two extra rows make 3 and 4 March appear twice; the rerun must leave one row on each.
        addOldRow(card, QDate(2026, 3, 3));
        addOldRow(card, QDate(2026, 3, 4));
        const DailyRunResult again = DailyComputation(dmod()).run(inputs);
        QVERIFY2(again.succeeded(), qPrintable(again.errorText));
        // Five rows written, one a day, even though seven rows stood in the range before.
        QCOMPARE(again.rowsWritten, 5);
        // Equal to the first run column for column, so neither the spoiled values nor the
        // duplicates survive.
        QCOMPARE(allRows(card), fresh);
    }

    // A rerun writes only the rows that differ from what it computes, to the byte: a row already holding the
    // computed values keeps its record version; one differing anywhere, even only by a trailing blank, a NULL
    // for a zero or a value in a column the run does not write, is rewritten.
    void aRerunRewritesOnlyWhatDiffers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("extraColumn");
        // The empty change is the control: no row may get a new record version.
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("entry clock") << QStringLiteral("GIRIS = '08:11'") << false;
        QTest::newRow("trailing blank") << QStringLiteral("STATUS = STATUS || ' '") << false;
        QTest::newRow("NULL for an empty text") << QStringLiteral("CIKIS = NULL") << false;
        QTest::newRow("NULL for a zero") << QStringLiteral("SSKD = NULL") << false;
        QTest::newRow("a payroll field's minutes")
            << QStringLiteral("DAKIKA1 = COALESCE(DAKIKA1, 0) + 1") << false;
        // Needs a column the run does not know; the slot adds it first and drops it at the end.
        QTest::newRow("a column the run does not write") << QStringLiteral("NOTU = 5") << true;
    }

    void aRerunRewritesOnlyWhatDiffers()
    {
        QFETCH(QString, change);
        QFETCH(bool, extraColumn);
        // The column is added before any row exists, so the first run writes rows that hold NULL
        // in it.
        if (extraColumn)
            dmod().exec(QStringLiteral("ALTER TABLE PUANTAJ ADD NOTU INTEGER"));
        const QString card = QStringLiteral("00001");
        addPerson(dmod(), {card, 1, 1});
        addPunch(dmod(), card,
                 {QDate(2026, 3, 3), QStringLiteral("08:10"), QDate(2026, 3, 3), QStringLiteral("17:00"), 1});
        // 4 March has an entry and no exit; that row is the one each case changes.
        addPunch(dmod(), card, {QDate(2026, 3, 4), QStringLiteral("08:00"), QDate(), QString(), 1});
        const DailyRunInputs inputs{m_first, m_last, card, card, {}};
        QVERIFY(DailyComputation(dmod()).run(inputs).succeeded());
        const QStringList fresh = allRows(card);
        QCOMPARE(fresh.size(), 5);
        const QDate changed(2026, 3, 4); // a day with an entry and no exit
        if (!change.isEmpty())
            dmod().exec(QStringLiteral("UPDATE PUANTAJ SET %1 WHERE TARIH = ?").arg(change), {changed});
        // RDB$RECORD_VERSION is the Firebird pseudo-column that changes when a row is updated, so
        // an unchanged version means the run left the row alone.
        const auto versions = [&] {
            QMap<QDate, qint64> byDay;
            QSqlQuery query = dmod().exec(
                QStringLiteral("SELECT TARIH, RDB$RECORD_VERSION FROM PUANTAJ WHERE PKNO = ?"), {card});
            while (query.next())
                byDay.insert(query.value(0).toDate(), query.value(1).toLongLong());
            return byDay;
        };
        const QMap<QDate, qint64> before = versions();
        if (!change.isEmpty())
            QVERIFY(allRows(card) != fresh);

        const DailyRunResult again = DailyComputation(dmod()).run(inputs);
        QVERIFY2(again.succeeded(), qPrintable(again.errorText));
        // rowsWritten counts the five computed rows whether or not they were physically rewritten.
        QCOMPARE(again.rowsWritten, 5);
        QCOMPARE(allRows(card), fresh);
        const QMap<QDate, qint64> after = versions();
        // Each day's version is checked: only the changed day may be rewritten, and it must be
        // when there was a change.
        for (auto day = before.cbegin(); day != before.cend(); ++day) {
            const bool rewritten = after.value(day.key()) != day.value();
            QVERIFY2(rewritten == (!change.isEmpty() && day.key() == changed),
                     qPrintable(day.key().toString(Qt::ISODate)));
        }
        if (extraColumn)
            dmod().exec(QStringLiteral("ALTER TABLE PUANTAJ DROP NOTU"));
    }

    // With most rows differing, the run stops comparing part way: every row still ends up as computed.
    void aRerunOverManyChangedRows()
    {
        QStringList cards;
        // Seventy people times five days gives the 350 rows checked below.
        for (int i = 1; i <= 70; ++i) { // 350 rows, past the point where the run stops comparing
            cards << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            addPerson(dmod(), {cards.last(), 1, 1});
            addPunch(dmod(), cards.last(),
                     {m_first, QStringLiteral("08:%1").arg(i % 60, 2, 10, QLatin1Char('0')), m_first,
                      QStringLiteral("17:00"), 1});
        }
        const DailyRunInputs inputs{m_first, m_last, cards.first(), cards.last(), {}};
        QVERIFY(DailyComputation(dmod()).run(inputs).succeeded());
        QStringList fresh;
        for (const QString &card : cards)
            fresh << allRows(card);
        QCOMPARE(fresh.size(), 350);

        // Every person except 00035 gets a department that matches no computed row: 345 of the 350
        // rows differ, 5 do not.
        dmod().exec(QStringLiteral("UPDATE PUANTAJ SET BOLUM = 99 WHERE PKNO <> '00035'"));
        QVERIFY(DailyComputation(dmod()).run(inputs).succeeded());
        QStringList again;
        for (const QString &card : cards)
            again << allRows(card);
        // Compared person by person in card order, so each row must come out as in the first run.
        QCOMPARE(again, fresh);
    }

    void filtersChooseThePeople()
    {
        addPerson(dmod(), {QStringLiteral("00001"), 1, 1});
        // The third value is the department: 00002 is the only one in group Merkez with department
        // Depo.
        addPerson(dmod(), {QStringLiteral("00002"), 1, 2});
        addPerson(dmod(), {QStringLiteral("00003"), 2, 2});
        DailyRunInputs inputs{m_first, m_first, {}, {}, {}};
        inputs.filter.group = QStringLiteral("Merkez");
        inputs.filter.department = QStringLiteral("Depo");
        const DailyRunResult result = DailyComputation(dmod()).run(inputs);
        QVERIFY(result.succeeded());
        // The count covers only the people both filters let through.
        QCOMPARE(result.personCount, 1);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT LIST(PKNO) FROM PUANTAJ")).toString(),
                 QStringLiteral("00002"));
    }

    // A stopped run and a failed run leave every old row and add none; a second run cannot start meanwhile.
    void stopAndFailureRollBack_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("stopped after the first person") << false;
        QTest::newRow("database error at the second person") << true;
    }

    void stopAndFailureRollBack()
    {
        QFETCH(bool, fail);
        addPerson(dmod(), {QStringLiteral("00001")});
        addPerson(dmod(), {QStringLiteral("00002")});
        addOldRow(QStringLiteral("00001"), QDate(2026, 3, 3));
        addOldRow(QStringLiteral("00002"), QDate(2026, 3, 3));
        if (fail) { // 100 hours do not fit the five characters of SAAT5
            // 6000 minutes of leave on the first day for the second person, so the run reaches its
            // database error only at that person.
            QVariantList leave =
                fullDayLeaveValues(0, QStringLiteral("00002"), m_first, 6000, 5, QStringLiteral("x"));
            leave[7] = QStringLiteral("99:99");
            addLeave(dmod(), leave);
        }

        DailyComputation computation(dmod());
        DailyRunResult second;
        // The handler runs inside the first run; it tries a second run and, when no failure is
        // planned, asks the first one to stop.
        computation.setProgressHandler([&](const DailyProgress &progress) {
            // The errorText check stops the second run from being tried again on later progress
            // calls.
            if (progress.personsDone == 1 && second.errorText.isEmpty()) {
                // A separate computation on the same connection, started while the first still
                // runs, must be refused.
                second = DailyComputation(dmod()).run({m_first, m_last, {}, {}, {}});
                if (!fail)
                    computation.requestStop();
            }
        });
        // Runs over every person, with no card range.
        const DailyRunResult result = computation.run({m_first, m_last, {}, {}, {}});
        QCOMPARE(second.outcome, DailyRunResult::Outcome::Refused);
        QCOMPARE(second.errorTitle, QStringLiteral("Uyarı"));
        QCOMPARE(second.errorText,
                 QStringLiteral("Günlük puantaj hesaplaması sürüyor. Lütfen bitmesini bekleyiniz..!"));
        if (fail) {
            QCOMPARE(result.outcome, DailyRunResult::Outcome::Failed);
            QCOMPARE(result.errorTitle, QStringLiteral("Veri Tabanı Hatası"));
            QVERIFY(!result.errorText.isEmpty());
        } else {
            QCOMPARE(result.outcome, DailyRunResult::Outcome::Stopped);
            // The stop is honoured after the person during whose progress it was asked for, and
            // before the next one.
            QCOMPARE(result.personsDone, 1);
            QCOMPARE(result.log.at(result.log.size() - 2),
                     QStringLiteral("*** Hesaplama İşlemi İptal Edildi ***"));
        }
        QVERIFY(result.log.last().startsWith(QStringLiteral("Hesaplama Bitişi : ")));
        // The two old rows are all there is: no computed row of the first person was committed.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt(), 2);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ WHERE STATUS = 'eski'")).toInt(),
                 2);
        // Nothing waits in an open transaction: the next run starts clean and commits only its own work.
        QVERIFY(DailyComputation(dmod())
                    .run({m_first, m_first, QStringLiteral("00001"), QStringLiteral("00001"), {}})
                    .succeeded());
        // The old row of 00002 survived both the rolled-back run and the later run that did not
        // include it.
        QCOMPARE(rowDates(QStringLiteral("00002"), QStringLiteral("eski")), QList<QDate>{QDate(2026, 3, 3)});
    }

    // Another workstation is another connection: it sees the claim of a running computation, and a claim
    // dies with the connection that made it.
    void runExclusionAcrossConnections()
    {
        addPerson(dmod(), {QStringLiteral("00001")});
        const DailyRunInputs inputs{m_first, m_first, {}, {}, {}};
        // A second connection named other, standing for another workstation.
        TDmod other(QStringLiteral("other"));
        QString error;
        QVERIFY2(Installation::connect(m_install->settings, other, &error), qPrintable(error));
        {
            // A monthly claim held on the other connection for the length of this block.
            const RunGuard period(other, RunKind::Period);
            QVERIFY(period.acquired());
            const RunGuard sameConnection(other, RunKind::Daily);
            // The claim is seen even from the connection that holds it: a daily guard there
            // reports the monthly run as busy.
            QCOMPARE(sameConnection.busyWith(), std::optional<RunKind>(RunKind::Period));
            const DailyRunResult refused = DailyComputation(dmod()).run(inputs);
            QCOMPARE(refused.outcome, DailyRunResult::Outcome::Refused);
            // The refusal names the monthly run that holds the claim.
            QCOMPARE(refused.errorText,
                     QStringLiteral("Aylık puantaj hesaplaması sürüyor. Lütfen bitmesini bekleyiniz..!"));
            // The refused run wrote nothing.
            QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt(), 0);
        }

        DailyComputation daily(dmod());
        std::optional<RunKind> periodSaw;
        // Asked once, while the daily run is in progress: a monthly guard on the other connection
        // must see the daily claim.
        daily.setProgressHandler([&](const DailyProgress &) {
            if (!periodSaw)
                periodSaw = RunGuard(other, RunKind::Period).busyWith();
        });
        QVERIFY(daily.run(inputs).succeeded());
        QCOMPARE(periodSaw, std::optional<RunKind>(RunKind::Daily));

        // Held in an optional so it can outlive the closing of its connection and be destroyed
        // after it.
        std::optional<RunGuard> lost;
        lost.emplace(other, RunKind::Period);
        QVERIFY(lost->acquired());
        // Closing the connection ends its claim, so the daily run on dmod is not refused.
        other.close();
        QVERIFY(DailyComputation(dmod()).run(inputs).succeeded());
        // Destroying the guard after its connection is gone leaves no claim behind: dmod can take
        // a monthly claim next.
        lost.reset();
        QVERIFY(RunGuard(dmod(), RunKind::Period).acquired());
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("rows");
        // -1 grants the PUANTAJ right and 0 withholds it; with the right the five days of one
        // person are written.
        QTest::newRow("with the right") << "AYSE" << -1 << 0 << 5;
        QTest::newRow("without the right") << "MEHMET" << 0 << 1 << 0;
    }

    void commandLine()
    {
        QFETCH(QString, user);
        QFETCH(int, right);
        QFETCH(int, exitCode);
        QFETCH(int, rows);
        // Each row adds its own user with its own right on PUANTAJ.
        addTestUser(dmod(), user, QStringLiteral("parola"), {{QStringLiteral("PUANTAJ"), right}});
        addPerson(dmod(), {QStringLiteral("00001")});
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        CliContext context{m_install->settings,
                           {QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
                            QStringLiteral("06.03.2026")},
                           user,
                           QStringLiteral("parola"),
                           outStream,
                           errStream};
        // The command is looked up by name; its exit code is 0 on success and 1 when the user
        // lacks the right.
        QCOMPARE(cliCommands().value(QStringLiteral("daily")).run(context), exitCode);
        // The streams buffer their text; flushing puts it into out and err before they are
        // searched.
        outStream.flush();
        errStream.flush();
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANTAJ")).toInt(), rows);
        if (exitCode == 0) {
            QVERIFY(out.contains(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***")));
            const QList<ActivityLog::Entry> entries =
                ActivityLog::read(m_install->settings.tempFolder(), user);
            QCOMPARE(entries.size(), 1);
            // One activity entry of kind 4 is recorded for the user, with the range in its text.
            QCOMPARE(entries[0].kind, 4);
            QCOMPARE(entries[0].text,
                     QStringLiteral("Günlük Puantaj. 02.03.2026 ile 06.03.2026 tarihleri arası."));

            // The explanation of one of those days, step by step, ending with the row the run wrote.
            QString explained;
            QTextStream explainStream(&explained);
            // The same user and password run the explain command for one card and one day of the
            // computed range.
            CliContext explain{m_install->settings,
                               {QStringLiteral("--card"), QStringLiteral("00001"), QStringLiteral("--date"),
                                QStringLiteral("2026-03-03")},
                               user,
                               QStringLiteral("parola"),
                               explainStream,
                               errStream};
            QCOMPARE(cliCommands().value(QStringLiteral("explain")).run(explain), 0);
            explainStream.flush();
            QVERIFY2(
                explained.contains(QStringLiteral("Gelmedi: devamsızlık 8 saat, devamsızlık cezası 9 saat.")),
                qPrintable(explained));
            QVERIFY(explained.trimmed()
                        .split(QLatin1Char('\n'))
                        .last()
                        .startsWith(QStringLiteral("Yazılan satır: ")));
        } else {
            // Without the right the command reports the restriction on the error stream and writes
            // no rows.
            QVERIFY(err.contains(QStringLiteral("Yetki Kısıtlaması")));
        }
    }
};

QTEST_GUILESS_MAIN(DailyRunTest)
#include "tst_dailyrun.moc"
