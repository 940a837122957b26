#include "TestInstallation.h"

#include "import/TerminalLayout.h"
#include "import/ui/Taktarf.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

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
        const std::optional<TerminalLayout> layout = TerminalLayouts::defaultLayout(install.dmod);
        QVERIFY(layout);
        terminalFile = install.settings.resolvePath(layout->transferFile);
    }
    void init() { install.dialogs.shown.clear(); }

    void fileWithoutLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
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
        QVERIFY2(errors->columnWidth(0) >= errors->fontMetrics().horizontalAdvance(QString::fromLatin1(line)),
                 qPrintable(QString::number(errors->columnWidth(0))));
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
        install.dmod.exec(QStringLiteral("UPDATE SAAT SET EXEPATH = NULL"));
        install.settings.setText(QStringLiteral("Tools"), QStringLiteral("Editor"), QString());
        Taktarf window(install.session);
        button(window, caption)->click();
        QCOMPARE(install.dialogs.shown.size(), 1);
        QCOMPARE(install.dialogs.lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(install.dialogs.lastText(),
                 QStringLiteral("Bu komutun çalıştıracağı program tanımlanmamış. Programın komut satırını şu "
                                "ayara yazınız:\n") +
                     setting);
    }
};

QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"
