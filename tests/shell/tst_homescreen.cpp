/*
 * Builds a small company afresh before each case with the DailyFixture helpers and checks what
 * loadHomeData reports for one fixed moment. The checks cover who was expected, came, is late,
 * absent or on leave today, the open tasks, overtime per department this month, and the last
 * terminal import in the activity log. Every case passes the same m_now, so results never depend
 * on the real clock. overtimeByDepartment writes its own PUANTAJ rows, and lastImport writes its
 * own log entries into the installation's temp folder.
 */
#include "../attendance/DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DayCalculator.h"
#include "shell/ActivityLog.h"
#include "shell/HomeScreen.h"

#include <QtTest>
#include <memory>

using namespace DailyFixture;

// What the home screen reads, on a small company. Today is Wednesday 11.03.2026, 10:00. Group 1 works the
// day shift 08:00-17:00 (on time up to 08:10); group 2 has no plan today. People: 00001 in at 07:55,
// 00002 in at 08:25, 00003 not come, 00004 on full-day leave, 00005 without a group, 00006 in group 2.
class HomeScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // The moment every loadHomeData call is made for.
    const QDateTime m_now{QDate(2026, 3, 11), QTime(10, 0)};

    // Flattens people into "card detail" strings. The detail is the entry time, the lateness or
    // the leave name depending on the list. An absent person's empty detail leaves a trailing
    // space, as in "00003 ".
    static QStringList cards(const QList<HomePerson> &people)
    {
        QStringList result;
        for (const HomePerson &person : people)
            result << person.card + QLatin1Char(' ') + person.detail;
        return result;
    }

private slots:
    void init()
    {
        m_install.reset(); // one connection at a time: the old one must close before the new one opens
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        const TDmod &dmod = m_install->dmod;
        const QDate today = m_now.date();
        addStandardFields(dmod);
        addGroup(dmod, 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addGroup(dmod, 2, QStringLiteral("Üretim"), {{QStringLiteral("Sabah"), 360, 600, 240}});
        addShift(dmod, dayShift(1));
        planShift(dmod, 1, today, 1, 1);
        dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (3, 'Bakım')"));
        // Cards 00001 to 00006, all in department 3; 00005 gets group 0 and 00006 group 2, the
        // rest group 1.
        for (int i = 1; i <= 6; ++i) {
            Person person;
            person.card = QStringLiteral("0000%1").arg(i);
            person.group = i == 5 ? 0 : (i == 6 ? 2 : 1);
            person.department = 3;
            addPerson(dmod, person);
        }
        // Today's entries carry no exit date or time, so these people count as still at work.
        addPunch(dmod, QStringLiteral("00001"), {today, QStringLiteral("07:55"), QDate(), QString(), 3});
        addPunch(dmod, QStringLiteral("00002"), {today, QStringLiteral("08:25"), QDate(), QString(), 3});
        addLeave(dmod, fullDayLeaveValues(1, QStringLiteral("00004"), today, 450, 5,
                                          QStringLiteral("Yıllık İzin")));
        // Yesterday: one entry without exit, and nothing computed.
        addPunch(dmod, QStringLiteral("00001"),
                 {today.addDays(-1), QStringLiteral("08:00"), QDate(), QString(), 3});
        // Yesterday 00002 has a closed day, unlike 00001's open entry, so only one missing exit is
        // counted.
        addPunch(dmod, QStringLiteral("00002"),
                 {today.addDays(-1), QStringLiteral("08:00"), today.addDays(-1), QStringLiteral("17:00"), 3});
    }

    void today()
    {
        const HomeData data = loadHomeData(m_install->dmod, m_install->settings.tempFolder(), m_now);
        QCOMPARE(data.today.expected, 4); // 00001 to 00004: group 1 works shift 1 today
        QCOMPARE(cards(data.today.came), QStringList({"00001 07:55", "00002 08:25"}));
        // Entering at 08:25 against the 08:00 start gives +00:25. That is past the 08:10
        // tolerance, so 00002 is late, while 00001 at 07:55 is not.
        QCOMPARE(cards(data.today.late), QStringList({"00002 +00:25"}));
        QCOMPARE(cards(data.today.absent), QStringList({"00003 "}));
        QCOMPARE(cards(data.today.onLeave), QStringList({"00004 Yıllık İzin"}));
        // The department name comes from the BOLUM row with code 3 inserted in init.
        QCOMPARE(data.today.came.first().department, QStringLiteral("Bakım"));

        // Before the late-entry tolerance nobody is missing yet.
        const HomeData early = loadHomeData(m_install->dmod, m_install->settings.tempFolder(),
                                            QDateTime(m_now.date(), QTime(8, 10)));
        // At exactly 08:10 the tolerance has not yet run out, so 00003 is not absent; at 10:00
        // they are.
        QVERIFY(early.today.absent.isEmpty());
    }

    void tasks()
    {
        const HomeData data = loadHomeData(m_install->dmod, m_install->settings.tempFolder(), m_now);
        QStringList texts;
        // Each task is written as its kind number and count, so the comparison checks both their
        // order and their numbers.
        for (const HomeTask &task : data.tasks)
            texts << QStringLiteral("%1 %2").arg(int(task.kind)).arg(task.count);
        // Missing exit 1 (yesterday's entry of 00001; today's entries are still at work), no group 1 (00005),
        // no plan 1 (00006), yesterday not computed.
        QCOMPARE(texts, QStringList({"0 1", "1 1", "2 1", "3 1"}));
    }

    void overtimeByDepartment()
    {
        const TDmod &dmod = m_install->dmod;
        // The field codes loaded here let the rows go in through puantajInsertStatement and
        // puantajRowValues.
        const RunTables tables = RunTables::load(dmod);
        const auto addRow = [&](const QString &card, const QDate &date, int department, int overtime) {
            DayRow row;
            row.card = card;
            row.date = date;
            row.department = department;
            // Each row has 480 minutes under field 1 and the given minutes under field 2, which
            // the totals below add up.
            row.minutes = {{1, 480}, {2, overtime}};
            dmod.exec(puantajInsertStatement(tables.fieldCodes), puantajRowValues(row, tables));
        };
        setRounding(dmod, 1, QStringLiteral("-"));
        addRow(QStringLiteral("00001"), QDate(2026, 3, 2), 3, 90);
        addRow(QStringLiteral("00002"), QDate(2026, 3, 10), 3, 60);
        addRow(QStringLiteral("00003"), QDate(2026, 3, 10), 4, 45);
        addRow(QStringLiteral("00003"), QDate(2026, 2, 27), 4, 600); // last month
        addRow(QStringLiteral("00006"), QDate(2026, 3, 10), 5, 0);
        const HomeData data = loadHomeData(dmod, m_install->settings.tempFolder(), m_now);
        // Department 3 sums 90 + 60 = 150 from two people. Department 4 keeps only 45, because its
        // 600 minutes fall on 27.02.2026. Department 5 has zero and drops out, which leaves two
        // rows.
        QCOMPARE(data.overtime.size(), 2);
        QCOMPARE(data.overtime.at(0).department, QStringLiteral("Bakım"));
        QCOMPARE(data.overtime.at(0).minutes, 150);
        // Department 4 has no BOLUM row, so it appears under its code.
        QCOMPARE(data.overtime.at(1).department, QStringLiteral("Bölüm 4"));
        QCOMPARE(data.overtime.at(1).minutes, 45);
    }

    void lastImport()
    {
        const QString temp = m_install->settings.tempFolder();
        // Appends one activity entry and fails the case if the write does not succeed.
        const auto log = [&](const QString &user, const QDateTime &when, int kind, const QString &text) {
            QVERIFY(ActivityLog::append(temp, {user, when, kind, text}));
        };
        const QString older = QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : 50 Tanımsız Kart : 0 "
                                             "Geçersiz Tarih ve Saat : 0 Kart Tekrarı : 0");
        const QString newer = QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : 812 Tanımsız Kart : 3 "
                                             "Geçersiz Tarih ve Saat : 1 Kart Tekrarı : 4");
        log(QStringLiteral("AYSE"), m_now.addSecs(-7200), ActivityLog::PersonnelPunches, older);
        log(QStringLiteral("MEHMET"), m_now.addSecs(-3600), ActivityLog::PersonnelPunches, newer);
        log(QStringLiteral("AYSE"), m_now.addSecs(-60), ActivityLog::PersonnelPunches,
            QStringLiteral("Kayıt silindi"));
        // The newest entry, a minute old, is a deletion and not an import report, so the result
        // must come from the newer import text, written an hour before m_now.
        const HomeImport import = loadHomeData(m_install->dmod, temp, m_now).lastImport;
        QVERIFY(import.found);
        QCOMPARE(import.user, QStringLiteral("MEHMET"));
        QCOMPARE(import.imported, 812);
        // The three counts after the imported-record count in the newer text add up: 3 + 1 + 4 =
        // 8.
        QCOMPARE(import.errors, 8);
        QCOMPARE(import.when, m_now.addSecs(-3600));
    }
};

QTEST_GUILESS_MAIN(HomeScreenTest)
#include "tst_homescreen.moc"
