#include "DailyFixture.h"

#include "attendance/DayCalculator.h"
#include "convert/Conversions.h"

#include <QtTest>

using namespace DailyFixture;

namespace {

// Day D is Wednesday 11.03.2026; person 00001 of department 7 in a one-crew group. The plan gives the day
// shift 08-17 (DailyFixture::dayShift): entry tolerance 07:30-08:10, exit 16:50-17:30, band 1 to field 1
// 08:00-17:00 (max 9:00), band 2 to field 2 17:00-04:00 (min 0:30), lunch 12:00-13:00, required 8:00,
// absence penalty 1:00, lateness +100 %, early leave +50 %, missing time +10 %, a full day above 4:00 in
// field 1. Fields: 1 normal work, 2 overtime (rounded down to 15 minutes), 3 leave and holidays (normal).
const QDate Day(2026, 3, 11);

RunTables tables()
{
    RunTables tables;
    tables.shifts.insert(1, dayShift(1));
    tables.fieldCodes = {1, 2, 3};
    tables.fieldKinds = {{1, QStringLiteral("N")}, {2, QStringLiteral("M")}, {3, QStringLiteral("N")}};
    // 1 "Bayram": only the credit; 2 "Hafta Tatili": the credit when not worked; 8:00 to field 3 both.
    tables.holidays.insert(1, HolidayDefinition{1, QStringLiteral("Bayram"), 480, 3, QStringLiteral("1")});
    tables.holidays.insert(2,
                           HolidayDefinition{2, QStringLiteral("Hafta Tatili"), 480, 3, QStringLiteral("3")});
    tables.overtimeDirection = QStringLiteral("-");
    tables.overtimeStep = 15;
    return tables;
}

// "GOFF GTIME COFF CTIME" records separated by ';', "-" for a missing half (day offsets from D).
QList<DayPunch> punches(const QString &spec)
{
    QList<DayPunch> records;
    int sequence = 0;
    for (const QString &item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList t = item.simplified().split(QLatin1Char(' '));
        DayPunch punch;
        punch.sequence = ++sequence;
        if (t[0] != QLatin1String("-")) {
            punch.entryDate = Day.addDays(t[0].toInt());
            punch.hasEntry = true;
            punch.entryText = t[1];
            punch.entryMinute = TimeToMinutes(t[1]);
        }
        if (t[2] != QLatin1String("-")) {
            punch.exitDate = Day.addDays(t[2].toInt());
            punch.hasExit = true;
            punch.exitText = t[3];
            punch.exitMinute = TimeToMinutes(t[3]);
        }
        records << punch;
    }
    return records;
}

// "h START END REASON" hourly leave on D, or "f REASON" a full-day leave of 8:00 on D; both to field 3.
void addDayLeave(DayInputs &inputs, const QString &spec)
{
    if (spec.isEmpty())
        return;
    const QStringList t = spec.split(QLatin1Char(' '));
    DayLeave leave;
    leave.sequence = 1;
    leave.date = Day;
    leave.field = 3;
    if (t[0] == QLatin1String("h")) {
        leave.hourly = true;
        leave.start = TimeToMinutes(t[1]);
        leave.end = TimeToMinutes(t[2]);
        leave.reason = t[3];
        inputs.hourlyLeaves << leave;
    } else {
        leave.fullDayMinutes = 480;
        leave.reason = t[1];
        inputs.fullDayLeave = leave;
    }
}

// The rows as the run writes them, by PUANTAJ column.
QList<QVariantMap> writtenRows(const DayResult &result, const RunTables &tables)
{
    const QString statement = puantajInsertStatement(tables.fieldCodes);
    const qsizetype open = statement.indexOf(QLatin1Char('('));
    const QStringList columns =
        statement.mid(open + 1, statement.indexOf(QLatin1Char(')')) - open - 1).split(QLatin1Char(','));
    QList<QVariantMap> rows;
    for (const DayRow &row : result.rows) {
        const QVariantList values = puantajRowValues(row, tables);
        QVariantMap written;
        for (qsizetype i = 0; i < columns.size(); ++i)
            written.insert(columns[i].trimmed(), values.value(i));
        rows << written;
    }
    return rows;
}

QString shown(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

} // namespace

// The rules of one day computed from plain inputs, and the row as it would be written.
class DayCalculatorTableTest : public QObject
{
    Q_OBJECT

private slots:
    void day_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("holiday");
        QTest::addColumn<QVariantMap>("expected"); // columns of the day's only row

        // 07:55 and 17:05 snap to 08:00 and 17:00: 9:00 less the lunch hour = 8:00 in field 1, above 4:00
        // so a full day; the pair's department is NULL, so the person's.
        QTest::newRow("on time within the tolerances")
            << "0 07:55 0 17:05"
            << "" << 0
            << QVariantMap{{"GIRIS", "07:55"},  {"CIKIS", "17:05"}, {"DAKIKA1", 480},     {"SAAT1", "08:00"},
                           {"GUN1", 1},         {"GECD", 0},        {"GECS", QVariant()}, {"EKSIKD", 0},
                           {"DEVAMSIZLIKD", 0}, {"BOLUM", 7},       {"GIRCIK", 1},        {"STATUS", ""}};
        // 08:15 is past 08:10: 15 late, penalty 15 × 100 / 100 + 15 = 30; field 1: 17:00 − 08:15 − 1:00 =
        // 7:45; missing 8:00 − 7:45 − 0:15 = 0.
        QTest::newRow("late")
            << "0 08:15 0 17:05"
            << "" << 0
            << QVariantMap{{"DAKIKA1", 465}, {"GECD", 15}, {"GECG", 1}, {"GECCEZAD", 30}, {"EKSIKD", 0}};
        // Gone at 16:00, before 16:50: early leave 17:00 − 16:00 = 60, penalty 60 × 50 / 100 + 60 = 90; field
        // 1: 16:00 − 08:00 − 1:00 = 7:00; missing 8:00 − 7:00 − 1:00 = 0.
        QTest::newRow("early leave")
            << "0 07:55 0 16:00"
            << "" << 0
            << QVariantMap{{"DAKIKA1", 420}, {"ERKEND", 60}, {"ERKENG", 1}, {"ERCEZAD", 90}, {"EKSIKD", 0}};
        // 17:00 to 19:10 in band 2: 130 minutes of overtime, stored rounded down to 15: 120, no day count.
        QTest::newRow("overtime, rounded as stored") << "0 07:55 0 19:10"
                                                     << "" << 0
                                                     << QVariantMap{{"DAKIKA1", 480},
                                                                    {"DAKIKA2", 120},
                                                                    {"SAAT2", "02:00"},
                                                                    {"GUN2", QVariant()},
                                                                    {"EKSIKD", 0}};
        // 10:00 to 10:20 is shorter than band 2's minimum: nothing there; band 1 gives 0:20; missing 8:00 −
        // 0:20 − early leave (17:00 − 10:20 − lunch 1:00 = 5:40) − lateness 2:00 = 0:00.
        // The lateness: 10:00 − 08:00 = 120 (the lunch is not inside 08:00-10:00), penalty 240.
        QTest::newRow("short pair in the morning")
            << "0 10:00 0 10:20"
            << "" << 0 << QVariantMap{{"DAKIKA1", 20},  {"GECD", 120}, {"GECCEZAD", 240}, {"ERKEND", 340},
                                      {"ERCEZAD", 510}, {"EKSIKD", 0}, {"GUN1", 0}};
        // No record on a working day: absent for the required 8:00, penalty 1:00 + 8:00.
        QTest::newRow("absent") << ""
                                << "" << 0 << QVariantMap{{"STATUS", "Devamsız"}, {"DEVAMSIZLIKD", 480},
                                                          {"DEVAMSIZLIKG", 1},    {"DEVCEZAD", 540},
                                                          {"DAKIKA1", 0},         {"SAAT1", QVariant()},
                                                          {"GIRCIK", QVariant()}, {"EKSIKD", 0}};
        // An entry alone: attended, so no absence; nothing worked, so missing 8:00, penalty 8:00 + 0:48.
        QTest::newRow("entry without exit")
            << "0 08:00 - -"
            << "" << 0 << QVariantMap{{"STATUS", "Çıkış Eksik"}, {"GIRIS", "08:00"}, {"CIKIS", ""},
                                      {"DEVAMSIZLIKD", 0},       {"EKSIKD", 480},    {"EKCEZAD", 528}};
        // 14:00-15:00 off: field 1 loses the hour (7:00), field 3 gets it, the status is the reason; 7:00 +
        // 1:00 present, nothing missing.
        QTest::newRow("hourly leave inside the day")
            << "0 07:55 0 17:05"
            << "h 14:00 15:00 Doktor" << 0
            << QVariantMap{
                   {"DAKIKA1", 420}, {"DAKIKA3", 60}, {"STATUS", "Doktor"}, {"EKSIKD", 0}, {"GUN1", 1}};
        // A full-day leave decides the day alone: 8:00 and a day in field 3, the punches not looked at.
        QTest::newRow("full-day leave")
            << "0 07:55 0 17:05"
            << "f Yıllık" << 0
            << QVariantMap{{"DAKIKA3", 480}, {"GUN3", 1},  {"DAKIKA1", 0},     {"STATUS", "Yıllık"},
                           {"GIRIS", ""},    {"BOLUM", 7}, {"DEVAMSIZLIKD", 0}};
        // A holiday giving only its credit: the day's work and texts are dropped.
        QTest::newRow("credit-only holiday worked")
            << "0 07:55 0 17:05"
            << "" << 1
            << QVariantMap{{"DAKIKA3", 480},     {"GUN3", 1},  {"DAKIKA1", 0},        {"GIRIS", ""},
                           {"STATUS", "Bayram"}, {"BOLUM", 7}, {"GIRCIK", QVariant()}};
        // A holiday credited when not worked: 8:00 in field 3 counts as present, so no absence or missing.
        QTest::newRow("work-only holiday not worked") << ""
                                                      << "" << 2
                                                      << QVariantMap{{"DAKIKA3", 480},
                                                                     {"GUN3", 1},
                                                                     {"STATUS", "Hafta Tatili"},
                                                                     {"DEVAMSIZLIKD", 0},
                                                                     {"EKSIKD", 0}};
        // Worked on it: only the work counts.
        QTest::newRow("work-only holiday worked")
            << "0 07:55 0 17:05"
            << "" << 2
            << QVariantMap{{"DAKIKA3", 0}, {"GUN3", 0}, {"DAKIKA1", 480}, {"STATUS", "Hafta Tatili"}};
    }

    void day()
    {
        QFETCH(QString, records);
        QFETCH(QString, leave);
        QFETCH(int, holiday);
        QFETCH(QVariantMap, expected);

        const RunTables runTables = tables();
        const PersonInfo person{QStringLiteral("00001"), QDate(2020, 1, 1), QDate(), 1, 7};
        WorkGroup group;
        group.code = 1;
        group.name = QStringLiteral("Merkez");
        group.subGroupNames[0] = QStringLiteral("Merkez");
        DayInputs inputs;
        inputs.date = Day;
        inputs.records = punches(records);
        inputs.planShifts.insert(1, 1);
        inputs.planHoliday = holiday;
        addDayLeave(inputs, leave);

        const DayResult result = DayCalculator(runTables, person, group).compute(inputs);
        const QList<QVariantMap> rows = writtenRows(result, runTables);
        QCOMPARE(rows.size(), 1);
        const QVariantMap &row = rows.first();
        QCOMPARE(row.value(QStringLiteral("PKNO")).toString(), person.card);
        QCOMPARE(row.value(QStringLiteral("TARIH")).toDate(), Day);
        for (auto column = expected.cbegin(); column != expected.cend(); ++column) {
            QVERIFY2(row.contains(column.key()), qPrintable(column.key()));
            QCOMPARE(shown(row.value(column.key())), shown(column.value()));
        }
    }

    // Pairs of two departments on one day: a row each, with its own work.
    void departments()
    {
        const RunTables runTables = tables();
        const PersonInfo person{QStringLiteral("00001"), QDate(2020, 1, 1), QDate(), 1, 7};
        WorkGroup group;
        group.code = 1;
        group.subGroupNames[0] = QStringLiteral("Merkez");
        DayInputs inputs;
        inputs.date = Day;
        inputs.records = punches(QStringLiteral("0 07:55 0 12:00;0 13:00 0 17:05"));
        inputs.records[0].department = 7;
        inputs.records[1].department = 9;
        inputs.planShifts.insert(1, 1);
        const DayResult result = DayCalculator(runTables, person, group).compute(inputs);
        QCOMPARE(result.rows.size(), 2);
        // 08:00-12:00 and 13:00-17:00: four hours in each department.
        QCOMPARE(result.rows[0].department, 7);
        QCOMPARE(result.rows[0].minutes.value(1), 240);
        QCOMPARE(result.rows[1].department, 9);
        QCOMPARE(result.rows[1].minutes.value(1), 240);
    }
};

QTEST_APPLESS_MAIN(DayCalculatorTableTest)
#include "tst_daycalculator_table.moc"
