#include "FirebirdAdmin.h"

#include "EngineRoot.h"

#include <QFile>
#include <QRegularExpression>
#include <ibase.h>

namespace FirebirdAdmin {
namespace {

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1Char(' '));
}

QByteArray quoted(const QByteArray &value)
{
    QByteArray escaped = value;
    escaped.replace('\'', "''");
    return '\'' + escaped + '\'';
}

void appendLength2(QByteArray &buffer, const QByteArray &value)
{
    buffer.append(char(value.size() & 0xFF));
    buffer.append(char((value.size() >> 8) & 0xFF));
    buffer.append(value);
}

// Attaches with the given synchronous-write setting (-1 leaves it as it is); 0 on failure.
isc_db_handle attach(const QString &path, const QString &user, const QString &password, int forcedWrites,
                     QString *error)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    const QByteArray userBytes = user.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    dpb.append(char(isc_dpb_user_name));
    dpb.append(char(userBytes.size()));
    dpb.append(userBytes);
    dpb.append(char(isc_dpb_password));
    dpb.append(char(passwordBytes.size()));
    dpb.append(passwordBytes);
    if (forcedWrites >= 0) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(forcedWrites));
    }
    const QByteArray file = QFile::encodeName(path);
    if (isc_attach_database(status, 0, file.constData(), &db, short(dpb.size()), dpb.constData())) {
        if (error)
            *error = statusText(status);
        return 0;
    }
    return db;
}

} // namespace

QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto flush = [&](const QString &statement) {
        const QString trimmed = statement.trimmed();
        if (trimmed.isEmpty())
            return;
        const QRegularExpressionMatch term = setTerm.match(trimmed);
        if (term.hasMatch()) {
            terminator = term.captured(1);
            return;
        }
        if (trimmed.startsWith(QStringLiteral("SET SQL DIALECT"), Qt::CaseInsensitive))
            return;
        statements << trimmed;
    };
    for (const QString &rawLine : script.split(QLatin1Char('\n'))) {
        QString line = rawLine;
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        while (true) {
            const int at = line.indexOf(terminator);
            if (at < 0) {
                current += line + QLatin1Char('\n');
                break;
            }
            current += line.left(at);
            flush(current);
            current.clear();
            line = line.mid(at + terminator.size());
        }
    }
    flush(current);
    return statements;
}

bool createDatabase(const QString &path, const QString &user, const QString &password, const QString &script,
                    QString *error, bool forcedWrites)
{
    prepareEmbeddedEngine();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray create = "CREATE DATABASE " + quoted(QFile::encodeName(path)) + " USER " +
                              quoted(user.toUtf8()) + " PASSWORD " + quoted(password.toUtf8()) +
                              " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254";
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, create.constData(), 1, nullptr)) {
        if (error)
            *error = statusText(status);
        return false;
    }
    isc_detach_database(status, &db);
    // The script commits once per statement; without synchronous writes that takes a fraction of the time.
    QString failure;
    db = attach(path, user, password, 0, &failure);
    if (db) {
        for (const QString &statement : splitScript(script)) {
            const QByteArray sql = statement.toUtf8();
            tr = 0;
            if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr)) {
                failure = statusText(status);
                break;
            }
            if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 1, nullptr)) {
                failure = statusText(status) + QStringLiteral("\n") + statement;
                ISC_STATUS_ARRAY ignored;
                isc_rollback_transaction(ignored, &tr);
                break;
            }
            if (isc_commit_transaction(status, &tr)) {
                failure = statusText(status);
                break;
            }
        }
        if (!failure.isEmpty()) {
            ISC_STATUS_ARRAY ignored;
            isc_drop_database(ignored, &db);
        } else {
            isc_detach_database(status, &db);
        }
    }
    if (failure.isEmpty() && forcedWrites && !setForcedWrites(path, user, password, true, &failure))
        QFile::remove(path);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

bool setForcedWrites(const QString &path, const QString &user, const QString &password, bool on,
                     QString *error)
{
    prepareEmbeddedEngine();
    isc_db_handle db = attach(path, user, password, on ? 1 : 0, error);
    if (!db)
        return false;
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &db);
    return true;
}

bool backup(const BackupRequest &request, QString *error)
{
    prepareEmbeddedEngine();
    ISC_STATUS_ARRAY status{};
    isc_svc_handle service = 0;
    QByteArray attach;
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    attach.append(char(isc_spb_user_name));
    attach.append(char(user.size()));
    attach.append(user);
    attach.append(char(isc_spb_password));
    attach.append(char(password.size()));
    attach.append(password);
    QByteArray serviceName = request.serviceManager.toUtf8();
    if (isc_service_attach(status, 0, serviceName.data(), &service, short(attach.size()), attach.data())) {
        if (error)
            *error = statusText(status);
        return false;
    }
    QByteArray start;
    start.append(char(isc_action_svc_backup));
    start.append(char(isc_spb_dbname));
    appendLength2(start, QFile::encodeName(request.database));
    start.append(char(isc_spb_bkp_file));
    appendLength2(start, QFile::encodeName(request.backupFile));
    start.append(char(isc_spb_options));
    const quint32 options = isc_spb_bkp_no_garbage_collect;
    for (int i = 0; i < 4; ++i)
        start.append(char((options >> (8 * i)) & 0xFF));
    start.append(char(isc_spb_verbose));
    bool ok = !isc_service_start(status, &service, nullptr, ushort(start.size()), start.data());
    QStringList output;
    while (ok) {
        char ask[] = {isc_info_svc_line};
        char answer[4096];
        if (isc_service_query(status, &service, nullptr, 0, nullptr, sizeof ask, ask, sizeof answer,
                              answer)) {
            ok = false;
            break;
        }
        if (answer[0] != isc_info_svc_line)
            break;
        const int length = int(isc_vax_integer(answer + 1, 2));
        if (length == 0)
            break;
        output << QString::fromLocal8Bit(answer + 3, length);
    }
    QString failure = ok ? QString() : statusText(status);
    if (ok) {
        for (const QString &line : output) {
            if (line.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive))
                failure += line + QLatin1Char('\n');
        }
    }
    ISC_STATUS_ARRAY ignored;
    isc_service_detach(ignored, &service);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure.trimmed();
        return false;
    }
    return true;
}

} // namespace FirebirdAdmin
