/*
 * Tests the personnel edit, list and filter windows against a TestInstallation database.
 * initTestCase adds group 1 and department 1. init empties KIMLIK and the recorded dialogs before
 * each test, so each test adds its own people through addPerson. The tests find widgets by object
 * name or by column editor, then check widget text, stored rows or window state.
 * choosingAPeriodShowsIt and recordPagesOpenRegisteredWindows delete the DONEM and GIRCIK rows
 * they add, since the installation outlives each test. recordPagesOpenRegisteredWindows also swaps
 * entries of the global personRecordCommands map and restores them.
 */
#include "TestInstallation.h"

#include "personnel/ui/TFilitreF.h"
#include "personnel/ui/TPerEkDuzF.h"
#include "personnel/ui/TPersonelF.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Inserts through PersonnelRegister rather than raw SQL, using group and department 1 from
// initTestCase. When left is true, ICTARIH gets a past date and the person counts among those who
// left; otherwise it stays null.
void addPerson(const TDmod &dmod, const QString &card, const QString &firstName, bool left = false)
{
    PersonnelRegister::Person person;
    person.values = {{QStringLiteral("PKNO"), card},
                     {QStringLiteral("AD"), firstName},
                     {QStringLiteral("SOYAD"), QStringLiteral("Demir")},
                     {QStringLiteral("GRUP"), 1},
                     {QStringLiteral("BOLUM"), 1},
                     {QStringLiteral("ICTARIH"), left ? QVariant(QDate(2025, 6, 30)) : QVariant()}};
    PersonnelRegister::insertPerson(dmod, person);
}

// Returns null when the column's editor is not a QLineEdit; the callers use the result without
// checking.
QLineEdit *line(const TPerEkDuzF &window, const char *column)
{
    return qobject_cast<QLineEdit *>(window.editor(QLatin1String(column)));
}

} // namespace

class PersonWindowsTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase()
    {
        // Every later test relies on a working installation and on the group and department added
        // here.
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // A month of 225 hours.
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (1, 'Merkez', 13500)"));
        // Department code 1 is named "Depo", the name filterWindow selects by.
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Depo')"));
    }

    void init()
    {
        // Emptying KIMLIK before each test lets cards 00001 to 00003 be inserted again. Clearing
        // the shown dialogs means message checks see only the current test's dialogs.
        install.dmod.exec(QStringLiteral("DELETE FROM KIMLIK"));
        install.dialogs.shown.clear();
    }

    // With group 1 the salary is divided by the group's 225 hours: 45.000,00 / 225 = 200,00. With
    // no group the wage equals the salary, reformatted as 45.000,00 even when typed as 45000. A
    // salary of 0 leaves the wage empty.
    void normalHourlyWageFromSalary_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("wage");
        QTest::newRow("the group's 225 hours") << 1 << "45.000,00"
                                               << "200,00";
        QTest::newRow("no group: the salary itself") << 0 << "45000"
                                                     << "45.000,00";
        QTest::newRow("a salary of 0 leaves it") << 1 << "0"
                                                 << "";
    }
    void normalHourlyWageFromSalary()
    {
        QFETCH(int, group);
        QFETCH(QString, salary);
        QFETCH(QString, wage);
        // An empty card opens the window for a new person.
        TPerEkDuzF window(install.session, {});
        qobject_cast<ChoiceBox *>(window.editor(QStringLiteral("GRUP")))->setCode(group);
        line(window, "MAAS")->setText(salary);
        // setText does not emit editingFinished, so the signal is emitted by hand to run the wage
        // calculation.
        emit line(window, "MAAS")->editingFinished();
        QCOMPARE(line(window, "NSUCRET")->text(), wage);
    }

    void initialsTyped()
    {
        TPerEkDuzF window(install.session, {});
        // keyClicks types key by key so the capitalization on typing runs. Turkish casing makes
        // the lowercase "i" of "ince" into "İ".
        QTest::keyClicks(line(window, "AD"), QStringLiteral("ali veli"));
        QTest::keyClicks(line(window, "SOYAD"), QStringLiteral("ince"));
        QCOMPARE(line(window, "AD")->text(), QStringLiteral("Ali Veli"));
        QCOMPARE(line(window, "SOYAD")->text(), QStringLiteral("İnce"));
    }

    void seriesOfChanges()
    {
        for (const char *card : {"00001", "00002", "00003"})
            addPerson(install.dmod, QLatin1String(card), QStringLiteral("Ali"));
        const QStringList listed{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")};
        // The window opens on 00002 with the listed order, so series mode has a next person after
        // it.
        TPerEkDuzF window(install.session, QStringLiteral("00002"), listed);
        namedChild<QCheckBox>(&window, "seriesBox")->setChecked(true);
        line(window, "AD")->setText(QStringLiteral("Veli"));
        // save() returns true once the change is stored.
        QVERIFY(window.save());
        // The change is stored and the next person of the list is shown.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT AD FROM KIMLIK WHERE PKNO = '00002'")).toString(),
                 QStringLiteral("Veli"));
        QCOMPARE(line(window, "PKNO")->text(), QStringLiteral("00003"));
        QCOMPARE(window.lastCard(), QStringLiteral("00003"));
        line(window, "AD")->setText(QStringLiteral("Can"));
        QVERIFY(window.save());
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT AD FROM KIMLIK WHERE PKNO = '00003'")).toString(),
                 QStringLiteral("Can"));
        // Saving 00003, the last card listed, accepts the dialog instead of moving on.
        QCOMPARE(window.result(), int(QDialog::Accepted)); // the last of the list closes the window
    }

    void seriesOfNewPeople()
    {
        TPerEkDuzF window(install.session, {});
        namedChild<QCheckBox>(&window, "seriesBox")->setChecked(true);
        // A new card typed in; series mode is switched on above, before any field is filled.
        line(window, "PKNO")->setText(QStringLiteral("00009"));
        line(window, "AD")->setText(QStringLiteral("Ayşe"));
        qobject_cast<ChoiceBox *>(window.editor(QStringLiteral("GRUP")))->setCode(1);
        qobject_cast<ChoiceBox *>(window.editor(QStringLiteral("BOLUM")))->setCode(1);
        QVERIFY(window.save());
        // After the save, card 00009 is expected to be stored with PS equal to 9.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT PS FROM KIMLIK WHERE AD = 'Ayşe'")).toInt(), 9);
        // In series mode for new people, saving clears the form for the next entry, while
        // lastCard() keeps the card just saved.
        QVERIFY(line(window, "PKNO")->text().isEmpty());
        QVERIFY(line(window, "AD")->text().isEmpty());
        QCOMPARE(window.lastCard(), QStringLiteral("00009"));
    }

    void listCountsAndFilter()
    {
        addPerson(install.dmod, QStringLiteral("00001"), QStringLiteral("Ali"));
        addPerson(install.dmod, QStringLiteral("00002"), QStringLiteral("Veli"), true);
        addPerson(install.dmod, QStringLiteral("00003"), QStringLiteral("Can"));
        TPersonelF window(install.session);
        const auto text = [&](const char *name) { return namedChild<QLabel>(&window, name)->text(); };
        // Two of the three people have no exit date, so 2 are active, 1 left and 3 in total; each
        // label starts with two spaces.
        QCOMPARE(text("activeCount"), QStringLiteral("  Aktif Çalışan Personel : 2"));
        QCOMPARE(text("leftCount"), QStringLiteral("  İşten Ayrılan Personel : 1"));
        QCOMPARE(text("totalCount"), QStringLiteral("  Toplam Personel : 3"));
        QCOMPARE(text("listedCount"), QStringLiteral("  Listelenen Personel : 3"));
        PersonnelFilter filter;
        // Active plus cardFrom 2 excludes 00001 by its card and 00002 because it left, leaving
        // only 00003. The total stays 3 while the listed count drops to 1.
        filter.employment = Employment::Active;
        filter.cardFrom = 2;
        window.setFilter(filter);
        QCOMPARE(window.listedCards(), QStringList{QStringLiteral("00003")});
        QCOMPARE(text("totalCount"), QStringLiteral("  Toplam Personel : 3"));
        QCOMPARE(text("listedCount"), QStringLiteral("  Listelenen Personel : 1"));
    }

    // The filter window shows the filter in force; "Temi&zle" empties it; the fields make the new one.
    void filterWindow()
    {
        PersonnelFilter shown;
        shown.group = 1;
        shown.employment = Employment::Left;
        shown.cardFrom = 2;
        TFilitreF window(install.session, shown);
        QCOMPARE(namedChild<QComboBox>(&window, "groupList")->currentText(), QStringLiteral("Merkez"));
        // An unset department shows as no selection, index -1.
        QCOMPARE(namedChild<QComboBox>(&window, "departmentList")->currentIndex(), -1);
        QVERIFY(namedChild<QRadioButton>(&window, "leftButton")->isChecked());
        // cardFrom 2 is shown padded to five digits; an unset cardTo shows as empty text.
        QCOMPARE(namedChild<QLineEdit>(&window, "cardFrom")->text(), QStringLiteral("00002"));
        QVERIFY(namedChild<QLineEdit>(&window, "cardTo")->text().isEmpty());
        // Reading the fields back must give the same filter the window was opened with.
        QVERIFY(window.filter() == shown);

        namedChild<QPushButton>(&window, "clearButton")->click();
        QVERIFY(namedChild<QRadioButton>(&window, "allButton")->isChecked());
        // After clearing, the "all" choice is checked and the filter equals a default
        // PersonnelFilter.
        QVERIFY(window.filter() == PersonnelFilter());

        // Choosing by display name: "Depo" must give department code 1 in the filter.
        namedChild<ChoiceBox>(&window, "departmentList")->setName(QStringLiteral("Depo"));
        namedChild<QRadioButton>(&window, "activeButton")->setChecked(true);
        // An unpadded "7" must become cardTo 7.
        namedChild<QLineEdit>(&window, "cardTo")->setText(QStringLiteral("7"));
        PersonnelFilter chosen;
        chosen.department = 1;
        chosen.employment = Employment::Active;
        chosen.cardTo = 7;
        QVERIFY(window.filter() == chosen);
    }

    // The details follow the chosen row however it was chosen: a mouse click makes the row current before it
    // selects it.
    void detailsFollowTheChosenRow_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("mouse click") << true;
        QTest::newRow("arrow key") << false;
    }
    void detailsFollowTheChosenRow()
    {
        QFETCH(bool, mouse);
        addPerson(install.dmod, QStringLiteral("00001"), QStringLiteral("Ali"));
        addPerson(install.dmod, QStringLiteral("00002"), QStringLiteral("Veli"));
        TPersonelF window(install.session);
        window.show();
        // Waiting for exposure makes the row geometry real, so the computed click point lands on
        // row 1.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Before any choice, the first row (00001) is current and shown in the details.
        QCOMPARE(window.detailText(QStringLiteral("AD")), QStringLiteral("Ali"));
        QTableView *list = namedChild<QTableView>(&window, "list");
        if (mouse) {
            // The cell's rectangle is in viewport coordinates, so the click goes to the viewport
            // at its centre.
            const QRect row = list->visualRect(list->model()->index(1, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            list->setFocus();
            // The Down key moves the current row from 0 to 1 without any mouse selection.
            QTest::keyClick(list, Qt::Key_Down);
        }
        QCOMPARE(window.currentCard(), QStringLiteral("00002"));
        QCOMPARE(window.detailText(QStringLiteral("AD")), QStringLiteral("Veli"));
        QCOMPARE(window.detailText(QStringLiteral("PKNO")), QStringLiteral("00002"));
    }

    // The photograph's box is shown whole beside the details, also next to the longest numbers.
    void photographShownWhole()
    {
        addPerson(install.dmod, QStringLiteral("00001"), QStringLiteral("Ali"));
        // With no WHERE clause, every row is updated, which here is only 00001; the long values
        // widen the detail fields beside the photograph.
        install.dmod.exec(QStringLiteral("UPDATE KIMLIK SET SSKNO = ?, BHNO = ?"),
                          {QStringLiteral("34-1234567-8901234567-89012345"),
                           QStringLiteral("TR12 0006 4000 0011 2345 67890")});
        TPersonelF window(install.session);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QLabel *photo = namedChild<QLabel>(&window, "photoLabel");
        // The visible region's bounding rectangle equals the label's full rectangle only if no
        // part of it is clipped or covered.
        QCOMPARE(photo->visibleRegion().boundingRect(), photo->rect());
    }

    // A page opens on the period containing today; choosing another period in "Dönem Adı" shows its records
    // at once.
    void choosingAPeriodShowsIt()
    {
        addPerson(install.dmod, QStringLiteral("00001"), QStringLiteral("Ali"));
        // The periods are placed relative to today so the test holds on any day it runs.
        const QDate today = QDate::currentDate();
        const QString period = QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, GRUP) VALUES "
                                              "(?, ?, ?, ?, 1)");
        // Period 1 ends four days ago; period 2 runs from three days ago to three days ahead and
        // so contains today.
        install.dmod.exec(period, {1, QStringLiteral("Önceki"), today.addDays(-30), today.addDays(-4)});
        install.dmod.exec(period, {2, QStringLiteral("Bu Ay"), today.addDays(-3), today.addDays(3)});
        // One entry dated ten days ago, inside period 1 only; 480 minutes is 8×60, matching
        // '08:00'.
        install.dmod.exec(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT) VALUES "
                                         "(1, '00001', ?, 480, '08:00')"),
                          {today.addDays(-10)});
        {
            // The window is scoped so that it is destroyed before the cleanup below deletes its
            // data.
            TPersonelF window(install.session);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Tab index 1 is expected to hold the punch page.
            namedChild<QTabWidget>(&window, "pages")->setCurrentIndex(1);
            const QWidget *punchPage = namedChild<QWidget>(&window, "punchPage");
            QComboBox *periodBox = namedChild<QComboBox>(punchPage, "periodBox");
            const auto *model = qobject_cast<RowsModel *>(namedChild<QTableView>(punchPage, "grid")->model());
            QCOMPARE(periodBox->currentText(), QStringLiteral("Bu Ay"));
            // The current period has no punches, so the grid starts empty.
            QCOMPARE(model->rowCount(), 0);
            periodBox->setFocus();
            // Up moves the combo box to the previous entry; the grid must refill with no further
            // action.
            QTest::keyClick(periodBox, Qt::Key_Up);
            QCOMPARE(periodBox->currentText(), QStringLiteral("Önceki"));
            QCOMPARE(model->rowCount(), 1);
            // The first column of the only row is expected to hold the entry date.
            QCOMPARE(model->rows().first().first().toDate(), today.addDays(-10));
        }
        // init clears only KIMLIK, so these rows must be removed here or they would reach later
        // tests.
        install.dmod.exec(QStringLiteral("DELETE FROM GIRCIK"));
        install.dmod.exec(QStringLiteral("DELETE FROM DONEM"));
    }

    // The per-person pages' "&Yeni Ekle" opens the registered window of that kind of record for the chosen
    // person; a kind without a window keeps its buttons disabled.
    void recordPagesOpenRegisteredWindows()
    {
        addPerson(install.dmod, QStringLiteral("00001"), QStringLiteral("Ali"));
        // personRecordCommands() returns the shared map that the windows consult; a copy is kept
        // so the map can be assigned back afterwards.
        const QMap<QString, PersonRecordCommand> saved = personRecordCommands();
        QList<PersonRecord> calls;
        // Each stub records the PersonRecord it receives and returns false, so the test can
        // inspect exactly what the window passed.
        personRecordCommands().insert(PersonRecordCommands::AddPunches,
                                      [&calls](Session &, QWidget *, const PersonRecord &record) {
                                          calls << record;
                                          return false;
                                      });
        personRecordCommands().insert(PersonRecordCommands::Payment,
                                      [&calls](Session &, QWidget *, const PersonRecord &record) {
                                          calls << record;
                                          return false;
                                      });
        // Removing these two kinds leaves them with no registered window, so their buttons must be
        // disabled.
        personRecordCommands().remove(PersonRecordCommands::ChangePunch);
        personRecordCommands().remove(PersonRecordCommands::AddExtra);
        install.dmod.exec(QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, GRUP) VALUES "
                                         "(1, 'Bu Ay', ?, ?, 1)"),
                          {QDate::currentDate().addDays(-3), QDate::currentDate().addDays(3)});
        {
            TPersonelF window(install.session);
            // reload() makes 00001 the chosen person before the buttons are checked and clicked.
            window.reload(QStringLiteral("00001"));
            const QWidget *punchPage = namedChild<QWidget>(&window, "punchPage");
            QPushButton *addPunches = namedChild<QPushButton>(punchPage, "addRecordButton");
            QVERIFY(addPunches->isEnabled());
            QVERIFY(!namedChild<QPushButton>(punchPage, "changeRecordButton")->isEnabled());
            QVERIFY(!namedChild<QPushButton>(namedChild<QWidget>(&window, "extrasPage"), "addRecordButton")
                         ->isEnabled());
            // The click reaches the AddPunches stub, the first recorded call; the payment click
            // below is the second.
            addPunches->click();
            QPushButton *payment = namedChild<QPushButton>(&window, "paymentButton");
            QVERIFY(payment->isEnabled());
            payment->click();
        }
        // The map is restored before the assertions, so a failing comparison still leaves the real
        // commands in place for later tests.
        personRecordCommands() = saved;
        install.dmod.exec(QStringLiteral("DELETE FROM DONEM"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(1).card, QStringLiteral("00001"));
        QCOMPARE(calls.at(1).periodName, QStringLiteral("Bu Ay")); // the period containing today
        QCOMPARE(calls.first().card, QStringLiteral("00001"));
        QCOMPARE(calls.first().firstName, QStringLiteral("Ali"));
        QCOMPARE(calls.first().surname, QStringLiteral("Demir"));
        // The add command is expected to receive sequence 0, along with the chosen person's card
        // and names.
        QCOMPARE(calls.first().sequence, 0);
    }
};

// QTEST_MAIN creates the application object the windows need.
QTEST_MAIN(PersonWindowsTest)
#include "tst_personwindows.moc"
