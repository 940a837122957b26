#include "shell/Installation.h"
#include "shell/Platform.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Fields.h"
#include "shell/ui/TAcilisF.h"
#include "shell/ui/TAnaf.h"
#include "shell/ui/WidgetDialogs.h"
#include "storage/EngineRoot.h"
#include "storage/TDmod.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    settleLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pdks"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavora Personel Devam Kontrol Sistemi"));
    parser.addHelpOption();
    const QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("Kurulum klasörü."),
                                        QStringLiteral("KLASÖR"));
    parser.addOption(homeOption);
    parser.process(app);
    const QString home =
        Installation::resolveHome(parser.value(homeOption), QCoreApplication::applicationDirPath());

    Fields::installEnterNavigation(app);
    auto *splash = new TAcilisF;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Settings settings(home);
    // An installation made before the help pages shipped receives them now.
    Platform::installHelpPages(home);
    TDmod dmod;
    // Until the main window shows, messages (the abnormal-end warning) stand over the splash, not behind it.
    WidgetDialogs dialogs(splash);
    Session session(settings, dmod, dialogs);

    int result = 0;
    {
        TAnaf anaf(session);
        dialogs.setParent(&anaf);
        anaf.showMaximized();
        splash->finish(&anaf);
        delete splash;
        if (anaf.login())
            result = QApplication::exec();
    }
    return result;
}
