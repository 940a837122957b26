#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"

#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The run reads each person's whole range at once; the rows must be exactly those of the day-by-day
// statements. A generated month of a small company (crews, night shifts counted on either day, faults,
// leave, holidays, overrides, hiring and leaving inside the month) feeds the same day computation both
// ways, every day of every person.
class DailyEquivalenceTest : public QObject
{
    Q_OBJECT

private slots:
    void bulkReadsGiveTheRowsOfTheDayStatements()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        const TDmod &dmod = install.dmod;
        const QDate first(2026, 3, 1);
        const QDate last(2026, 3, 31);
        addCompany(dmod, 42, first, last);

        const RunTables tables = RunTables::load(dmod);
        const QHash<int, WorkGroup> groups = loadWorkGroups(dmod);
        PersonRangeReader reader(dmod, first, last);
        QSqlQuery persons = dmod.exec(QStringLiteral("SELECT PKNO FROM KIMLIK ORDER BY GRUP, PKNO"));
        int days = 0;
        int rows = 0;
        QSet<QString> statuses;
        while (persons.next()) {
            const PersonInfo person = *readPerson(dmod, persons.value(0).toString());
            const QDate from = person.hired.isValid() && person.hired > first ? person.hired : first;
            const QDate to = person.left.isValid() && person.left < last ? person.left : last;
            WorkGroup group = groups.value(person.group);
            group.code = person.group;
            const DayCalculator calculator(tables, person, group);
            reader.load(person, from, to);
            for (QDate day = from; day <= to; day = day.addDays(1)) {
                const DayResult bulk = calculator.compute(reader.day(day));
                const DayResult single = calculator.compute(readDayInputs(dmod, person, day));
                const QByteArray where =
                    (person.card + QLatin1Char(' ') + day.toString(Qt::ISODate)).toUtf8();
                QVERIFY2(bulk.rows == single.rows, where.constData());
                QVERIFY2(bulk.log == single.log, where.constData());
                ++days;
                rows += bulk.rows.size();
                for (const DayRow &row : bulk.rows)
                    statuses << (row.absence >= 1 ? QStringLiteral("Devamsız") : row.status);
            }
        }
        // The month really went through the rules the edges depend on.
        QVERIFY(days > 42 * 25);
        QVERIFY(rows > days); // department changes split days
        for (const char *status : {"Devamsız", "Çıkış Eksik", "Giriş Eksik", "Özel", "Yıllık İzin",
                                   "Hafta Tatili", "Genel Tatil", "Dini Bayram", "Çalışırsa Tatil"})
            QVERIFY2(statuses.contains(QString::fromUtf8(status)), status);
    }
};

QTEST_GUILESS_MAIN(DailyEquivalenceTest)
#include "tst_dailyequivalence.moc"
