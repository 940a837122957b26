#include "ExitBackup.h"

#include "Settings.h"

#include <QDir>
#include <QProcess>

namespace ExitBackup {

FirebirdAdmin::BackupRequest plan(const Settings &settings, const QDate &day)
{
    FirebirdAdmin::BackupRequest request;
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
    request.backupFile = QDir(settings.tempFolder())
                             .filePath(QStringLiteral("_") + day.toString(QStringLiteral("ddMMyyyy")) +
                                       QStringLiteral(".gbk"));
    request.user = settings.databaseUser();
    request.password = settings.databasePassword();
    return request;
}

bool startDetached(const Settings &settings, const QString &cliProgram)
{
    return QProcess::startDetached(cliProgram,
                                   {QStringLiteral("--home"), settings.home(), QStringLiteral("backup")});
}

} // namespace ExitBackup
