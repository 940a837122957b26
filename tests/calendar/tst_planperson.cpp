#include "TestInstallation.h"

#include "calendar/PersonPlan.h"

#include <QtTest>

namespace {

const QDate Monday(2026, 2, 2);

int count(const TDmod &dmod, const QString &table, const QString &card = {})
{
    if (card.isEmpty())
        return dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    return dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PKNO = ?").arg(table), {card}).toInt();
}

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
        install.dialogs.answers = {true};
    }

    void transfersTouchOnlyTheirTable_data()
    {
        QTest::addColumn<bool>("holidays");
        QTest::newRow("holiday pattern") << true;
        QTest::newRow("shift pattern") << false;
    }
    void transfersTouchOnlyTheirTable()
    {
        QFETCH(bool, holidays);
        const QString card = QStringLiteral("00001");
        // Tuesday to Thursday with all weekdays empty: those days fall back to the group plan.
        const bool done = holidays ? PersonPlan::transferHolidays(install.session, card, Monday.addDays(1),
                                                                  Monday.addDays(3), WeekPattern())
                                   : PersonPlan::transferShifts(install.session, card, Monday.addDays(1),
                                                                Monday.addDays(3), WeekPattern());
        QVERIFY(done);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Uyarı"));
        const QString own = holidays ? QStringLiteral("PERPLANTAT") : QStringLiteral("PERPLANMES");
        const QString other = holidays ? QStringLiteral("PERPLANMES") : QStringLiteral("PERPLANTAT");
        QCOMPARE(count(install.dmod, own, card), 2);
        QCOMPARE(count(install.dmod, own, QStringLiteral("00002")), 5);
        QCOMPARE(count(install.dmod, other, card), 5);
        QCOMPARE(count(install.dmod, QStringLiteral("PLANG")), 5);
        QCOMPARE(count(install.dmod, QStringLiteral("PLANA")), 5);
    }

    void startAfterEnd()
    {
        QVERIFY(PersonPlan::transferShifts(install.session, QStringLiteral("00001"), Monday.addDays(4),
                                           Monday, weekdays(2)));
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANMES"), QStringLiteral("00001")), 5);
    }

    void deletes()
    {
        const QString card = QStringLiteral("00001");
        const QString name = QStringLiteral("Ayşe Demir");
        QVERIFY(PersonPlan::deleteHoliday(install.session, card, name, Monday.addDays(2)));
        QCOMPARE(install.dialogs.lastText(),
                 QStringLiteral("\"Ayşe Demir\" İsimli personelin seçili tarihdeki tatilini "
                                "silmek istediğinizden emin misiniz ?"));
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANTAT"), card), 4);
        QVERIFY(PersonPlan::holidays(install.dmod, card).size() == 4);
        install.dialogs.answers = {true};
        QVERIFY(PersonPlan::deleteAllShifts(install.session, card, name));
        QCOMPARE(install.dialogs.lastText(),
                 QStringLiteral("\"Ayşe Demir\" İsimli personelin tüm çalışma planını "
                                "silmek istediğinizden emin misiniz ?"));
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANMES"), card), 0);
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANMES"), QStringLiteral("00002")), 5);
        install.dialogs.answers = {false};
        QVERIFY(!PersonPlan::deleteAllHolidays(install.session, card, name));
        QCOMPARE(count(install.dmod, QStringLiteral("PERPLANTAT"), card), 4);
    }
};

QTEST_MAIN(PersonPlanTest)
#include "tst_planperson.moc"
