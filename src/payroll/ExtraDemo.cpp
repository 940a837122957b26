#include "ExtraRecords.h"
#include "shell/Demo.h"

namespace {

// Extras of last month: advances for three people on the 15th, handed over a day earlier, and a bonus for
// two of the "Merkez" staff at the month's end.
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
    }
    if (bonus != 0) {
        ExtraRecords::insertRows(demo.dmod,
                                 {{QStringLiteral("00002"), 1200.0}, {QStringLiteral("00007"), 800.0}}, bonus,
                                 monthEnd, monthEnd);
    }
});

} // namespace
