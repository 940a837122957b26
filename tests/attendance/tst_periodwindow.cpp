#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/ui/THesapF.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The page "Aylık Puantaj" of the attendance window: its opening values, its checks and its run.
class PeriodWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addField(dmod(), 1, QStringLiteral("Normal Çalışma"), QStringLiteral("N"));
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addPerson(dmod(), {QStringLiteral("00001")});
        addPerson(dmod(), {QStringLiteral("00002")});
    }

    void periodPage()
    {
        THesapF window(m_install->session);
        QVERIFY(window.pages->isTabEnabled(1));
        QCOMPARE(window.pages->tabText(1), QStringLiteral("Aylık Puantaj"));
        const QDate today = QDate::currentDate();
        QCOMPARE(window.period.firstDate->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(window.period.lastDate->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        QCOMPARE(window.periodRunButton->text(), QStringLiteral("&Hesapla"));
        QCOMPARE(window.payrollButton->text(), QStringLiteral("&Bordro"));

        window.period.firstDate->setDate(QDate(2026, 3, 31));
        window.period.lastDate->setDate(QDate(2026, 3, 1));
        window.periodRunButton->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Tarih Hatası"));
        m_install->dialogs.shown.clear();

        window.period.firstDate->setDate(QDate(2026, 3, 1));
        window.period.lastDate->setDate(QDate(2026, 3, 31));
        window.period.cardTo->setText(QStringLiteral("00001"));
        window.periodRunButton->click();
        QVERIFY2(m_install->dialogs.shown.isEmpty(), qPrintable(m_install->dialogs.lastText()));
        QCOMPARE(window.periodBar->value(), 1);
        QCOMPARE(
            dmod()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM UCRETLER WHERE BASTAR = ?"), {QDate(2026, 3, 1)})
                .toInt(),
            1);
    }
};

QTEST_MAIN(PeriodWindowTest)
#include "tst_periodwindow.moc"
