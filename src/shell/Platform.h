#pragma once

#include <QString>
#include <QStringList>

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
