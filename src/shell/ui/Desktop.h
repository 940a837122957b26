#pragma once

#include <QString>

class Dialogs;
class QPrinter;
class QWidget;

// The desktop half of the platform layer (see shell/Platform.h): opening files, the printer and help.
namespace Desktop {

// Opens a file with the program the desktop associates with it; false when none could.
bool openFile(const QString &path);

// A save dialog that proposes the file `name` in the installation's Transfer folder; `filter` in Qt's form
// ("Caption (*.xls)"). Empty when cancelled.
QString saveFileName(QWidget *parent, const QString &home, const QString &name, const QString &filter);

// The printer chosen in the printer set-up; windows that print use it.
QPrinter &printer();
// "Yazıcı Ayarları": the printer set-up dialog, or an error when the system has no printer.
void printerSetup(QWidget *parent, Dialogs &dialogs);

// The help window on a topic (Platform::HelpMenu, Platform::HelpImport): the page in the Yardim folder of
// the installation, or the page built into the program when that folder lacks it.
void showHelp(QWidget *parent, const QString &home, const QString &topic);

} // namespace Desktop
