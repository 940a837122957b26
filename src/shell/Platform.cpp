#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// The help pages are resources of the static core library, which need registering by hand.
static void registerHelpResources()
{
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
    QStringList words = QProcess::splitCommand(commandLine.trimmed());
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words + extraArguments);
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
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !QFile::copy(builtInHelpPage(topic), target)) {
            written = false;
            continue;
        }
        // A copy of a resource is read-only; the installed page is the user's to edit.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return written;
}

} // namespace Platform
