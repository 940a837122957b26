/*
 * Holds the registries of demo fillers, seed fillers and demo steps, keyed by number. Each is a
 * function-local static, so registrations made during other files' static initialisation find it
 * already built. This file also registers, under 10, a filler that inserts the sample company row
 * with KOD 1.
 */
#include "Demo.h"

#include "storage/TDmod.h"

QMap<int, DemoFiller> &demoFillers()
{
    static QMap<int, DemoFiller> fillers;
    return fillers;
}

QMap<int, SeedFiller> &seedFillers()
{
    static QMap<int, SeedFiller> fillers;
    return fillers;
}

QMap<int, DemoStep> &demoSteps()
{
    static QMap<int, DemoStep> steps;
    return steps;
}

namespace {

const DemoFill company(10, [](const DemoContext &demo) {
    // The company is stored with the fixed code 1 and AKTIF set to '*'.
    demo.dmod.exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, TEL1, IL, ILCE, SSK, AKTIF) "
                                  "VALUES (1, ?, ?, ?, ?, ?, ?, '*')"),
                   {QStringLiteral("Örnek Tekstil San. ve Tic. A.Ş."),
                    QStringLiteral("Organize Sanayi Bölgesi 3. Cadde No: 12"),
                    QStringLiteral("0224 555 12 34"), QStringLiteral("Bursa"), QStringLiteral("Nilüfer"),
                    QStringLiteral("1234567.016")});
});

} // namespace
