/*
 * Fills the demo database with two work groups, one period per month per group for the current
 * year, and four holiday kinds. insertGroup turns up to five crew descriptions into one GRUP row,
 * padding the unused crew slots. The groupsAndPeriods filler writes the groups first and then the
 * DONEM rows that refer to group codes 1 and 2, while holidayKinds writes TATIL on its own.
 */
#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QLocale>

// The demo's work groups with their periods, and its holiday kinds (codes shared by every demo filler).
namespace {

// One crew: its name, entry window bounds and turn-over time, all in minutes of the day.
struct DemoSubGroup
{
    const char *name;
    int start;
    int end;
    int turnOver;
};

void insertGroup(const TDmod &dmod, int code, const QString &name, const QList<DemoSubGroup> &subGroups,
                 int periodMinutes, int dailyMinutes)
{
    QVariantList names, starts, ends, turnOvers;
    // GRUP has exactly five crew slots; slots past the list get an empty name and -1 minutes,
    // which loadWorkGroups reads back as -1 and the crew tests treat as blank. A list longer than
    // five is cut to its first five.
    for (int i = 0; i < 5; ++i) {
        const bool used = i < subGroups.size();
        names << (used ? QString::fromUtf8(subGroups[i].name) : QString());
        starts << (used ? subGroups[i].start : -1);
        ends << (used ? subGroups[i].end : -1);
        turnOvers << (used ? subGroups[i].turnOver : -1);
    }
    // The values follow the column order: code, name, five names, five starts, five ends, TSAAT
    // and GSAAT, then five GDSAAT; MKOD is left empty.
    dmod.exec(
        QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5, BASSAAT1, BASSAAT2, "
                       "BASSAAT3, BASSAAT4, BASSAAT5, BITSAAT1, BITSAAT2, BITSAAT3, BITSAAT4, BITSAAT5, "
                       "TSAAT, GSAAT, GDSAAT1, GDSAAT2, GDSAAT3, GDSAAT4, GDSAAT5, MKOD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        QVariantList{code, name} + names + starts + ends + QVariantList{periodMinutes, dailyMinutes} +
            turnOvers);
}

const DemoFill groupsAndPeriods(30, [](const DemoContext &demo) {
    insertGroup(demo.dmod, 1, QStringLiteral("Merkez"), {{"Merkez", 6 * 60, 11 * 60, 4 * 60}}, 225 * 60, 450);
    // "Gece" ends at 26 * 60 = 1560, past midnight with 1440 added as WorkGroup expects, so an
    // entry at 01:00 (minute 60) matches by 60 + 1440 = 1500.
    insertGroup(demo.dmod, 2, QStringLiteral("Üretim"),
                {{"Sabah", 6 * 60, 10 * 60, 4 * 60},
                 {"Akşam", 14 * 60, 18 * 60, 12 * 60},
                 {"Gece", 22 * 60, 26 * 60, 20 * 60}},
                225 * 60, 8 * 60);
    // One period a month per group. "Merkez" is owed two hours of "Normal Çalışma" a period, "Üretim" gives
    // one back.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const int year = demo.today.year();
    int code = 0;
    // The code counts across both groups, so "Merkez" gets periods 1 to 12 and "Üretim" 13 to 24.
    for (const auto &[group, name] :
         {std::pair{1, QStringLiteral("Merkez")}, std::pair{2, QStringLiteral("Üretim")}}) {
        const int shortfall = group == 1 ? 120 : 0;
        const int surplus = group == 2 ? 60 : 0;
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // Each period runs from the first of the month to the day before the next first, e.g.
            // 1 February to 28 or 29 February; shortfall minutes go to ACESAAT and surplus to
            // ACFSAAT, both payroll fields are code 1 and both day counts 0.
            demo.dmod.exec(
                QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, "
                               "SSKACF, EBALAN, CBALAN, GRUP) VALUES (?, ?, ?, ?, ?, 0, ?, 0, 1, 1, ?)"),
                {++code, QStringLiteral("%1 %2 %3").arg(name, turkish.standaloneMonthName(month)).arg(year),
                 first, first.addMonths(1).addDays(-1), shortfall, surplus, group});
        }
    }
});

const DemoFill holidayKinds(40, [](const DemoContext &demo) {
    struct Kind
    {
        int code;
        const char *name;
        const char *kind;
        int minutes;
        int payrollField;
    };
    // Minutes go to HSURE, the payroll field to HSBALAN and the kind to HTUR as text.
    const Kind kinds[] = {{1, "Hafta Tatili", "1", 450, 3},
                          {2, "Genel Tatil", "2", 480, 4},
                          {3, "Dini Bayram", "1", 480, 4},
                          {4, "Yıllık İzin", "1", 450, 5}};
    for (const Kind &kind : kinds) {
        demo.dmod.exec(QStringLiteral("INSERT INTO TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                      "VALUES (?, ?, ?, ?, 0, ?)"),
                       {kind.code, QString::fromUtf8(kind.name), kind.minutes, kind.payrollField,
                        QString::fromLatin1(kind.kind)});
    }
});

} // namespace
