/*
 * Checks per-person plan overrides, keyed by card number in PKNO: holiday kinds in PERPLANTAT and
 * shifts in PERPLANMES, which take precedence over the group plan for the days they cover. Before
 * each test, init rebuilds the same state: both cards have five weekday rows in each personal
 * table, group 1 has five rows in PLANG and PLANA, and one yes answer is queued. The tests count
 * rows per table and card to show that a transfer or delete touches only its own table and person.
 * They also check the confirmation texts.
 */
#include "TestInstallation.h"

#include "calendar/PersonPlan.h"

#include <QtTest>

Q_DECLARE_METATYPE(PersonPlan::Kind)

namespace {

// Monday 2 February 2026; a week written with weekdays() yields five rows, Monday to Friday.
const QDate Monday(2026, 2, 2);

// Counts every row of the table, or only one card's rows when a card is given.
int count(const TDmod &dmod, const QString &table, const QString &card = {})
{
    if (card.isEmpty())
        return dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    return dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PKNO = ?").arg(table), {card}).toInt();
}

// Sets Monday to Friday (indexes 0–4) and leaves the weekend empty, which is why each week holds
// five rows.
WeekPattern weekdays(int code)
{
    WeekPattern week;
    for (int i = 0; i < 5; ++i)
        week.codes[i] = code;
    return week;
}

} // namespace

class PersonPlanTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO TATIL (KOD, AD) VALUES (1, 'Hafta Tatili')"));
        install.dmod.exec(QStringLiteral("INSERT INTO PUANBILGI (KOD, AD) VALUES (2, 'Vardiya 08-16')"));
    }

    // Both people have a week of each override, and the group plan has a week of each kind.
    void init()
    {
        // Clears the group and personal plan tables so the counts below start from the rows init
        // writes.
        for (const QString &table : {QStringLiteral("PLANG"), QStringLiteral("PLANA"),
                                     QStringLiteral("PERPLANTAT"), QStringLiteral("PERPLANMES")})
            install.dmod.exec(QStringLiteral("DELETE FROM %1").arg(table));
        for (const QString &card : {QStringLiteral("00001"), QStringLiteral("00002")}) {
            PlanTransfer::replace(install.dmod, PersonPlan::holidayTarget(card), Monday, Monday.addDays(6),
                                  weekdays(1));
            PlanTransfer::replace(install.dmod, PersonPlan::shiftTarget(card), Monday, Monday.addDays(6),
                                  weekdays(2));
        }
        PlanTransfer::replace(install.dmod, YearlyPlan::holidayTarget(1), Monday, Monday.addDays(6),
                              weekdays(1));
        PlanTransfer::replace(install.dmod, YearlyPlan::shiftTarget(1, 1), Monday, Monday.addDays(6),
                              weekdays(2));
        install.dialogs.shown.clear();
        // One yes answers the confirmation of the step under test.
        install.dialogs.answers = {true};
    }

    void transfersTouchOnlyTheirTable_data()
    {
        QTest::addColumn<PersonPlan::Kind>("kind");
        QTest::newRow("holiday pattern") << PersonPlan::Kind::Holidays;
        QTest::newRow("shift pattern") << PersonPlan::Kind::Shifts;
    }
    void transfersTouchOnlyTheirTable()
    {
        QFETCH(PersonPlan::Kind, kind);
        const bool holidays = kind == PersonPlan::Kind::Holidays;
        const QString card = QStringLiteral("00001");
        // Tuesday to Thursday with all weekdays empty: those days fall back to the group plan.
        const bool done = PersonPlan::transfer(install.session, kind, card, Monday.addDays(1),
                                               Monday.addDays(3), WeekPattern());
        QVERIFY(done);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Uyarı"));
        const QString own = holidays ? QStringLiteral("PERPLANTAT") : QStringLiteral("PERPLANMES");
        const QString other = holidays ? QStringLiteral("PERPLANMES") : QStringLiteral("PERPLANTAT");
        // Tuesday to Thursday are removed from this card's own table, leaving Monday and Friday: 5
        // − 3 = 2. The other card, the other table and both group tables keep 5.
        QCOMPARE(count(install.dmod, own, card), 2);
        QCOMPARE(count(install.dmod, own, QStringLiteral("00002")), 5);
        QCOMPARE(count(install.dmod, other, card), 5);
        QCOMPARE(count(install.dmod, QStringLiteral("PLANG")), 5);
        QCOMPARE(count(install.dmod, QStringLiteral("PLANA")), 5);
    }

    void startAfterEnd()
    {
        // A start after the end still reports success, and the card keeps five shift rows.
        QVERIFY(PersonPlan::transfer(install.session, PersonPlan::Kind::Shifts, QStringLiteral("00001"),
                                     Monday.addDays(4), Monday, weekdays(2)));
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANMES"), QStringLiteral("00001")), 5);
    }

    // Each person has five days of each plan; only the chosen plan of the chosen person loses days.
    void deletes_data()
    {
        QTest::addColumn<PersonPlan::Kind>("kind");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("left");
        // The question is the quoted person's name, then what is being deleted, then this ending.
        const QString end = QStringLiteral(" silmek istediğinizden emin misiniz ?");
        const QString person = QStringLiteral("\"Ayşe Demir\" İsimli personelin ");
        QTest::newRow("one holiday") << PersonPlan::Kind::Holidays << Monday.addDays(2) << true
                                     << person + QStringLiteral("seçili tarihdeki tatilini") + end << 4;
        QTest::newRow("one shift") << PersonPlan::Kind::Shifts << Monday.addDays(2) << true
                                   << person + QStringLiteral("seçili tarihdeki planını") + end << 4;
        // An invalid QDate means every day of that plan, not one date.
        QTest::newRow("all holidays") << PersonPlan::Kind::Holidays << QDate() << true
                                      << person + QStringLiteral("tüm tatil tanımlamalarını") + end << 0;
        QTest::newRow("all shifts") << PersonPlan::Kind::Shifts << QDate() << true
                                    << person + QStringLiteral("tüm çalışma planını") + end << 0;
        // Refusing leaves all five rows.
        QTest::newRow("all holidays, not confirmed")
            << PersonPlan::Kind::Holidays << QDate() << false
            << person + QStringLiteral("tüm tatil tanımlamalarını") + end << 5;
    }
    void deletes()
    {
        QFETCH(PersonPlan::Kind, kind);
        QFETCH(QDate, day);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(int, left);
        const QString card = QStringLiteral("00001");
        const bool holidays = kind == PersonPlan::Kind::Holidays;
        const QString own = holidays ? QStringLiteral("PERPLANTAT") : QStringLiteral("PERPLANMES");
        const QString other = holidays ? QStringLiteral("PERPLANMES") : QStringLiteral("PERPLANTAT");
        install.dialogs.answers = {answer};
        // The return value follows the answer given to the question.
        QCOMPARE(PersonPlan::deleteDays(install.session, kind, card, QStringLiteral("Ayşe Demir"), day),
                 answer);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(install.dialogs.lastText(), question);
        QCOMPARE(count(install.dmod, own, card), left);
        // Reading the plan back through PersonPlan::days gives the same count as the table.
        QCOMPARE(PersonPlan::days(install.dmod, kind, card).size(), left);
        QCOMPARE(count(install.dmod, other, card), 5);
        QCOMPARE(count(install.dmod, own, QStringLiteral("00002")), 5);
    }
};

QTEST_MAIN(PersonPlanTest)
#include "tst_planperson.moc"
