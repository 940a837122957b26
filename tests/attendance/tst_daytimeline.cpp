#include "attendance/DayTimeline.h"

#include <QtTest>

// The drawn parts of a day, built from the day's computation in memory. Day D is Tuesday 10.03.2026.
// Shift 1 (day): turn-over 05:00, day end 05:00 next day, 08:00-18:00, entry tolerance 07:30-08:10, exit
// tolerance 17:50-18:30, band 1 08:00-18:00 normal (field 1), band 2 18:00-29:00 overtime (field 2), break
// "Öğle" 12:00-12:30, required 9:30. Shift 2 (night, counted on the next day): turn-over 12:00 of D-1,
// day end 12:00 of D, 22:00-06:00, tolerances 21:30-22:10 and 05:50-06:30, band 22:00-06:00 normal, break
// 02:00-02:30, required 7:30. Frame minutes: 1440 and more are the next calendar day.
class DayTimelineTest : public QObject
{
    Q_OBJECT

    const QDate m_day{2026, 3, 10};

    static Shift dayShift()
    {
        Shift s;
        s.code = 1;
        s.name = QStringLiteral("Gündüz");
        s.turnOver = 300;
        s.dayEnd = 1740;
        s.nominalEntry = 480;
        s.earlyEntryTolerance = 450;
        s.lateEntryTolerance = 490;
        s.nominalExit = 1080;
        s.earlyExitTolerance = 1070;
        s.lateExitTolerance = 1110;
        s.bands[0] = ShiftBand{true, 1, 480, 1080, 0, 600};
        s.bands[1] = ShiftBand{true, 2, 1080, 1740, 0, 600};
        s.breaks[0] = ShiftBreak{true, QStringLiteral("Öğle"), 720, 750};
        s.requiredMinutes = 570;
        return s;
    }

    static Shift nightShift()
    {
        Shift s;
        s.code = 2;
        s.name = QStringLiteral("Gece");
        s.nextDay = true;
        s.turnOver = 720;
        s.dayEnd = 2160;
        s.nominalEntry = 1320;
        s.earlyEntryTolerance = 1290;
        s.lateEntryTolerance = 1330;
        s.nominalExit = 1800;
        s.earlyExitTolerance = 1790;
        s.lateExitTolerance = 1830;
        s.bands[0] = ShiftBand{true, 1, 1320, 1800, 0, 600};
        s.breaks[0] = ShiftBreak{true, QStringLiteral("Gece Molası"), 1560, 1590};
        s.requiredMinutes = 450;
        return s;
    }

    static RunTables tables()
    {
        RunTables t;
        t.shifts.insert(1, dayShift());
        t.shifts.insert(2, nightShift());
        t.fieldCodes = {1, 2, 5};
        t.fieldKinds = {{1, QStringLiteral("N")}, {2, QStringLiteral("M")}, {5, QStringLiteral("N")}};
        t.fieldNames = {{1, QStringLiteral("Normal Çalışma")},
                        {2, QStringLiteral("Fazla Mesai")},
                        {5, QStringLiteral("Yıllık İzin")}};
        return t;
    }

    // "DAYOFFSET HH:MM" or "-" for a missing half.
    static void setEnd(const QString &text, const QDate &day, QDate &date, bool &has, QString &clock,
                       int &minute)
    {
        if (text == QLatin1String("-"))
            return;
        const QStringList t = text.split(QLatin1Char(' '));
        date = day.addDays(t[0].toInt());
        has = true;
        clock = t[1];
        minute = t[1].left(2).toInt() * 60 + t[1].mid(3).toInt();
    }

    // K from-to [fN] per part, '*' after a punch whose used time differs from the recorded one.
    static QString describe(const DayTimeline &timeline)
    {
        static const char *const letters[] = {"F", "S",    "ET",    "XT", "SB", "W", "B",
                                              "L", "LATE", "EARLY", "M",  "P",  "P1"};
        QStringList parts{QStringLiteral("[%1-%2]").arg(timeline.start).arg(timeline.end)};
        for (const TimelinePart &part : timeline.parts) {
            QString text = QStringLiteral("%1 %2-%3")
                               .arg(QLatin1String(letters[int(part.kind)]))
                               .arg(part.from)
                               .arg(part.to);
            if (part.field != 0)
                text += QStringLiteral(" f%1").arg(part.field);
            parts << text;
        }
        return parts.join(QStringLiteral("; "));
    }

private slots:
    void parts_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<QString>("leave"); // "h START END FIELD" or "f MINUTES FIELD", blank for none
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("status");

        const QString dayPlan =
            QStringLiteral("F 300-1740; S 480-1080; ET 450-490; XT 1070-1110; SB 720-750");
        // 08:05 lies in the entry tolerance and is used as 08:00; 17:30 leaves 30 minutes early.
        QTest::newRow("rounded punch, early leave")
            << 1 << "0 08:05"
            << "0 17:30"
            << ""
            << "[300-1740]; " + dayPlan +
                   "; EARLY 1050-1080; W 480-1050 f1; B 720-750; P 485-480; P 1050-1050"
            << "";
        // In at 22:20 on D-1 (20 minutes late), out at 06:10 on D, used as 06:00 by the exit tolerance.
        QTest::newRow("night crew")
            << 2 << "-1 22:20"
            << "0 06:10"
            << ""
            << "[720-2160]; F 720-2160; S 1320-1800; ET 1290-1330; XT 1790-1830; SB 1560-1590; "
               "LATE 1320-1340; W 1340-1800 f1; B 1560-1590; P 1340-1340; P 1810-1800"
            << "";
        // A full day with two hours of leave in the afternoon: the leave lies over the worked band.
        QTest::newRow("hourly leave")
            << 1 << "0 08:00"
            << "0 18:00"
            << "h 840 960 5"
            << "[300-1740]; " + dayPlan + "; W 480-1080 f1; B 720-750; L 840-960 f5; P 480-480; P 1080-1080"
            << "Yıllık İzin";
        // Only an entry: the whole nominal shift outside the break is missing time.
        QTest::newRow("missing exit") << 1 << "0 08:40"
                                      << "-"
                                      << ""
                                      << "[300-1740]; " + dayPlan + "; M 480-720; M 750-1080; P1 520-520"
                                      << "Çıkış Eksik";
        QTest::newRow("full-day leave") << 1 << "-"
                                        << "-"
                                        << "f 450 5"
                                        << "[0-1440]; L 0-1440 f5"
                                        << "Yıllık İzin";
        // Late entry and early exit around a lunch break that excuses nothing; the rest is missing.
        QTest::newRow("late entry and early exit")
            << 1 << "0 09:00"
            << "0 16:00"
            << ""
            << "[300-1740]; " + dayPlan +
                   "; LATE 480-540; EARLY 960-1080; W 540-960 f1; B 720-750; P 540-540; P 960-960"
            << "";
    }

    void parts()
    {
        QFETCH(int, shift);
        QFETCH(QString, entry);
        QFETCH(QString, exit);
        QFETCH(QString, leave);
        QFETCH(QString, expected);
        QFETCH(QString, status);

        const RunTables runTables = tables();
        PersonInfo person;
        person.card = QStringLiteral("00001");
        person.group = 1;
        person.department = 1;
        WorkGroup group;
        group.code = 1;

        DayInputs inputs;
        inputs.date = m_day;
        inputs.planShifts.insert(1, shift);
        if (entry != QLatin1String("-") || exit != QLatin1String("-")) {
            DayPunch record;
            record.sequence = 1;
            setEnd(entry, m_day, record.entryDate, record.hasEntry, record.entryText, record.entryMinute);
            setEnd(exit, m_day, record.exitDate, record.hasExit, record.exitText, record.exitMinute);
            inputs.records << record;
        }
        const QStringList l = leave.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!l.isEmpty()) {
            DayLeave record;
            record.date = m_day;
            record.reason = QStringLiteral("Yıllık İzin");
            if (l[0] == QLatin1String("h")) {
                record.hourly = true;
                record.start = l[1].toInt();
                record.end = l[2].toInt();
                record.field = l[3].toInt();
                inputs.hourlyLeaves << record;
            } else {
                record.fullDayMinutes = l[1].toInt();
                record.field = l[2].toInt();
                inputs.fullDayLeave = record;
            }
        }

        DailyTrace trace;
        const DayResult result = DayCalculator(runTables, person, group).compute(inputs, &trace);
        const DayTimeline timeline = buildDayTimeline(trace, result.rows);
        QCOMPARE(describe(timeline), expected);
        QCOMPARE(timeline.status, status);
        for (const TimelinePart &part : timeline.parts)
            QVERIFY2(!part.explanation.isEmpty(), qPrintable(describe({0, 0, {part}, {}})));
    }
};

QTEST_GUILESS_MAIN(DayTimelineTest)
#include "tst_daytimeline.moc"
