/*
 * Tests the simple name lists (departments, services, statuses, jobs), the company list with its
 * default mark, and the Ttanimlamalarf window that holds them as tabs. The list tests drive
 * NameListRules and CompanyRules directly with a scripted dialog object and read the tables back
 * by name. The default-company tests also read the company that the main window's status text
 * would show for today. Before each test, init deletes the rows of the five tables and clears the
 * dialog log and scripted answers.
 */
#include "TestInstallation.h"

#include "calendar/Company.h"
#include "calendar/ui/Ttanimlamalarf.h"
#include "personnel/OrgLists.h"
#include "shell/MainWindowStatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

// A linear scan of rules.rows() for the row whose AD equals name; an unknown name gives an empty
// record.
QSqlRecord listed(DefinitionRules &rules, const QString &name)
{
    for (const QSqlRecord &row : rules.rows()) {
        if (row.value(QStringLiteral("AD")).toString() == name)
            return row;
    }
    return {};
}

} // namespace

// This test holds its own installation instead of using the definition fixture, so it defines its
// own accessors and listed helper.
class NameListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }

    // AD of every row in KOD order.
    QStringList names(const QString &table) const
    {
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT AD FROM %1 ORDER BY KOD").arg(table));
        QStringList list;
        while (query.next())
            list << query.value(0).toString();
        return list;
    }
    // The company part of the status text for today, as Firma : name, with nothing after the colon
    // when no company is marked default.
    QString statusCompany() const
    {
        return mainWindowStatus(m_install->session, QDate::currentDate()).company;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    void init()
    {
        // Leftover dialog answers are cleared too, so an unscripted question can't be answered by
        // a previous test's Yes.
        for (const char *table : {"BOLUM", "SERVIS", "DURUM", "GOREV", "FIRMA"})
            dmod().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        dialogs().shown.clear();
        dialogs().answers.clear();
    }

    // The checks of every list on "K&aydet" and on "&Değiştir" of "A", next to "B".
    void checks_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("changing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Messages for each list, in the order of the lists array in checks: index 0 is
        // departments and 3 is jobs.
        const struct
        {
            const char *tag;
            const char *blank;
            const char *taken;
        } lists[] = {
            {"Bölüm", "Bölüm adı alanını boş bırakamazsınız..!",
             "Bu adla kayıtlı bir bölüm adı var. Lütfen bölüm adını değiştirin...!"},
            {"Servis", "Servis adı alanını boş bırakamazsınız..!",
             "Bu adla kayıtlı bir servis adı var. Lütfen servis adını değiştirin...!"},
            {"Durum", "Durum adı alanını boş bırakamazsınız..!",
             "Bu adla kayıtlı bir durum adı var. Lütfen durum adını değiştirin...!"},
            {"Görev", "Görev adı alanını boş bırakamazsınız..!",
             "Bu adla kayıtlı bir görev adı var. Lütfen görev adını değiştirin...!"},
        };
        for (int list = 0; list < 4; ++list) {
            const QString tag = QString::fromUtf8(lists[list].tag);
            const QString blank = QString::fromUtf8(lists[list].blank);
            const QString taken = QString::fromUtf8(lists[list].taken);
            QTest::addRow("%s blank on add", qPrintable(tag)) << list << false << " "
                                                              << "Eksik Alan Bilgisi" << blank;
            // The surrounding spaces are trimmed before the clash check, so B is taken.
            QTest::addRow("%s taken on add", qPrintable(tag)) << list << false << " B "
                                                              << "Alan Adı Çakışması" << taken;
            QTest::addRow("%s blank on change", qPrintable(tag)) << list << true << ""
                                                                 << "Eksik Alan Bilgisi" << blank;
            QTest::addRow("%s taken on change", qPrintable(tag)) << list << true << "B"
                                                                 << "Alan Adı Çakışması" << taken;
        }
        // In success rows the text column holds the name expected in the table, here C after
        // trimming.
        QTest::newRow("new name is trimmed") << 0 << false << " C "
                                             << ""
                                             << "C";
        // Job A renamed to itself is accepted.
        QTest::newRow("own name on change") << 3 << true << "A"
                                            << ""
                                            << "A";
    }
    void checks()
    {
        QFETCH(int, list);
        QFETCH(bool, changing);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const NameList *lists[] = {&NameList::departments(), &NameList::services(), &NameList::statuses(),
                                   &NameList::jobs()};
        const QString table = lists[list]->table();
        // A and B are added first so that clashes and own-name changes have rows to meet.
        NameListRules rules(*lists[list], dmod(), dialogs());
        for (const QString &each : {QStringLiteral("A"), QStringLiteral("B")}) {
            rules.name = each;
            QVERIFY(rules.add());
        }
        dialogs().shown.clear();

        rules.name = name;
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("A"))) : rules.add().has_value();
        // done must match whether a message is expected.
        QCOMPARE(done, title.isEmpty());
        if (done) {
            QVERIFY(dialogs().shown.isEmpty());
            QVERIFY(names(table).contains(text));
            return;
        }
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown.first().kind, QStringLiteral("error"));
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(names(table), QStringList({"A", "B"}));
    }

    void companyChecks_data()
    {
        QTest::addColumn<bool>("changing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString taken =
            QStringLiteral("Girmiş olduğunuz firma adı kayıtlı. Lütfen firma adını değiştirin..!");
        const QString blank = QStringLiteral("Firma adı alanını boş bırakamazsınız..!");
        // The company list uses its own blank-name title, Eksik Alan Adı.
        QTest::newRow("blank on add") << false << "  "
                                      << "Eksik Alan Adı" << blank;
        QTest::newRow("taken on add") << false << "Beta"
                                      << "Alan Adı Çakışması" << taken;
        QTest::newRow("blank on change") << true << ""
                                         << "Eksik Alan Adı" << blank;
        QTest::newRow("taken on change") << true << "Beta"
                                         << "Alan Adı Çakışması" << taken;
        QTest::newRow("own name on change") << true << "Alfa"
                                            << ""
                                            << "";
        // Names are bound, so a double quote is stored as typed.
        QTest::newRow("double quote kept") << false << "\"Gama\" A.Ş."
                                           << ""
                                           << "";
    }
    void companyChecks()
    {
        QFETCH(bool, changing);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        CompanyRules rules(dmod(), dialogs());
        for (const QString &each : {QStringLiteral("Alfa"), QStringLiteral("Beta")}) {
            rules.entry.name = each;
            QVERIFY(rules.add());
        }
        dialogs().shown.clear();
        rules.entry.name = name;
        // The address is set on every row so a success can be checked to store it along with the
        // name.
        rules.entry.address = QStringLiteral("Adres");
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("Alfa"))) : rules.add().has_value();
        QCOMPARE(done, title.isEmpty());
        if (done) {
            QVERIFY(names(QStringLiteral("FIRMA")).contains(name));
            // The name is bound in the lookup, so the quoted name is found as typed.
            QCOMPARE(dmod().scalar(QStringLiteral("SELECT ADRES FROM FIRMA WHERE AD = ?"), {name}).toString(),
                     QStringLiteral("Adres"));
            return;
        }
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(names(QStringLiteral("FIRMA")), QStringList({"Alfa", "Beta"}));
    }

    // The default mark moves with the check box; the status bar's company follows it.
    void defaultCompany()
    {
        CompanyRules rules(dmod(), dialogs());
        rules.entry.name = QStringLiteral("Alfa");
        rules.entry.isDefault = true;
        QVERIFY(rules.add());
        QCOMPARE(statusCompany(), QStringLiteral("Firma : Alfa"));
        rules.entry.name = QStringLiteral("Beta");
        // isDefault is still set on the entry, so Beta takes the mark, Alfa loses it, and only one
        // row keeps '*' in AKTIF.
        QVERIFY(rules.add());
        QCOMPARE(statusCompany(), QStringLiteral("Firma : Beta"));
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE AKTIF = '*'")).toInt(), 1);

        // Changing a company without the check box takes its mark away.
        rules.entry.isDefault = false;
        QVERIFY(rules.change(listed(rules, QStringLiteral("Beta"))));
        QCOMPARE(statusCompany(), QStringLiteral("Firma : "));

        rules.entry.name = QStringLiteral("Alfa");
        rules.entry.isDefault = true;
        // Alfa is marked again and then removed; with the default gone the status shows no
        // company, while Beta stays unmarked.
        QVERIFY(rules.change(listed(rules, QStringLiteral("Alfa"))));
        dialogs().answers = {true};
        QVERIFY(rules.remove(listed(rules, QStringLiteral("Alfa"))));
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Seçili olan firma tanımlamasını silmek istediğinizden emin misiniz ?"));
        QCOMPARE(statusCompany(), QStringLiteral("Firma : "));
        QCOMPARE(names(QStringLiteral("FIRMA")), QStringList{QStringLiteral("Beta")});
    }

    // The window opens on the page of its menu command; the company page shows the default company.
    void windowPages()
    {
        dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD) VALUES (1, 'Alfa')"));
        dmod().exec(
            QStringLiteral("INSERT INTO FIRMA (KOD, AD, AKTIF, IL) VALUES (2, 'Beta', '*', 'Bursa')"));
        const QStringList titles{"Bölümler", "Servisler", "Durum", "Görevler", "Firma", "Bordro"};
        // Page values index titles, so this relies on Departments being 0 and the pages up to
        // PayrollFields following the tab order.
        for (int page = Ttanimlamalarf::Departments; page <= Ttanimlamalarf::PayrollFields; ++page) {
            Ttanimlamalarf window(m_install->session, Ttanimlamalarf::Page(page));
            QCOMPARE(window.windowTitle(), QStringLiteral("Çalışma Sistemleri"));
            QCOMPARE(window.tabs()->count(), 6);
            QCOMPARE(window.tabs()->tabText(window.tabs()->currentIndex()), titles.at(page));
        }
        // On opening, the company page selects Beta, the row marked '*', not the first row;
        // nothing is being edited, so Save is off and Delete is on.
        Ttanimlamalarf window(m_install->session, Ttanimlamalarf::Companies);
        window.show();
        auto *companies = window.page(Ttanimlamalarf::Companies);
        QCOMPARE(companies->findChild<QComboBox *>(QStringLiteral("nameList"))->currentText(),
                 QStringLiteral("Beta"));
        QVERIFY(companies->button(DefinitionPage::Delete)->isEnabled());
        QVERIFY(!companies->button(DefinitionPage::Save)->isEnabled());

        // A new company with the check box becomes the default and stays shown.
        companies->button(DefinitionPage::NewEntry)->click();
        auto *name = companies->findChild<QLineEdit *>(QStringLiteral("name"));
        QVERIFY(name->isVisible());
        // The quotes are typed as part of the name and kept, as the status text shows.
        QTest::keyClicks(name, QStringLiteral("\"Gama\""));
        companies->findChild<QCheckBox *>(QStringLiteral("default"))->setChecked(true);
        companies->button(DefinitionPage::Save)->click();
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        QCOMPARE(statusCompany(), QStringLiteral("Firma : \"Gama\""));
        QCOMPARE(companies->findChild<QComboBox *>(QStringLiteral("nameList"))->currentText(),
                 QStringLiteral("\"Gama\""));

        // After a deletion the page shows the default company again; without one, the first company.
        auto *nameList = companies->findChild<QComboBox *>(QStringLiteral("nameList"));
        // Row 0 is Alfa; two Yes answers are scripted for the two deletions below.
        companies->setCurrentRow(0);
        QCOMPARE(nameList->currentText(), QStringLiteral("Alfa"));
        dialogs().answers = {true, true};
        companies->button(DefinitionPage::Delete)->click();
        // Deleting Alfa returns the combo to the default, Gama; deleting Gama, the default, leaves
        // none, so the combo falls back to the first company, Beta.
        QCOMPARE(nameList->currentText(), QStringLiteral("\"Gama\""));
        companies->button(DefinitionPage::Delete)->click();
        QCOMPARE(statusCompany(), QStringLiteral("Firma : "));
        QCOMPARE(nameList->currentText(), QStringLiteral("Beta"));
    }
};

QTEST_MAIN(NameListsTest)
#include "tst_namelists.moc"
