/*
 * Builds, takes, prunes and restores backups of the installation's database, and starts a detached
 * command-line backup. plan turns the settings into a FirebirdAdmin::BackupRequest with a
 * service-manager address and a time-stamped file in the temp folder. take runs that request
 * against a .part name, renames the result into place and then calls prune, which keeps the newest
 * keepCount backups and deletes stale parts. restore writes only into a fresh file, checks it
 * through a TDmod of its own, refreshes its index statistics and narrows its permissions.
 * startDetached hands the session's credentials to a child process.
 */
#include "ExitBackup.h"

#include "Session.h"
#include "Settings.h"
#include "storage/IndexStatistics.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace ExitBackup {
namespace {

const QString PartSuffix = QStringLiteral(".part");

// Older backups beyond the count go, by the time in their names (the older one-per-day names count as
// midnight); so do parts of backups interrupted more than a day ago.
void prune(const Settings &settings, const QDateTime &when)
{
    const QDir temp(settings.tempFolder());
    // The groups capture ddMMyyyy and an optional HHmmss; for a name like _ddMMyyyy.gbk the second
    // group is empty, so 000000 is appended and the backup sorts as taken at midnight that day.
    static const QRegularExpression name(QStringLiteral("^_(\\d{8})(?:_(\\d{6}))?\\.gbk$"));
    QList<QPair<QDateTime, QString>> backups;
    for (const QString &file : temp.entryList({QStringLiteral("_*.gbk")}, QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        const QDateTime taken = QDateTime::fromString(
            match.captured(1) + (match.captured(2).isEmpty() ? QStringLiteral("000000") : match.captured(2)),
            QStringLiteral("ddMMyyyyHHmmss"));
        // A file that matches the glob but not the pattern, or has an impossible date, parses to
        // an invalid time, so it is neither counted nor deleted.
        if (taken.isValid())
            backups.append({taken, temp.filePath(file)});
    }
    // Newest first, so indices from keepCount upward are the oldest; with a count of 7 and 10
    // backups, indices 7 to 9 are removed.
    std::sort(backups.begin(), backups.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = keepCount(settings); i < backups.size(); ++i)
        QFile::remove(backups.at(i).second);
    // Parts are judged by modification time, not name: a part last written more than a day before
    // when is treated as abandoned, while a younger one may belong to a backup still running.
    for (const QFileInfo &info : temp.entryInfoList({QStringLiteral("_*.gbk") + PartSuffix}, QDir::Files)) {
        if (info.lastModified().addDays(1) < when)
            QFile::remove(info.filePath());
    }
}

} // namespace

FirebirdAdmin::BackupRequest plan(const Settings &settings, const QDateTime &when)
{
    FirebirdAdmin::BackupRequest request;
    // ServerStatus 0 addresses the local engine's service manager with no host; otherwise the
    // protocol picks the address form: 1 gives \\server\service_mgr, 2 gives server@service_mgr,
    // any other value server:service_mgr.
    if (settings.serverStatus() == 0) {
        request.serviceManager = QStringLiteral("service_mgr");
    } else {
        const QString server = settings.server();
        switch (settings.protocol()) {
        case 1:
            request.serviceManager = QStringLiteral("\\\\%1\\service_mgr").arg(server);
            break;
        case 2:
            request.serviceManager = QStringLiteral("%1@service_mgr").arg(server);
            break;
        default:
            request.serviceManager = QStringLiteral("%1:service_mgr").arg(server);
            break;
        }
    }
    request.database = settings.databaseFolder();
    // The seconds in the name let several backups on one day coexist; two takes in the same second
    // get the same name, which take refuses.
    request.backupFile =
        QDir(settings.tempFolder())
            .filePath(QStringLiteral("_") + when.toString(QStringLiteral("ddMMyyyy_HHmmss")) +
                      QStringLiteral(".gbk"));
    request.user = settings.databaseUser();
    request.password = settings.databasePassword();
    return request;
}

int keepCount(const Settings &settings)
{
    const int count = settings.integer(QStringLiteral("Options"), QStringLiteral("BackupCount"), 7);
    // A zero or negative count would make prune delete every backup, so it falls back to 7, like a
    // missing key.
    return count < 1 ? 7 : count;
}

QString take(const Settings &settings, const QDateTime &when, QString *error)
{
    FirebirdAdmin::BackupRequest request = plan(settings, when);
    const QString target = request.backupFile;
    // A file already holding the final name is never overwritten; the call fails with its path in
    // error.
    if (QFileInfo::exists(target)) {
        *error = QStringLiteral("Yedek dosyası zaten var: ") + target;
        return {};
    }
    request.backupFile = target + PartSuffix;
    // A leftover part with the same name, from an earlier attempt, is removed so the backup starts
    // from nothing.
    QFile::remove(request.backupFile);
    if (!QDir().mkpath(settings.tempFolder()) || !FirebirdAdmin::backup(request, error))
        return {};
    // If the rename fails, the part is deleted as well, leaving neither a part nor a backup under
    // the target name.
    if (!QFile::rename(request.backupFile, target)) {
        QFile::remove(request.backupFile);
        *error = QStringLiteral("Yedek dosyası yazılamadı: ") + target;
        return {};
    }
    // Pruning runs only after a successful backup, so a failing backup never lowers the number of
    // backups kept.
    prune(settings, when);
    return target;
}

bool restore(const Settings &settings, const QString &backupFile, const QString &target, QString *error)
{
    if (!QFileInfo(backupFile).isFile()) {
        *error = QStringLiteral("Yedek dosyası bulunamadı: ") + backupFile;
        return false;
    }
    const QFileInfo targetInfo(target);
    // A server path names no local file, so only a local database path is compared with the target
    // as an absolute path.
    if (targetInfo.exists() ||
        (!Settings::isServerPath(settings.databasePath()) &&
         targetInfo.absoluteFilePath() == QFileInfo(settings.databasePath()).absoluteFilePath())) {
        *error = QStringLiteral("Hedef dosya zaten var, üzerine yazılmaz: ") + targetInfo.absoluteFilePath();
        return false;
    }
    const QString path = targetInfo.absoluteFilePath();
    if (!FirebirdAdmin::restore(QFileInfo(backupFile).absoluteFilePath(), path, settings.databaseUser(),
                                settings.databasePassword(), error)) {
        // A failed restore may leave a partial file at the target; removing it keeps a retry from
        // being refused by the existence check above.
        QFile::remove(path);
        return false;
    }
    // The restored file is opened through a TDmod of its own, leaving the session's connection to
    // the live database alone.
    TDmod check(QStringLiteral("pdks-restore-check"));
    if (!check.open({path, settings.databaseUser(), settings.databasePassword()}, error))
        return false;
    try {
        // Reading KULLANICI shows that the file opens as one of the program's databases; the count
        // itself is not used.
        check.scalar(QStringLiteral("SELECT COUNT(*) FROM KULLANICI"));
    } catch (const DbError &failure) {
        *error = failure.message();
        return false;
    }
    // Statistics as of the restored rows; failing leaves the restore's own and is no reason to refuse it.
    IndexStatistics::refresh(check);
    // Access is narrowed to owner read and write; the result of setPermissions does not affect the
    // return value.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// QProcess::startDetached starts the child with the program, arguments and environment set here
// and reports only whether it started; the child keeps running after this QProcess object is
// destroyed.
bool startDetached(const Session &session, const QString &cliProgram)
{
    QProcess process;
    process.setProgram(cliProgram);
    process.setArguments({QStringLiteral("--home"), session.settings().home(), QStringLiteral("backup")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PDKS_USER"), session.currentUser());
    environment.insert(QStringLiteral("PDKS_PASSWORD"), session.loginPassword());
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

} // namespace ExitBackup
