/*
 * Checks the daily computation one day at a time. Each data row plans a shift for the person's
 * group, may override it for the person, and adds punches, leaves and a holiday. It then runs
 * DailyComputation over day D for that single card. The PUANTAJ rows that come out, ordered by
 * department, are compared column by column with the expected text, and explainDay must reach the
 * same number of rows. initTestCase builds the groups, the shifts and both people once. init
 * empties the per-day tables before every data row, so no case sees another case's records.
 */
#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"

#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The rules of one day, each case computed by a real run over one day and read back from PUANTAJ.
// Day D is Wednesday 11.03.2026. Shifts: 1 day 08-17 (see dayShift), 2 night 22-06, 3 day shift with the
// normal-first option (band 1 max 7:30, band 2 max 3:00), 4 night shift counted on the next day (day end
// 12:00), 5 a shift whose only band is overtime. Person 00001 is in group 1 (one crew), 00002 in group 2
// (crews Sabah 06-10, Akşam 14-18, Gece 20-02); both in department 7. Overtime rounds down to 15 minutes.
class DailyDayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Every offset in the specs counts from this day. -1 is 10.03.2026 and 1 is 12.03.2026.
    const QDate m_day{2026, 3, 11};

    const TDmod &dmod() const { return m_install->dmod; }

    // "GOFF GTIME COFF CTIME [DEPT]" records separated by ';', "-" for a missing half.
    void addPunches(const QString &card, const QString &spec)
    {
        // SkipEmptyParts lets an empty spec add nothing and tolerates a trailing ';'. simplified()
        // collapses repeated spaces before the split.
        for (const QString &item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList t = item.simplified().split(QLatin1Char(' '));
            Punch punch;
            // A "-" in the first position leaves the entry unset and a "-" in the third leaves the
            // exit unset. Such an item gives a single punch, for example "- - 0 17:00" for an exit
            // with no entry.
            if (t[0] != QLatin1String("-")) {
                punch.entryDate = m_day.addDays(t[0].toInt());
                punch.entryTime = t[1];
            }
            if (t[2] != QLatin1String("-")) {
                punch.exitDate = m_day.addDays(t[2].toInt());
                punch.exitTime = t[3];
            }
            // The optional fifth token sets the punch's department. For example, "0 08:00 0 12:00
            // 1" is a pair in department 1.
            if (t.size() > 4)
                punch.department = t[4].toInt();
            addPunch(dmod(), card, punch);
        }
    }

    // "h OFF START END FIELD REASON [oto]" or "f OFF MINUTES FIELD REASON" ('_' a blank), separated by ';'.
    void addLeaves(const QString &card, const QString &spec)
    {
        for (const QString &item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QStringList t = item.simplified().split(QLatin1Char(' '));
            // Underscores become spaces only after the split, so a reason such as "Yıllık_İzin"
            // stays one token and arrives as "Yıllık İzin".
            t.replaceInStrings(QStringLiteral("_"), QStringLiteral(" "));
            const QDate date = m_day.addDays(t[1].toInt());
            // For an hourly leave, t[2] is the start and t[3] is the end, where "-" passes a null
            // end. t[4] is the field and t[5] the reason. Any seventh token at all sets the last
            // flag, which is how "oto" is passed.
            if (t[0] == QLatin1String("h")) {
                addLeave(dmod(),
                         hourlyLeaveValues(0, card, date, t[2], t[3] == QLatin1String("-") ? QString() : t[3],
                                           t[4].toInt(), t[5], t.size() > 6));
            } else {
                // For a full-day leave, t[2] gives the minutes, t[3] the field and t[4] the
                // reason.
                addLeave(dmod(), fullDayLeaveValues(0, card, date, t[2].toInt(), t[3].toInt(), t[4]));
            }
        }
    }

    // Renders a column the way the expected text is written. A null value becomes "null", which
    // keeps it apart from an empty text such as "GIRIS=". A date or date-time becomes dd.MM.yyyy,
    // and any time part is dropped.
    static QString shown(const QVariant &value)
    {
        if (value.isNull())
            return QStringLiteral("null");
        if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return value.toString();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        // Overtime is rounded to 15-minute steps. The "overtime rounded down" case shows 47
        // minutes becoming 45.
        setRounding(dmod(), 15, QStringLiteral("-"));
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        // The crew windows are given in minutes from midnight: Sabah 360–600 (06:00–10:00), Akşam
        // 840–1080 (14:00–18:00) and Gece 1200–120, which wraps past midnight (20:00–02:00).
        addGroup(dmod(), 2, QStringLiteral("Üretim"),
                 {{QStringLiteral("Sabah"), 360, 600, 240},
                  {QStringLiteral("Akşam"), 840, 1080, 720},
                  {QStringLiteral("Gece"), 1200, 120, 1200}});
        addShift(dmod(), dayShift(1));
        addShift(dmod(), nightShift(2));
        Shift normalFirst = dayShift(3);
        // 450 minutes is 7:30 and 180 minutes is 3:00. These are the band caps that the
        // "normal-first" case fills in order.
        normalFirst.bands[0].maximum = 450;
        normalFirst.bands[1].maximum = 180;
        normalFirst.normalFirst = true;
        addShift(dmod(), normalFirst);
        Shift nextDay = nightShift(4);
        // 2160 minutes is 36 hours, that is, 12:00 on the day after the shift's start day.
        nextDay.dayEnd = 2160;
        nextDay.nextDay = true;
        addShift(dmod(), nextDay);
        Shift overtimeOnly = dayShift(5);
        // The only remaining band writes to field 2. With band 1 and the break cleared, the shift
        // has no normal band and no lunch to deduct.
        overtimeOnly.bands[0] = band(2, 480, 1020, 0, 540);
        overtimeOnly.bands[1] = ShiftBand{};
        overtimeOnly.breaks[0] = ShiftBreak{};
        addShift(dmod(), overtimeOnly);
        addPerson(dmod(), {QStringLiteral("00001"), 1, 7});
        addPerson(dmod(), {QStringLiteral("00002"), 2, 7});
    }

    void init()
    {
        // Only the tables that the cases write are cleared. The shifts, groups and people from
        // initTestCase stay in place.
        for (const char *table :
             {"GIRCIK", "OZELIZIN", "PUANTAJ", "PLANA", "PLANG", "PERPLANMES", "PERPLANTAT", "TATIL"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    void day_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("plan"); // "SUBGROUP:SHIFT ..." for the person's group on D
        QTest::addColumn<int>("override"); // PERPLANMES shift on D, 0 for none
        QTest::addColumn<QString>("punches");
        QTest::addColumn<QString>("leaves");
        QTest::addColumn<QString>("holiday"); // "KIND MINUTES FIELD" planned for the group on D
        QTest::addColumn<QString>(
            "expected"); // "COLUMN=VALUE ..." per row ('_' is a blank), rows split by '|'
        QTest::addColumn<QString>("logLine");

        const QString one = QStringLiteral("00001");
        // Membership and frames, normal counting.
        QTest::newRow("pair snapped to nominal times, break deducted, full day")
            << one << "1:1" << 0 << "0 07:55 0 17:05"
            << ""
            << ""
            << "GIRIS=07:55 CIKIS=17:05 STATUS= BOLUM=7 SAAT1=08:00 DAKIKA1=480 GUN1=1 SAAT2=null DAKIKA2=0 "
               "GUN2=null "
               "GECS=null GECD=0 GECG=0 ERKEND=0 EKSIKS=null EKSIKD=0 EKSIKG=0 DEVAMSIZLIKD=0 DEVAMSIZLIKG=0 "
               "DEVCEZAD=0 GIRCIK=1 SSKD=0 TARIH=11.03.2026"
            << "";
        // A pair ending at 03:00 belongs to the day before, so D is absent. The absence is 480
        // minutes and its penalty is 540, and the pair's department 1 is not taken up.
        QTest::newRow("pair of the previous day ending before the turn-over is not the day's: absent")
            << one << "1:1" << 0 << "-1 22:00 0 03:00 1"
            << ""
            << ""
            << "STATUS=Devamsız BOLUM=-1 DEVAMSIZLIKS=08:00 DEVAMSIZLIKD=480 DEVAMSIZLIKG=1 DEVCEZAS=09:00 "
               "DEVCEZAD=540 GIRIS= CIKIS= GIRCIK=null SAAT1=null DAKIKA1=0 GUN1=0 EKSIKD=0"
            << "";
        // The pair ends at 05:00, so it reaches into D, but none of it lies in the 08:00–17:00
        // band. The whole 540-minute span counts as early leave, and the 50 % penalty makes it
        // 810.
        QTest::newRow("pair of the previous day ending after the turn-over starts at the turn-over")
            << one << "1:1" << 0 << "-1 22:00 0 05:00"
            << ""
            << ""
            << "GIRIS=22:00 CIKIS=05:00 DAKIKA1=0 GECD=0 ERKENS=09:00 ERKEND=540 ERKENG=1 ERCEZAD=810 "
               "EKSIKD=0 "
               "DEVAMSIZLIKD=0 BOLUM=7"
            << "";
        QTest::newRow("next day's pair starting after the day end is not the day's")
            << one << "1:1" << 0 << "1 04:30 1 06:00"
            << ""
            << ""
            << "DEVAMSIZLIKD=480 STATUS=Devamsız"
            << "";
        // The missing 480 minutes carry a penalty of 528. The log line names 12.03.2026, the date
        // of the punch, not D.
        QTest::newRow("single entry on the next day before the day end: exit missing")
            << one << "1:1" << 0 << "1 03:00 - -"
            << ""
            << ""
            << "STATUS=Çıkış_Eksik GIRIS=03:00 CIKIS= GIRCIK=1 BOLUM=-1 DEVAMSIZLIKD=0 EKSIKS=08:00 "
               "EKSIKD=480 "
               "EKSIKG=1 EKCEZAD=528"
            << "00001 12.03.2026 Çıkış Eksik";
        QTest::newRow("single entry on the next day after the day end is not the day's")
            << one << "1:1" << 0 << "1 05:00 - -"
            << ""
            << ""
            << "DEVAMSIZLIKD=480 GIRIS="
            << "";
        QTest::newRow("single exit: entry missing")
            << one << "1:1" << 0 << "- - 0 17:00"
            << ""
            << ""
            << "STATUS=Giriş_Eksik GIRIS= CIKIS=17:00 GIRCIK=1 EKSIKD=480 DEVAMSIZLIKD=0"
            << "00001 11.03.2026 Giriş Eksik";
        // A night shift pair from 22:00 to 06:00 gives 480 minutes to the day it started, while
        // GUN1 stays 0.
        QTest::newRow("night pair counted on its starting day")
            << one << "1:2" << 0 << "0 22:00 1 06:00"
            << ""
            << ""
            << "GIRIS=22:00 CIKIS=06:00 DAKIKA1=480 GUN1=0 GECD=0 ERKEND=0 DEVAMSIZLIKD=0"
            << "";
        QTest::newRow("night pair from the previous day is not the next day's")
            << one << "1:2" << 0 << "-1 22:00 0 06:00"
            << ""
            << ""
            << "DEVAMSIZLIKD=480 DAKIKA1=0"
            << "";
        // Next-day counting: the frame starts on the day before.
        QTest::newRow("next-day counting takes the pair of the evening before")
            << one << "1:4" << 0 << "-1 22:00 0 06:00"
            << ""
            << ""
            << "GIRIS=22:00 CIKIS=06:00 DAKIKA1=480 DEVAMSIZLIKD=0 GECD=0"
            << "";
        QTest::newRow("next-day counting leaves the day's own evening pair to the next day")
            << one << "1:4" << 0 << "0 22:00 1 06:00"
            << ""
            << ""
            << "DEVAMSIZLIKD=480 DEVCEZAD=540 DAKIKA1=0"
            << "";
        // The leave of the evening before (23:00–23:30, 30 minutes) and the leave of D
        // (02:00–03:00, 60 minutes) add up to 90 minutes in field 5. The work drops from 480 to
        // 390. The leave on D+1 is not counted.
        QTest::newRow(
            "next-day counting maps leave of the evening before and of the day, not of the next day")
            << one << "1:4" << 0 << "-1 22:00 0 06:00"
            << "h -1 23:00 23:30 5 Özel; h 0 02:00 03:00 5 Özel; h 1 02:00 03:00 5 Özel"
            << ""
            << "DAKIKA1=390 DAKIKA5=90 SAAT5=01:30 STATUS=Özel GECD=0 ERKEND=0 EKSIKD=0"
            << "";
        // Shift lookup: crews, overrides.
        QTest::newRow("night crew finds its own shift by the entry minute")
            << "00002"
            << "1:1 3:2" << 0 << "0 22:00 1 06:00"
            << ""
            << ""
            << "DAKIKA1=480 DAKIKA2=0 GECD=0 GIRIS=22:00"
            << "";
        // 12:00 lies outside the Sabah, Akşam and Gece windows. No shift is found, so nothing is
        // counted and no absence is written.
        QTest::newRow("an entry outside every crew window finds no shift")
            << "00002"
            << "1:1 2:1 3:2" << 0 << "0 12:00 0 13:00"
            << ""
            << ""
            << "DAKIKA1=0 DEVAMSIZLIKD=0 STATUS= GIRIS= BOLUM=-1"
            << "";
        // Shift 2 from PERPLANMES replaces the group's shift 1. Because of that, the night pair
        // gives 480 minutes of normal work with no lateness.
        QTest::newRow("personal override comes before the group plan")
            << one << "1:1" << 2 << "0 22:00 1 06:00"
            << ""
            << ""
            << "DAKIKA1=480 DAKIKA2=0 GECD=0"
            << "";
        // Bands, breaks, minimum and maximum, overtime rounding.
        QTest::newRow("late entry keeps its time and counts lateness")
            << one << "1:1" << 0 << "0 08:15 0 17:05"
            << ""
            << ""
            << "DAKIKA1=465 SAAT1=07:45 GECS=00:15 GECD=15 GECG=1 GECCEZAS=00:30 GECCEZAD=30 EKSIKD=0"
            << "";
        // The late stretch runs from 08:00 to 13:30, which is 330 minutes; the lunch inside it
        // comes off, leaving 270 late. The penalty is 540. Work from 13:30 to 17:00 gives 210
        // minutes, which is not a full day.
        QTest::newRow("a break inside the late stretch is not lateness")
            << one << "1:1" << 0 << "0 13:30 0 17:05"
            << ""
            << ""
            << "DAKIKA1=210 GUN1=0 GECD=270 GECS=04:30 GECCEZAD=540 EKSIKD=0"
            << "";
        // The early stretch runs from 11:00 to 17:00, 360 minutes, minus the lunch, which leaves
        // 300. The 50 % penalty makes it 450.
        QTest::newRow("a break inside the early stretch is not early leave")
            << one << "1:1" << 0 << "0 08:00 0 11:00"
            << ""
            << ""
            << "DAKIKA1=180 ERKENS=05:00 ERKEND=300 ERKENG=1 ERCEZAD=450 EKSIKD=0 GECD=0"
            << "";
        // Leaving at 16:49 means 11 minutes of early leave. 11 × 1.5 is 16.5, which is stored as
        // 16. The work is 529 minutes minus the 60-minute lunch, which gives 469.
        QTest::newRow("penalty truncates: 11 minutes at 50 percent")
            << one << "1:1" << 0 << "0 08:00 0 16:49"
            << ""
            << ""
            << "DAKIKA1=469 ERKEND=11 ERCEZAD=16 EKSIKD=0"
            << "";
        // The 47 minutes after 17:00 are rounded down to 45. GUN2 stays null because overtime
        // counts no day.
        QTest::newRow("overtime rounded down to the step, no day count")
            << one << "1:1" << 0 << "0 08:00 0 17:47"
            << ""
            << ""
            << "DAKIKA1=480 SAAT2=00:45 DAKIKA2=45 GUN2=null CIKIS=17:47"
            << "";
        // Each 20-minute pair after 17:00 is measured against the band minimum on its own, and
        // none of them is counted. GIRIS takes the first entry and CIKIS the last exit.
        QTest::newRow("band minimum applies to each pair's part")
            << one << "1:1" << 0 << "0 08:00 0 17:00; 0 17:55 0 18:15; 0 18:30 0 18:50"
            << ""
            << ""
            << "GIRIS=08:00 CIKIS=18:50 DAKIKA1=480 DAKIKA2=0 ERKEND=0"
            << "";
        // The overtime band stops at 420 minutes, shown as 07:00. No normal work is done, so the
        // 540-minute span from 08:00 to 17:00 counts as lateness, and the 100 % penalty doubles it
        // to 1080.
        QTest::newRow("band maximum cuts; lateness of an overtime-only day")
            << one << "1:1" << 0 << "0 17:00 1 03:30"
            << ""
            << ""
            << "DAKIKA1=0 DAKIKA2=420 SAAT2=07:00 GECD=540 GECCEZAD=1080 EKSIKD=0"
            << "";
        // 10:00–20:00 minus the lunch gives 540 minutes. Band 1 takes its cap of 450 and band 2
        // takes the remaining 90. The day is 30 minutes short of 480, and the penalty is 33. The
        // late 10:00 start counts no lateness.
        QTest::newRow("normal-first pools the bands and drops lateness")
            << one << "1:3" << 0 << "0 10:00 0 20:00"
            << ""
            << ""
            << "DAKIKA1=450 DAKIKA2=90 SAAT2=01:30 GECD=0 GECCEZAD=0 EKSIKD=30 EKCEZAD=33"
            << "";
        // 08:30 to 16:00 is 450 minutes. With neither lunch nor a normal band, all of it goes to
        // field 2.
        QTest::newRow("a shift without a normal band has no lateness or missing time")
            << one << "1:5" << 0 << "0 08:30 0 16:00"
            << ""
            << ""
            << "DAKIKA2=450 GECD=0 ERKEND=0 EKSIKD=0 DAKIKA1=0"
            << "";
        // Leave.
        QTest::newRow("hourly leave inside the pair moves its hour to the leave's field")
            << one << "1:1" << 0 << "0 08:00 0 17:00"
            << "h 0 14:00 15:00 5 Özel"
            << ""
            << "DAKIKA1=420 DAKIKA5=60 SAAT5=01:00 GUN5=0 STATUS=Özel EKSIKD=0"
            << "";
        // The leave fills 08:00–10:00, so no lateness is counted. The work from 10:00 to 17:00 is
        // 420 minutes minus lunch, which gives 360, and the leave gives 120.
        QTest::newRow("hourly leave covering the late morning excuses the lateness")
            << one << "1:1" << 0 << "0 10:00 0 17:00"
            << "h 0 08:00 10:00 5 Özel"
            << ""
            << "GECD=0 DAKIKA1=360 DAKIKA5=120 EKSIKD=0"
            << "";
        // With no end given, the "oto" leave runs from 15:00 to the shift's 17:00 exit, giving 120
        // minutes. The work from 08:00 to 15:00 minus lunch gives 360.
        QTest::newRow("hourly leave until the shift's exit excuses the early leave")
            << one << "1:1" << 0 << "0 08:00 0 15:00"
            << "h 0 15:00 - 5 Görevli oto"
            << ""
            << "ERKEND=0 DAKIKA1=360 DAKIKA5=120 STATUS=Görevli EKSIKD=0"
            << "";
        // The leave on D+1 at 02:00 is written for D, yet with no punches the day is still absent
        // for 480 minutes.
        QTest::newRow("hourly leave of the next small hours belongs to the day")
            << one << "1:1" << 0 << ""
            << "h 1 02:00 03:00 5 Özel"
            << ""
            << "DAKIKA5=60 DEVAMSIZLIKD=480 STATUS=Devamsız"
            << "";
        // The full-day leave wins over both the punch and the planned holiday. It writes 450
        // minutes (07:30) and one day to field 5. The punch times stay blank and the holiday gives
        // no credit.
        QTest::newRow("full-day leave decides the day alone")
            << one << "1:1" << 0 << "0 08:00 0 17:00 1"
            << "f 0 450 5 Yıllık_İzin"
            << "1 480 4"
            << "DAKIKA5=450 SAAT5=07:30 GUN5=1 STATUS=Yıllık_İzin BOLUM=7 GIRIS= CIKIS= GIRCIK=null "
               "DAKIKA1=0 "
               "DAKIKA4=0 DEVAMSIZLIKD=0"
            << "";
        // 1500 minutes is shown as 25:00, not wrapped at 24 hours.
        QTest::newRow("more than a day of minutes keeps its hours past 23")
            << one << "1:1" << 0 << ""
            << "f 0 1500 5 Uzun"
            << ""
            << "SAAT5=25:00 DAKIKA5=1500 GUN5=1 STATUS=Uzun"
            << "";
        // Holiday kinds.
        QTest::newRow("kind 1 drops the work and gives only the credit")
            << one << "1:1" << 0 << "0 08:15 0 17:05 1"
            << ""
            << "1 480 4"
            << "DAKIKA4=480 GUN4=1 DAKIKA1=0 GUN1=0 GIRIS= GIRCIK=null GECD=0 STATUS=Tatil BOLUM=7 EKSIKD=0"
            << "";
        // The credit of 480 covers the 480 required, so neither absence nor an absence time is
        // written.
        QTest::newRow("kind 2 without work covering the required time: no absence, no penalty")
            << one << "1:1" << 0 << ""
            << ""
            << "2 480 4"
            << "DAKIKA4=480 GUN4=1 DEVAMSIZLIKD=0 DEVAMSIZLIKS=null DEVCEZAD=0 STATUS=Tatil EKSIKD=0 BOLUM=-1"
            << "";
        // The credit of 240 leaves 240 minutes of absence, with a penalty of 300.
        QTest::newRow("kind 2 without work short of the required time")
            << one << "1:1" << 0 << ""
            << ""
            << "2 240 4"
            << "DAKIKA4=240 GUN4=1 DEVAMSIZLIKD=240 DEVCEZAD=300 STATUS=Devamsız"
            << "";
        QTest::newRow("kind 3 with work gives only the work") << one << "1:1" << 0 << "0 08:00 0 17:00"
                                                              << ""
                                                              << "3 480 4"
                                                              << "DAKIKA4=0 GUN4=0 DAKIKA1=480 STATUS=Tatil"
                                                              << "";
        QTest::newRow("kind 3 without work gives the credit")
            << one << "1:1" << 0 << ""
            << ""
            << "3 480 4"
            << "DAKIKA4=480 GUN4=1 DEVAMSIZLIKD=0 STATUS=Tatil"
            << "";
        QTest::newRow("kind 4 with work adds the credit")
            << one << "1:1" << 0 << "0 08:00 0 17:00"
            << ""
            << "4 480 4"
            << "DAKIKA4=480 GUN4=1 DAKIKA1=480 EKSIKD=0 STATUS=Tatil"
            << "";
        QTest::newRow("kind 4 without work is absence")
            << one << "1:1" << 0 << ""
            << ""
            << "4 480 4"
            << "DAKIKA4=0 GUN4=0 DEVAMSIZLIKD=480 DEVCEZAD=540 STATUS=Devamsız"
            << "";
        // Department split: the first department's row is written as built, the last one closes the day.
        QTest::newRow("two departments give two rows")
            << one << "1:1" << 0 << "0 08:00 0 12:00 1; 0 13:00 0 17:00 2"
            << ""
            << ""
            << "BOLUM=1 GIRIS=08:00 CIKIS=12:00 DAKIKA1=240 ERKEND=240 ERCEZAD=0 GECD=0 GUN1=0 | "
               "BOLUM=2 GIRIS=13:00 CIKIS=17:00 DAKIKA1=240 GECD=240 GECCEZAD=480 ERKEND=0 EKSIKD=0"
            << "";
    }

    void day()
    {
        QFETCH(QString, card);
        QFETCH(QString, plan);
        QFETCH(int, override);
        QFETCH(QString, punches);
        QFETCH(QString, leaves);
        QFETCH(QString, holiday);
        QFETCH(QString, expected);
        QFETCH(QString, logLine);

        // Only 00001 is in group 1; any other card is taken to be in group 2.
        const int group = card == QLatin1String("00001") ? 1 : 2;
        for (const QString &entry : plan.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            planShift(dmod(), group, m_day, entry.section(QLatin1Char(':'), 0, 0).toInt(),
                      entry.section(QLatin1Char(':'), 1, 1).toInt());
        if (override != 0)
            overrideShift(dmod(), card, m_day, override);
        addPunches(card, punches);
        addLeaves(card, leaves);
        // The holiday is always code 9 and is named "Tatil". Its kind, minutes and field come from
        // the spec, and it is planned for the person's group on D.
        if (!holiday.isEmpty()) {
            const QStringList t = holiday.split(QLatin1Char(' '));
            addHoliday(dmod(), 9, QStringLiteral("Tatil"), t[1].toInt(), t[2].toInt(), t[0]);
            planHoliday(dmod(), group, m_day, 9);
        }

        DailyComputation computation(dmod());
        // The run covers D to D and the single card, so it writes only this person's rows for the
        // day.
        const DailyRunResult result = computation.run({m_day, m_day, card, card, {}});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));
        if (!logLine.isEmpty())
            QVERIFY2(result.log.contains(logLine), qPrintable(result.log.join(QLatin1Char('\n'))));

        // Sorting by BOLUM makes the rows line up with the '|' parts of the expected text. In the
        // department case, BOLUM=1 is compared first.
        QSqlQuery rows =
            dmod().exec(QStringLiteral("SELECT * FROM PUANTAJ WHERE PKNO = ? ORDER BY BOLUM"), {card});
        const QStringList expectedRows = expected.split(QLatin1Char('|'));
        int count = 0;
        while (rows.next()) {
            QVERIFY2(count < expectedRows.size(), "more rows than expected");
            const QSqlRecord record = rows.record();
            // Only the columns named in the expected text are compared. Every other column of the
            // row goes unchecked.
            for (const QString &item : expectedRows[count].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString column = item.section(QLatin1Char('='), 0, 0);
                const QString value =
                    item.section(QLatin1Char('='), 1).replace(QLatin1Char('_'), QLatin1Char(' '));
                QVERIFY2(record.indexOf(column) >= 0, qPrintable(column));
                // The column name is put in front of both sides, so a failure reports which column
                // differed.
                QCOMPARE(column + QLatin1Char('=') + shown(record.value(column)),
                         column + QLatin1Char('=') + value);
            }
            ++count;
        }
        // Fewer rows than expected parts also fail here.
        QCOMPARE(count, int(expectedRows.size()));

        // The explanation of the day reaches the same rows and ends with the last of them.
        const DayExplanation explanation = explainDay(dmod(), card, m_day);
        QVERIFY(explanation.problem.isEmpty());
        QCOMPARE(explanation.rows.size(), count);
        // The last step of the explanation must describe the row that was written.
        QVERIFY(explanation.steps.last().startsWith(QStringLiteral("Yazılan satır: ")));
    }

    // The explanation speaks of the shift, the payroll fields and the holiday by name and of clock times and
    // durations in words; codes stand only in parentheses.
    void explanation_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("punches");
        QTest::addColumn<QString>("holiday"); // "KIND NAME" with 8 hours into "Genel Tatil"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("row");

        // 08:15 to 17:05 on "Gündüz 08-17": the exit snaps to 17:00, an hour's lunch comes off, 15 minutes
        // late with 100 % penalty.
        QTest::newRow("late day")
            << 1 << "0 08:15 0 17:05" << QString()
            << QStringList{"Vardiya \"Gündüz 08-17\" (kod 1), grubun yıllık planından: giriş 08:00, çıkış "
                           "17:00.",
                           "Kayıt bu güne sayılır (giriş ve çıkış bu günde): giriş 08:15, çıkış 17:05.",
                           "Çıkış 17:05, vardiya çıkışının hoşgörü aralığında (16:50 – 17:30): 17:00 "
                           "sayılır.",
                           "Geç kaldı: vardiya başlangıcı 08:00, giriş 08:15: 15 dakika geç.",
                           "  \"Öğle\" molası (12:00 – 13:00) düşülür: 1 saat.",
                           "  \"Normal Çalışma\" (alan 1) alanına 7 saat 45 dakika eklenir (toplam 7 saat 45 "
                           "dakika).",
                           "Geç kalma 15 dakika; %100 ceza ile ceza süresi 30 dakika.",
                           "Eksik süre: gereken 8 saat, eksi fazla mesai dışındaki süreler 7 saat 45 dakika, "
                           "eksi erken "
                           "çıkma 0 dakika, eksi geç kalma 15 dakika: 0 dakika; ceza 0 dakika."}
            << "Yazılan satır: bölüm 7; giriş 08:15, çıkış 17:05; geç kalma 15 dakika; geç kalma cezası 30 "
               "dakika; \"Normal Çalışma\" (alan 1) 7 saat 45 dakika, 1 gün";
        // A public holiday not worked: its 8 hours cover the 8 required, so no absence is left.
        QTest::newRow("holiday") << 1 << QString() << "2 Cumhuriyet_Bayramı"
                                 << QStringList{"Bu gün için giriş-çıkış kaydı yok.",
                                                "Tatil: \"Cumhuriyet Bayramı\" (kod 9, tür 2), grubun yıllık "
                                                "planından; hakkı 8 saat, "
                                                "\"Genel Tatil\" (alan 4) alanına.",
                                                "Tatil hakkı yazılır.",
                                                "Gelmedi: devamsızlık 0 dakika, devamsızlık cezası 0 dakika."}
                                 << "Yazılan satır: bölüm yok; durum \"Cumhuriyet Bayramı\"; \"Genel Tatil\" "
                                    "(alan 4) 8 saat, 1 gün";
        // Counted on the next day, the night shift's day is the one its work ends: the evening before is
        // told as such. The shift names no full-day field, so no day is counted.
        QTest::newRow("night shift counted on the next day")
            << 4 << "-1 22:00 0 06:00" << QString()
            << QStringList{"Vardiya \"Gece 22-06\" (kod 4), grubun yıllık planından: giriş 22:00 (önceki "
                           "gün), "
                           "çıkış 06:00.",
                           "Kayıt bu güne sayılır (gece vardiyası: giriş önceki akşam, çıkış bu günde): "
                           "giriş "
                           "22:00 (önceki gün), çıkış 06:00.",
                           "1. çalışma bandı (22:00 (önceki gün) – 06:00, \"Normal Çalışma\" (alan 1)): bu "
                           "kayıttan 22:00 (önceki gün) – 06:00 arası, 8 saat."}
            << "Yazılan satır: bölüm 7; giriş 22:00, çıkış 06:00; \"Normal Çalışma\" (alan 1) 8 saat";
    }
    void explanation()
    {
        QFETCH(int, shift);
        QFETCH(QString, punches);
        QFETCH(QString, holiday);
        QFETCH(QStringList, steps);
        // Plans subgroup 1 of group 1 with the row's shift. init clears the previous row's plan
        // before each row.
        planShift(dmod(), 1, m_day, 1, shift);
        addPunches(QStringLiteral("00001"), punches);
        if (!holiday.isEmpty()) {
            // The holiday's name comes from everything after the kind, with underscores turned
            // back into spaces. Its credit is fixed at 480 minutes in field 4.
            addHoliday(dmod(), 9,
                       holiday.section(QLatin1Char(' '), 1).replace(QLatin1Char('_'), QLatin1Char(' ')), 480,
                       4, holiday.section(QLatin1Char(' '), 0, 0));
            planHoliday(dmod(), 1, m_day, 9);
        }
        const QStringList explained = explainDay(dmod(), QStringLiteral("00001"), m_day).steps;
        // Every expected step must appear somewhere in the explanation. Their order is not
        // checked, and extra steps are allowed.
        for (const QString &line : steps)
            QVERIFY2(explained.contains(line),
                     qPrintable(line + QStringLiteral("\n---\n") + explained.join(QLatin1Char('\n'))));
        // The last step must equal the expected row text exactly.
        QTEST(explained.last(), "row");
    }
};

// QTEST_GUILESS_MAIN starts the test without a GUI, since only the database and the computation
// are used.
QTEST_GUILESS_MAIN(DailyDayTest)
#include "tst_dailyday.moc"
