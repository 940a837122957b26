/*
 * Makes the embedded Firebird engine usable by several processes at once by giving it a root
 * directory whose firebird.conf ends with ServerMode = SuperClassic. prepareEmbeddedEngine uses a
 * FIREBIRD value that is already set. Otherwise systemRoot picks the installed Firebird 3.0 files,
 * buildRoot copies them into a staging directory, and a rename publishes that directory as a
 * per-user root under the temp directory before FIREBIRD is exported. A function-local static
 * keeps the first successful answer, and settleLocalTimeZone runs before any of this.
 */
#include "EngineRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <ctime>
#include <unistd.h>

namespace {

// The candidates are each /usr/lib subdirectory with firebird/3.0 appended, then the plain
// /usr/lib and /opt locations. The first one that holds the engine plugin libEngine12.so is the
// source, and an empty result makes prepareEmbeddedEngine give up.
QString systemRoot()
{
    QStringList candidates;
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates << lib.filePath(arch + QStringLiteral("/firebird/3.0"));
    candidates << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate + QStringLiteral("/plugins/libEngine12.so")))
            return candidate;
    }
    return {};
}

// canonicalFilePath follows links to the real file, so the root gets plain copies; a missing
// source gives an empty path and the copy fails.
bool copyResolved(const QString &from, const QString &to)
{
    return QFile::copy(QFileInfo(from).canonicalFilePath(), to);
}

bool buildRoot(const QString &source, const QString &target)
{
    QDir dir;
    if (!dir.mkpath(target + QStringLiteral("/intl")) || !dir.mkpath(target + QStringLiteral("/plugins")))
        return false;
    QFile sourceConf(source + QStringLiteral("/firebird.conf"));
    QByteArray conf;
    if (sourceConf.open(QIODevice::ReadOnly))
        conf = sourceConf.readAll();
    // The line is appended after the system file's settings, so those are kept; an unreadable or
    // absent source file leaves only this line.
    conf += "\n# Several processes share embedded databases.\nServerMode = SuperClassic\n";
    QFile targetConf(target + QStringLiteral("/firebird.conf"));
    if (!targetConf.open(QIODevice::WriteOnly) || targetConf.write(conf) != conf.size())
        return false;
    targetConf.close();
    bool ok =
        copyResolved(source + QStringLiteral("/firebird.msg"), target + QStringLiteral("/firebird.msg")) &&
        copyResolved(source + QStringLiteral("/intl/fbintl.conf"),
                     target + QStringLiteral("/intl/fbintl.conf")) &&
        copyResolved(source + QStringLiteral("/intl/libfbintl.so"),
                     target + QStringLiteral("/intl/libfbintl.so"));
    if (QFileInfo::exists(source + QStringLiteral("/plugins.conf")))
        ok = ok &&
             copyResolved(source + QStringLiteral("/plugins.conf"), target + QStringLiteral("/plugins.conf"));
    const QDir plugins(source + QStringLiteral("/plugins"));
    for (const QString &name : plugins.entryList({QStringLiteral("*.so")}, QDir::Files))
        ok = ok && copyResolved(plugins.filePath(name), target + QStringLiteral("/plugins/") + name);
    return ok;
}

} // namespace

void settleLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

QString prepareEmbeddedEngine()
{
    // Only a non-empty root is remembered, so a call that found nothing tries again next time.
    static QString prepared;
    if (!prepared.isEmpty())
        return prepared;
    settleLocalTimeZone();
    const QByteArray fromEnvironment = qgetenv("FIREBIRD");
    if (!fromEnvironment.isEmpty()) {
        prepared = QString::fromLocal8Bit(fromEnvironment);
        return prepared;
    }
    const QString source = systemRoot();
    if (source.isEmpty())
        return {};
    // The user id in the name keeps each user's root apart.
    const QString root = QDir::tempPath() + QStringLiteral("/pdks-firebird-%1").arg(getuid());
    if (!QFileInfo::exists(root + QStringLiteral("/firebird.conf"))) {
        // Build beside the final place and rename, so a concurrent start never sees half a root.
        const QString staging = root + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128);
        // A concurrent start that won the rename leaves ours to be dropped.
        if (!buildRoot(source, staging) || !QDir().rename(staging, root))
            QDir(staging).removeRecursively();
    }
    // This is checked again because the build or the rename may have failed, or another process
    // may have won the rename with a complete root.
    if (!QFileInfo::exists(root + QStringLiteral("/firebird.conf")))
        return {};
    qputenv("FIREBIRD", QFile::encodeName(root));
    prepared = root;
    return prepared;
}
