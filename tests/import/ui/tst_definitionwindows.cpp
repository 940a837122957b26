/*
 * Checks that two definition windows load and display rows already in the database. initTestCase
 * verifies the test installation and seeds payroll (BORDRO) and department (BOLUM) rows, whose
 * names the special cards window shows in its combo boxes. Each test then inserts its own rows,
 * opens a window, finds its page by type and compares the current row and widget contents. Both
 * tests share one installation, so rows inserted earlier stay in the database for later tests.
 */
#include "TestInstallation.h"

#include "import/TerminalLayout.h"
#include "import/ui/TMKartF.h"
#include "import/ui/Tsaatayarf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The terminal types and special cards windows show their stored rows.
class ImportDefinitionWindowsTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // Payroll code 2 'Fazla Mesai' and department 4 'Depo' are the names the special cards
        // test expects for ALAN values 2 and 4.
        for (const char *sql : {"INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, 'Normal Çalışma', 'N')",
                                "INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, 'Fazla Mesai', 'M')",
                                "INSERT INTO BOLUM (KOD, AD) VALUES (3, 'Paketleme')",
                                "INSERT INTO BOLUM (KOD, AD) VALUES (4, 'Depo')"})
            install.dmod.exec(QString::fromUtf8(sql));
    }

    // Opening shows the type with the default mark, not the first row.
    void terminalTypesOpenOnDefault()
    {
        // The non-default "Eski" is inserted first so it lands in row 0. A window that simply
        // opened on its first row would then fail the currentRow check.
        for (const auto &[name, isDefault] : {std::pair{"Eski", false}, std::pair{"Yeni", true}}) {
            TerminalLayout layout;
            layout.setNewTypeDefaults();
            layout.name = QLatin1String(name);
            layout.isDefault = isDefault;
            TerminalLayouts::insert(install.dmod, layout);
        }
        Tsaatayarf window(install.session);
        window.show();
        auto *page = window.findChild<TerminalLayoutPage *>();
        // A count of exactly 2 requires this installation to start with no terminal types of its
        // own.
        QCOMPARE(page->rowsModel()->rowCount(), 2);
        QCOMPARE(page->rowsModel()->record(0).value(QStringLiteral("TIP")).toString(),
                 QStringLiteral("Eski"));
        // Row 1 is "Yeni", the only row with isDefault set, so the page has moved past row 0 on
        // opening.
        QCOMPARE(page->currentRow(), 1);
        QCOMPARE(page->currentRecord().value(QStringLiteral("TIP")).toString(), QStringLiteral("Yeni"));
    }

    // A leave card shows all its values; a department card its department, the leave fields staying as
    // they were.
    void specialCardsShowRows()
    {
        // Leave card worked values: TOLERANS 5 is shown as "000:05", ISURE 90 as "001:30", and
        // ALAN 2 selects the payroll entry 'Fazla Mesai' seeded above.
        install.dmod.exec(QStringLiteral(
            "INSERT INTO MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
            "VALUES ('801', 5, 'İzin Kartı', 90, 2, 'Ücretsiz', 'Görevli', 90, 'S', '-1')"));
        // The department card sets none of the leave columns, and its ALAN 4 selects department
        // 'Depo'.
        install.dmod.exec(QStringLiteral("INSERT INTO MKART (KART, TOLERANS, KTUR, ALAN, CIKIS) VALUES "
                                         "('802', 0, 'Bölüm Değiştirme', 4, '0')"));
        TMKartF window(install.session);
        window.show();
        auto *page = window.findChild<SpecialCardsPage *>();
        // Widgets are looked up by object name. A wrong name yields null and crashes the test
        // rather than failing a comparison.
        const auto text = [&](const char *name) {
            return window.findChild<QLineEdit *>(QLatin1String(name))->displayText();
        };
        const auto choice = [&](const char *name) {
            return window.findChild<QComboBox *>(QLatin1String(name))->currentText();
        };
        const auto checked = [&](const char *name) {
            return window.findChild<QAbstractButton *>(QLatin1String(name))->isChecked();
        };
        QCOMPARE(page->currentRow(), 0);
        QCOMPARE(text("card"), QStringLiteral("801"));
        QCOMPARE(text("tolerance"), QStringLiteral("000:05"));
        QVERIFY(checked("leaveKind"));
        QCOMPARE(choice("payrollField"), QStringLiteral("Fazla Mesai"));
        QCOMPARE(choice("excuse"), QStringLiteral("Görevli"));
        QCOMPARE(text("maxLeave"), QStringLiteral("001:30"));
        QVERIFY(checked("unpaid"));
        QVERIFY(checked("hourly"));
        QVERIFY(checked("autoExit"));

        // Moving to card 802 must leave the leave widgets holding 801's values, since 802 has
        // none. The payrollField and maxLeave checks below confirm this.
        page->setCurrentRow(1);
        QCOMPARE(text("card"), QStringLiteral("802"));
        QCOMPARE(text("tolerance"), QStringLiteral("000:00"));
        QVERIFY(checked("departmentKind"));
        QCOMPARE(choice("department"), QStringLiteral("Depo"));
        QCOMPARE(choice("payrollField"), QStringLiteral("Fazla Mesai"));
        QCOMPARE(text("maxLeave"), QStringLiteral("001:30"));
    }
};

QTEST_MAIN(ImportDefinitionWindowsTest)
#include "tst_definitionwindows.moc"
