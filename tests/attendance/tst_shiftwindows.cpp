/*
 * Drives three attendance definition windows through their widgets on an installed test database
 * and checks both what they store and what they show again. Each test opens a window on the shared
 * session, finds its fields by object name, types into them, presses the page buttons and reads
 * the rows back with plain SQL through row() and dmod().scalar. The installation's scripted
 * dialogs record every popup a window raises, so lastText, lastTitle or an empty shown list tells
 * whether a save was refused. initTestCase adds the BORDRO rows whose codes the choice boxes turn
 * into names.
 */
#include "TestInstallation.h"

#include "attendance/ui/TDevcezaF.h"
#include "attendance/ui/TYuvarlaF.h"
#include "attendance/ui/Tpuanbilgif.h"
#include "widgets/WindowKit.h"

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

// What the window does when the user moves on to the next field.
void leave(QWidget *field)
{
    // sendEvent delivers the focus-out synchronously, so the field's leave-time check has already
    // run when this returns, and the window does not need real keyboard focus.
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &event);
}

} // namespace

// The one installation made in initTestCase is shared by every test function, and Qt Test runs
// them in declaration order.
class ShiftWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }
    Session &session() const { return m_install->session; }

    // Returns the first row, or an empty record when the query finds none; a missing row then
    // makes the following value() checks read invalid values and fail instead of crashing.
    QSqlRecord row(const QString &sql) const
    {
        QSqlQuery query = dmod().exec(sql);
        return query.next() ? query.record() : QSqlRecord();
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // The choice boxes look these pay fields up by KOD: codes 1 and 2 go to the night shift's
        // bands, and codes 2 and 7 are the names penaltyWindow expects.
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, 'Normal Çalışma', 'N')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, 'Fazla Mesai', 'M')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (7, 'Eksik Süre', 'B')"));
    }
    // Qt Test calls cleanup after every test function, so dialogs from one test cannot satisfy
    // another test's lastText or isEmpty check.
    void cleanup() { dialogs().shown.clear(); }

    // A night shift typed into the window: stored in the shift frame, shown again as typed, used as the
    // template of the next shift, and changed under its own KOD.
    void shiftWindow()
    {
        Tpuanbilgif window(session());
        window.show();
        auto *page = window.findChild<ShiftsPage *>();
        const auto field = [&](const char *name) {
            return window.findChild<QLineEdit *>(QLatin1String(name));
        };
        const auto choice = [&](const char *name) {
            return window.findChild<ChoiceBox *>(QLatin1String(name));
        };
        QPushButton *newEntry = page->button(DefinitionPage::NewEntry);
        QPushButton *save = page->button(DefinitionPage::Save);
        // No shift is stored yet, so there is no row to change.
        QVERIFY(!page->button(DefinitionPage::Change)->isEnabled());

        // While an entry is being typed, New Entry becomes the cancel button and Save becomes
        // usable.
        newEntry->click();
        QCOMPARE(newEntry->text(), QStringLiteral("İptal"));
        QVERIFY(save->isEnabled());
        field("name")->setText(QStringLiteral("Gece"));
        const QList<QPair<const char *, const char *>> times{
            {"entry", "22:00"},    {"lateEntry", "22:05"},    {"earlyEntry", "21:30"},
            {"exit", "06:00"},     {"earlyExit", "05:55"},    {"lateExit", "06:15"},
            {"turnOver", "12:00"}, {"dayEnd", "12:00"},       {"bandStart1", "22:00"},
            {"bandEnd1", "02:00"}, {"bandMaximum1", "04:00"}, {"bandStart5", "02:00"},
            {"bandEnd5", "06:00"}, {"bandMaximum5", "04:00"}, {"breakStart1", "00:00"},
            {"breakEnd1", "00:30"}};
        for (const auto &[name, text] : times)
            field(name)->setText(QString::fromLatin1(text));
        field("breakName1")->setText(QStringLiteral("Yemek"));
        field("latePercent")->setText(QStringLiteral("50"));
        // Code 2 is the BORDRO row 'Fazla Mesai', which is read back as the box's name after
        // saving.
        choice("bandField5")->setCode(2);
        // Leaving the second tab current lets the refused save below show that it switches back to
        // the first tab.
        page->pages()->setCurrentIndex(1);

        // Band 5 alone is not enough: the band page comes back for band 1.
        save->click();
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Çalışma saati parametrelerinin tümünü birden boş "
                                "bırakamazsınız. Lütfen enaz bir tane çalışma paremetresi "
                                "tanımlayınız"));
        QCOMPARE(page->pages()->currentIndex(), 0);
        // A refused save writes nothing.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANBILGI")).toInt(), 0);

        choice("bandField1")->setCode(1);
        // Cleared so that only dialogs raised by this second save are seen.
        dialogs().shown.clear();
        save->click();
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        // 22:00 and the turn-over 12:00 stay; 06:00 and 02:00 lie before it, a day later; the day end equal
        // to the turn-over is a full day later.
        const QSqlRecord night = row(QStringLiteral("SELECT * FROM PUANBILGI WHERE KOD = 1"));
        // Values are minutes from midnight of the shift day. Entry 22:00 is 22*60 = 1320, and late
        // entry 22:05 is 1325. Exit 06:00 lies before the 12:00 turn-over, so it becomes 360 +
        // 1440 = 1800. Band 1 ends at 02:00, which gives 120 + 1440 = 1560. The break 00:00–00:30
        // becomes 1440 and 1470. The day end equals the turn-over, so it becomes 720 + 1440 =
        // 2160. MAKSURE1 and GECCEZA keep their typed 240 and 50, and ERCEZA was never typed.
        const QList<QPair<const char *, int>> stored{
            {"GDSAAT", 720},   {"GUNBIT", 2160},  {"IGIRISS", 1320}, {"GGTOL", 1325},     {"EGTOL", 1290},
            {"DCIKISS", 1800}, {"ECTOL", 1795},   {"GCTOL", 1815},   {"CSEBA1", 1},       {"BASLAMAS1", 1320},
            {"BITISS1", 1560}, {"MAKSURE1", 240}, {"CSEBA5", 2},     {"BASLAMAS5", 1560}, {"BITISS5", 1800},
            {"MBAS1", 1440},   {"MBIT1", 1470},   {"GECCEZA", 50},   {"ERCEZA", 0}};
        for (const auto &[column, minutes] : stored)
            QVERIFY2(night.value(QLatin1String(column)).toInt() == minutes, column);
        // Band 2 was never given a pay field, so its column stays NULL.
        QVERIFY(night.value(QStringLiteral("CSEBA2")).isNull());
        QCOMPARE(night.value(QStringLiteral("HESTUR")).toString(), QStringLiteral("0"));

        // Shown again, the fields read the clock times typed.
        QCOMPARE(newEntry->text(), QStringLiteral("&Yeni Ekle"));
        QCOMPARE(field("exit")->displayText(), QStringLiteral("06:00"));
        QCOMPARE(field("bandEnd1")->displayText(), QStringLiteral("02:00"));
        QCOMPARE(field("dayEnd")->displayText(), QStringLiteral("12:00"));
        // A time field left untouched shows its empty input mask.
        QCOMPARE(field("bandStart2")->displayText(), QStringLiteral("__:__"));
        QCOMPARE(choice("bandField5")->name(), QStringLiteral("Fazla Mesai"));

        // The next shift starts from the fields shown.
        newEntry->click();
        // After New Entry the fields still hold the first shift, so only the name and the check
        // box need changing.
        QCOMPARE(field("entry")->displayText(), QStringLiteral("22:00"));
        field("name")->setText(QStringLiteral("Gece 2"));
        // A checked nextDay is stored in GUNKAY as "-1".
        window.findChild<QCheckBox *>(QStringLiteral("nextDay"))->setChecked(true);
        save->click();
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord second = row(QStringLiteral("SELECT * FROM PUANBILGI WHERE KOD = 2"));
        QCOMPARE(second.value(QStringLiteral("AD")).toString(), QStringLiteral("Gece 2"));
        // The exit is carried over from the template unchanged as 1800.
        QCOMPARE(second.value(QStringLiteral("DCIKISS")).toInt(), 1800);
        QCOMPARE(second.value(QStringLiteral("GUNKAY")).toString(), QStringLiteral("-1"));

        // "&Değiştir" on the first shift: another shift's name is refused, a new one keeps KOD 1.
        page->setCurrentRow(0);
        QCOMPARE(field("name")->text(), QStringLiteral("Gece"));
        field("name")->setText(QStringLiteral("Gece 2"));
        page->button(DefinitionPage::Change)->click();
        // "Gece 2" already names KOD 2, so the change is refused with a name-clash dialog.
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Alan Adı Çakışması"));
        field("name")->setText(QStringLiteral("Gece Vardiyası"));
        field("exit")->setText(QStringLiteral("07:00"));
        dialogs().shown.clear();
        page->button(DefinitionPage::Change)->click();
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord changed = row(QStringLiteral("SELECT * FROM PUANBILGI WHERE AD = 'Gece Vardiyası'"));
        QCOMPARE(changed.value(QStringLiteral("KOD")).toInt(), 1);
        // 07:00 lies before the turn-over, so it becomes 420 + 1440 = 1860.
        QCOMPARE(changed.value(QStringLiteral("DCIKISS")).toInt(), 1860);
        // Still two rows, so the change updated KOD 1 in place instead of inserting a row.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM PUANBILGI")).toInt(), 2);
    }

    // "Puantaj Sonuçları": the single YUVARLA row as shown and stored; the minute step cannot be left at 0.
    void roundingSteps()
    {
        TYuvarlaF window(session());
        window.show();
        auto *amount = window.findChild<QLineEdit *>(QStringLiteral("amountStep"));
        auto *minutes = window.findChild<QLineEdit *>(QStringLiteral("minuteStep"));
        // A new installation rounds amounts up to 0.01 and overtime minutes down to 1.
        QCOMPARE(amount->text(), QStringLiteral(",01"));
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("amountDirection"))->currentText(),
                 QStringLiteral("+"));
        QCOMPARE(minutes->text(), QStringLiteral("01"));
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("minuteDirection"))->currentText(),
                 QStringLiteral("-"));

        // A minute step of zero is put back to 01 when the field is left, while 15 is kept.
        minutes->setText(QStringLiteral("00"));
        leave(minutes);
        QCOMPARE(minutes->text(), QStringLiteral("01"));
        minutes->setText(QStringLiteral("15"));
        leave(minutes);
        QCOMPARE(minutes->text(), QStringLiteral("15"));
        // A dot groups thousands and a comma marks decimals, so 1.250,5 is stored as 1250.5 and
        // shown back in the same form.
        amount->setText(QStringLiteral("1.250,5"));
        window.findChild<QComboBox *>(QStringLiteral("amountDirection"))->setCurrentText(QStringLiteral("-"));
        // save is called on the page directly rather than through a button.
        window.findChild<RoundingStepsPage *>()->save();
        const QSqlRecord stored = row(QStringLiteral("SELECT * FROM YUVARLA"));
        QCOMPARE(stored.value(QStringLiteral("UCRET")).toDouble(), 1250.5);
        QCOMPARE(stored.value(QStringLiteral("SAAT")).toInt(), 15);
        QCOMPARE(stored.value(QStringLiteral("UYON")).toString(), QStringLiteral("-"));
        // The minute direction was not touched, so its default "-" is stored.
        QCOMPARE(stored.value(QStringLiteral("SYON")).toString(), QStringLiteral("-"));
        QCOMPARE(amount->text(), QStringLiteral("1.250,5"));
    }

    // "Giriş Çıkış Saatleri": a time past 23:59 is refused when its field is left; a window stored with
    // "K&aydet" from the fields shown.
    void roundingWindows()
    {
        TYuvarlaF window(session());
        window.show();
        auto *page = window.findChild<RoundingWindowsPage *>();
        // This brings the windows page forward so that its fields and buttons are the ones acted
        // on.
        window.showPage(page);
        const auto field = [&](const char *name) {
            return window.findChild<QLineEdit *>(QLatin1String(name));
        };
        QVERIFY(page->button(DefinitionPage::Save)->isEnabled());
        // Nothing is stored yet, so there is nothing to delete.
        QVERIFY(!page->button(DefinitionPage::Delete)->isEnabled());

        // For each time field, 24:00 raises one invalid-time dialog when the field is left.
        // Clearing the field and leaving it again raises no second dialog, so an empty field is
        // accepted.
        for (const char *name : {"start", "end", "targetStart", "targetEnd"}) {
            dialogs().shown.clear();
            field(name)->setText(QStringLiteral("24:00"));
            leave(field(name));
            QCOMPARE(dialogs().lastTitle(), QStringLiteral("Gçersiz Bilgi"));
            QCOMPARE(dialogs().lastText(),
                     QStringLiteral("Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" "
                                    "ile \"23:59\" arasında bir saat giriniz..!"));
            field(name)->clear();
            leave(field(name));
            QCOMPARE(dialogs().shown.size(), 1);
        }

        field("start")->setText(QStringLiteral("16:55"));
        field("end")->setText(QStringLiteral("17:10"));
        field("targetStart")->setText(QStringLiteral("17:00"));
        field("targetEnd")->setText(QStringLiteral("17:01"));
        // The exit kind is what is stored as TUR "C".
        window.findChild<QAbstractButton *>(QStringLiteral("exitKind"))->click();
        dialogs().shown.clear();
        page->button(DefinitionPage::Save)->click();
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord stored = row(QStringLiteral("SELECT * FROM SAATYUV"));
        // 16:55 is 16*60 + 55 = 1015. 17:10 is 1030, and 17:01 is 1021.
        QCOMPARE(stored.value(QStringLiteral("DAKBAS")).toInt(), 1015);
        QCOMPARE(stored.value(QStringLiteral("DAKBIT")).toInt(), 1030);
        QCOMPARE(stored.value(QStringLiteral("DEGBITDAK")).toInt(), 1021);
        QCOMPARE(stored.value(QStringLiteral("TUR")).toString(), QStringLiteral("C"));
        QCOMPARE(page->rowsModel()->rowCount(), 1);
        // Column 4 of the rows model holds the stored kind.
        QCOMPARE(page->rowsModel()->index(0, 4).data().toString(), QStringLiteral("C"));
        QVERIFY(page->button(DefinitionPage::DeleteAll)->isEnabled());

        // The stored row is shown again from its columns.
        for (const char *name : {"start", "end", "targetStart", "targetEnd"})
            field(name)->clear();
        // The fields are cleared and the kind is switched to entry first, so anything shown after
        // refresh can only come from the stored row.
        window.findChild<QAbstractButton *>(QStringLiteral("entryKind"))->click();
        page->refresh();
        QCOMPARE(field("start")->displayText(), QStringLiteral("16:55"));
        QCOMPARE(field("end")->displayText(), QStringLiteral("17:10"));
        QCOMPARE(field("targetStart")->displayText(), QStringLiteral("17:00"));
        QCOMPARE(field("targetEnd")->displayText(), QStringLiteral("17:01"));
        QVERIFY(window.findChild<QAbstractButton *>(QStringLiteral("exitKind"))->isChecked());
    }

    // "Ceza Kesintileri": the stored fields are chosen on opening; "K&aydet" replaces the single row, an
    // empty choice storing 0.
    void penaltyWindow()
    {
        // Codes 2, 1 and 7 name BORDRO rows added in initTestCase. Code 0 names none, so its box
        // shows an empty name.
        dmod().exec(
            QStringLiteral("UPDATE GCEZA SET KESAL1 = 2, KESAL2 = 1, KESAL3 = 0, DEVKESAL = 1, EKAL = 7"));
        TDevcezaF window(session());
        const auto box = [&](const char *name) { return window.findChild<ChoiceBox *>(QLatin1String(name)); };
        QCOMPARE(box("deductFrom1")->name(), QStringLiteral("Fazla Mesai"));
        QCOMPARE(box("deductFrom3")->name(), QString());
        QCOMPARE(box("addTo")->name(), QStringLiteral("Eksik Süre"));

        // A cleared choice is stored as 0. KESAL2, DEVKESAL and EKAL are untouched and keep their
        // values.
        box("deductFrom1")->clearChoice();
        box("deductFrom3")->setCode(2);
        window.save();
        // Saving replaces the single row, so the count stays at 1.
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM GCEZA")).toInt(), 1);
        const QSqlRecord stored = row(QStringLiteral("SELECT * FROM GCEZA"));
        QCOMPARE(stored.value(QStringLiteral("KESAL1")).toInt(), 0);
        QCOMPARE(stored.value(QStringLiteral("KESAL2")).toInt(), 1);
        QCOMPARE(stored.value(QStringLiteral("KESAL3")).toInt(), 2);
        QCOMPARE(stored.value(QStringLiteral("DEVKESAL")).toInt(), 1);
        QCOMPARE(stored.value(QStringLiteral("EKAL")).toInt(), 7);
    }
};

QTEST_MAIN(ShiftWindowsTest)
#include "tst_shiftwindows.moc"
