/*
 * Drives the terminal import window (Taktarf) against a file written to the default terminal
 * layout's transfer path. initTestCase resolves that path once. init clears the recorded dialogs
 * so each test counts only the messages it causes. Each test writes the file, builds a fresh
 * window, and clicks a button found by caption. It then inspects the recorded dialogs, the error
 * table, the imported list, the counter labels or the progress bar.
 */
#include "TestInstallation.h"

#include "import/TerminalLayout.h"
#include "import/ui/Taktarf.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Returns the first push button whose text equals caption exactly, or nullptr. A caption that no
// longer matches therefore crashes at the click instead of failing cleanly.
QPushButton *button(const Taktarf &window, const QString &caption)
{
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    for (QPushButton *candidate : buttons) {
        if (candidate->text() == caption)
            return candidate;
    }
    return nullptr;
}

} // namespace

// The terminal import window tells the user what happened when there was nothing to do.
class ImportWindowTest : public QObject
{
    Q_OBJECT

    TestInstallation install{true};
    QString terminalFile;

private slots:
    void initTestCase()
    {
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // The installation must provide a default layout, because its transferFile is the only
        // file the window reads.
        const std::optional<TerminalLayout> layout = TerminalLayouts::defaultLayout(install.dmod);
        QVERIFY(layout);
        terminalFile = install.settings.resolvePath(layout->transferFile);
    }
    // Runs before every test function and before every data row, so the size checks below see one
    // dialog at most.
    void init() { install.dialogs.shown.clear(); }

    void fileWithoutLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // Whitespace-only lines with CRLF endings must be treated exactly like an empty file and
        // give the same message.
        QTest::newRow("blank lines") << QByteArray("\r\n   \r\n\r\n");
    }
    void fileWithoutLines()
    {
        QFETCH(QByteArray, content);
        QFile file(terminalFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        Taktarf window(install.session);
        // The window is never shown here; clicking works on a hidden widget.
        button(window, QStringLiteral("Programa KAYDET"))->click();
        QCOMPARE(install.dialogs.shown.size(), 1);
        QCOMPARE(install.dialogs.shown.first().kind, QStringLiteral("information"));
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("İşlem Sonucu"));
        QCOMPARE(
            install.dialogs.lastText(),
            QLatin1Char('"') + terminalFile +
                QStringLiteral("\" isimli dosyada aktarılacak satır yok; dosya boş. Önce \"Bilgi AKTAR\" "
                               "ile terminaldeki bilgileri alınız."));
    }

    // A rejected line is shown whole in the first column, on one row.
    void rejectedLineShownWhole()
    {
        // Card 99999 is undefined, so this line is refused (runShowsEveryLine shows the reason
        // "Tanımsız Kart").
        const QByteArray line("02.11.2026 07:40 1 99999 T01");
        QFile file(terminalFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(line + "\r\n");
        file.close();
        Taktarf window(install.session);
        button(window, QStringLiteral("Programa KAYDET"))->click();
        auto *errors = namedChild<QTableWidget>(&window, "errors");
        QCOMPARE(errors->rowCount(), 1);
        QCOMPARE(errors->item(0, 0)->text(), QString::fromLatin1(line));
        QVERIFY(!errors->wordWrap());
        // The first column must be at least as wide as the line's rendered text, so the line fits
        // unwrapped. On failure the actual width is printed.
        QVERIFY2(errors->columnWidth(0) >= errors->fontMetrics().horizontalAdvance(QString::fromLatin1(line)),
                 qPrintable(QString::number(errors->columnWidth(0))));
    }

    // The run's lines reach the window as it goes, a paint at a time: when it ends, every imported line is
    // listed and every refused one is in the table, in file order, with the counters and the bar at the end.
    void runShowsEveryLine()
    {
        const QList<QByteArray> lines{"04.01.2027 07:40 1 00001 T01", "04.01.2027 07:41 1 99999 T01",
                                      "04.01.2027 07:45 1 00002 T01", "04.01.2027 7x:45 1 00003 T01",
                                      "04.01.2027 17:00 2 00001 T01"};
        QFile file(terminalFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray &line : lines)
            file.write(line + "\r\n");
        file.close();
        Taktarf window(install.session);
        // Shown, unlike the other tests, because the run updates the window as it paints.
        window.show();
        button(window, QStringLiteral("Programa KAYDET"))->click();

        auto *imported = namedChild<QListWidget>(&window, "imported");
        QStringList listed;
        for (int i = 0; i < imported->count(); ++i)
            listed << imported->item(i)->text();
        QCOMPARE(listed, (QStringList{QString::fromLatin1(lines[0]), QString::fromLatin1(lines[2]),
                                      QString::fromLatin1(lines[4])}));
        auto *errors = namedChild<QTableWidget>(&window, "errors");
        QCOMPARE(errors->rowCount(), 2);
        // Each refused row holds the whole line, the reason, and the offending field.
        const QList<QStringList> refused{{QString::fromLatin1(lines[1]), "Tanımsız Kart", "99999"},
                                         {QString::fromLatin1(lines[3]), "Geçersiz Saat", "7x:45"}};
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                QCOMPARE(errors->item(row, column)->text(), refused[row][column]);
        }
        // Imported, undefined card, invalid date or time, repeated, invalid terminal, invalid special card.
        const QStringList counters{"3", "1", "1", "0", "0", "0"};
        // Labels counter0 to counter5 follow the order in the comment above: 3 imported, 1
        // undefined card, 1 invalid time.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(namedChild<QLabel>(&window, qPrintable(QStringLiteral("counter%1").arg(i)))->text(),
                     counters[i]);
        auto *bar = window.findChild<QProgressBar *>();
        // The bar's maximum equals the five file lines, and it ends full whether a line was
        // imported or refused.
        QCOMPARE(bar->maximum(), 5);
        QCOMPARE(bar->value(), 5);
    }

    // The fetch program and the editor are outside programs the installation names.
    void outsideProgramsNotSet_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("setting");
        QTest::newRow("fetch program") << "Bilgi AKTAR"
                                       << "Saat Aktarim Ayarlari penceresi, Programın Yolu alanı";
        QTest::newRow("terminal file in the editor") << "Bilgilerin Aktarilacagi Dosyayi Aç"
                                                     << "Data/Settings.ini, [Tools] bölümü, Editor anahtarı";
        QTest::newRow("error file in the editor") << "Hatali Kayitlar Dosyasini Aç"
                                                  << "Data/Settings.ini, [Tools] bölümü, Editor anahtarı";
    }
    void outsideProgramsNotSet()
    {
        QFETCH(QString, caption);
        QFETCH(QString, setting);
        // Clearing both the SAAT EXEPATH column and the Editor setting leaves all three buttons
        // without a program. Each data row then expects one warning naming where its own command
        // line is set.
        install.dmod.exec(QStringLiteral("UPDATE SAAT SET EXEPATH = NULL"));
        install.settings.setText(QStringLiteral("Tools"), QStringLiteral("Editor"), QString());
        Taktarf window(install.session);
        button(window, caption)->click();
        QCOMPARE(install.dialogs.shown.size(), 1);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Uyarı"));
        // The expected text is the fixed message, a newline, and the row's setting location.
        QCOMPARE(install.dialogs.lastText(),
                 QStringLiteral("Bu komutun çalıştıracağı program tanımlanmamış. Programın komut satırını şu "
                                "ayara yazınız:\n") +
                     setting);
    }
};

QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"
