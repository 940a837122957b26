/*
 * Tests the payroll field rules against a database built by TestInstallation. Adding a field
 * stores a BORDRO row under the next free code and creates six numbered columns split between
 * PUANTAJ and UCRETLER. Changing a field rewrites only its row, and removing one asks for
 * confirmation and then drops the row and its columns together. Before each test, init removes
 * every field so codes start again at 1. ScriptedDialogs hands out its queued answers in order and
 * records each message shown, so tests check both what was asked and what was refused.
 */
#include "TestInstallation.h"

#include "calendar/ui/Ttanimlamalarf.h"
#include "payroll/PayrollFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Lists existing columns as "TABLE.FIELD" with the catalog's padding trimmed; the first three
// placeholders take PUANTAJ names and the last three UCRETLER names, bound in that order.
const QString Columns =
    QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                   "WHERE (RDB$RELATION_NAME = 'PUANTAJ' AND RDB$FIELD_NAME IN (?, ?, ?)) "
                   "OR (RDB$RELATION_NAME = 'UCRETLER' AND RDB$FIELD_NAME IN (?, ?, ?))");

// Expected column set for a code, already written in sorted order so it compares directly with
// columnsOf; for code 2 it ends with "UCRETLER.UCRET2".
QStringList sixColumns(int code)
{
    const QString k = QString::number(code);
    QStringList names{"PUANTAJ.DAKIKA" + k, "PUANTAJ.GUN" + k,   "PUANTAJ.SAAT" + k,
                      "UCRETLER.GUN" + k,   "UCRETLER.SAAT" + k, "UCRETLER.UCRET" + k};
    return names;
}

// The short name is the first seven characters, so "Fazla Mesai" gives "Fazla M"; kind defaults to
// "N", and the last two values go to CARPAN and CALAN as page() shows, here 0 and 1.
PayrollField field(const QString &name, const QString &kind = QStringLiteral("N"))
{
    return PayrollField{name, name.left(7), kind, 0, 1};
}

} // namespace

// All tests share one installation, created in initTestCase.
class PayrollFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }

    // The columns of the six that exist for this code, sorted.
    QStringList columnsOf(int code) const
    {
        const QString k = QString::number(code);
        // The six values fill the placeholders in order: SAAT, DAKIKA and GUN for PUANTAJ, then
        // SAAT, GUN and UCRET for UCRETLER.
        QSqlQuery query =
            dmod().exec(Columns, {"SAAT" + k, "DAKIKA" + k, "GUN" + k, "SAAT" + k, "GUN" + k, "UCRET" + k});
        QStringList found;
        while (query.next())
            found << query.value(0).toString();
        // Sorted because catalog rows come back in no fixed order.
        found.sort();
        return found;
    }
    QList<int> codes() const
    {
        // Ascending, so lists such as {1, 2} compare exactly.
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT KOD FROM BORDRO ORDER BY KOD"));
        QList<int> result;
        while (query.next())
            result << query.value(0).toInt();
        return result;
    }
    // Scans the current rows for KOD and returns an empty record when none matches; tests call it
    // again after each store and rely on rows() showing the stored change.
    QSqlRecord row(PayrollFieldRules &rules, int code) const
    {
        for (const QSqlRecord &each : rules.rows()) {
            if (each.value(QStringLiteral("KOD")).toInt() == code)
                return each;
        }
        return {};
    }
    // Returns the new key, or 0 when the addition is refused, so comparing with a code checks
    // success and numbering at once.
    int add(const QString &name)
    {
        PayrollFieldRules rules(dmod(), dialogs());
        rules.field = field(name);
        const std::optional<QVariant> key = rules.add();
        return key ? key->toInt() : 0;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        // Stops the whole run with the installation's own error when it could not be set up.
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }

    // Queues one Yes per existing code so each removal's confirmation is accepted, then clears the
    // shown list so a test sees only its own messages.
    void init()
    {
        PayrollFieldRules rules(dmod(), dialogs());
        // Drops answers left over from the previous test before queuing new ones.
        dialogs().answers = {};
        for (int code : codes()) {
            dialogs().answers << true;
            QVERIFY(rules.remove(row(rules, code)));
        }
        dialogs().shown.clear();
    }

    void addChangeDeleteKeepRowAndColumnsTogether()
    {
        // Codes run 1, 2 from an empty BORDRO, and each addition creates its six columns.
        QCOMPARE(add(QStringLiteral("Normal Çalışma")), 1);
        QCOMPARE(columnsOf(1), sixColumns(1));
        QCOMPARE(add(QStringLiteral("Fazla Mesai")), 2);

        // A stored value survives a change of name and kind: no column is touched.
        dmod().exec(QStringLiteral("INSERT INTO PUANTAJ (PKNO, DAKIKA1) VALUES ('00001', 90)"));
        PayrollFieldRules rules(dmod(), dialogs());
        rules.field = field(QStringLiteral("Normal Mesai"), QStringLiteral("M"));
        // The kind changes from "N" to "M" along with the name; DAKIKA1 must still read 90
        // afterwards.
        QVERIFY(rules.change(row(rules, 1)));
        QCOMPARE(row(rules, 1).value("AD").toString(), QStringLiteral("Normal Mesai"));
        QCOMPARE(row(rules, 1).value("BKOD").toString(), QStringLiteral("M"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT DAKIKA1 FROM PUANTAJ")).toInt(), 90);
        // Empties PUANTAJ again before the removals below.
        dmod().exec(QStringLiteral("DELETE FROM PUANTAJ"));

        // Deleting the highest field frees its code: the next field takes it with new, empty columns.
        dialogs().answers = {true};
        // One Yes is queued for this confirmation.
        QVERIFY(rules.remove(row(rules, 2)));
        // The confirmation is titled "Uyarı" and its text contains "Aylık Puantaj" in quotes.
        QCOMPARE(dialogs().shown.last().title, QStringLiteral("Uyarı"));
        QVERIFY(dialogs().shown.last().text.contains(QStringLiteral("\" Aylık Puantaj \"")));
        QCOMPARE(columnsOf(2), QStringList());
        QCOMPARE(codes(), QList<int>{1});
        // Code 2 is free again, so the new field takes it rather than 3.
        QCOMPARE(add(QStringLiteral("Hafta Tatili")), 2);
        QCOMPARE(columnsOf(2), sixColumns(2));

        // Answering No keeps everything.
        dialogs().answers = {false};
        // With No, remove returns false and the six columns stay.
        QVERIFY(!rules.remove(row(rules, 2)));
        QCOMPARE(columnsOf(2), sixColumns(2));
    }

    // Rows with an empty title must store; the others must be refused with that title and text.
    // The blank messages differ between add ("......") and change ("..!"). Names are trimmed
    // before the blank and taken checks, so "   " counts as blank and " Fazla Mesai " as taken.
    void checks_data()
    {
        QTest::addColumn<bool>("isChange");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString blank = QStringLiteral("Eksik Alan Bilgisi");
        const QString taken = QStringLiteral("Alan Adı Çakışması");
        const QString takenText =
            QStringLiteral("Girmiş olduğunuz bordro alanı tanımlı. Lütfen alan adını değiştirin");
        QTest::newRow("add blank") << false << "   " << blank
                                   << "Bordro alan adını boş bırakamazasınız......";
        QTest::newRow("add taken") << false << "Fazla Mesai" << taken << takenText;
        QTest::newRow("add taken after trimming") << false << " Fazla Mesai " << taken << takenText;
        QTest::newRow("add new") << false << "Genel Tatil"
                                 << ""
                                 << "";
        QTest::newRow("change blank") << true << "" << blank << "Bordro alan adını boş bırakamazasınız..!";
        QTest::newRow("change to another's name") << true << "Fazla Mesai" << taken << takenText;
        // Keeping its own name is allowed, so the taken check skips the row being changed.
        QTest::newRow("change to own name") << true << "Normal Çalışma"
                                            << ""
                                            << "";
    }
    void checks()
    {
        QFETCH(bool, isChange);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Fields 1 and 2 exist for every row; a change always targets field 1.
        add(QStringLiteral("Normal Çalışma"));
        add(QStringLiteral("Fazla Mesai"));
        PayrollFieldRules rules(dmod(), dialogs());
        rules.field = field(name);
        const bool stored = isChange ? rules.change(row(rules, 1)) : rules.add().has_value();
        // Storing must succeed exactly when no refusal is expected.
        QCOMPARE(stored, title.isEmpty());
        if (!stored) {
            QCOMPARE(dialogs().lastTitle(), title);
            QCOMPARE(dialogs().lastText(), text);
            // A refusal points at the name input, and no code is added or lost.
            QCOMPARE(rules.refusedField(), int(PayrollFieldRules::NameField));
            QCOMPARE(codes(), (QList<int>{1, 2}));
        }
    }

    // A column that cannot be added rolls the whole addition back: no row and none of the six columns,
    // not even those of PUANTAJ that were added before UCRETLER refused its first one.
    void failedAdditionLeavesNothing()
    {
        add(QStringLiteral("Normal Çalışma"));
        // A DDL trigger refuses every change of UCRETLER, so the addition fails after PUANTAJ's three
        // columns.
        dmod().exec(QStringLiteral("CREATE EXCEPTION E_UCRETLER_LOCKED 'UCRETLER kilitli'"));
        // A DDL trigger that fires before any ALTER TABLE and raises only when the altered table
        // is UCRETLER.
        dmod().exec(QStringLiteral("CREATE TRIGGER T_UCRETLER_LOCKED BEFORE ALTER TABLE AS BEGIN "
                                   "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'UCRETLER') THEN "
                                   "EXCEPTION E_UCRETLER_LOCKED; END"));
        // Drops the trigger before the exception it uses, on every exit from the test, and ignores
        // DbError so a cleanup failure does not hide the test's own result.
        const auto unlock = qScopeGuard([&] {
            try {
                dmod().exec(QStringLiteral("DROP TRIGGER T_UCRETLER_LOCKED"));
                dmod().exec(QStringLiteral("DROP EXCEPTION E_UCRETLER_LOCKED"));
            } catch (const DbError &) {
            }
        });
        PayrollFieldRules rules(dmod(), dialogs());
        rules.field = field(QStringLiteral("Fazla Mesai"));
        // add returns an empty optional and shows the database error dialog.
        QVERIFY(!rules.add());
        QCOMPARE(dialogs().lastTitle(), DatabaseErrorTitle);
        QCOMPARE(codes(), QList<int>{1});
        // None of code 2's six columns remain, PUANTAJ's included.
        QCOMPARE(columnsOf(2), QStringList());
    }

    void failedDeletionKeepsField()
    {
        add(QStringLiteral("Normal Çalışma"));
        add(QStringLiteral("Fazla Mesai"));
        // A view that reads one of the field's columns makes dropping it fail.
        dmod().exec(QStringLiteral("CREATE VIEW V_UCRET2 AS SELECT UCRET2 FROM UCRETLER"));
        PayrollFieldRules rules(dmod(), dialogs());
        dialogs().answers = {true};
        // The confirmation is accepted, yet the drop fails and remove returns false.
        QVERIFY(!rules.remove(row(rules, 2)));
        QCOMPARE(dialogs().lastTitle(), DatabaseErrorTitle);
        QCOMPARE(codes(), (QList<int>{1, 2}));
        // The row and all six columns remain after the failed removal.
        QCOMPARE(columnsOf(2), sixColumns(2));
        dmod().exec(QStringLiteral("DROP VIEW V_UCRET2"));
    }

    // The page shows kind and category by name, has no "Tü&münü Sil", and a new field starts from the kind,
    // coefficient and category shown.
    void page()
    {
        PayrollFieldRules rules(dmod(), dialogs());
        // Coefficient 50 and category 2, which the new entry below must inherit.
        rules.field =
            PayrollField{QStringLiteral("Fazla Mesai"), QStringLiteral("F.M."), QStringLiteral("M"), 50, 2};
        QVERIFY(rules.add());
        // Opens the definitions window on the payroll fields page, showing the first field.
        Ttanimlamalarf window(m_install->session, Ttanimlamalarf::PayrollFields);
        window.show();
        DefinitionPage *page = window.page(Ttanimlamalarf::PayrollFields);
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("code"))->text(), QStringLiteral("1"));
        // The kind combo shows the kind's name with its code in parentheses, and the category
        // combo shows a name rather than the number 2.
        QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("kind"))->currentText(),
                 QStringLiteral("Fazla Mesai (M)"));
        QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("area"))->currentText(),
                 QStringLiteral("Fazla Mesai"));
        QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("coefficient"))->value(), 50);
        QVERIFY(page->button(DefinitionPage::Change)->isEnabled());
        QVERIFY(page->button(DefinitionPage::Delete)->isEnabled());
        // Delete All is hidden on this page, while Change and Delete are enabled.
        QVERIFY(page->button(DefinitionPage::DeleteAll)->isHidden());

        // New Entry clears the name and short name but keeps kind, coefficient and category.
        page->button(DefinitionPage::NewEntry)->click();
        auto *name = page->findChild<QLineEdit *>(QStringLiteral("name"));
        QVERIFY(name->text().isEmpty());
        QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("shortName"))->text().isEmpty());
        QTest::keyClicks(name, QStringLiteral("Bayram \"Mesaisi\""));
        page->button(DefinitionPage::Save)->click();
        // No message may appear; on failure the last message text is printed.
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord stored = row(rules, 2);
        // The typed double quotes are removed before storing.
        QCOMPARE(stored.value("AD").toString(), QStringLiteral("Bayram Mesaisi"));
        QCOMPARE(stored.value("BKOD").toString(), QStringLiteral("M"));
        QCOMPARE(stored.value("CARPAN").toInt(), 50);
        QCOMPARE(stored.value("CALAN").toInt(), 2);
        QCOMPARE(columnsOf(2), sixColumns(2));
        // After saving, the page shows the new field's code.
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("code"))->text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(PayrollFieldsTest)
#include "tst_payrollfields.moc"
