#include "shell/Installation.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/Fields.h"
#include "shell/ui/TAcilisF.h"
#include "shell/ui/TAnaf.h"
#include "shell/ui/WidgetDialogs.h"
#include "storage/TDmod.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pdks"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavora Personel Devam Kontrol Sistemi"));
    parser.addHelpOption();
    const QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("Kurulum klasörü."),
                                        QStringLiteral("KLASÖR"));
    parser.addOption(homeOption);
    parser.process(app);
    const QString home = Installation::resolveHome(parser.value(homeOption), QCoreApplication::applicationDirPath());

    Fields::installEnterNavigation(app);
    auto *splash = new TAcilisF;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Settings settings(home);
    Desktop::installHelpPages(home);
    TDmod dmod;
    WidgetDialogs dialogs;
    Session session(settings, dmod, dialogs);

    int result = 0;
    {
        TAnaf anaf(session);
        dialogs.setParent(&anaf);
        splash->finish(&anaf);
        delete splash;
        anaf.showMaximized();
        if (anaf.login())
            result = QApplication::exec();
    }
    return result;
}
