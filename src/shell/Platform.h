#pragma once

#include <QString>
#include <QStringList>

class Dialogs;
class QCoreApplication;

// Services that the program takes from the operating system, without widgets: outside programs and the
// help pages. The desktop half (printer set-up, help window, opening files) is in ui/Desktop.h.
namespace Platform {

// Help topics: the main menu and the terminal import.
inline const QString HelpMenu = QStringLiteral("MENU");
inline const QString HelpImport = QStringLiteral("SGBA");
QStringList helpTopics();

// Starts an outside program without waiting. The command line is split into program and arguments as a
// shell would (double quotes keep blanks inside one argument); extra arguments follow it unchanged, so a
// file path with blanks stays one argument. An empty line, or one that cannot start, does nothing: false.
bool startDetached(const QString &commandLine, const QStringList &extraArguments = {});

// Qt's own texts (dialog buttons, file dialogs, context menus) in Turkish, whatever the system's language:
// Qt's Turkish translations from the translations folder of the Qt installation. False when they are
// missing, which leaves Qt's texts in English.
bool installTranslations(QCoreApplication &app);

// The installation's Transfer folder, where files for other programs are written; made when missing.
QString transferFolder(const QString &home);

// Where an outside program's command line is set, as the user reads it: a key of Data/Settings.ini.
QString settingsKey(const QString &section, const QString &key);

// A command that runs an outside program set up by the user: an empty command line, or one that cannot
// start, is reported through dialogs with the place where it is set (`setting`, as settingsKey gives it).
bool startConfigured(Dialogs &dialogs, const QString &commandLine, const QString &setting,
                     const QStringList &extraArguments = {});

// A program of ours installed next to the running one (pdks-cli beside pdks).
QString companionProgram(const QString &name);

// Yardim/<TOPIC>.html of the installation folder.
QString helpPagePath(const QString &home, const QString &topic);
// The page of a topic that ships inside the program (a resource path).
QString builtInHelpPage(const QString &topic);
// Writes the built-in pages that the Yardim folder lacks, so they can be read and edited there; pages
// already present are left as they are. False when a page could not be written.
bool installHelpPages(const QString &home);

} // namespace Platform
