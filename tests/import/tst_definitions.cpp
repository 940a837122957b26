/*
 * Checks the rules behind the terminal-type window and the special-card window against a test
 * database. The fixture supplies dmod() for database access and dialogs(), which records the title
 * and text of the last message shown. Before each test and each data row, init empties SAAT, MKART
 * and KIMLIK and inserts two types, "Eski" as the default and "Diger". Each check builds a rules
 * object, fills its entry, calls add or change, and expects success exactly when no message title
 * is expected.
 */
#include "DefinitionFixture.h"

#include "import/SpecialCardRules.h"
#include "import/TerminalLayoutRules.h"

#include <QSqlQuery>
#include <QtTest>

// The checks of the terminal types window (with its default mark) and of the special-card window.
class ImportDefinitionsTest : public DefinitionFixture
{
    Q_OBJECT

public:
    ImportDefinitionsTest()
        : DefinitionFixture(QStringLiteral("SAAT"), QStringLiteral("TIP"))
    {}

private:
    // The type names carrying the default mark.
    QStringList defaults() const
    {
        // The default mark is the value '*' in AKTIF. No ORDER BY is given, so the tests compare
        // lists of at most one name.
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT TIP FROM SAAT WHERE AKTIF = '*'"));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    static TerminalLayout layout(const QString &name, bool isDefault)
    {
        // Starting from setNewTypeDefaults makes rows differ only in name and default flag, so any
        // refusal comes from those two fields.
        TerminalLayout layout;
        layout.setNewTypeDefaults();
        layout.name = name;
        layout.isDefault = isDefault;
        return layout;
    }

private slots:
    void initTestCase()
    {
        // The installation is built once for all slots. QVERIFY2 aborts with its error text if the
        // database cannot be set up.
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
    }
    void init()
    {
        // Because init runs again for every data row, each row starts with exactly these two
        // types, and "Eski" holds the mark.
        emptyTables({"SAAT", "MKART", "KIMLIK"});
        TerminalLayouts::insert(dmod(), layout(QStringLiteral("Eski"), true));
        TerminalLayouts::insert(dmod(), layout(QStringLiteral("Diger"), false));
    }

    void checks_data()
    {
        QTest::addColumn<bool>("changing"); // "&Değiştir" on "Eski" instead of "K&aydet"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title"); // empty: accepted
        QTest::addColumn<QString>("text");

        // A name of three blanks is refused like an empty one, so names are judged after trimming.
        // "Diger" is refused both as a new name and as a rename of "Eski", while keeping "Eski" as
        // its own name is accepted.
        const QString blankTitle = QStringLiteral("Eksik Alan Bilgisi");
        const QString blankText =
            QStringLiteral("Saat tipi kısmını boş bırakamazsının. Lütfen bir saat tipi giriniz");
        const QString takenTitle = QStringLiteral("Alan Adı Çakışması");
        const QString takenText =
            QStringLiteral("Girmiş olduğunuz saat tipi zaten var. Lütfen saat tipini değiştirin...");
        QTest::newRow("new, blank") << false << QStringLiteral("   ") << blankTitle << blankText;
        QTest::newRow("new, taken") << false << QStringLiteral("Diger") << takenTitle << takenText;
        QTest::newRow("new, free") << false << QStringLiteral("Yeni") << QString() << QString();
        QTest::newRow("change, blank") << true << QString() << blankTitle << blankText;
        QTest::newRow("change, another's name") << true << QStringLiteral("Diger") << takenTitle << takenText;
        QTest::newRow("change, own name") << true << QStringLiteral("Eski") << QString() << QString();
    }
    void checks()
    {
        QFETCH(bool, changing);
        QFETCH(QString, name);
        QFETCH(QString, title);
        TerminalLayoutRules rules(dmod(), dialogs());
        rules.entry = layout(name, false);
        // add reports success through a filled optional and change through a bool. Comparing
        // either with title.isEmpty() ties a save to the absence of any message.
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("Eski"))) : rules.add().has_value();
        QCOMPARE(done, title.isEmpty());
        QCOMPARE(dialogs().lastTitle(), title);
        // QTEST reads the "text" column of the current row directly, so it needs no QFETCH.
        QTEST(dialogs().lastText(), "text");
    }

    // A new default takes the mark from the old one; unticking the current default leaves none.
    void defaultMark()
    {
        TerminalLayoutRules rules(dmod(), dialogs());
        rules.entry = layout(QStringLiteral("Yeni"), true);
        QVERIFY(rules.add().has_value());
        // Adding "Yeni" as the default removed the mark from "Eski", so only one name carries it.
        QCOMPARE(defaults(), QStringList{QStringLiteral("Yeni")});
        rules.entry = layout(QStringLiteral("Yeni"), false);
        QVERIFY(rules.change(listed(rules, QStringLiteral("Yeni"))));
        // Unticking "Yeni" does not hand the mark back to "Eski"; no type is left marked.
        QCOMPARE(defaults(), QStringList{});
    }

    // "&Kaydet" of a special card: each check in its order. The person check compares with the person
    // number PS, so a card equal to a person's PKNO (but to no PS) is saved.
    void specialCardChecks_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<int>("payrollField");
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("title"); // empty: saved
        QTest::addColumn<QString>("text");

        // Rows follow the check order. Each row passes every earlier check, so that the failing
        // check decides the message: card "556" is neither a person's PS nor stored in MKART. A
        // payroll field of 0 counts as missing for a leave card, and a department of 0 counts as
        // missing for a department card.
        const QString missing = QStringLiteral("Eksik Alan Bilgisi");
        const QString clash = QStringLiteral("Alan Çakışması");
        QTest::newRow("blank card")
            << "  " << true << 1 << 0 << missing
            << "Kart numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz.";
        QTest::newRow("a person number")
            << "7" << true << 1 << 0 << clash
            << "Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen "
               "kart numarasını değiştirin.";
        QTest::newRow("an existing card") << "555" << true << 1 << 0 << clash
                                          << "Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak "
                                             "tanımlanmış. Lütfen kart numarasını değiştirin.";
        QTest::newRow("leave without field") << "556" << true << 0 << 3 << missing
                                             << "İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen "
                                                "izinin ekleneceği bir bordro alanı seçin";
        QTest::newRow("department card without department")
            << "556" << false << 1 << 0 << missing
            << "Geçiş yapılacak bölümü boş bırakamazsınız. Lüttfen geçiş yapılacak bölümü seçin";
        QTest::newRow("a person's PKNO") << "00099" << true << 1 << 0 << QString() << QString();
    }
    void specialCardChecks()
    {
        QFETCH(QString, card);
        QFETCH(bool, leave);
        QFETCH(QString, title);
        // These rows are inserted again for every data row; the emptying in init keeps them from
        // piling up. Person 7 makes card "7" clash, and the stored card "555" makes that number
        // clash.
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD) VALUES (7, '00099', 'Ad', 'Soyad')"));
        dmod().exec(QStringLiteral("INSERT INTO MKART (KART, KTUR) VALUES ('555', 'Bölüm Değiştirme')"));
        SpecialCardRules rules(dmod(), dialogs());
        rules.entry.cardNumber = card;
        rules.entry.isLeave = leave;
        QFETCH(int, payrollField);
        QFETCH(int, department);
        rules.entry.payrollField = payrollField;
        rules.entry.department = department;
        QCOMPARE(rules.add().has_value(), title.isEmpty());
        QCOMPARE(dialogs().lastTitle(), title);
        QTEST(dialogs().lastText(), "text");
    }

    // A department card stores no leave values; a leave card stores its payroll field in ALAN.
    void specialCardColumns()
    {
        SpecialCardRules rules(dmod(), dialogs());
        rules.entry.cardNumber = QStringLiteral("801");
        rules.entry.toleranceMinutes = 5;
        rules.entry.isLeave = false;
        rules.entry.department = 3;
        rules.entry.payrollField = 2;
        rules.entry.excuse = QStringLiteral("Görevli");
        rules.entry.maxLeaveMinutes = 90;
        QVERIFY(rules.add().has_value());
        // The same entry is reused, so card 802 keeps tolerance 5, department 3, the excuse and
        // the 90 minutes from card 801. Only the card number, kind, whole-day flag and paid flag
        // change.
        rules.entry.cardNumber = QStringLiteral("802");
        rules.entry.isLeave = true;
        rules.entry.wholeDay = false;
        rules.entry.paid = false;
        QVERIFY(rules.add().has_value());
        QSqlQuery query = dmod().exec(QStringLiteral("SELECT KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, "
                                                     "ISURE, ITIP, CIKIS FROM MKART ORDER BY KART"));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < 10; ++column)
                values << (query.value(column).isNull() ? QStringLiteral("-")
                                                        : query.value(column).toString());
            rows << values.join(QLatin1Char(' '));
        }
        // Card 801 stores its department 3 in ALAN and leaves MAK, ITUR, MAZERET, ISURE and ITIP
        // NULL. Card 802 stores payroll field 2 in ALAN; paid false becomes "Ücretsiz" and
        // wholeDay false becomes "S".
        QCOMPARE(rows, (QStringList{"801 5 Bölüm Değiştirme - 3 - - - - 0",
                                    "802 5 İzin Kartı 90 2 Ücretsiz Görevli 90 S 0"}));

        // Read back, each card shows its own kind's code and the leave values it stored.
        QStringList shown;
        for (const QSqlRecord &row : rules.rows()) {
            const SpecialCardRules::Entry entry = SpecialCardRules::entryOf(row);
            shown << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                         .arg(entry.cardNumber)
                         .arg(entry.toleranceMinutes)
                         .arg(int(entry.isLeave))
                         .arg(entry.payrollField)
                         .arg(entry.department)
                         .arg(entry.excuse)
                         .arg(entry.maxLeaveMinutes)
                         .arg(int(entry.paid))
                         .arg(int(entry.wholeDay))
                         .arg(int(entry.autoExit));
        }
        // Card 801 reads back with field 0, department 3 and an empty excuse, which gives the
        // double blank. Card 802 reads back with department 0, because its ALAN value is taken as
        // the payroll field.
        QCOMPARE(shown, (QStringList{"801 5 0 0 3  0 0 0 0", "802 5 1 2 0 Görevli 90 0 0 0"}));
    }
};

// Builds main() around a QCoreApplication, so no GUI is needed to run these tests.
QTEST_GUILESS_MAIN(ImportDefinitionsTest)
#include "tst_definitions.moc"
