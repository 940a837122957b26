#include "Desktop.h"

#include "shell/Dialogs.h"
#include "shell/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The help pages are resources of the static window library, which need registering by hand.
static void registerShellResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace Desktop {
namespace {

const QStringList Topics = {Platform::HelpMenu, Platform::HelpImport};

QString builtInPage(const QString &topic)
{
    registerShellResources();
    return QStringLiteral(":/shell/help/") + topic + QStringLiteral(".html");
}

QPrinter *sharedPrinter = nullptr;

void deleteSharedPrinter()
{
    delete sharedPrinter;
    sharedPrinter = nullptr;
}

} // namespace

bool openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QPrinter &printer()
{
    if (!sharedPrinter) {
        sharedPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(deleteSharedPrinter);
    }
    return *sharedPrinter;
}

void printerSetup(QWidget *parent, Dialogs &dialogs)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs.error(QStringLiteral("Yazıcı Hatası"), QStringLiteral("Sisteminizde tanımlı bir yazıcı bulunamadı..."));
        return;
    }
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
    dialog.exec();
}

void showHelp(QWidget *parent, const QString &home, const QString &topic)
{
    const QString installed = Platform::helpPagePath(home, topic);
    const QUrl source = QFileInfo::exists(installed) ? QUrl::fromLocalFile(installed)
                                                     : QUrl(QStringLiteral("qrc") + builtInPage(topic));
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Yardım"));
    window.resize(720, 560);
    auto *browser = new QTextBrowser(&window);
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

void installHelpPages(const QString &home)
{
    for (const QString &topic : Topics) {
        const QString target = Platform::helpPagePath(home, topic);
        if (QFileInfo::exists(target) || !QDir().mkpath(QFileInfo(target).absolutePath()))
            continue;
        // A copy of a resource is read-only; the installed page is the user's to edit.
        if (QFile::copy(builtInPage(topic), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
}

} // namespace Desktop
