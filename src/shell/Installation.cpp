/*
 * Works out where an installation lives and builds one: its folders, Settings.ini, and a database
 * created locally or on a Firebird server with its seed rows. resolveHome, usesUserHome and
 * userHome choose the home folder in this order: --home, then PDKS_HOME, then the executable's
 * folder, or a per-user folder recorded in an INI file. create runs prepareFolder, creates the
 * database from schemaScript, connects, applies later schema steps and seeds rows in one
 * transaction, and removes the database again if any step after its creation fails. createOnServer
 * wraps create in SYSDBA steps that prepare and later restrict the owning user. join only checks
 * an existing server database before writing settings. connect and upgrade serve each login: open
 * the data module, then bring the schema up to date.
 */
#include "Installation.h"
#include "TerminationSignals.h"

#include "Demo.h"
#include "ExitBackup.h"
#include "Passwords.h"
#include "Platform.h"
#include "Session.h"
#include "Settings.h"
#include "reports/ReportSources.h"
#include "storage/FirebirdAdmin.h"
#include "storage/IndexStatistics.h"
#include "storage/SchemaUpgrade.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

// The schema lives in the static core library's resources, which need registering by hand.
static void registerStorageResources()
{
    // Sits in a free function outside namespace Installation because Q_INIT_RESOURCE cannot be
    // used inside a namespace; schemaScript calls it before every read of the resource.
    Q_INIT_RESOURCE(storage);
}

namespace Installation {

// Example: with no --home and no PDKS_HOME, an executable folder that holds the desktop entry
// gives userHome(); with PDKS_HOME=data the result is the absolute form of data, resolved against
// the current working folder.
QString resolveHome(const QString &fromCommandLine, const QString &executableFolder)
{
    // usesUserHome repeats the two emptiness tests, so the user's folder is taken only when
    // neither the command line nor the environment names a folder.
    if (usesUserHome(fromCommandLine, executableFolder))
        return userHome();
    if (!fromCommandLine.isEmpty())
        return QDir(fromCommandLine).absolutePath();
    // An unset variable and an empty one both give an empty string here, which matches the
    // qEnvironmentVariableIsEmpty test in usesUserHome.
    const QString fromEnvironment = qEnvironmentVariable("PDKS_HOME");
    return fromEnvironment.isEmpty() ? executableFolder : QDir(fromEnvironment).absolutePath();
}

bool usesUserHome(const QString &fromCommandLine, const QString &executableFolder)
{
    return fromCommandLine.isEmpty() && qEnvironmentVariableIsEmpty("PDKS_HOME") &&
           isInstalledProgram(executableFolder);
}

bool isInstalledProgram(const QString &executableFolder)
{
    // The relative path comes from a build-time macro; only the file's existence is tested, not
    // what it holds.
    return QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral(PDKS_DESKTOP_ENTRY_FROM_BIN)));
}

static QString userConfigFile()
{
    // QSettings creates this file on the first write; reading it while it is missing just gives
    // empty values.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pdks/pdks.ini");
}

QString defaultUserHome()
{
    // Only a path: nothing here creates the folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pdks");
}

QString userHome()
{
    const QString chosen =
        QSettings(userConfigFile(), QSettings::IniFormat).value(QStringLiteral("Home")).toString();
    // An empty or missing Home key falls back to the default; a relative stored value is made
    // absolute against the current working folder.
    return chosen.isEmpty() ? defaultUserHome() : QDir(chosen).absolutePath();
}

bool rememberUserHome(const QString &folder)
{
    QSettings config(userConfigFile(), QSettings::IniFormat);
    const QString absolute = QDir(folder).absolutePath();
    // Both sides are made absolute before comparing, so choosing the default folder removes the
    // key instead of storing a copy of the default.
    if (absolute == QDir(defaultUserHome()).absolutePath())
        config.remove(QStringLiteral("Home"));
    else
        config.setValue(QStringLiteral("Home"), absolute);
    // sync writes now so that status() reports a failed write before the caller goes on.
    config.sync();
    return config.status() == QSettings::NoError;
}

bool exists(const QString &home)
{
    const Settings settings(home);
    if (!QFileInfo::exists(settings.filePath()))
        return false;
    const QString database = settings.databasePath();
    // A server path cannot be checked from the file system, so for it the settings file alone
    // counts as an installation.
    return Settings::isServerPath(database) || QFileInfo::exists(database);
}

QString schemaScript()
{
    registerStorageResources();
    QFile file(QStringLiteral(":/storage/schema.sql"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

bool connect(const Settings &settings, TDmod &dmod, QString *error)
{
    // A failed open returns at once, so TerminationSignals::reassert runs only after a successful
    // connection.
    if (!dmod.open({settings.databasePath(), settings.databaseUser(), settings.databasePassword()}, error))
        return false;
    TerminationSignals::reassert();
    return true;
}

bool upgrade(const Settings &settings, const TDmod &dmod, QStringList *log, QString *error)
{
    // The lambda takes the backup; an empty file name means the backup failed, and false is
    // returned with the reason already in failure.
    const SchemaUpgrade::Result result = SchemaUpgrade::upgrade(dmod, [&](QString *failure) {
        const QString file = ExitBackup::take(settings, QDateTime::currentDateTime(), failure);
        if (file.isEmpty())
            return false;
        *log << QStringLiteral("Güncelleme öncesi yedek: ") + file;
        return true;
    });
    *log << result.log;
    if (result.error.isEmpty()) {
        // Statistics only guide the engine's choice of index: a refresh that fails (a user who does not own
        // the database) leaves them as they were and does not stop the login.
        if (result.to > result.from)
            IndexStatistics::refresh(dmod);
        else
            IndexStatistics::refreshIfStale(dmod);
        return true;
    }
    *error = QStringLiteral("Veri tabanı güncellenemedi (sürüm %1): ").arg(result.to) + result.error;
    return false;
}

// The installation folder without its database: folders, help pages, report layouts and Settings.ini.
static bool prepareFolder(Settings &settings, QString *error)
{
    const QString home = settings.home();
    // mkpath also succeeds for folders that already exist, so preparing a folder twice, as join
    // may, does not fail.
    for (const char *folder : {"Data", "Temp", "Report", "Transfer", "Yardim"}) {
        if (!QDir().mkpath(QDir(home).filePath(QString::fromLatin1(folder)))) {
            *error =
                QStringLiteral("Klasör oluşturulamadı: ") + QDir(home).filePath(QString::fromLatin1(folder));
            return false;
        }
    }
    // Copies only the pages that are missing, so edited pages stay.
    if (!Platform::installHelpPages(home)) {
        *error =
            QStringLiteral("Yardım sayfaları yazılamadı: ") + QDir(home).filePath(QStringLiteral("Yardim"));
        return false;
    }
    if (!Report::installLayouts(home)) {
        *error = QStringLiteral("Rapor şablonları yazılamadı: ") + Report::layoutFolder(home);
        return false;
    }
    // A new local installation backs up through the local engine rather than the default server name.
    if (settings.text(QStringLiteral("Database"), QStringLiteral("ServerStatus")).isEmpty() &&
        !Settings::isServerPath(settings.databasePath()))
        settings.setText(QStringLiteral("Database"), QStringLiteral("ServerStatus"), QStringLiteral("0"));
    settings.writeDefaults();
    // Nothing reaches disk before save; its failure is reported with the settings file's path.
    if (!settings.save()) {
        *error = QStringLiteral("Ayar dosyası yazılamadı: ") + settings.filePath();
        return false;
    }
    return true;
}

void pointAtServer(Settings &settings, const ServerDatabase &server)
{
    QString host;
    QString path;
    // The return value is not tested here; both callers in this file run checkServerDatabase
    // first, which rejects paths that do not split.
    FirebirdAdmin::splitServerPath(server.database, &host, &path);
    const QString section = QStringLiteral("Database");
    settings.setDatabasePath(server.database);
    settings.setText(section, QStringLiteral("Folder"), path);
    settings.setText(section, QStringLiteral("ServerStatus"), QStringLiteral("1"));
    settings.setText(section, QStringLiteral("Server"), host);
    settings.setText(section, QStringLiteral("Protocol"), QStringLiteral("0"));
    // The database user and its password are written to the settings, so the connection and the
    // backups use them later.
    settings.setText(section, QStringLiteral("User"), server.user);
    settings.setText(section, QStringLiteral("Password"), server.password);
}

// Three tests in order: host:path form, a valid user name with a non-empty password, and a user
// other than SYSDBA. The name is normalised by databaseUserName before it is compared, so the test
// applies to the name that will be stored.
static bool checkServerDatabase(const ServerDatabase &server, QString *error)
{
    QString host;
    QString path;
    if (!FirebirdAdmin::splitServerPath(server.database, &host, &path)) {
        *error = QStringLiteral("Sunucu veri tabanı SUNUCU:YOL biçiminde verilmeli (örnek: "
                                "127.0.0.1/3050:/srv/pdks/pdks.fdb): ") +
                 server.database;
        return false;
    }
    if (FirebirdAdmin::databaseUserName(server.user).isEmpty() || server.password.isEmpty()) {
        *error = QStringLiteral("Veri tabanı kullanıcısının adı (harfle başlayan, harf, rakam ve _) ve "
                                "parolası gerekli.");
        return false;
    }
    if (FirebirdAdmin::databaseUserName(server.user) == QLatin1String("SYSDBA")) {
        *error = QStringLiteral("Program sunucuya SYSDBA ile değil, kendi kullanıcısıyla bağlanır.");
        return false;
    }
    return true;
}

// Order: validate, require the SYSDBA password, prepare the owner on the server, refuse an
// existing owner unless userMayExist, point the settings at the server, create, then revoke the
// creation right. revoke runs on every path that reaches prepareOwner.
bool createOnServer(Settings &settings, const ServerDatabase &server, const QString &sysdbaPassword,
                    bool userMayExist, const QString &adminPassword, bool demo, QString *error)
{
    if (!checkServerDatabase(server, error))
        return false;
    if (sysdbaPassword.isEmpty()) {
        *error = QStringLiteral("Sunucuda veri tabanı oluşturmak için SYSDBA parolası gerekli "
                                "(--sysdba-password ya da PDKS_SYSDBA_PASSWORD).");
        return false;
    }
    const QString sysdba = QStringLiteral("SYSDBA");
    // The owner carries the normalised user name, so the server user and the stored setting match.
    const ServerDatabase owner{server.database, FirebirdAdmin::databaseUserName(server.user),
                               server.password};
    // The right to create databases is only needed for this one.
    const auto revoke = [&](QString *failure) {
        return FirebirdAdmin::revokeCreation(owner.database, sysdba, sysdbaPassword, owner.user, failure);
    };
    bool existed = false;
    if (!FirebirdAdmin::prepareOwner(owner.database, sysdba, sysdbaPassword, owner.user, owner.password,
                                     &existed, error)) {
        *error = QStringLiteral("Sunucuda veri tabanı oluşturulamadı: ") + *error;
        QString ignored;
        // The revoke failure is dropped here because the earlier error is the one reported.
        revoke(&ignored);
        return false;
    }
    if (existed && !userMayExist) {
        *error = QStringLiteral("Veri tabanı kullanıcısı %1 sunucuda zaten var: parolasını --db-password ile "
                                "veriniz.")
                     .arg(owner.user);
        QString ignored;
        revoke(&ignored);
        return false;
    }
    pointAtServer(settings, owner);
    // create connects through the settings just written, so the database is made by the owner, not
    // by SYSDBA.
    const bool created = create(settings, adminPassword, demo, error);
    QString revokeFailure;
    // revoke runs whether create succeeded or not; its failure replaces the result only when
    // create succeeded, otherwise create's error stays.
    if (!revoke(&revokeFailure) && created) {
        *error =
            QStringLiteral("Veri tabanı oluşturuldu, ancak kullanıcının veri tabanı oluşturma yetkisi geri "
                           "alınamadı: ") +
            revokeFailure;
        return false;
    }
    return created;
}

bool join(Settings &settings, const ServerDatabase &server, QString *error)
{
    if (!checkServerDatabase(server, error))
        return false;
    const ServerDatabase user{server.database, FirebirdAdmin::databaseUserName(server.user), server.password};
    // A connection of its own, closed again before any settings are written.
    TDmod dmod(QStringLiteral("pdks-join"));
    if (!dmod.open({user.database, user.user, user.password}, error))
        return false;
    try {
        // The count is discarded: the query only proves that the KULLANICI table exists and can be
        // read by this user.
        dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM KULLANICI"));
    } catch (const DbError &failure) {
        *error = failure.message();
        return false;
    }
    dmod.close();
    pointAtServer(settings, user);
    // pointAtServer fills the settings first so prepareFolder saves them with the server entries.
    return prepareFolder(settings, error);
}

bool create(Settings &settings, const QString &adminPassword, bool demo, QString *error, bool forcedWrites)
{
    // size() counts UTF-16 code units, so the 10-character limit applies to those units.
    if (adminPassword.isEmpty() || adminPassword.size() > 10) {
        *error = QStringLiteral("ADMIN parolası 1 ile 10 karakter arasında olmalıdır.");
        return false;
    }
    // The folders and Settings.ini are written before the database, so they remain when a later
    // step fails.
    if (!prepareFolder(settings, error))
        return false;
    const QString path = settings.databasePath();
    // Only a local file can be tested here; a server path goes straight to createDatabase.
    if (!Settings::isServerPath(path) && QFileInfo::exists(path)) {
        *error = QStringLiteral("Veri tabanı zaten var, dokunulmadı: ") + path;
        return false;
    }
    if (!FirebirdAdmin::createDatabase(path, settings.databaseUser(), settings.databasePassword(),
                                       schemaScript(), error, forcedWrites))
        return false;

    TDmod dmod(QStringLiteral("pdks-init"));
    // A database without its seed rows is of no use: remove it again so that init can be repeated.
    const auto discard = [&] {
        dmod.close();
        if (Settings::isServerPath(path))
            FirebirdAdmin::dropDatabase(path, settings.databaseUser(), settings.databasePassword(), nullptr);
        else
            QFile::remove(path);
    };
    // connect opens the new database through the settings, the same way a login does.
    if (!connect(settings, dmod, error)) {
        discard();
        return false;
    }
    // schema.sql is the first version; a new database takes every later step at once.
    if (const SchemaUpgrade::Result upgraded = SchemaUpgrade::upgrade(dmod); !upgraded.error.isEmpty()) {
        *error = upgraded.error;
        discard();
        return false;
    }
    try {
        // All seed rows are in one transaction; an exception before commit reaches the catch,
        // which removes the whole database.
        Transaction transaction(dmod);
        dmod.exec(QStringLiteral("INSERT INTO YUVARLA (SAAT, SYON, UCRET, UYON) VALUES (1, '-', 0.01, '+')"));
        dmod.exec(QStringLiteral(
            "INSERT INTO GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) VALUES (0, 0, 0, 0, 0)"));
        // The administrator row gets one column per right, each set to -1. Example: three rights
        // give seven columns and seven "?" marks.
        QStringList columns{QStringLiteral("KAD"), QStringLiteral("PASS"), QStringLiteral("USERNAME"),
                            QStringLiteral("USERSURNAME")};
        QVariantList values{AdminUser, Passwords::hash(adminPassword), QStringLiteral("Sistem"),
                            QStringLiteral("Yöneticisi")};
        for (const RightColumn &right : rightColumns()) {
            columns << QString::fromLatin1(right.column);
            values << -1;
        }
        QStringList marks;
        // One placeholder per value keeps the column list, the marks and the bound values the same
        // length.
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        dmod.exec(QStringLiteral("INSERT INTO KULLANICI (%1) VALUES (%2)")
                      .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
        // Seed fillers run in the order seedFillers() returns them, inside the same transaction.
        for (const SeedFiller &seed : std::as_const(seedFillers()))
            seed(dmod);
        if (demo) {
            // Demo rows are dated from today's date.
            const DemoContext context{dmod, settings, QDate::currentDate()};
            for (const DemoFiller &filler : std::as_const(demoFillers()))
                filler(context);
        }
        transaction.commit();
    } catch (const DbError &failure) {
        *error = failure.message();
        discard();
        return false;
    }
    // The indexes were made on empty tables; the seed and demo rows give them their first statistics.
    IndexStatistics::refresh(dmod);
    return true;
}

} // namespace Installation
