#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace Platform {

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

} // namespace Platform
