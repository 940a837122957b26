/*
 * Tests ShiftRules, which checks a shift typed in the window and stores it as a PUANBILGI row, and
 * which turns a stored row back into the clock texts the window shows. Each test builds a valid
 * dayShift, changes one part, and then either adds it or changes an existing row by its KOD. A
 * refusal must leave exactly one error dialog and the table unchanged. Stored times are minutes in
 * a shift frame that runs from the turn-over time and can pass 1440. The demo shifts must survive
 * being shown and stored again without change, and the normal-band test depends on the payroll
 * field kinds inserted into BORDRO at start-up.
 */
#include "TestInstallation.h"

#include "attendance/ShiftRules.h"
#include "calendar/ClockInput.h"
#include "shell/Demo.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <memory>

using Mutation = std::function<void(ShiftEntry &)>;
// Registered so that each data row can carry a lambda that alters the valid day shift.
Q_DECLARE_METATYPE(Mutation)

namespace {

// The empty mask of a clock field. Blank bands and breaks below use it for their times.
const QString Blank = QStringLiteral("__:__");

// A day shift that passes every check: 08:00-17:00, turn-over 04:00, band 1 to field 1.
ShiftEntry dayShift(const QString &name)
{
    ShiftEntry entry;
    entry.name = name;
    entry.entry = QStringLiteral("08:00");
    entry.lateEntry = QStringLiteral("08:05");
    entry.earlyEntry = QStringLiteral("07:45");
    entry.exit = QStringLiteral("17:00");
    entry.earlyExit = QStringLiteral("16:45");
    entry.lateExit = QStringLiteral("17:15");
    entry.turnOver = QStringLiteral("04:00");
    entry.dayEnd = QStringLiteral("04:00");
    // Every band starts unused, with field 0, blank times and zero durations, and every break
    // starts unnamed. Only the band 1 set below is in use.
    for (ShiftEntry::Band &band : entry.bands)
        band = {0, Blank, Blank, QStringLiteral("000:00"), QStringLiteral("000:00")};
    entry.bands[0] = {1, QStringLiteral("08:00"), QStringLiteral("17:00"), QStringLiteral("000:00"),
                      QStringLiteral("009:00")};
    for (ShiftEntry::Break &pause : entry.breaks)
        pause = {QString(), Blank, Blank};
    entry.required = QStringLiteral("008:00");
    entry.absencePenalty = QStringLiteral("000:00");
    entry.fullDayThreshold = QStringLiteral("000:00");
    return entry;
}

} // namespace

class ShiftsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }

    // Returns an empty record when no row has that KOD; the tests use this to check that a name
    // has gone.
    QSqlRecord storedRow(int code) const
    {
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT * FROM PUANBILGI WHERE KOD = ?"), {code});
        return query.next() ? query.record() : QSqlRecord();
    }
    QSqlRecord rowNamed(const QString &name) const
    {
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT * FROM PUANBILGI WHERE AD = ?"), {name});
        return query.next() ? query.record() : QSqlRecord();
    }
    // Returns the new row's KOD, or -1 when the rules refuse the entry.
    int add(ShiftRules &rules, const ShiftEntry &entry) const
    {
        rules.entry = entry;
        const std::optional<QVariant> key = rules.add();
        return key ? key->toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // Payroll fields 1 to 3 with kinds N, M and B. Bands point at these KODs, and normalBand
        // reads the kinds back.
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, 'Normal Çalışma', 'N')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, 'Fazla Mesai', 'M')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (3, 'Eksik Süre', 'B')"));
    }
    void cleanup()
    {
        // SAATYUV is emptied here too, and answers is cleared as well as shown, so no row inherits
        // dialog state from an earlier one.
        dmod().exec(QStringLiteral("DELETE FROM PUANBILGI"));
        dmod().exec(QStringLiteral("DELETE FROM SAATYUV"));
        dialogs().shown.clear();
        dialogs().answers.clear();
    }

    // "K&aydet" (change empty) or "&Değiştir" of the shift "İkinci" while "Birinci" exists.
    void checks_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<QString>("title"); // empty: accepted
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");

        const QString missing = QStringLiteral("Eksik Bilgi Girişi");
        const QString entryText = QStringLiteral(
            "Giriş - çıkış saatlerini boş bırakamazsınız. Lütfen giriş - çıkış saatlerini giriniz.");
        const QString bandText =
            QStringLiteral("Çalışma saati parametrelerinin tümünü birden boş bırakamazsınız. "
                           "Lütfen enaz bir tane çalışma paremetresi tanımlayınız");
        const QString blankName = QStringLiteral(
            "Puantaj tablosu adı alanını boş bırakamazsınız. Lütffen Puantaj tablosu adını giriniz.");
        const QString takenName = QStringLiteral(
            "Puantaj tablosu adı daha önce tanımlanmış. Lütffen Puantaj tablosu adını değiştiriniz.");
        // The field id reported for band 1's payroll field. Band refusals name band 1, even when a
        // later band was filled in.
        const int band1 = ShiftRules::bandField(1, ShiftRules::BandPayrollField);

        // Each name check runs twice: once as an add of "Üçüncü" and once as a change of row 2
        // "İkinci".
        for (const bool change : {false, true}) {
            const char *mode = change ? "change: " : "add: ";
            const auto row = [&](const char *name) -> QTestData & {
                // Starts a row named after the mode and puts the change flag in its first column.
                return QTest::addRow("%s%s", mode, name) << change;
            };
            // A name made only of spaces is reported as blank.
            row("blank name") << Mutation([](ShiftEntry &e) { e.name = QStringLiteral("   "); })
                              << QStringLiteral("Eksik Alan Adı") << blankName << int(ShiftRules::Name);
            row("another shift's name")
                << Mutation([](ShiftEntry &e) { e.name = QStringLiteral("Birinci"); })
                << QStringLiteral("Alan Adı Çakışması") << takenName << int(ShiftRules::Name);
            // "Birinci " with a trailing space clashes with "Birinci", so names are compared
            // without their spaces. The clash is reported even though the exit is blank, because
            // the name is checked first.
            row("name check before the times") << Mutation([](ShiftEntry &e) {
                e.name = QStringLiteral("Birinci ");
                e.exit = Blank;
            }) << QStringLiteral("Alan Adı Çakışması")
                                               << takenName << int(ShiftRules::Name);
        }
        // Changing "İkinci" under its own name is not a clash with itself.
        QTest::newRow("change: own name kept")
            << true << Mutation([](ShiftEntry &) {}) << QString() << QString() << -1;
        QTest::newRow("add: new name")
            << false << Mutation([](ShiftEntry &) {}) << QString() << QString() << -1;
        QTest::newRow("late exit tolerance blank")
            << false << Mutation([](ShiftEntry &e) { e.lateExit = Blank; }) << missing << entryText
            << int(ShiftRules::Entry);
        // Both the times and the bands are broken here, but only the times are reported.
        QTest::newRow("times before bands") << false << Mutation([](ShiftEntry &e) {
            e.earlyEntry = Blank;
            e.bands[0].field = 0;
        }) << missing << entryText << int(ShiftRules::Entry);
        QTest::newRow("no band") << false << Mutation([](ShiftEntry &e) { e.bands[0].field = 0; }) << missing
                                 << bandText << band1;
        // A band in slot 5 alone is not enough, while slot 4 alone is (next row), so only bands 1
        // to 4 satisfy the band check.
        QTest::newRow("only band 5") << false << Mutation([](ShiftEntry &e) {
            e.bands[4] = e.bands[0];
            e.bands[0].field = 0;
        }) << missing << bandText << band1;
        QTest::newRow("band 4 alone is enough") << false << Mutation([](ShiftEntry &e) {
            e.bands[3] = e.bands[0];
            e.bands[0].field = 0;
        }) << QString() << QString() << -1;
        // A clock past 23:59 is reported on its own field, with the shared ClockInput title and
        // text.
        QTest::newRow("clock past 23:59")
            << false << Mutation([](ShiftEntry &e) { e.exit = QStringLiteral("25:00"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidTime << int(ShiftRules::Exit);
        // A duration uses three hour digits and is refused when its minutes pass 59, as in 008:75.
        QTest::newRow("duration minutes past 59")
            << false << Mutation([](ShiftEntry &e) { e.bands[0].maximum = QStringLiteral("008:75"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidDuration
            << ShiftRules::bandField(1, ShiftRules::BandMaximum);
        QTest::newRow("used band without end")
            << false << Mutation([](ShiftEntry &e) { e.bands[0].end = Blank; }) << missing
            << QStringLiteral("Kullanılan çalışma saati parametrelerinin başlama ve bitiş saatlerini boş "
                              "bırakamazsınız. Lütfen başlama ve bitiş saatlerini giriniz.")
            << ShiftRules::bandField(1, ShiftRules::BandEnd);
        // Band 3 has field 0, so its "99:99" start is never checked and the shift is accepted.
        QTest::newRow("unused band's times are not read")
            << false << Mutation([](ShiftEntry &e) { e.bands[2].start = QStringLiteral("99:99"); })
            << QString() << QString() << -1;
        // Break 3 (index 2) has a name and an end but no start. breakField numbers breaks from 1,
        // as bandField numbers bands.
        QTest::newRow("named break without start")
            << false << Mutation([](ShiftEntry &e) {
                   e.breaks[2] = {QStringLiteral("Çay"), Blank, QStringLiteral("10:15")};
               })
            << missing
            << QStringLiteral("Mola başlama ve bitiş saatlerini boş bırakamazsınız. Lütfen mola saatlerini "
                              "giriniz.")
            << ShiftRules::breakField(3, ShiftRules::BreakStart);
    }
    void checks()
    {
        QFETCH(bool, change);
        QFETCH(Mutation, mutation);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, field);

        ShiftRules rules(dmod(), dialogs());
        // Birinci and İkinci take KOD 1 and 2 in an emptied table. shown is cleared so that only
        // the dialog from the step under test is counted.
        QCOMPARE(add(rules, dayShift(QStringLiteral("Birinci"))), 1);
        QCOMPARE(add(rules, dayShift(QStringLiteral("İkinci"))), 2);
        dialogs().shown.clear();

        ShiftEntry entry = dayShift(change ? QStringLiteral("İkinci") : QStringLiteral("Üçüncü"));
        mutation(entry);
        rules.entry = entry;
        // A change targets row 2 through its stored record; an add inserts a new row.
        const bool accepted = change ? rules.change(storedRow(2)) : rules.add().has_value();
        const int rows = dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANBILGI")).toInt();
        if (title.isEmpty()) {
            QVERIFY2(accepted, qPrintable(dialogs().lastText()));
            QVERIFY(dialogs().shown.isEmpty());
            // An accepted change rewrites row 2 in place, so the count stays at 2; an accepted add
            // makes it 3.
            QCOMPARE(rows, change ? 2 : 3);
            return;
        }
        QVERIFY(!accepted);
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown.first().kind, QStringLiteral("error"));
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(rules.refusedField(), field);
        // On a refusal the count is unchanged, and row 2 still has its old name.
        QCOMPARE(rows, 2);
        QCOMPARE(storedRow(2).value(QStringLiteral("AD")).toString(), QStringLiteral("İkinci"));
    }

    // Stored minutes in the shift frame, worked out from the rule: +1440 before the turn-over time; ends
    // +1440 when below their stored start; the day end +1440 when at or before the turn-over time.
    void frame_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<QVariantMap>("expected");
        // Turn-over 12:00 gives GDSAAT 720. The day end 11:00 (660) is before the turn-over, so it
        // becomes 660+1440 = 2100. The entry 22:00 = 1320 is after the turn-over and stays. The
        // exit 06:00 = 360 becomes 1800. Band 1 ends at 02:00 = 120, below its start of 1320, so
        // it becomes 1560. The break 00:20 becomes 20+1440 = 1460.
        QTest::newRow("night shift, turn-over 12:00") << Mutation([](ShiftEntry &e) {
            e.turnOver = QStringLiteral("12:00");
            e.dayEnd = QStringLiteral("11:00");
            e.entry = QStringLiteral("22:00");
            e.lateEntry = QStringLiteral("22:10");
            e.earlyEntry = QStringLiteral("21:30");
            e.exit = QStringLiteral("06:00");
            e.earlyExit = QStringLiteral("05:50");
            e.lateExit = QStringLiteral("06:30");
            e.bands[0].start = QStringLiteral("22:00");
            e.bands[0].end = QStringLiteral("02:00");
            e.bands[1] = {2, QStringLiteral("02:00"), QStringLiteral("06:00"), QStringLiteral("000:30"),
                          QStringLiteral("004:00")};
            e.breaks[0] = {QStringLiteral("Gece Yemeği"), QStringLiteral("23:50"), QStringLiteral("00:20")};
            e.breaks[1] = {QStringLiteral("Çay"), QStringLiteral("03:00"), QStringLiteral("03:15")};
        }) << QVariantMap{{"GDSAAT", 720},         {"GUNBIT", 2100},    {"IGIRISS", 1320}, {"GGTOL", 1330},
                          {"EGTOL", 1290},         {"DCIKISS", 1800},   {"ECTOL", 1790},   {"GCTOL", 1830},
                          {"CSEBA1", 1},           {"BASLAMAS1", 1320}, {"BITISS1", 1560}, {"CSEBA2", 2},
                          {"BASLAMAS2", 1560},     {"BITISS2", 1800},   {"MINSURE2", 30},  {"MAKSURE2", 240},
                          {"MAD1", "Gece Yemeği"}, {"MBAS1", 1430},     {"MBIT1", 1460},   {"MBAS2", 1620},
                          {"MBIT2", 1635}};
        // The day end 12:00 equals the turn-over, so it becomes 720+1440 = 2160. The entry 08:00
        // is before the turn-over, so it becomes 480+1440 = 1920. The exit 17:00 = 1020 stays as
        // it is. Band 1 ends at 1020, below its start of 1920, so its end becomes 2460.
        QTest::newRow("day end equal to the turn-over is a full day") << Mutation([](ShiftEntry &e) {
            e.turnOver = QStringLiteral("12:00");
            e.dayEnd = QStringLiteral("12:00");
        }) << QVariantMap{{"GDSAAT", 720},   {"GUNBIT", 2160},    {"IGIRISS", 1920},
                          {"DCIKISS", 1020}, {"BASLAMAS1", 1920}, {"BITISS1", 2460}};
        // With turn-over 04:00 = 240, a day end of 23:59 = 1439 is after it and is stored
        // unchanged.
        QTest::newRow("day end after the turn-over stays")
            << Mutation([](ShiftEntry &e) { e.dayEnd = QStringLiteral("23:59"); })
            << QVariantMap{{"GDSAAT", 240}, {"GUNBIT", 1439}, {"IGIRISS", 480}, {"BITISS1", 1020}};
        // A blank turn-over is stored as 0. The blank day end is then read as 0, which is at the
        // turn-over, so it becomes 1440.
        QTest::newRow("blank turn-over is midnight, blank day end a full day") << Mutation([](ShiftEntry &e) {
            e.turnOver = Blank;
            e.dayEnd = Blank;
        }) << QVariantMap{{"GDSAAT", 0}, {"GUNBIT", 1440}, {"IGIRISS", 480}};
        // Band 3 has times but field 0, and break 5 has a name of spaces only, so both are stored
        // as NULLs. Durations are stored as minutes: 007:30 as 450, 001:15 as 75 and 004:00 as
        // 240. normalFirst is stored as HESTUR "-1".
        QTest::newRow("unused band and break are NULL, options and penalties")
            << Mutation([](ShiftEntry &e) {
                   e.bands[2] = {0, QStringLiteral("01:00"), QStringLiteral("02:00"),
                                 QStringLiteral("001:00"), QStringLiteral("001:00")};
                   e.breaks[4] = {QStringLiteral("   "), QStringLiteral("12:00"), QStringLiteral("13:00")};
                   e.latePercent = 100;
                   e.missingPercent = 50;
                   e.earlyPercent = 999;
                   e.required = QStringLiteral("007:30");
                   e.absencePenalty = QStringLiteral("001:15");
                   e.fullDayField = 1;
                   e.fullDayThreshold = QStringLiteral("004:00");
                   e.normalFirst = true;
               })
            << QVariantMap{{"CSEBA3", QVariant()},
                           {"BASLAMAS3", QVariant()},
                           {"BITISS3", QVariant()},
                           {"MINSURE3", QVariant()},
                           {"MAKSURE3", QVariant()},
                           {"MAD5", QVariant()},
                           {"MBAS5", QVariant()},
                           {"GECCEZA", 100},
                           {"EKSIKCEZA", 50},
                           {"ERCEZA", 999},
                           {"DEVAMSIZLIK", 450},
                           {"DEVCEZA", 75},
                           {"SSKBA", 1},
                           {"SSKSURE", 240},
                           {"HESTUR", "-1"},
                           {"GUNKAY", "0"},
                           {"MAKSURE1", 540}};
    }
    void frame()
    {
        QFETCH(Mutation, mutation);
        QFETCH(QVariantMap, expected);
        ShiftRules rules(dmod(), dialogs());
        ShiftEntry entry = dayShift(QStringLiteral("Vardiya"));
        mutation(entry);
        const int code = add(rules, entry);
        QVERIFY2(code > 0, qPrintable(dialogs().lastText()));
        const QSqlRecord row = storedRow(code);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // A NULL expected value needs a NULL column. Any other value is compared as text after
            // trimming, so padded character columns still match.
            const QVariant stored = row.value(it.key());
            if (it.value().isNull())
                QVERIFY2(stored.isNull(), qPrintable(it.key()));
            else
                QVERIFY2(stored.toString().trimmed() == it.value().toString(),
                         qPrintable(it.key() + QStringLiteral(": ") + stored.toString()));
        }
    }

    // Shown again, the stored frame minutes read as the clock times typed.
    void shownAgain()
    {
        ShiftRules rules(dmod(), dialogs());
        ShiftEntry entry = dayShift(QStringLiteral("Gece"));
        entry.turnOver = QStringLiteral("12:00");
        entry.dayEnd = QStringLiteral("12:00");
        entry.entry = QStringLiteral("22:00");
        entry.exit = QStringLiteral("06:00");
        entry.bands[0].start = QStringLiteral("22:00");
        entry.bands[0].end = QStringLiteral("02:00");
        entry.breaks[7] = {QStringLiteral("Mola"), QStringLiteral("01:00"), QStringLiteral("01:30")};
        const int code = add(rules, entry);
        QVERIFY(code > 0);
        // Reads the stored row back through shiftFromRecord and toEntry, the path the window uses
        // to show a shift again.
        const ShiftEntry shown = ShiftRules::toEntry(shiftFromRecord(storedRow(code)));
        QCOMPARE(shown.entry, QStringLiteral("22:00"));
        QCOMPARE(shown.exit, QStringLiteral("06:00"));
        QCOMPARE(shown.dayEnd, QStringLiteral("12:00"));
        QCOMPARE(shown.bands[0].field, 1);
        QCOMPARE(shown.bands[0].start, QStringLiteral("22:00"));
        QCOMPARE(shown.bands[0].end, QStringLiteral("02:00"));
        // The 009:00 maximum of band 1 is shown with two hour digits, as 09:00.
        QCOMPARE(shown.bands[0].maximum, QStringLiteral("09:00"));
        QCOMPARE(shown.bands[1].field, 0);
        QCOMPARE(shown.breaks[7].name, QStringLiteral("Mola"));
        QCOMPARE(shown.breaks[7].start, QStringLiteral("01:00"));
        QCOMPARE(shown.breaks[0].name, QString());
        QCOMPARE(shown.required, QStringLiteral("08:00"));
    }

    // "&Değiştir" keeps the KOD the plans point to, and a failing change leaves the shift as it was.
    void changeKeepsCode()
    {
        ShiftRules rules(dmod(), dialogs());
        QCOMPARE(add(rules, dayShift(QStringLiteral("Birinci"))), 1);
        QCOMPARE(add(rules, dayShift(QStringLiteral("İkinci"))), 2);
        QCOMPARE(add(rules, dayShift(QStringLiteral("Üçüncü"))), 3);
        // Removing KOD 3 leaves a gap at the top, so the add below shows how the next KOD is
        // picked.
        dmod().exec(QStringLiteral("DELETE FROM PUANBILGI WHERE KOD = 3"));

        ShiftEntry changed = dayShift(QStringLiteral("Sabah"));
        changed.entry = QStringLiteral("07:00");
        rules.entry = changed;
        // Row 1 takes the new name and times but keeps KOD 1. IGIRISS becomes 07:00 = 420, which
        // is after the 04:00 turn-over, so it gets no 1440.
        QVERIFY(rules.change(storedRow(1)));
        QCOMPARE(rowNamed(QStringLiteral("Sabah")).value(QStringLiteral("KOD")).toInt(), 1);
        QCOMPARE(storedRow(1).value(QStringLiteral("IGIRISS")).toInt(), 420);
        QVERIFY(rowNamed(QStringLiteral("Birinci")).isEmpty());
        // A new shift still takes the largest KOD + 1.
        QCOMPARE(add(rules, dayShift(QStringLiteral("Dördüncü"))), 3);

        // Too long for AD: the insert fails after the delete; the transaction keeps the old row.
        rules.entry = dayShift(QString(31, QLatin1Char('X')));
        QVERIFY(!rules.change(storedRow(2)));
        // The insert failure is shown with the database error title, not a check title.
        QCOMPARE(dialogs().lastTitle(), DatabaseErrorTitle);
        QCOMPARE(storedRow(2).value(QStringLiteral("AD")).toString(), QStringLiteral("İkinci"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANBILGI")).toInt(), 3);
    }

    // The demo's shifts in the shift frame, worked out from their clock times: the evening shift ends at
    // midnight after its 12:00 turn-over, the night shift lies wholly after its 20:00 turn-over. Each one
    // shown in the window and stored again is unchanged.
    void demoShifts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariantMap>("expected");
        // Turn-over 04:00 = 240. GUNBIT 1680 is 240+1440, so this shift's day end is at its
        // turn-over. Band 2 runs from 17:00 (1020) to that day end.
        QTest::newRow("Gündüz 08-17")
            << 1
            << QVariantMap{{"GDSAAT", 240},   {"GUNBIT", 1680},     {"IGIRISS", 480},  {"EGTOL", 420},
                           {"GGTOL", 485},    {"DCIKISS", 1020},    {"ECTOL", 1015},   {"GCTOL", 1035},
                           {"CSEBA1", 1},     {"MAKSURE1", 480},    {"CSEBA2", 2},     {"BASLAMAS2", 1020},
                           {"BITISS2", 1680}, {"MINSURE2", 30},     {"MAKSURE2", 660}, {"MBAS1", 720},
                           {"MBIT1", 780},    {"DEVAMSIZLIK", 480}, {"SSKBA", 1},      {"SSKSURE", 240},
                           {"GUNKAY", "0"}};
        // Turn-over 12:00 = 720. The midnight exit is 0, which is before the turn-over, so it
        // becomes 1440. Band 2 then runs from 1440 to the day end at 2160.
        QTest::newRow("Vardiya 16-24")
            << 3 << QVariantMap{{"GDSAAT", 720},   {"GUNBIT", 2160},    {"IGIRISS", 960},  {"EGTOL", 900},
                                {"DCIKISS", 1440}, {"ECTOL", 1435},     {"GCTOL", 1455},   {"BASLAMAS1", 960},
                                {"BITISS1", 1440}, {"BASLAMAS2", 1440}, {"BITISS2", 2160}, {"MAKSURE2", 720},
                                {"MBAS1", 1200},   {"DEVAMSIZLIK", 450}};
        // Turn-over 20:00 = 1200. The 00:00 entry and the 08:00 exit (480) are both before it, so
        // they become 1440 and 1920. GUNBIT is 1200+1440 = 2640.
        QTest::newRow("Gece 00-08") << 4
                                    << QVariantMap{{"GDSAAT", 1200},  {"GUNBIT", 2640},  {"IGIRISS", 1440},
                                                   {"GGTOL", 1445},   {"EGTOL", 1380},   {"DCIKISS", 1920},
                                                   {"ECTOL", 1915},   {"GCTOL", 1935},   {"BASLAMAS1", 1440},
                                                   {"BITISS1", 1920}, {"MAKSURE1", 450}, {"BASLAMAS2", 1920},
                                                   {"BITISS2", 2640}, {"MBAS1", 1680},   {"MBIT1", 1710},
                                                   {"GUNKAY", "-1"}};
        // This shift has no named first break, so MAD1 is NULL.
        QTest::newRow("Cumartesi 08-13")
            << 5 << QVariantMap{{"DCIKISS", 780},  {"BITISS1", 780},     {"MAKSURE1", 300},
                                {"MAKSURE2", 900}, {"MAD1", QVariant()}, {"DEVAMSIZLIK", 300}};
    }
    void demoShifts()
    {
        QFETCH(int, code);
        QFETCH(QVariantMap, expected);
        // Runs demo filler 50 for each row. cleanup has emptied PUANBILGI, so every row starts
        // from the same freshly filled shifts.
        demoFillers().value(50)(DemoContext{dmod(), m_install->settings, QDate(2026, 1, 5)});
        const QSqlRecord row = storedRow(code);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant stored = row.value(it.key());
            if (it.value().isNull())
                QVERIFY2(stored.isNull(), qPrintable(it.key()));
            else
                QVERIFY2(stored.toString().trimmed() == it.value().toString(),
                         qPrintable(it.key() + QStringLiteral(": ") + stored.toString()));
        }
        // Shows the stored row in the window and stores it again under its own KOD. Every column,
        // compared by QVariant equality, must come back the same, so showing and then storing adds
        // no drift.
        ShiftRules rules(dmod(), dialogs());
        rules.entry = ShiftRules::toEntry(shiftFromRecord(row));
        QVERIFY2(rules.change(row), qPrintable(dialogs().lastText()));
        const QSqlRecord again = storedRow(code);
        for (int i = 0; i < row.count(); ++i)
            QVERIFY2(again.value(i) == row.value(i), qPrintable(row.fieldName(i)));
    }

    // The normal-band test the computation relies on: a used band whose payroll field is of kind "N".
    void normalBand()
    {
        // Payroll field kinds by KOD, from the BORDRO rows inserted in initTestCase: 1 is N, 2 is
        // M and 3 is B.
        const QHash<int, QString> kinds = loadPayrollFieldKinds(dmod());
        Shift shift;
        // Band 2 is in use but points at field 2 (kind M). Band 6 points at field 1 (kind N) but
        // is unused, so neither band is normal.
        shift.bands[1] = {true, 2, 0, 0, 0, 0};
        shift.bands[5] = {false, 1, 0, 0, 0, 0};
        QVERIFY(!shift.hasNormalBand(kinds));
        // isNormalBand counts bands from 1, so 6 means bands[5].
        QVERIFY(!shift.isNormalBand(6, kinds));
        // A used band 5 on field 1 is normal, which is enough for hasNormalBand.
        shift.bands[4] = {true, 1, 0, 0, 0, 0};
        QVERIFY(shift.isNormalBand(5, kinds));
        QVERIFY(!shift.isNormalBand(2, kinds));
        QVERIFY(shift.hasNormalBand(kinds));
        // Moving band 5 to field 3 (kind B) leaves the shift with no normal band.
        shift.bands[4].payrollField = 3;
        QVERIFY(!shift.hasNormalBand(kinds));
    }
};

QTEST_GUILESS_MAIN(ShiftsTest)
#include "tst_shifts.moc"
