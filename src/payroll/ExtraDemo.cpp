#include "ExtraRecords.h"
#include "shell/Demo.h"
#include "storage/TDmod.h"

namespace {

// Extras of last month: advances for three people on the 15th, handed over a day earlier, and a bonus for
// two of the "Merkez" staff at the month's end. This month: two more advances a week ago.
const DemoFill extras(95, [](const DemoContext &demo) {
    const QDate first = demo.today.addMonths(-1);
    const QDate monthStart(first.year(), first.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    int advance = 0;
    int bonus = 0;
    for (const ExtraRecords::ExtraType &type : ExtraRecords::types(demo.dmod)) {
        if (type.name == QLatin1String("Avans"))
            advance = type.code;
        else if (type.name == QLatin1String("Prim"))
            bonus = type.code;
    }
    const QDate fifteenth = monthStart.addDays(14);
    if (advance != 0) {
        ExtraRecords::insertRows(demo.dmod,
                                 {{QStringLiteral("00004"), 2500.0},
                                  {QStringLiteral("00022"), 1750.5},
                                  {QStringLiteral("00031"), 3000.0}},
                                 advance, fifteenth, fifteenth.addDays(-1));
        const QDate weekAgo = demo.today.addDays(-7);
        ExtraRecords::insertRows(demo.dmod,
                                 {{QStringLiteral("00009"), 2000.0}, {QStringLiteral("00052"), 1500.0}},
                                 advance, weekAgo, weekAgo);
    }
    if (bonus != 0) {
        ExtraRecords::insertRows(demo.dmod,
                                 {{QStringLiteral("00002"), 1200.0}, {QStringLiteral("00007"), 800.0}}, bonus,
                                 monthEnd, monthEnd);
    }
});

// Payments on last month's pay: part of the salary paid ahead to a few "Merkez" people, and overtime paid
// ahead to two of the crews.
const DemoFill payments(96, [](const DemoContext &demo) {
    const QDate thisMonth(demo.today.year(), demo.today.month(), 1);
    const QDate start = thisMonth.addMonths(-1);
    const QDate end = thisMonth.addDays(-1);
    const QDate paidOn = start.addDays(19);
    const struct
    {
        const char *card;
        double normal;
        double overtime;
    } paid[] = {
        {"00001", 15000.0, 0.0}, {"00005", 12000.0, 0.0}, {"00021", 10000.0, 750.0}, {"00049", 0.0, 600.0}};
    for (const auto &each : paid) {
        demo.dmod.exec(
            QStringLiteral("INSERT INTO ODEME (BASTAR, BITTAR, PKNO, NODENEN, NOTARIH, FMODENEN, "
                           "FMOTARIH) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {start, end, QString::fromLatin1(each.card), each.normal, paidOn, each.overtime, paidOn});
    }
});

} // namespace
