/*
 * Tests the holiday-definition rules and their window: which names are refused and with what
 * message, what a stored holiday's columns hold, the offer to define payroll fields when none is
 * chosen, and how the window shows and deletes rows. HolidayRules is driven directly with a
 * scripted dialog object, while the window tests click the page's buttons. Before each test, init
 * leaves the holiday table empty and the payroll table holding fields 3 and 4. holidays() turns
 * each stored row into one string so whole tables can be compared.
 */
#include "DefinitionFixture.h"

#include "calendar/HolidayRules.h"
#include "calendar/ui/Ttatilf.h"
#include "shell/ui/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace {

// Payroll field 4 is "Genel Tatil", 3 "Hafta Tatili".
HolidayRules::Entry holiday(const QString &name, int payrollField = 4)
{
    // Stored, this gives HSURE 450 (7 * 60 + 30), HSBALAN payrollField, SSKSURE 1 and HTUR 2, as
    // the listing in checks shows.
    return {name, QStringLiteral("07:30"), payrollField, 1, 2};
}

} // namespace

class HolidaysTest : public DefinitionFixture
{
    Q_OBJECT

public:
    HolidaysTest()
        : DefinitionFixture(QStringLiteral("TATIL"))
    {}

private:
    // "name minutes field days kind" of every row, by code.
    QStringList holidays() const
    {
        QSqlQuery query =
            dmod().exec(QStringLiteral("SELECT AD, HSURE, HSBALAN, SSKSURE, HTUR FROM TATIL ORDER BY KOD"));
        QStringList list;
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < 5; ++column)
                row << query.value(column).toString();
            // Joining the five values with spaces turns each row into one string such as Bayram
            // 450 4 1 2.
            list << row.join(QLatin1Char(' '));
        }
        return list;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    void init()
    {
        // Payroll fields 3 and 4 exist so entries naming them are accepted.
        emptyTables({"TATIL", "BORDRO"});
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (3, 'Hafta Tatili', 'N')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (4, 'Genel Tatil', 'N')"));
    }

    // The checks on "K&aydet" and on "&Değiştir" of "Bayram", next to "Yılbaşı".
    void checks_data()
    {
        QTest::addColumn<bool>("changing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("payrollField");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString blank =
            QStringLiteral("Tatil vaye izin adı kısmını boş bırakamazsınız. Lütfen tatil veya izin "
                           "adını giriniz...");
        const QString taken =
            QStringLiteral("\"Yılbaşı\" ismiyle kayıtlı bir tanımlama var. Lütfen tatil veya izin "
                           "adını değiştirin...");
        QTest::newRow("blank on add") << false << " " << 4 << "Eksik Alan Bilgisi" << blank;
        QTest::newRow("taken on add") << false << "Yılbaşı" << 4 << "Alan Adı Çakışması" << taken;
        QTest::newRow("blank on change") << true << "" << 4 << "Eksik Alan Bilgisi" << blank;
        // The leading space is trimmed before the name check, so the name still clashes with
        // Yılbaşı.
        QTest::newRow("taken on change") << true << " Yılbaşı" << 4 << "Alan Adı Çakışması" << taken;
        // Bayram changed under its own name isn't a clash; only its payroll field and kind change.
        QTest::newRow("own name on change") << true << "Bayram" << 3 << ""
                                            << "";
        // Double quotes stay in the stored name.
        QTest::newRow("double quote kept") << false << "\"29 Ekim\"" << 3 << ""
                                           << "";
    }
    void checks()
    {
        QFETCH(bool, changing);
        QFETCH(QString, name);
        QFETCH(int, payrollField);
        QFETCH(QString, title);
        QFETCH(QString, text);
        HolidayRules rules(dmod(), dialogs());
        for (const QString &each : {QStringLiteral("Bayram"), QStringLiteral("Yılbaşı")}) {
            rules.entry = holiday(each);
            QVERIFY(rules.add());
        }
        // The listing before the call proves that a refusal changes nothing.
        const QStringList before = holidays();
        QCOMPARE(before, QStringList({"Bayram 450 4 1 2", "Yılbaşı 450 4 1 2"}));
        dialogs().shown.clear();

        rules.entry = holiday(name, payrollField);
        // Success rows use payroll field 3 and kind 0, so the stored row reads name 450 3 1 0 and
        // differs from the setup rows.
        rules.entry.kind = 0;
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("Bayram"))) : rules.add().has_value();
        // An empty title means the call must succeed.
        QCOMPARE(done, title.isEmpty());
        if (done) {
            QVERIFY(holidays().contains(name + QStringLiteral(" 450 3 1 0")));
            return;
        }
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(holidays(), before);
    }

    // Without a payroll field nothing is stored and the payroll fields are offered; on Yes the window opens
    // them, then offers the first field, with which the holiday is stored.
    void payrollFieldOffer()
    {
        // With no payroll fields defined, an entry with payroll field 0 can't be saved.
        dmod().exec(QStringLiteral("DELETE FROM BORDRO"));
        HolidayRules rules(dmod(), dialogs());
        rules.entry = holiday(QStringLiteral("Bayram"), 0);
        QVERIFY(!rules.add());
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown.first().kind, QStringLiteral("question"));
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Eksik Alan Bilgisi"));
        QCOMPARE(
            dialogs().lastText(),
            QStringLiteral("Hakedilen sürenin ekleneceği bordro alan adı eksik veya bordro alanlarını "
                           "tanımlamamışsınız. Bu yüzden kayedetme işlemi iptal edildi.  Bordro alanlarını "
                           "şimdi tanımlamak istiyormusunuz ?"));
        // With no Yes scripted, payrollFieldOffer reports Declined and nothing is stored.
        QCOMPARE(rules.payrollFieldOffer(), HolidayRules::Offer::Declined);
        QVERIFY(holidays().isEmpty());

        // The payroll-field page stands in with an opener that defines two fields.
        int opened = 0;
        // The real opener is saved, and the guard puts it back when the test returns, even after a
        // failed check returns early.
        const WindowOpener original = windowOpeners().value(Commands::PayrollFields);
        windowOpeners().insert(Commands::PayrollFields, [&](Session &, QWidget *) {
            ++opened;
            dmod().exec(
                QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, 'Normal Çalışma', 'N')"));
            dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, 'Fazla Mesai', 'M')"));
        });
        const auto restore = qScopeGuard([&] { windowOpeners().insert(Commands::PayrollFields, original); });
        Ttatilf window(m_install->session);
        window.show();
        auto *page = window.findChild<HolidaysPage *>();
        auto *payrollField = window.findChild<QComboBox *>(QStringLiteral("payrollField"));
        // The combo starts empty because BORDRO has no rows.
        QCOMPARE(payrollField->count(), 0);
        page->button(DefinitionPage::NewEntry)->click();
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral("Bayram"));
        window.findChild<QRadioButton *>(QStringLiteral("kind3"))->setChecked(true);
        // Yes makes the window call the opener, which adds fields 1 and 2; that first save is
        // still dropped, and the page stays on the new entry with the first field chosen.
        dialogs().answers = {true};
        page->button(DefinitionPage::Save)->click();
        QCOMPARE(opened, 1);
        QVERIFY(holidays().isEmpty());
        QCOMPARE(payrollField->count(), 2);
        QCOMPARE(payrollField->currentText(), QStringLiteral("Normal Çalışma"));
        QVERIFY(page->isNewEntry());

        // The second Save stores with field 1: HSURE 0 since no earned time was typed, SSKSURE 0,
        // and HTUR 3 from kind3.
        page->button(DefinitionPage::Save)->click();
        QCOMPARE(holidays(), QStringList{QStringLiteral("Bayram 0 1 0 3")});
    }

    // A row saved with no option chosen leaves the option of the row shown before; a deletion goes by name.
    void windowKindsAndDeletion()
    {
        // Bayram has payroll field 4 and kind 2; Belirsiz has payroll field 9, which no BORDRO row
        // holds, and kind 0.
        dmod().exec(QStringLiteral("INSERT INTO TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                   "VALUES (1, 'Bayram', 480, 4, 1, '2')"));
        dmod().exec(QStringLiteral("INSERT INTO TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                   "VALUES (2, 'Belirsiz', 60, 9, 0, '0')"));
        Ttatilf window(m_install->session);
        window.show();
        auto *page = window.findChild<HolidaysPage *>();
        auto *payrollField = window.findChild<QComboBox *>(QStringLiteral("payrollField"));
        // The first row is shown on opening: kind2, Genel Tatil for field 4, and 480 minutes as
        // 08:00.
        QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("kind2"))->isChecked());
        QCOMPARE(payrollField->currentText(), QStringLiteral("Genel Tatil"));
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("earnedTime"))->displayText(),
                 QStringLiteral("08:00"));

        // Selecting Belirsiz leaves kind2 checked from Bayram and shows no payroll field, since
        // field 9 isn't listed.
        page->grid()->setCurrentIndex(page->rowsModel()->index(1, 0));
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("name"))->text(), QStringLiteral("Belirsiz"));
        QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("kind2"))->isChecked());
        QCOMPARE(payrollField->currentText(), QString());

        dialogs().answers = {true};
        // Deletion asks with the row's name and, on Yes, removes only Belirsiz.
        page->button(DefinitionPage::Delete)->click();
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(
            dialogs().lastText(),
            QStringLiteral("\"Belirsiz\" isimli tatil tanımlamasını silmek istediğinizden eminmisiniz ? "));
        QCOMPARE(holidays(), QStringList{QStringLiteral("Bayram 480 4 1 2")});
    }
};

QTEST_MAIN(HolidaysTest)
#include "tst_holidays.moc"
