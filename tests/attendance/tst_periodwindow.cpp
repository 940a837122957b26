/*
 * Qt Test cases for the THesapF attendance window, run over one TestInstallation that initTestCase
 * builds and seeds once with a payroll field, a group and three people. Each case opens a fresh
 * window over the installation's session and finds its widgets by object name. It then sets the
 * date and card fields, clicks a command and checks the progress bars, the log box, the dialogs
 * the installation records, UCRETLER rows or activity-log entries. The cases share the seeded
 * database and the recorded dialog list, so a case that expects no dialog clears that list or
 * relies on the case before it having cleared it.
 */
#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/ui/THesapF.h"
#include "shell/ActivityLog.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The pages of the attendance window: their opening values, checks, runs, run logs and progress.
class PeriodWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    // Valid only after initTestCase has created m_install; before that the unique_ptr is empty.
    const TDmod &dmod() const { return m_install->dmod; }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        // A failed setup stops the run here with the installation's own error text.
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addField(dmod(), 1, QStringLiteral("Normal Çalışma"), QStringLiteral("N"));
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addPerson(dmod(), {QStringLiteral("00001")});
        addPerson(dmod(), {QStringLiteral("00002")});
        // Joined after the runs' range, and last in the run's order.
        Person late{QStringLiteral("00003")};
        // The hire date falls after the March ranges every case runs, so this person is counted in
        // the bars but lies outside the period.
        late.hired = QDate(2026, 4, 1);
        addPerson(dmod(), late);
    }

    void periodPage()
    {
        // Built on the stack, so each case sees the window's opening values and it is destroyed at
        // the end of the case.
        THesapF window(m_install->session);
        const QTabWidget *pages = namedChild<QTabWidget>(&window, "pages");
        const QWidget *periodPage = namedChild<QWidget>(&window, "periodPage");
        QDateEdit *firstDate = namedChild<QDateEdit>(periodPage, "firstDate");
        QDateEdit *lastDate = namedChild<QDateEdit>(periodPage, "lastDate");
        QPushButton *run = namedChild<QPushButton>(&window, "periodRunButton");
        QVERIFY(pages->isTabEnabled(1));
        QCOMPARE(pages->tabText(1), QStringLiteral("Aylık Puantaj"));
        // The opening range is the current calendar month, e.g. any day in February 2027 gives 1
        // Feb 2027 to 28 Feb 2027 through daysInMonth.
        const QDate today = QDate::currentDate();
        QCOMPARE(firstDate->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(lastDate->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        QCOMPARE(run->text(), QStringLiteral("&Hesapla"));
        QCOMPARE(namedChild<QPushButton>(&window, "payrollButton")->text(), QStringLiteral("&Bordro"));

        // A first date after the last date must be refused with a dialog titled "Tarih Hatası" and
        // no run.
        firstDate->setDate(QDate(2026, 3, 31));
        lastDate->setDate(QDate(2026, 3, 1));
        run->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Tarih Hatası"));
        // Cleared so the empty-list check after the next run only sees that run's dialogs.
        m_install->dialogs.shown.clear();

        firstDate->setDate(QDate(2026, 3, 1));
        lastDate->setDate(QDate(2026, 3, 31));
        // Ending the card range at 00001 limits the run to one person, hence the counts of 1 in
        // the bar and the log below.
        namedChild<QLineEdit>(periodPage, "cardTo")->setText(QStringLiteral("00001"));
        run->click();
        // On failure the message is the text of the last dialog shown.
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        QCOMPARE(namedChild<QProgressBar>(&window, "periodBar")->value(), 1);
        const QStringList log =
            namedChild<QPlainTextEdit>(&window, "periodLogBox")->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(log.contains(QStringLiteral("İşlem Yapılan Personel Sayısı = 1")));
        QVERIFY(log.contains(QStringLiteral("Yazılan Ücret Satırı : 1")));
        // No salary and no worked day: nothing to pay.
        QVERIFY(log.contains(QStringLiteral("Normal Çalışma Ücretleri Toplamı : 0,00")));
        QVERIFY(log.contains(QStringLiteral("Fazla Mesai Ücretleri Toplamı : 0,00")));
        // The end-time line must be the last line of the log.
        QVERIFY(log.last().startsWith(QStringLiteral("Hesaplama Bitişi : ")));
        // The run writes exactly one UCRETLER row whose start date is the period's first day.
        QCOMPARE(
            dmod()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE BASTAR = ?"), {QDate(2026, 3, 1)})
                .toInt(),
            1);
    }

    // After a run over everyone both bars stand full, also when the last person joined after the range; every
    // line of the run log is shown once.
    void dailyPage()
    {
        THesapF window(m_install->session);
        const QWidget *dailyPage = namedChild<QWidget>(&window, "dailyPage");
        namedChild<QDateEdit>(dailyPage, "firstDate")->setDate(QDate(2026, 3, 1));
        namedChild<QDateEdit>(dailyPage, "lastDate")->setDate(QDate(2026, 3, 3));
        // No card limit here, so all three seeded people take part.
        namedChild<QPushButton>(&window, "runButton")->click();
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        const QProgressBar *personBar = namedChild<QProgressBar>(&window, "personBar");
        const QProgressBar *dayBar = namedChild<QProgressBar>(&window, "dayBar");
        // Three people and three days (1 to 3 March inclusive) set both maximums to 3; values
        // equal to the maximums mean the bars were filled.
        QCOMPARE(personBar->maximum(), 3);
        QCOMPARE(personBar->value(), 3);
        QCOMPARE(dayBar->maximum(), 3);
        QCOMPARE(dayBar->value(), 3);
        const QStringList log =
            namedChild<QPlainTextEdit>(&window, "logBox")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(log.first(), QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
        QCOMPARE(log.count(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***")), 1);
        // A set of the lines is as large as the list only when no line repeats.
        QCOMPARE(QSet<QString>(log.cbegin(), log.cend()).size(), log.size());
    }

    // Both pages alike: every press of the command writes the activity line, also for a refused run, and a
    // refused run leaves the last run's log in view.
    void refusedRunKeepsTheLog_data()
    {
        // Selects which page's widgets and command the case drives.
        QTest::addColumn<bool>("period");
        QTest::newRow("daily page") << false;
        QTest::newRow("period page") << true;
    }

    void refusedRunKeepsTheLog()
    {
        QFETCH(bool, period);
        // Cleared so dialogs left by earlier cases cannot fail the empty-list check below.
        m_install->dialogs.shown.clear();
        THesapF window(m_install->session);
        const QWidget *page = namedChild<QWidget>(&window, period ? "periodPage" : "dailyPage");
        QDateEdit *firstDate = namedChild<QDateEdit>(page, "firstDate");
        QDateEdit *lastDate = namedChild<QDateEdit>(page, "lastDate");
        QPushButton *command = namedChild<QPushButton>(page, period ? "periodRunButton" : "runButton");
        QPlainTextEdit *log = namedChild<QPlainTextEdit>(page, period ? "periodLogBox" : "logBox");
        const QString folder = m_install->settings.tempFolder();
        // Counted before the presses so the check further down counts only this case's two
        // entries.
        const qsizetype before = ActivityLog::read(folder, QStringLiteral("ADMIN")).size();

        // A valid one-day run first, so there is a finished log for the refused run to leave
        // alone.
        firstDate->setDate(QDate(2026, 3, 2));
        lastDate->setDate(QDate(2026, 3, 2));
        namedChild<QLineEdit>(page, "cardTo")->setText(QStringLiteral("00001"));
        command->click();
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        const QString lastRun = log->toPlainText();
        QVERIFY(lastRun.contains(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***")));

        // The first date now lies after the last (3 March against 2 March), which the command must
        // refuse.
        firstDate->setDate(QDate(2026, 3, 3));
        command->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Tarih Hatası"));
        m_install->dialogs.shown.clear();
        QCOMPARE(log->toPlainText(), lastRun);
        // The command keeps its run label after a refusal.
        QCOMPARE(command->text(), QStringLiteral("&Hesapla"));

        const QList<ActivityLog::Entry> entries = ActivityLog::read(folder, QStringLiteral("ADMIN"));
        // One entry per press: the successful run and the refused one.
        QCOMPARE(entries.size(), before + 2);
        // The refused press is logged with kind 4, and its text names the page and the dates in
        // first-then-last order as entered, even though they are reversed.
        QCOMPARE(entries.last().kind, 4);
        QCOMPARE(entries.last().text,
                 (period ? QStringLiteral("Aylık Puantaj. ") : QStringLiteral("Günlük Puantaj. ")) +
                     QStringLiteral("03.03.2026 ile 02.03.2026 tarihleri arası."));
    }

    void closeCommand()
    {
        THesapF window(m_install->session);
        // Shown first so that closing can be seen as the window no longer being visible.
        window.show();
        QPushButton *close = namedChild<QPushButton>(&window, "closeButton");
        QCOMPARE(close->text(), QStringLiteral("Kapa&t"));
        close->click();
        QVERIFY(!window.isVisible());
        // The close button ends the dialog as rejected.
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
};

// Generates main, which runs the private slots in declaration order, initTestCase first.
QTEST_MAIN(PeriodWindowTest)
#include "tst_periodwindow.moc"
