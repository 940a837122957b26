/*
 * Holds desktop helpers: opening a file with the system's handler, a save dialog that starts in
 * the transfer folder, one printer shared by every print together with its setup dialog, and a
 * modal help viewer. The printer is created on first use and deleted when the application object
 * is destroyed, so printer settings last for the whole run.
 */
#include "Desktop.h"

#include "shell/Dialogs.h"
#include "shell/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Desktop {
namespace {

QPrinter *sharedPrinter = nullptr;

void deleteSharedPrinter()
{
    delete sharedPrinter;
    sharedPrinter = nullptr;
}

} // namespace

bool openFile(const QString &path)
{
    // The path is made absolute first. The result is false when no handler opened the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString saveFileName(QWidget *parent, const QString &home, const QString &name, const QString &filter)
{
    // The dialog starts in the transfer folder with the suggested name filled in. An empty string
    // means it was cancelled.
    return QFileDialog::getSaveFileName(parent, QString(),
                                        QDir(Platform::transferFolder(home)).filePath(name), filter);
}

QPrinter &printer()
{
    // Created on the first call only. qAddPostRoutine deletes it when QCoreApplication is
    // destroyed.
    if (!sharedPrinter) {
        sharedPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(deleteSharedPrinter);
    }
    return *sharedPrinter;
}

void printerSetup(QWidget *parent, Dialogs &dialogs)
{
    // Without any installed printer, the dialog is not opened at all.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs.error(QStringLiteral("Yazıcı Hatası"),
                      QStringLiteral("Sisteminizde tanımlı bir yazıcı bulunamadı..."));
        return;
    }
    // The dialog edits the shared printer, so choices made here apply to later prints.
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
    dialog.exec();
}

void showHelp(QWidget *parent, const QString &home, const QString &topic)
{
    const QString installed = Platform::helpPagePath(home, topic);
    // An installed page is preferred. Otherwise the built-in page is loaded from the Qt resources
    // under the qrc scheme.
    const QUrl source = QFileInfo::exists(installed)
                            ? QUrl::fromLocalFile(installed)
                            : QUrl(QStringLiteral("qrc") + Platform::builtInHelpPage(topic));
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Yardım"));
    window.resize(720, 560);
    auto *browser = new QTextBrowser(&window);
    // Links are handed to the system's browser instead of being followed inside the viewer.
    browser->setOpenExternalLinks(true);
    browser->setSource(source);
    auto *buttons = new QDialogButtonBox(&window);
    QPushButton *close = buttons->addButton(QStringLiteral("Kapa&t"), QDialogButtonBox::RejectRole);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    window.exec();
}

} // namespace Desktop
