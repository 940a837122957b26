/*
 * Installs the program's translations into the application once, in initTestCase. Each test then
 * checks that Qt's standard message box buttons and the non-native file dialog's Save and Cancel
 * buttons carry the translated captions.
 */
#include "shell/Platform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own dialogs speak Turkish, as the rest of the program does.
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every later test depends on these translators being installed, so a failure here is reported
    // first.
    void initTestCase() { QVERIFY(Platform::installTranslations(*QCoreApplication::instance())); }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "&Evet";
        QTest::newRow("No") << int(QMessageBox::No) << "&Hayır";
        QTest::newRow("OK") << int(QMessageBox::Ok) << "Tamam";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "İptal";
    }
    void messageBoxButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Uyarı"), QStringLiteral("Devam ?"),
                        QMessageBox::StandardButton(button));
        // The button is created from the standard button flag alone, so its caption comes only
        // from the installed translation.
        QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), caption);
    }

    void fileDialog()
    {
        QFileDialog dialog;
        // The non-native dialog builds Qt widgets, so its QDialogButtonBox can be found with
        // findChild.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QDialogButtonBox *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Kaydet"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
