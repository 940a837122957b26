/*
 * Checks the personnel reports end to end. Each data row names a report source, a card and some
 * text fragments. The test runs the command-line "report" command as ADMIN to write a PDF,
 * extracts the PDF's text and requires every fragment to appear in it. initTestCase adds one
 * entry/exit row and one wage row for card 00003 before any row runs, so the forms rows depend on
 * them. menu drives the window's report menu directly: a zero-delay timer catches the preview
 * dialog, and the bulk print goes through the desktop printer into a PDF file.
 */
#include "TestInstallation.h"

#include "personnel/PersonReports.h"
#include "personnel/ui/TPersonelF.h"
#include "shell/ui/Desktop.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPrinter>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The personnel window's printed forms, each through its source, for demo person 00003 (Elif Demir) with an
// entry/exit record and a wage row of January 2026 added here.
class PersonReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> install;

private slots:
    void initTestCase()
    {
        // The installation lives for the whole test case, so the rows inserted below are seen by
        // every test; ok() is checked before any insert uses it.
        install = std::make_unique<TestInstallation>(true);
        QVERIFY2(install->ok(), qPrintable(install->error()));
        // The minute columns agree with the clock strings: 7×60+55 = 475 and 17×60+10 = 1030. Both
        // dates are 5 January 2026, inside the range forms() passes to dated sources.
        install->dmod.exec(
            QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, "
                           "CTARIH, CSAAT, CDAKIKA, CTUR, TUS2) VALUES (900001, '00003', ?, "
                           "'07:55', 475, 'N', '1', ?, '17:10', 1030, 'N', '2')"),
            {QDate(2026, 1, 5), QDate(2026, 1, 5)});
        // The wage row spans exactly January 2026, the period the payroll row asks for; its
        // amounts produce the expected 20.500,00 remainder and 21.750,00 net.
        install->dmod.exec(
            QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, EKKAZ, NCODENEN, "
                           "FMUCRET, GUN1, SAAT1, UCRET1) VALUES ('00003', ?, ?, 30000, 500, "
                           "10000, 1250, 21, '168:00', 30000)"),
            {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    }

    void forms_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("expected");
        // This is the header the dated reports are expected to print for the range forms() passes;
        // dates appear as day.month.year.
        const QString range = QStringLiteral("Tarih Aralığı: 01.01.2026 - 31.01.2026");
        // 07:55 to 17:10 is 9 hours 15 minutes.
        QTest::newRow("entries and exits")
            << "kisisel-giris-cikis"
            << "00003"
            << QStringList{"GİRİŞ ÇIKIŞ RAPORU", range, "Elif Demir", "05.01.2026 07:55", "17:10 N 2 09:15",
                           "Toplam Süre : 09:15"};
        // 30000 + 500 - 10000 left of the normal pay; net adds the overtime: 21750.
        QTest::newRow("detailed payroll") << "kisisel-bordro"
                                          << "00003"
                                          << QStringList{"AYRINTILI KİŞİSEL BORDRO",
                                                         "Dönem: 01.01.2026 - 31.01.2026",
                                                         "Elif Demir",
                                                         "Normal Çalışma 21 168:00 30.000,00",
                                                         "Kalan 20.500,00",
                                                         "NET ÖDENECEK",
                                                         "21.750,00"};
        // An undated form gets no range, because forms() adds --from/--to only when the source is
        // flagged dated.
        QTest::newRow("information form") << "personel-bilgi-formu"
                                          << "00003"
                                          << QStringList{"PERSONEL BİLGİ FORMU", "Adı Elif", "Soyadı Demir",
                                                         "Kart No 00003", "Personelin İmzası"};
        // An empty card makes forms() pass no --card, so only the form's labels can be expected,
        // not any person's values.
        QTest::newRow("blank information form")
            << "bos-personel-bilgi-formu" << QString()
            << QStringList{"PERSONEL BİLGİ FORMU", "Kart No Ana Adı", "Personelin İmzası"};
    }

    void forms()
    {
        QFETCH(QString, source);
        QFETCH(QString, card);
        QFETCH(QStringList, expected);
        // Every row writes over the same file in the installation's home directory, so each run
        // reads only its own output.
        const QString path = install->home() + QStringLiteral("/form.pdf");
        QStringList arguments{QStringLiteral("report"), source, QStringLiteral("--out"), path};
        if (!card.isEmpty())
            arguments << QStringLiteral("--card") << card;
        // The range is appended only for sources flagged dated, so undated forms are run without
        // --from/--to.
        if (Report::findSource(source)->dated)
            arguments << QStringLiteral("--from") << QStringLiteral("2026-01-01") << QStringLiteral("--to")
                      << QStringLiteral("2026-01-31");
        const CliRun run =
            runCli(install->home(), QStringLiteral("ADMIN"), QStringLiteral("admin"), arguments);
        // A nonzero exit code fails the row and shows the command's error output.
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString text = pdfText(path);
        // Each fragment is matched as a substring anywhere in the extracted text, in no particular
        // order; the failure message includes the whole text.
        for (const QString &part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
    }

    // The demo's leave and extras lie in the last month; a wide range finds them.
    void cards_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("expected");
        // The leave card for 00003 is expected to count three leave records inside the wide range.
        QTest::newRow("leave") << "kisisel-izin-karti"
                               << "00003"
                               << QStringList{"KİŞİSEL İZİN KARTI", "Elif Demir", "Yıllık İzin",
                                              "İzin Kaydı Sayısı : 3"};
        // The extras card is expected to show an advance of 2.500,00 and a negative
        // earnings-minus-deductions balance of -2.500,00.
        QTest::newRow("extras") << "kisisel-ekkk-karti"
                                << "00004"
                                << QStringList{"EK KAZANÇ VE KESİNTİ KARTI", "Avans", "2.500,00",
                                               "Kazanç - Kesinti", "-2.500,00"};
    }

    void cards()
    {
        QFETCH(QString, source);
        QFETCH(QString, card);
        QFETCH(QStringList, expected);
        const QString path = install->home() + QStringLiteral("/card.pdf");
        // The range 2000-01-01 to 2099-12-31 is wide enough to reach the demo records whatever
        // month they fall in.
        const CliRun run =
            runCli(install->home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                   {QStringLiteral("report"), source, QStringLiteral("--card"), card,
                    QStringLiteral("--from"), QStringLiteral("2000-01-01"), QStringLiteral("--to"),
                    QStringLiteral("2099-12-31"), QStringLiteral("--out"), path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString text = pdfText(path);
        for (const QString &part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
    }

    // The menu offers the seven forms; the bulk print prints the payroll of every listed person that has a
    // wage row in the period and says how many.
    void menu()
    {
        TPersonelF window(install->session);
        const QList<QAction *> reportActions = namedChild<QMenu>(&window, "reportMenu")->actions();
        // There are exactly seven entries. Index 1 must be the bulk payroll print, and every entry
        // must be enabled.
        QCOMPARE(reportActions.size(), 7);
        QCOMPARE(reportActions.at(1)->text(), QStringLiteral("Ayrıntılı Kişisel Bordro Yazdır (Toplu)"));
        for (QAction *action : reportActions)
            QVERIFY(action->isEnabled());

        bool previewed = false;
        // The zero-delay shot fires inside the modal preview's event loop. It records whether the
        // active modal is titled "Önizleme" and closes it so that trigger() returns; without it
        // the test would block.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            previewed = modal && modal->windowTitle() == QStringLiteral("Önizleme");
            if (modal)
                modal->close();
        });
        reportActions.at(3)->trigger(); // "Personel Bilgi Formu (Boş)"
        QVERIFY(previewed);

        const QWidget *infoPage = namedChild<QWidget>(&window, "infoPage");
        // Index -1 leaves no named period selected, so the dates set next give the range for the
        // bulk print.
        namedChild<QComboBox>(infoPage, "periodBox")->setCurrentIndex(-1);
        namedChild<QDateEdit>(infoPage, "fromEdit")->setDate(QDate(2026, 1, 1));
        namedChild<QDateEdit>(infoPage, "toEdit")->setDate(QDate(2026, 1, 31));
        const QString printed = install->home() + QStringLiteral("/bulk.pdf");
        // Bulk printing goes through the shared desktop printer; sending its output to a file lets
        // the test read what was printed.
        Desktop::printer().setOutputFileName(printed);
        reportActions.at(1)->trigger();
        // The installation records messages instead of showing them. A count of 1 means one listed
        // person had a wage row in January 2026.
        QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Bilgi"));
        QCOMPARE(install->dialogs.lastText(),
                 QStringLiteral("Toplam : 1 adet bordronun yazıcıya gönderilme işlemi tamamlandı..."));
        QVERIFY(pdfText(printed).contains(QStringLiteral("AYRINTILI KİŞİSEL BORDRO")));
    }
};

// QTEST_MAIN creates the application object the widgets and the modal preview need.
QTEST_MAIN(PersonReportsTest)
#include "tst_personreports.moc"
