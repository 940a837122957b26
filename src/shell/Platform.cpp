/*
 * Services taken from the operating system: copying built-in help pages into the installation,
 * starting outside programs from command lines the user sets, loading Qt's Turkish texts, and
 * paths to the Transfer folder and companion programs. installHelpPages walks helpTopics, writing
 * each missing helpPagePath from its builtInHelpPage resource.
 */
#include "Platform.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

// The help pages are resources of the static core library, which need registering by hand.
static void registerHelpResources()
{
    // The static lambda registers the resource once per process; it sits outside namespace
    // Platform because Q_INIT_RESOURCE cannot be used inside one.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace Platform {

QStringList helpTopics()
{
    return {HelpMenu, HelpImport};
}

bool startDetached(const QString &commandLine, const QStringList &extraArguments)
{
    // Example: "\"/opt/my tool/run\" -q" with extra {"/tmp/a b.txt"} starts /opt/my tool/run with
    // arguments -q and /tmp/a b.txt.
    QStringList words = QProcess::splitCommand(commandLine.trimmed());
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words + extraArguments);
}

bool installTranslations(QCoreApplication &app)
{
    // Parented to the application, so it is freed with it; on a failed load it is deleted at once.
    auto *translator = new QTranslator(&app);
    // qtbase holds the texts of the widgets and dialogs; the program's own texts are written in Turkish.
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString transferFolder(const QString &home)
{
    const QString folder = QDir(home).filePath(QStringLiteral("Transfer"));
    // A failed mkpath is not reported: the path is returned anyway.
    QDir().mkpath(folder);
    return folder;
}

QString settingsKey(const QString &section, const QString &key)
{
    return QStringLiteral("Data/Settings.ini, [%1] bölümü, %2 anahtarı").arg(section, key);
}

bool startConfigured(Dialogs &dialogs, const QString &commandLine, const QString &setting,
                     const QStringList &extraArguments)
{
    // Two separate messages: one for a command that was never set, one for a command that would
    // not start; both name the setting to edit.
    if (commandLine.trimmed().isEmpty()) {
        dialogs.error(QStringLiteral("Uyarı"),
                      QStringLiteral("Bu komutun çalıştıracağı program tanımlanmamış. Programın komut "
                                     "satırını şu ayara yazınız:\n") +
                          setting);
        return false;
    }
    if (startDetached(commandLine, extraArguments))
        return true;
    dialogs.error(QStringLiteral("Uyarı"), QStringLiteral("\"%1\" programı başlatılamadı. Komut satırını şu "
                                                          "ayarda düzeltiniz:\n")
                                                   .arg(commandLine.trimmed()) +
                                               setting);
    return false;
}

QString companionProgram(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString helpPagePath(const QString &home, const QString &topic)
{
    return QDir(home).filePath(QStringLiteral("Yardim/") + topic + QStringLiteral(".html"));
}

QString builtInHelpPage(const QString &topic)
{
    registerHelpResources();
    return QStringLiteral(":/shell/help/") + topic + QStringLiteral(".html");
}

bool installHelpPages(const QString &home)
{
    bool written = true;
    for (const QString &topic : helpTopics()) {
        const QString target = helpPagePath(home, topic);
        // Existing pages are skipped, so a page the user edited is never overwritten.
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !QFile::copy(builtInHelpPage(topic), target)) {
            // A failed topic does not stop the others; the result is false if any page failed.
            written = false;
            continue;
        }
        // A copy of a resource is read-only; the installed page is the user's to edit.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return written;
}

} // namespace Platform
