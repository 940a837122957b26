#include "reports/ReportSources.h"
#include "shell/Installation.h"
#include "shell/Platform.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/TerminationSignals.h"
#include "shell/ui/Fields.h"
#include "shell/ui/FirstStartDialog.h"
#include "shell/ui/TAcilisF.h"
#include "shell/ui/TAnaf.h"
#include "shell/ui/WidgetDialogs.h"
#include "storage/EngineRoot.h"
#include "storage/TDmod.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QIcon>
#include <QTimer>

namespace {

// A termination signal ends the program as "Çıkış" does: modal windows run their own event loops, so they
// are closed from the innermost out, then the main window closes (activity line, backup on exit).
void closeForTermination(QWidget *mainWindow, int attemptsLeft = 100)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && attemptsLeft > 0) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, mainWindow,
                           [mainWindow, attemptsLeft] { closeForTermination(mainWindow, attemptsLeft - 1); });
        return;
    }
    mainWindow->close();
    QApplication::quit();
}

} // namespace

int main(int argc, char *argv[])
{
    settleLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pdks"));
    QApplication::setApplicationVersion(QStringLiteral(PDKS_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pdks"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pdks")));
    Platform::installTranslations(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavora Personel Devam Kontrol Sistemi"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("Kurulum klasörü."),
                                        QStringLiteral("KLASÖR"));
    parser.addOption(homeOption);
    parser.process(app);
    const QString appFolder = QCoreApplication::applicationDirPath();
    QString home = Installation::resolveHome(parser.value(homeOption), appFolder);

    TerminationSignals termination;
    Fields::installEnterNavigation(app);
    if (!Installation::exists(home)) {
        FirstStartDialog firstStart(home, Installation::usesUserHome(parser.value(homeOption), appFolder));
        if (firstStart.exec() != QDialog::Accepted)
            return 0;
        home = firstStart.home();
    }
    Fields::installRowHeights(app);
    auto *splash = new TAcilisF;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Settings settings(home);
    // An installation made before the help pages shipped receives them now.
    Platform::installHelpPages(home);
    // Report layouts deleted by hand, or missing from an older installation, come back at start.
    Report::installLayouts(home);
    TDmod dmod;
    // Until the main window shows, messages (the abnormal-end warning) stand over the splash, not behind it.
    WidgetDialogs dialogs(splash);
    Session session(settings, dmod, dialogs);

    int result = 0;
    {
        TAnaf anaf(session);
        dialogs.setParent(&anaf);
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &anaf,
                         [&anaf] { closeForTermination(&anaf); });
        anaf.showMaximized();
        splash->finish(&anaf);
        delete splash;
        // A signal that came during start-up ends the program before the login.
        if (!TerminationSignals::pending() && anaf.login()) {
            if (TerminationSignals::pending())
                anaf.close();
            else
                result = QApplication::exec();
        }
    }
    return result;
}
