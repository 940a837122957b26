/*
 * Drives a DefinitionWindow with a minimal page over the department list. It checks the button
 * captions, the commands enabled in browse and new-entry modes, the toggle between Yeni Ekle and
 * İptal, and Enter moving focus between fields. NotePage supplies the fields, the single grid
 * column and the load, clear and store hooks. NameListRules works through the session's database
 * and dialogs. Answers queued on the recorded dialogs let the delete confirmation run without a
 * person.
 */
#include "TestInstallation.h"

#include "personnel/OrgLists.h"
#include "shell/ui/DefinitionWindow.h"
#include "shell/ui/Fields.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// The smallest page: a name that drops double quotes and a note that keeps them, over the departments.
class NotePage : public DefinitionPage
{
public:
    // Members are built in declaration order, name and note before m_rules, whatever the order of
    // this list; none of them reads another.
    explicit NotePage(Session &session)
        : DefinitionPage(session.dialogs())
        , m_rules(NameList::departments(), session.dmod(), session.dialogs())
        , name(textField(30, true, this))
        , note(textField(10, false, this))
    {
        fieldsLayout()->addRow(QStringLiteral("Bölüm Adı"), name);
        fieldsLayout()->addRow(QStringLiteral("Not"), note);
    }

    QLineEdit *name;
    QLineEdit *note;

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override
    {
        return {{QStringLiteral("AD"), QStringLiteral("Bölüm Adı")}};
    }
    void loadRecord(const QSqlRecord &record) override
    {
        name->setText(record.value(QStringLiteral("AD")).toString());
    }
    void clearFields() override { name->clear(); }
    // Only the name reaches the rules, so the note is never saved or loaded; it exists for the
    // quote and Enter checks.
    void storeFields() override { m_rules.name = name->text(); }
    // A new entry puts focus here, as modes checks.
    QWidget *firstField() const override { return name; }

private:
    NameListRules m_rules;
};

} // namespace

class DefinitionWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    // The enabled state of "K&aydet", "&Değiştir", "&Sil", "Tü&münü Sil", the grid, and the toggle's caption.
    static QString state(const NotePage &page)
    {
        const auto on = [](const QWidget *widget) {
            return widget->isEnabled() ? QStringLiteral("1") : QStringLiteral("0");
        };
        // For example, right after a save the string is 01111 &Yeni Ekle: Save is off, Change,
        // Delete, Delete All and the grid are on, and the toggle shows its first caption.
        return on(page.button(DefinitionPage::Save)) + on(page.button(DefinitionPage::Change)) +
               on(page.button(DefinitionPage::Delete)) + on(page.button(DefinitionPage::DeleteAll)) +
               on(page.grid()) + QLatin1Char(' ') + page.button(DefinitionPage::NewEntry)->text();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // Installed once, application-wide, before any window exists; enterMovesToNextField relies
        // on it.
        Fields::installEnterNavigation(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }

    // Browse and new-entry modes with the commands each enables, through an empty list, a save, a
    // cancelled new entry and a deletion.
    void modes()
    {
        // An empty BOLUM and a cleared dialog record make the first state the empty-list one, with
        // only the grid enabled.
        m_install->dmod.exec(QStringLiteral("DELETE FROM BOLUM"));
        m_install->dialogs.shown.clear();
        DefinitionWindow window(QStringLiteral("Deneme"));
        auto *page = new NotePage(m_install->session);
        window.addPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList captions{
            page->button(DefinitionPage::Save)->text(),      page->button(DefinitionPage::NewEntry)->text(),
            page->button(DefinitionPage::Change)->text(),    page->button(DefinitionPage::Delete)->text(),
            page->button(DefinitionPage::DeleteAll)->text(), page->button(DefinitionPage::Close)->text()};
        QCOMPARE(captions,
                 QStringList({"K&aydet", "&Yeni Ekle", "&Değiştir", "&Sil", "Tü&münü Sil", "Kapa&t"}));
        QCOMPARE(state(*page), QStringLiteral("00001 &Yeni Ekle"));

        page->button(DefinitionPage::NewEntry)->click();
        QCOMPARE(state(*page), QStringLiteral("10000 İptal"));
        QCOMPARE(QApplication::focusWidget(), page->name);
        // Typing Dep"o yields Depo, because the name field drops the double quote keystroke.
        QTest::keyClicks(page->name, QStringLiteral("Dep\"o"));
        QCOMPARE(page->name->text(), QStringLiteral("Depo"));
        page->button(DefinitionPage::Save)->click();
        // A successful save records no dialog; otherwise the recorded message is printed.
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        QCOMPARE(state(*page), QStringLiteral("01111 &Yeni Ekle"));
        QCOMPARE(page->name->text(), QStringLiteral("Depo"));

        // "İptal" stores nothing and shows the row again.
        page->button(DefinitionPage::NewEntry)->click();
        QVERIFY(page->name->text().isEmpty());
        QTest::keyClicks(page->name, QStringLiteral("Kalite"));
        // The second click hits the toggle, now İptal, and leaves new-entry mode.
        page->button(DefinitionPage::NewEntry)->click();
        QCOMPARE(state(*page), QStringLiteral("01111 &Yeni Ekle"));
        QCOMPARE(page->name->text(), QStringLiteral("Depo"));
        // A count of 1 shows that the cancelled Kalite was never stored.
        QCOMPARE(m_install->dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM BOLUM")).toInt(), 1);

        // The queued true confirms the Uyarı prompt. Deleting the only row returns the page to the
        // empty-list state with cleared fields.
        m_install->dialogs.answers = {true};
        page->button(DefinitionPage::Delete)->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(state(*page), QStringLiteral("00001 &Yeni Ekle"));
        QVERIFY(page->name->text().isEmpty());
    }

    // Enter moves to the next field; a field that keeps double quotes keeps them.
    void enterMovesToNextField()
    {
        // This case does not empty BOLUM; it uses only focus and keystrokes.
        DefinitionWindow window(QStringLiteral("Deneme"));
        auto *page = new NotePage(m_install->session);
        window.addPage(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        page->name->setFocus();
        QTest::keyClick(page->name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page->note);
        QTest::keyClicks(page->note, QStringLiteral("\"A\""));
        QCOMPARE(page->note->text(), QStringLiteral("\"A\""));
    }
};

QTEST_MAIN(DefinitionWindowTest)
#include "tst_definitionwindow.moc"
