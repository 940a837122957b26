/*
 * Administers Firebird databases through the client library's ISC calls: creating a database and
 * loading a schema script into it, switching synchronous writes, dropping, backing up into a local
 * file, restoring, and letting a server user create databases. Database work attaches with a
 * hand-built parameter block. Backup, restore and user creation go through a services-manager
 * attachment held by Service, whose query loop hands each answer cluster to a callback. The calls
 * that attach run prepareEmbeddedEngine first, so FIREBIRD names a root before the client library
 * starts. Failures come back as the client's interpreted status messages or as messages written
 * here.
 */
#include "FirebirdAdmin.h"

#include "EngineRoot.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <ibase.h>

namespace FirebirdAdmin {
namespace {

// fb_interpret writes one message of the status vector into the buffer and advances vector past
// it, returning a positive length while messages remain; the messages are joined with spaces.
QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1Char(' '));
}

// Makes an SQL string literal by doubling each quote: it's becomes 'it''s'.
QByteArray quoted(const QByteArray &value)
{
    QByteArray escaped = value;
    escaped.replace('\'', "''");
    return '\'' + escaped + '\'';
}

// Writes a services-block string as a two-byte little-endian length followed by the bytes; a
// 300-byte value is preceded by 0x2C 0x01.
void appendLength2(QByteArray &buffer, const QByteArray &value)
{
    buffer.append(char(value.size() & 0xFF));
    buffer.append(char((value.size() >> 8) & 0xFF));
    buffer.append(value);
}

// A database parameter block holds the version tag, then user name and password clusters of tag,
// one-byte length and UTF-8 bytes. Because the length is a single byte, each value must stay under
// 256 bytes.
QByteArray connectionBlock(const QString &user, const QString &password)
{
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
    return dpb;
}

// Attaches with the given synchronous-write setting (-1 leaves it as it is); 0 on failure.
isc_db_handle attach(const QString &path, const QString &user, const QString &password, int forcedWrites,
                     QString *error)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    QByteArray dpb = connectionBlock(user, password);
    // A cluster of tag, length 1 and the value 0 or 1.
    if (forcedWrites >= 0) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(forcedWrites));
    }
    const QByteArray file = QFile::encodeName(path);
    // A path length of 0 tells the client the name is zero-terminated.
    if (isc_attach_database(status, 0, file.constData(), &db, short(dpb.size()), dpb.constData())) {
        if (error)
            *error = statusText(status);
        return 0;
    }
    return db;
}

} // namespace

// Cuts an isql-style script into statements at the current terminator, which SET TERM changes;
// whole-line -- comments are skipped and SET SQL DIALECT statements dropped. For example, the line
// SET TERM ^ ; flushes SET TERM ^ at the semicolon, so the terminator becomes ^ and a procedure
// body's inner semicolons stay inside one statement until ^. A later SET TERM ; ^ flushes SET TERM
// ; and restores the semicolon.
QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Empty pieces, such as what follows a line's last terminator, are dropped; SET TERM pieces
    // only change the terminator and are never returned.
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
        // A line may hold several terminators; each one closes a statement and the rest of the
        // line is searched again.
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
    // Text after the last terminator still counts as a statement.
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
    // The database gets an 8192-byte page size and WIN1254 as its default character set; here user
    // and password travel as quoted literals inside the statement.
    const QByteArray create = "CREATE DATABASE " + quoted(QFile::encodeName(path)) + " USER " +
                              quoted(user.toUtf8()) + " PASSWORD " + quoted(password.toUtf8()) +
                              " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254";
    // With a zero database handle, the statement creates the database and leaves db attached to
    // it.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, create.constData(), 1, nullptr)) {
        if (error)
            *error = statusText(status);
        return false;
    }
    // Detached so that the next attach can carry a forced-write setting in its parameter block.
    isc_detach_database(status, &db);
    // The script commits once per statement; without synchronous writes that takes a fraction of the time.
    QString failure;
    db = attach(path, user, password, 0, &failure);
    if (db) {
        // If the attach failed, failure already holds its message and no statement runs. Each
        // statement gets its own transaction and is committed before the next, so the objects one
        // statement defines exist for the ones after it.
        for (const QString &statement : splitScript(script)) {
            const QByteArray sql = statement.toUtf8();
            tr = 0;
            if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr)) {
                failure = statusText(status);
                break;
            }
            if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 1, nullptr)) {
                // The failing statement is added to the message so the caller can see which one it
                // was.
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
        // Any failure drops the partly built database instead of leaving it on disk.
        if (!failure.isEmpty()) {
            ISC_STATUS_ARRAY ignored;
            isc_drop_database(ignored, &db);
        } else {
            isc_detach_database(status, &db);
        }
    }
    // Synchronous writes are switched on only after a successful script; if that switch fails, the
    // file is removed and false is returned.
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
    // The setting travels in the attach's parameter block, and the attachment is detached straight
    // away.
    isc_db_handle db = attach(path, user, password, on ? 1 : 0, error);
    if (!db)
        return false;
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &db);
    return true;
}

namespace {

// A services manager attachment that detaches when it goes.
class Service
{
public:
    // Builds a services parameter block with the same one-byte-length clusters as connectionBlock.
    // On failure the handle is reset to 0, so attached() is false and the destructor skips the
    // detach.
    Service(const QString &name, const QString &user, const QString &password, QString *error)
    {
        prepareEmbeddedEngine();
        QByteArray spb;
        spb.append(char(isc_spb_version));
        spb.append(char(isc_spb_current_version));
        const QByteArray userBytes = user.toUtf8();
        const QByteArray passwordBytes = password.toUtf8();
        spb.append(char(isc_spb_user_name));
        spb.append(char(userBytes.size()));
        spb.append(userBytes);
        spb.append(char(isc_spb_password));
        spb.append(char(passwordBytes.size()));
        spb.append(passwordBytes);
        QByteArray serviceName = name.toUtf8();
        ISC_STATUS_ARRAY status{};
        if (isc_service_attach(status, 0, serviceName.data(), &m_handle, short(spb.size()), spb.data())) {
            m_handle = 0;
            if (error)
                *error = statusText(status);
        }
    }
    ~Service()
    {
        ISC_STATUS_ARRAY ignored;
        if (m_handle)
            isc_service_detach(ignored, &m_handle);
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    bool attached() const { return m_handle != 0; }

    bool start(const QByteArray &request, QString *error)
    {
        ISC_STATUS_ARRAY status{};
        QByteArray copy = request;
        if (isc_service_start(status, &m_handle, nullptr, ushort(copy.size()), copy.data())) {
            *error = statusText(status);
            return false;
        }
        return true;
    }

    // Asks for one item; the answer's clusters are handed to sink(item, data) until isc_info_end. False
    // with the server's message when the query fails.
    bool query(char item, const std::function<void(char, const QByteArray &)> &sink, QString *error)
    {
        ISC_STATUS_ARRAY status{};
        char ask[] = {item};
        // Each query uses one fixed 32 KiB answer buffer; output that does not fit is left for a
        // later query.
        QByteArray answer(32 * 1024, '\0');
        if (isc_service_query(status, &m_handle, nullptr, 0, nullptr, sizeof ask, ask, ushort(answer.size()),
                              answer.data())) {
            *error = statusText(status);
            return false;
        }
        int at = 0;
        // Each cluster starts with a tag. Line and to-eof clusters carry a two-byte little-endian
        // length and that many bytes, so tag, 05 00, hello gives sink(tag, hello) and moves at 8
        // bytes on from the tag. Any other tag, such as isc_info_truncated, goes to sink with
        // empty data, and no length is read for it.
        while (at < answer.size() && answer.at(at) != char(isc_info_end)) {
            const char kind = answer.at(at++);
            if (kind == char(isc_info_svc_line) || kind == char(isc_info_svc_to_eof)) {
                const int length = int(isc_vax_integer(answer.constData() + at, 2));
                at += 2;
                sink(kind, answer.mid(at, length));
                at += length;
            } else {
                sink(kind, {});
            }
        }
        return true;
    }

private:
    isc_svc_handle m_handle = 0;
};

void appendOptions(QByteArray &buffer, quint32 options)
{
    // The options cluster is the tag followed by a 32-bit little-endian bit mask.
    buffer.append(char(isc_spb_options));
    for (int i = 0; i < 4; ++i)
        buffer.append(char((options >> (8 * i)) & 0xFF));
}

} // namespace

bool backup(const BackupRequest &request, QString *error)
{
    QString failure;
    Service service(request.serviceManager, request.user, request.password, &failure);
    QFile file(request.backupFile);
    if (service.attached()) {
        // NewOnly refuses a file that already exists, and owner-only permissions are set before
        // any backup data is written.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            failure = QStringLiteral("Yedek dosyası yazılamadı: ") + request.backupFile;
        } else {
            QByteArray start;
            start.append(char(isc_action_svc_backup));
            start.append(char(isc_spb_dbname));
            appendLength2(start, QFile::encodeName(request.database));
            start.append(char(isc_spb_bkp_file));
            // Naming stdout makes the services manager hand the backup stream back through
            // queries, so this process writes it to the local file.
            appendLength2(start, QByteArrayLiteral("stdout"));
            // Asks the backup not to collect garbage while it reads.
            appendOptions(start, isc_spb_bkp_no_garbage_collect);
            if (service.start(start, &failure)) {
                // The stream ends with an empty cluster; a truncated answer only means more is coming.
                bool more = true;
                while (more && failure.isEmpty()) {
                    more = false;
                    const bool asked = service.query(
                        char(isc_info_svc_to_eof),
                        [&](char kind, const QByteArray &data) {
                            // Another round follows if this answer brought data or said it was
                            // truncated; a round with neither ends the loop.
                            if (kind == char(isc_info_truncated) || !data.isEmpty())
                                more = true;
                            if (!data.isEmpty() && file.write(data) != data.size())
                                failure = QStringLiteral("Yedek dosyası yazılamadı: ") + request.backupFile;
                        },
                        &failure);
                    if (!asked)
                        break;
                }
            }
            // An empty backup file counts as a failure too.
            if (failure.isEmpty() && (!file.flush() || file.size() == 0))
                failure = QStringLiteral("Yedek dosyası yazılamadı: ") + request.backupFile;
        }
    }
    if (!failure.isEmpty()) {
        // Only a file this call opened is removed, so an existing file refused by NewOnly stays
        // untouched.
        if (file.isOpen())
            file.remove();
        if (error)
            *error = failure.trimmed();
        return false;
    }
    return true;
}

bool dropDatabase(const QString &path, const QString &user, const QString &password, QString *error)
{
    prepareEmbeddedEngine();
    isc_db_handle db = attach(path, user, password, -1, error);
    if (!db)
        return false;
    ISC_STATUS_ARRAY status{};
    // A successful drop also ends the attachment; when the drop fails, the handle is detached here
    // with -1 having left forced writes as they were.
    if (isc_drop_database(status, &db)) {
        if (error)
            *error = statusText(status);
        ISC_STATUS_ARRAY ignored;
        isc_detach_database(ignored, &db);
        return false;
    }
    return true;
}

bool splitServerPath(const QString &database, QString *server, QString *path)
{
    const int colon = database.indexOf(QLatin1Char(':'));
    // The name is accepted only as SERVER:PATH, with a server name of at least two characters, no
    // leading slash and a non-empty path. db1:/data/a.fdb gives db1 and /data/a.fdb, while
    // C:/a.fdb (colon at index 1) and /a:b are refused.
    if (colon < 2 || database.startsWith(QLatin1Char('/')) || colon + 1 >= database.size())
        return false;
    *server = database.left(colon);
    *path = database.mid(colon + 1);
    return true;
}

QString databaseUserName(const QString &name)
{
    // The name must be a letter followed by at most 30 letters, digits or underscores, and is
    // returned in upper case; anything else gives an empty name. Only names of this shape are
    // placed unquoted into GRANT and REVOKE.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    return plain.match(name).hasMatch() ? name.toUpper() : QString();
}

namespace {

// Runs one statement in a transaction of its own on an attached database.
bool executeOn(isc_db_handle &db, const QByteArray &sql, QString *error)
{
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr)) {
        *error = statusText(status);
        return false;
    }
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 1, nullptr)) {
        *error = statusText(status);
        ISC_STATUS_ARRAY ignored;
        isc_rollback_transaction(ignored, &tr);
        return false;
    }
    if (isc_commit_transaction(status, &tr)) {
        *error = statusText(status);
        return false;
    }
    return true;
}

// Runs one statement as the administrator from inside the database at `database`, or, where there is none
// yet, from inside an empty one made there and dropped again (which proves the place free and writable).
bool executeAsAdministrator(const QString &database, const QString &adminUser, const QString &adminPassword,
                            const QByteArray &sql, bool mustBeNew, QString *error)
{
    prepareEmbeddedEngine();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    QString ignored;
    // Unless mustBeNew is set, an existing database at that path is used; its attach error is
    // discarded because a failed attach only means that a new database is tried.
    if (!mustBeNew && (db = attach(database, adminUser, adminPassword, -1, &ignored)) != 0) {
        const bool done = executeOn(db, sql, error);
        isc_detach_database(status, &db);
        return done;
    }
    const QByteArray file = QFile::encodeName(database);
    const QByteArray dpb = connectionBlock(adminUser, adminPassword);
    // With mustBeNew set, a file already at the path makes this create fail, so nothing runs.
    if (isc_create_database(status, 0, file.constData(), &db, short(dpb.size()), dpb.constData(), 0)) {
        *error = statusText(status);
        return false;
    }
    const bool done = executeOn(db, sql, error);
    // A failed drop reports its own message only when the statement succeeded, and keeps the
    // statement's error otherwise; the handle is then detached.
    if (isc_drop_database(status, &db)) {
        if (done)
            *error = statusText(status);
        ISC_STATUS_ARRAY ignoredStatus;
        isc_detach_database(ignoredStatus, &db);
        return false;
    }
    return done;
}

} // namespace

bool prepareOwner(const QString &database, const QString &adminUser, const QString &adminPassword,
                  const QString &user, const QString &password, bool *userExisted, QString *error)
{
    QString server;
    QString path;
    const QString name = databaseUserName(user);
    if (!splitServerPath(database, &server, &path) || name.isEmpty()) {
        *error = QStringLiteral("Sunucu yolu (SUNUCU:YOL) ve geçerli bir veri tabanı kullanıcı adı gerekli.");
        return false;
    }
    // First the grant, which also proves the place free and writable, so that a refusal adds no user.
    if (!executeAsAdministrator(database, adminUser, adminPassword,
                                "GRANT CREATE DATABASE TO USER " + name.toUtf8(), true, error))
        return false;
    // The services manager is reached on the database's own server, so srv:/d/a.fdb gives
    // srv:service_mgr.
    QString failure;
    Service service(server + QStringLiteral(":service_mgr"), adminUser, adminPassword, &failure);
    if (!service.attached()) {
        *error = failure;
        return false;
    }
    // The add-user request names the user in upper case with the given password, both as
    // two-byte-length strings.
    QByteArray add;
    add.append(char(isc_action_svc_add_user));
    add.append(char(isc_spb_sec_username));
    appendLength2(add, name.toUtf8());
    add.append(char(isc_spb_sec_password));
    appendLength2(add, password.toUtf8());
    // Once the administrator is attached, the one refusal left is a user of that name.
    *userExisted = !service.start(add, &failure);
    // Returns true whether the user was added or already existed; userExisted tells which.
    return true;
}

bool revokeCreation(const QString &database, const QString &adminUser, const QString &adminPassword,
                    const QString &user, QString *error)
{
    const QString name = databaseUserName(user);
    QString failure;
    // An unusable name gives false without touching the server. Unlike prepareOwner, this reuses
    // an existing database at the path.
    const bool done =
        !name.isEmpty() &&
        executeAsAdministrator(database, adminUser, adminPassword,
                               "REVOKE CREATE DATABASE FROM USER " + name.toUtf8(), false, &failure);
    if (!done && error)
        *error = failure;
    return done;
}

bool restore(const QString &backupFile, const QString &database, const QString &user, const QString &password,
             QString *error)
{
    QString failure;
    // Uses the local services manager. isc_spb_res_create has the restore build a new database,
    // and verbose mode makes the server report its steps as lines, which are read until a query
    // returns no non-empty line.
    Service service(QStringLiteral("service_mgr"), user, password, &failure);
    if (service.attached()) {
        QByteArray start;
        start.append(char(isc_action_svc_restore));
        start.append(char(isc_spb_bkp_file));
        appendLength2(start, QFile::encodeName(backupFile));
        start.append(char(isc_spb_dbname));
        appendLength2(start, QFile::encodeName(database));
        appendOptions(start, isc_spb_res_create);
        start.append(char(isc_spb_verbose));
        if (service.start(start, &failure)) {
            QStringList output;
            bool more = true;
            while (more && failure.isEmpty()) {
                more = false;
                if (!service.query(
                        char(isc_info_svc_line),
                        [&](char kind, const QByteArray &data) {
                            if (kind == char(isc_info_svc_line) && !data.isEmpty()) {
                                output << QString::fromLocal8Bit(data);
                                more = true;
                            }
                        },
                        &failure))
                    break;
            }
            // Lines that contain ERROR, in any letter case, are taken as failures and collected
            // into the message.
            for (const QString &line : std::as_const(output)) {
                if (line.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive))
                    failure += line + QLatin1Char('\n');
            }
        }
    }
    if (!failure.isEmpty()) {
        if (error)
            *error = failure.trimmed();
        return false;
    }
    return true;
}

} // namespace FirebirdAdmin
