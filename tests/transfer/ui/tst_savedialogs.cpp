/*
 * Opens each export window on a TestInstallation session and runs its export command. It captures
 * the file name that the modal QFileDialog proposes, cancels the dialog, and checks that the name
 * is <home>/Transfer/<name> and that the Transfer folder exists. The installation must be valid,
 * which initTestCase checks. proposedFiles_data supplies one row for each window.
 */
#include "TestInstallation.h"

#include "attendance/ui/TDegeF.h"
#include "payroll/ui/TGenelBordroAF.h"
#include "punches/ui/TGirisCikisF.h"
#include "transfer/ui/TTransferWinLogoF.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

// The save dialogs of the exports propose their file in the installation's Transfer folder.
class SaveDialogsTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

    // Runs the command and returns the file its save dialog proposed, cancelling the dialog.
    QString proposedFile(const std::function<void()> &command)
    {
        QString proposed;
        // The timer fires every 20 ms inside the modal dialog's event loop while command() is
        // blocked. If no dialog ever appears, proposed stays empty and the comparison fails.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                proposed = dialog->selectedFiles().value(0);
                // Rejecting the dialog cancels the export, so command() returns without writing
                // anything.
                dialog->reject();
            }
        });
        watch.start(20);
        command();
        return proposed;
    }

private slots:
    void initTestCase() { QVERIFY2(install.ok(), qPrintable(install.error())); }

    void proposedFiles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("attendance review") << "TDegeF"
                                           << "Bilgi.xls";
        QTest::newRow("entries and exits") << "TGirisCikisF"
                                           << "Giris_Cikis.xls";
        QTest::newRow("general payroll") << "TGenelBordroAF"
                                         << "GenelBordro.xlsx";
        // The Logo transfer proposes a name without an extension.
        QTest::newRow("Logo transfer") << "TTransferWinLogoF"
                                       << "Bordro";
    }
    void proposedFiles()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QString proposed;
        if (window == QLatin1String("TDegeF")) {
            // Each window lives only in its branch and is destroyed before the comparison.
            TDegeF review(install.session);
            proposed = proposedFile([&] { namedChild<QPushButton>(&review, "exportButton")->click(); });
        } else if (window == QLatin1String("TGirisCikisF")) {
            TGirisCikisF punches(install.session);
            proposed = proposedFile([&] { namedChild<QAction>(&punches, "exportAction")->trigger(); });
        } else if (window == QLatin1String("TGenelBordroAF")) {
            TGenelBordroAF payroll(install.session);
            proposed = proposedFile([&] { namedChild<QPushButton>(&payroll, "exportButton")->click(); });
        } else {
            TTransferWinLogoF logo(install.session);
            proposed = proposedFile([&] { namedChild<QPushButton>(&logo, "fileButton")->click(); });
        }
        // Both sides go through absoluteFilePath so that relative paths or different separators
        // still compare equal.
        QCOMPARE(QFileInfo(proposed).absoluteFilePath(),
                 QFileInfo(install.home() + QStringLiteral("/Transfer/") + name).absoluteFilePath());
        // After the export command has run, the Transfer folder must exist.
        QVERIFY(QFileInfo(install.home() + QStringLiteral("/Transfer")).isDir());
    }
};

QTEST_MAIN(SaveDialogsTest)
#include "tst_savedialogs.moc"
