#include "TestInstallation.h"

#include "shell/ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Opens every window the main menu can reach on a demo installation, the way the menu opens it, and closes it
// again: none may crash or hang on real data. Dialogs that a window runs modally are dismissed as they
// appear.
class AllWindowsTest : public QObject
{
    Q_OBJECT

    TestInstallation *install = nullptr;

private slots:
    void initTestCase()
    {
        install = new TestInstallation(true);
        QVERIFY2(install->ok(), qPrintable(install->error()));
    }
    void cleanupTestCase() { delete install; }

    void everyRegisteredWindowOpens_data()
    {
        QTest::addColumn<QString>("command");
        const QStringList commands = windowOpeners().keys();
        for (const QString &command : commands)
            QTest::newRow(qPrintable(command)) << command;
    }
    void everyRegisteredWindowOpens()
    {
        QFETCH(QString, command);
        QMainWindow main;
        main.show();
        QTimer dismiss;
        QObject::connect(&dismiss, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        dismiss.start(20);

        const QWidgetList before = QApplication::topLevelWidgets();
        windowOpeners().value(command)(install->session, &main);
        QApplication::processEvents();
        QTest::qWait(50);

        const QWidgetList after = QApplication::topLevelWidgets();
        for (QWidget *widget : after) {
            if (!before.contains(widget) && widget != &main && widget->isVisible())
                widget->close();
        }
        QApplication::processEvents();
        QVERIFY(install->dmod.database().isOpen());
    }
};

QTEST_MAIN(AllWindowsTest)
#include "tst_allwindows.moc"
