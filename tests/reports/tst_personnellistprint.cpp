/*
 * Tests the personnel-list print: the layout settings kept in the options ini under the PerList
 * section, prepared reports grouped by service, department, group or nothing, the command-line
 * route to a PDF, and the list window's Rapor button that opens the layout dialog or refuses a
 * user without rights. initTestCase seeds one group, one department, two services and three people
 * into the test installation. Later tests read those rows through listRows with a fixed report
 * time. Tests that check stored settings remove the ini first, so each starts from what save or
 * the window writes and nothing left over.
 */
#include "TestInstallation.h"

#include "personnel/PersonnelRegister.h"
#include "reports/PersonnelListPrint.h"
#include "reports/ui/TPLDuzenleF.h"
#include "reports/ui/TPerListF.h"
#include "shell/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace PersonnelListPrint;
using PersonnelList::Grouping;

namespace {

// Fixed report time so the printed header stamp and any values PersonnelList::rows derives from
// Now.date() are the same on every run.
const QDateTime Now(QDate(2026, 12, 13), QTime(9, 5));

// Text of the prepared list as a PDF shows it.
QString printedText(const Report::Document &document, const QString &folder)
{
    // Every call writes the same file name in the folder, so each print overwrites the previous
    // one.
    const QString path = folder + QStringLiteral("/list.pdf");
    QString error;
    // On a failed save the error text is returned in place of the PDF text, so the caller's text
    // check fails and prints the reason.
    if (!Report::saveDocument(document, path, &error))
        return error;
    return pdfText(path);
}

} // namespace

class PersonnelListPrintTest : public QObject
{
    Q_OBJECT

    TestInstallation install;
    QString iniPath;

    // Only the grouping is set; the rest of the filter keeps its defaults, and rows are read as of
    // the fixed report date.
    QList<QVariantList> listRows(Grouping grouping)
    {
        PersonnelList::Filter filter;
        filter.grouping = grouping;
        return PersonnelList::rows(install.dmod, filter, Now.date());
    }

private slots:
    void initTestCase()
    {
        // Stops the whole test case when the installation could not be built, since every test
        // needs its database and settings.
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // The options file path comes from the installation settings; later tests delete, write
        // and read this one file.
        iniPath = PersonnelList::optionsPath(install.settings);
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        install.dmod.exec(QStringLiteral("INSERT INTO SERVIS (KOD, AD) VALUES (5, 'Hat 1')"));
        install.dmod.exec(QStringLiteral("INSERT INTO SERVIS (KOD, AD) VALUES (6, 'Hat 2')"));
        // Two people sit in service 6 (Hat 2) and one in service 5 (Hat 1); all share group 1 and
        // department 2, so department and group listings each show a single header. Ayşe's wage of
        // 0 exercises the blank-zero money mask.
        const struct
        {
            const char *card;
            const char16_t *first;
            const char16_t *last;
            int service;
            double wage;
        } people[] = {{"00010", u"Ali", u"Kaya", 6, 1234.5},
                      {"00020", u"Ayşe", u"Demir", 5, 0},
                      {"00030", u"Zeki", u"Ak", 6, 900}};
        for (const auto &p : people) {
            PersonnelRegister::Person person;
            person.values = {{"PKNO", QString::fromLatin1(p.card)},
                             {"AD", QString::fromUtf16(p.first)},
                             {"SOYAD", QString::fromUtf16(p.last)},
                             {"GRUP", 1},
                             {"BOLUM", 2},
                             {"SERVIS", p.service},
                             {"DTARIH", QDate(1980, 1, 1)},
                             {"IGTARIH", QDate(2008, 2, 29)},
                             {"MAAS", p.wage}};
            PersonnelRegister::insertPerson(install.dmod, person);
        }
    }

    // Each extra column row is stored with its five keys; a row that is off keeps none of its values.
    void settingsRoundTrip_data()
    {
        // The stored column holds the expected ini strings in key order Checked, FIX, Left, Width,
        // Alignment.
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QStringList>("stored"); // Checked, FIX, Left, Width, Alignment
        QTest::newRow("on, right") << true << 3 << 260 << 90 << 0 << QStringList{"1", "3", "260", "90", "0"};
        QTest::newRow("on, centre") << true << 20 << 400 << 120 << 2
                                    << QStringList{"1", "20", "400", "120", "2"};
        // An unchecked row drops its item, left, width and alignment (7, 300, 50, 1) and is stored
        // as 0, -1, 0, 0, -1.
        QTest::newRow("off with values")
            << false << 7 << 300 << 50 << 1 << QStringList{"0", "-1", "0", "0", "-1"};
    }

    void settingsRoundTrip()
    {
        QFETCH(bool, checked);
        QFETCH(int, item);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(QStringList, stored);
        // Removing the file ensures every key checked below was written by this save.
        QFile::remove(iniPath);
        ListSettings s;
        s.caption = QStringLiteral("Yeni Başlık");
        s.fontName = QStringLiteral("Times New Roman");
        s.captionFontColor = 255;
        // 0xFFFF00 is 16776960 in decimal, the string CaptionBackColor must read back as.
        s.captionBackColor = 0xFFFF00;
        s.captionFontSize = 18;
        // portrait false is stored as 0 under the key Oriantation, spelled as the ini uses it.
        s.portrait = false;
        s.rowLine = false;
        s.colLine = true;
        // Array index 4 is written under the key suffix 5, so column keys are numbered from one.
        s.columns[4] = {checked, item, left, width, alignment};
        QVERIFY(save(iniPath, s));

        IniFile ini(iniPath);
        QVERIFY(ini.load());
        const QStringList keys{"Checked5", "FIX5", "Left5", "Width5", "Alignment5"};
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(ini.value("PerList", keys.at(k)), stored.at(k));
        QCOMPARE(ini.value("PerList", "FIX1"), QStringLiteral("-1")); // untouched rows are off
        QCOMPARE(ini.value("PerList", "Caption"), QStringLiteral("Yeni Başlık"));
        QCOMPARE(ini.value("PerList", "FontName"), QStringLiteral("Times New Roman"));
        QCOMPARE(ini.value("PerList", "CaptionFontColor"), QStringLiteral("255"));
        QCOMPARE(ini.value("PerList", "CaptionBackColor"), QStringLiteral("16776960"));
        QCOMPARE(ini.value("PerList", "CaptionFontSize"), QStringLiteral("18"));
        QCOMPARE(ini.value("PerList", "Oriantation"), QStringLiteral("0"));
        QCOMPARE(ini.value("PerList", "RowLine"), QStringLiteral("0"));
        QCOMPARE(ini.value("PerList", "ColLine"), QStringLiteral("1"));
        // save never writes column captions, even when the settings hold some.
        QVERIFY(!ini.contains("PerList", "CCaption3")); // captions belong to the installation

        const ListSettings back = load(iniPath);
        QCOMPARE(back.caption, s.caption);
        QCOMPARE(back.captionFontColor, 255);
        QCOMPARE(back.portrait, false);
        QCOMPARE(back.columns[4].checked, checked);
        QCOMPARE(back.columns[4].item, stored.at(1).toInt());
        QCOMPARE(back.columns[4].left, stored.at(2).toInt());
        QCOMPARE(back.columns[4].alignment, stored.at(4).toInt());
    }

    void captionsAreRead()
    {
        QFile::remove(iniPath);
        IniFile ini(iniPath);
        // Only CCaption3 is written; load fills a 21-entry list where caption keys map straight to
        // the same index, unlike column keys which are one above their index.
        ini.setValue("PerList", "CCaption3", QStringLiteral("Maaşı"));
        QVERIFY(ini.save());
        const ListSettings s = load(iniPath);
        QCOMPARE(s.captions.size(), 21);
        QCOMPARE(s.captions.at(3), QStringLiteral("Maaşı"));
        QCOMPARE(s.captions.at(4), QString()); // without a caption the column header stays empty
        // Saving settings that were loaded with captions still writes no caption keys.
        QVERIFY(save(iniPath, s));
        QVERIFY(!IniFile(iniPath).contains("PerList", "CCaption4"));
    }

    // Grouped by service: a header at each service, in the list's order; money with zero blank.
    void groupedByService()
    {
        ListSettings s;
        // Item 3 is the wage column and item 2 the hire date, per the trailing names; Right and
        // Centre set their alignment.
        s.columns[0] = {true, 3, 260, 100, Right}; // Maaşı
        s.columns[1] = {true, 2, 370, 90, Centre}; // İşe Giriş Tarihi
        // Only caption 3 is filled, so the hire-date column prints an empty header and the header
        // line ends at Maaşı.
        s.captions = QStringList(21, QString());
        s.captions[3] = QStringLiteral("Maaşı");
        // Three people fit on one page.
        const Report::Prepared prepared = prepare(listRows(Grouping::Service), s, Grouping::Service, Now);
        QCOMPARE(prepared.document.pages.size(), 1);
        const QString text = printedText(prepared.document, install.home());
        QVERIFY2(text.contains(QStringLiteral("Personel Listesi Rapor Tarihi ve Saati : 13.12.2026 / 09:05")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Servis : ")), 2);
        // Hat 1 comes before Hat 2, and card 00010 before 00030 within Hat 2. Ayşe's zero wage
        // leaves nothing between her name and her date, while Ali's 1234.5 prints as 1.234,50.
        const QRegularExpression order(QStringLiteral(
            "Servis : Hat 1 00020 Ayşe Demir 29.02.2008 Servis : Hat 2 00010 Ali Kaya 1.234,50 29.02.2008 "
            "00030 Zeki Ak 900,00 29.02.2008"));
        QVERIFY2(order.match(text).hasMatch(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Sayfa : 1")));
        QVERIFY(text.contains(QStringLiteral("Kart No Adı Soyadı Maaşı")));
    }

    void groupHeaders_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("header");
        // Every person shares department Depo and group Merkez, so exactly one header is expected.
        QTest::newRow("department") << int(Grouping::Department) << QStringLiteral("Bölüm : Depo");
        QTest::newRow("group") << int(Grouping::Group) << QStringLiteral("Grup : Merkez");
        // With no grouping, neither name may appear after a " : " label.
        QTest::newRow("none") << int(Grouping::None) << QString();
    }

    void groupHeaders()
    {
        QFETCH(int, grouping);
        QFETCH(QString, header);
        const Report::Prepared prepared =
            prepare(listRows(Grouping(grouping)), ListSettings(), Grouping(grouping), Now);
        const QString text = printedText(prepared.document, install.home());
        if (header.isEmpty()) {
            QVERIFY(!text.contains(QStringLiteral(" : Depo")) && !text.contains(QStringLiteral(" : Merkez")));
        } else {
            QCOMPARE(text.count(header), 1);
            // The single header must come before the first person's card number.
            QVERIFY(text.indexOf(header) < text.indexOf(QStringLiteral("00010")));
        }
    }

    void commandLine()
    {
        QFile::remove(iniPath);
        const QString path = install.home() + QStringLiteral("/cli.pdf");
        // Runs as ADMIN, grouping by servis and ordering by ad; under Hat 2, Ali then comes before
        // Zeki.
        const CliRun run =
            runCli(install.home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                   {QStringLiteral("report"), QStringLiteral("personel-listesi"),
                    QStringLiteral("--group-by"), QStringLiteral("servis"), QStringLiteral("--order"),
                    QStringLiteral("ad"), QStringLiteral("--out"), path});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Servis : Hat 2 00010 Ali Kaya 00030 Zeki Ak")),
                 qPrintable(text));

        // This call uses a different report name together with the group value kat and must end
        // with exit code 1.
        const CliRun wrong =
            runCli(install.home(), QStringLiteral("ADMIN"), QStringLiteral("admin"),
                   {QStringLiteral("report"), QStringLiteral("personnel-list"), QStringLiteral("--group-by"),
                    QStringLiteral("kat"), QStringLiteral("--out"), path});
        QCOMPARE(wrong.code, 1);
    }

    // "Rapor" opens the layout window after the right check; "Ayarları Kaydet" writes what the fields show.
    void windowFromList()
    {
        QFile::remove(iniPath);
        TPerListF list(install.session);
        auto *report = namedChild<QPushButton>(&list, "reportButton");
        QVERIFY(report && report->isEnabled());
        bool opened = false;
        // The zero timer fires inside the modal dialog's event loop started by report->click(). It
        // edits the fields, saves, then rejects so that click returns.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<TPLDuzenleF *>(QApplication::activeModalWidget());
            opened = window && window->windowTitle() == QStringLiteral("Personel Listesi Düzenleme");
            if (!window)
                return;
            namedChild<QCheckBox>(window, "checked3")->setChecked(true);
            // Index 19 must be stored as FIX3 19.
            namedChild<QComboBox>(window, "item3")->setCurrentIndex(19);
            // Checking then unchecking row 5 must leave it stored as off, with FIX -1 and width 0.
            namedChild<QCheckBox>(window, "checked5")->setChecked(true);
            namedChild<QCheckBox>(window, "checked5")->setChecked(false);
            namedChild<QComboBox>(window, "titleBox")
                ->setCurrentText(QStringLiteral("İşten Ayrılan Personeller"));
            namedChild<QPushButton>(window, "saveButton")->click();
            window->reject();
        });
        report->click();
        QVERIFY(opened);
        IniFile ini(iniPath);
        QVERIFY(ini.load());
        QCOMPARE(ini.value("PerList", "Caption"), QStringLiteral("İşten Ayrılan Personeller"));
        // A newly checked row starts after the name, left aligned.
        QCOMPARE(ini.value("PerList", "Checked3"), QStringLiteral("1"));
        QCOMPARE(ini.value("PerList", "FIX3"), QStringLiteral("19"));
        // A newly checked row's left edge is NameLeft + NameWidth, set by the window rather than
        // the test.
        QCOMPARE(ini.value("PerList", "Left3"), QString::number(NameLeft + NameWidth));
        QCOMPARE(ini.value("PerList", "Alignment3"), QStringLiteral("1"));
        QCOMPARE(ini.value("PerList", "Checked5"), QStringLiteral("0"));
        QCOMPARE(ini.value("PerList", "FIX5"), QStringLiteral("-1"));
        QCOMPARE(ini.value("PerList", "Width5"), QStringLiteral("0"));

        // The second click is made as AYSE, who must get no modal window, only the restriction
        // dialog's title.
        addTestUser(install.dmod, QStringLiteral("AYSE"), QStringLiteral("x"));
        install.session.setCurrentUser(QStringLiteral("AYSE"));
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            shown = QApplication::activeModalWidget() != nullptr;
            if (shown)
                QApplication::activeModalWidget()->close();
        });
        report->click();
        // Lets the zero timer run, since no modal loop is started to run it.
        QCoreApplication::processEvents();
        // The admin user is restored before the checks, so a failing check cannot leave the
        // session on AYSE.
        install.session.setCurrentUser(AdminUser);
        QVERIFY(!shown);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Yetki Kısıtlaması"));
    }
};

QTEST_MAIN(PersonnelListPrintTest)
#include "tst_personnellistprint.moc"
