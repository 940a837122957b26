#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The main window's commands: the menus in order, the tool bar and the function keys, and the KULLANICI
// right each command checks before it acts. Commands named in Commands (WindowRegistry.h) open registered
// windows; the ones below the main window carries out itself.
namespace MainMenu {

inline const QString ApplicationTitle = QStringLiteral("Tavora Personel Devam Kontrol Sistemi");

namespace Own {
inline const QString AutoBackup = QStringLiteral("AutoBackup");
inline const QString PrinterSetup = QStringLiteral("PrinterSetup");
inline const QString DateTimeSettings = QStringLiteral("DateTimeSettings");
inline const QString RegionalSettings = QStringLiteral("RegionalSettings");
inline const QString DatabaseManager = QStringLiteral("DatabaseManager");
inline const QString Calculator = QStringLiteral("Calculator");
inline const QString Editor = QStringLiteral("Editor");
inline const QString Backup = QStringLiteral("Backup");
inline const QString About = QStringLiteral("About");
inline const QString Help = QStringLiteral("Help");
} // namespace Own

struct Item
{
    QString menu;
    QString text;
    QString command;
    QString right;    // KULLANICI column checked first; empty for none
    QStringList keys; // function keys that run the command from the main window
};
const QList<Item> &items();

struct ToolButton
{
    QString caption;
    QString command;
};
const QList<ToolButton> &toolButtons();

bool isOwn(const QString &command);
// The right the command checks; empty for none.
QString rightOf(const QString &command);

} // namespace MainMenu
