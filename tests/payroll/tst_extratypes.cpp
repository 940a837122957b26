/*
 * Tests ExtraTypeRules, which manages the AVTUR rows of extra earning and deduction types. It
 * covers the dialogs shown when adding or changing a name, the code given to a new type, the limit
 * of six types, and the confirmations of remove and removeAll. init empties AVTUR and clears both
 * the shown dialogs and the scripted answers that the confirmation questions consume. The helpers
 * set rules.entry before calling add, and read AVTUR back to check what was stored.
 */
#include "TestInstallation.h"

#include "payroll/ExtraTypes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

class ExtraTypesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }

    // "code name sign" of every type, by code.
    QStringList types() const
    {
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT KOD, TUR, ISARET FROM AVTUR ORDER BY KOD"));
        QStringList list;
        while (query.next())
            list << QStringLiteral("%1 %2 %3")
                        .arg(query.value(0).toInt())
                        .arg(query.value(1).toString(), query.value(2).toString());
        return list;
    }
    // Finds the row with the given TUR in the rules' list; returns an empty record when no row
    // matches, which change treats as having no row to change.
    QSqlRecord listed(ExtraTypeRules &rules, const QString &name) const
    {
        for (const QSqlRecord &row : rules.rows()) {
            if (row.value(QStringLiteral("TUR")).toString() == name)
                return row;
        }
        return {};
    }
    // The entry must be set before add(); success is an optional holding a value.
    bool add(ExtraTypeRules &rules, const QString &name, bool deduction)
    {
        rules.entry = {name, deduction};
        return rules.add().has_value();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    void init()
    {
        dmod().exec(QStringLiteral("DELETE FROM AVTUR"));
        dialogs().shown.clear();
        // Leftover scripted answers would otherwise answer a later test's confirmation.
        dialogs().answers.clear();
    }

    // The checks on "K&aydet" and on "&Değiştir" of "Avans", next to "Prim".
    void checks_data()
    {
        QTest::addColumn<bool>("changing");
        QTest::addColumn<bool>("rowShown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString blank =
            QStringLiteral("Kesinti türü alanını boş bırakamazsınız. Lütfen kesinti türünü giriniz..!");
        const QString taken =
            QStringLiteral("Girmiş olduğunuz kesinti türü kayıtlı. Lütfen kesinti türünü değiştiriniz..!");
        // A name made only of a space counts as blank.
        QTest::newRow("blank on add") << false << true << " "
                                      << "Eksik Alan Adı" << blank;
        QTest::newRow("taken on add") << false << true << "Prim"
                                      << "Alan Adı Çakışması" << taken;
        QTest::newRow("blank on change") << true << true << ""
                                         << "Eksik Alan Adı" << blank;
        QTest::newRow("no row on change") << true << false << "Ceza"
                                          << "Eksik Bilgi"
                                          << "Değiştirilmesi için kayıt bulunamadı..!";
        QTest::newRow("taken on change") << true << true << "Prim"
                                         << "Alan Adı Çakışması" << taken;
        // Renaming Avans to its own name is not a clash, so the change succeeds.
        QTest::newRow("own name on change") << true << true << "Avans"
                                            << ""
                                            << "";
    }
    void checks()
    {
        QFETCH(bool, changing);
        QFETCH(bool, rowShown);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ExtraTypeRules rules(dmod(), dialogs());
        // Avans gets code 1 as a deduction and Prim code 2 as an earning.
        QVERIFY(add(rules, QStringLiteral("Avans"), true));
        QVERIFY(add(rules, QStringLiteral("Prim"), false));
        dialogs().shown.clear();

        // The entry's sign is false, so a successful change turns Avans into an earning, as the "1
        // Avans +" check shows.
        rules.entry = {name, false};
        const QSqlRecord current = rowShown ? listed(rules, QStringLiteral("Avans")) : QSqlRecord();
        const bool done = changing ? rules.change(current) : rules.add().has_value();
        QCOMPARE(done, title.isEmpty());
        if (done) {
            QCOMPARE(types(), QStringList({"1 Avans +", "2 Prim +"}));
            return;
        }
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        // A refused add or change leaves both rows untouched.
        QCOMPARE(types(), QStringList({"1 Avans -", "2 Prim +"}));
    }

    // A new type takes the smallest free code; a seventh is refused even with a new name.
    void codes()
    {
        ExtraTypeRules rules(dmod(), dialogs());
        for (const char *name : {"A", "B", "C", "D"})
            QVERIFY(add(rules, QString::fromLatin1(name), false));
        // One "yes" answer for the delete confirmation.
        dialogs().answers = {true};
        QVERIFY(rules.remove(listed(rules, QStringLiteral("C"))));
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Seçili olan kesinti türünü silmek istediğinizden eminmisiniz ?"));
        // E takes the freed code 3; F and G follow with 5 and 6.
        QVERIFY(add(rules, QStringLiteral("E"), true));
        QVERIFY(add(rules, QStringLiteral("F"), false));
        QVERIFY(add(rules, QStringLiteral("G"), false));
        QCOMPARE(types(), QStringList({"1 A +", "2 B +", "3 E -", "4 D +", "5 F +", "6 G +"}));

        dialogs().shown.clear();
        // A seventh type is refused with the limit dialog, even though its name is new.
        QVERIFY(!add(rules, QStringLiteral("H"), false));
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Alan Sayısı Aşımı"));
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Maksimum 6 tane Kesinti veya Kazanç türü tanımlayabilirsiniz. "
                                "Alan sayısını aştınız. Yeni kayıt eklemek için alan "
                                "silmelisiniz..."));
        QCOMPARE(types().size(), 6);

        dialogs().answers = {true};
        QVERIFY(rules.removeAll());
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Tüm kesinti türlerini silmek istediğinizden eminmisiniz ?"));
        QVERIFY(types().isEmpty());
    }
};

QTEST_MAIN(ExtraTypesTest)
#include "tst_extratypes.moc"
