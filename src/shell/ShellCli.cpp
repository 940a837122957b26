/*
 * Implements the command-line front end: argument lookup on CliContext, a CliSession that
 * connects, authenticates and upgrades the database, and the init, status, demo, backup, restore
 * and upgrade commands. Each command is tied to its name by a namespace-scope CliRegistration
 * object built during static initialisation. Commands that touch data call CliSession::login
 * first, because login opens the connection, upgrades the schema and sets the current user. Errors
 * go to the error stream through fail and give exit status 1; success prints to out and returns 0.
 */
#include "Cli.h"

#include "Demo.h"
#include "Dialogs.h"
#include "ExitBackup.h"
#include "Installation.h"
#include "Session.h"
#include "Settings.h"
#include "UserAccounts.h"
#include "storage/SchemaUpgrade.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFileInfo>

#include <QDate>
#include <QRandomGenerator>

QString CliContext::option(const QString &name, const QString &fallback) const
{
    // Only the first occurrence counts, and a name in the last position gives the fallback. For
    // "--to" in ["f.gbk", "--to"], the result is the fallback.
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

QStringList CliContext::options(const QString &name) const
{
    QStringList values;
    // Collects the value after every occurrence, so "--x a --x b" gives [a, b]. An occurrence in
    // the last position contributes nothing.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == name)
            values << arguments.at(i + 1);
    }
    return values;
}

bool CliContext::hasFlag(const QString &name) const
{
    // Matches whole arguments only; a flag's position and anything after it are ignored.
    return arguments.contains(name);
}

int CliContext::fail(const QString &message)
{
    // simplified() folds line breaks and repeated spaces, so a multi-line database message prints
    // on one line.
    err << message.simplified() << "\n";
    err.flush();
    return 1;
}

// The Session keeps references to this object's data module and dialogs, so it is usable only
// while this CliSession lives.
CliSession::CliSession(CliContext &context, const QString &connectionName)
    : m_context(context)
    , m_dmod(connectionName)
    , m_session(context.settings, m_dmod, m_dialogs)
{}

bool CliSession::login()
{
    CliContext &context = m_context;
    QString error;
    // The connection is opened before the user name is checked. If the database is unreachable, a
    // missing --user is therefore reported as a connection error.
    if (!Installation::connect(context.settings, m_dmod, &error)) {
        context.fail(QStringLiteral("Veri Tabanı Bağlantı Hatası: ") + error);
        return false;
    }
    if (context.user.isEmpty()) {
        context.fail(QStringLiteral(
            "Kullanıcı adı gerekli: --user ve --password (ya da PDKS_USER ve PDKS_PASSWORD)."));
        return false;
    }
    try {
        // A wrong name or password returns false here. A database failure during the lookup
        // arrives as a DbError and is reported with its own message.
        if (!UserAccounts::authenticate(m_dmod, context.user, context.password)) {
            context.fail(QStringLiteral("Girmiş olduğunuz Kullanıcı Adı veya Parola yanlış."));
            return false;
        }
    } catch (const DbError &failure) {
        context.fail(failure.message());
        return false;
    }
    QStringList upgradeLog;
    QString upgradeError;
    // The schema is upgraded on every login, after authentication, so each command that logs in
    // also brings the database up to date. The upgrade's log lines print before the command's own
    // output.
    if (!Installation::upgrade(context.settings, m_dmod, &upgradeLog, &upgradeError)) {
        context.fail(upgradeError);
        return false;
    }
    for (const QString &line : std::as_const(upgradeLog))
        context.out << line << "\n";
    // The user is set last, so the session has no user while any earlier step can still fail.
    m_session.setCurrentUser(context.user);
    return true;
}

bool CliSession::enter(const QString &right)
{
    if (!login())
        return false;
    if (!CheckRight(m_session, right)) {
        // CheckRight reports through the dialogs. The command-line dialogs keep the last title and
        // text, and these become the error line here.
        m_context.fail(m_dialogs.lastTitle + QStringLiteral(": ") + m_dialogs.lastText);
        return false;
    }
    return true;
}

namespace {

// A password for the program's database user when none is given: 24 letters and digits.
QString generatedPassword()
{
    // The set leaves out I, O, l, 0 and 1, which leaves 57 characters.
    static const QString characters =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 24; ++i)
        password += characters.at(QRandomGenerator::system()->bounded(int(characters.size())));
    return password;
}

// The value of an option, else of an environment variable (which keeps it out of the process list).
QString secretOption(const CliContext &context, const QString &name, const char *variable)
{
    const QString value = context.option(name);
    // An option given with an empty value also falls through to the environment variable.
    return value.isEmpty() ? qEnvironmentVariable(variable) : value;
}

int runInit(CliContext &context)
{
    // With --server, a database on a server is either created or joined. Without it, a local
    // database is created and --join is refused.
    const QString server = context.option(QStringLiteral("--server"));
    const bool join = context.hasFlag(QStringLiteral("--join"));
    QString error;
    if (!server.isEmpty()) {
        const QString given = secretOption(context, QStringLiteral("--db-password"), "PDKS_DB_PASSWORD");
        const Installation::ServerDatabase database{
            server, context.option(QStringLiteral("--db-user"), QStringLiteral("PDKS")),
            given.isEmpty() && !join ? generatedPassword() : given};
        if (join) {
            if (!Installation::join(context.settings, database, &error))
                return context.fail(QStringLiteral("Sunucudaki veri tabanına katılınamadı: ") + error);
            context.out << "Kurulum hazır: " << context.settings.home() << "\n"
                        << "Veri tabanı: " << context.settings.databasePath() << " (kullanıcı "
                        << context.settings.databaseUser() << ")\n";
            return 0;
        }
        const QString password = context.option(QStringLiteral("--admin-password"));
        if (password.isEmpty())
            return context.fail(QStringLiteral("--admin-password gerekli."));
        // The SYSDBA password is read only on this path, where the server database is created.
        if (!Installation::createOnServer(
                context.settings, database,
                secretOption(context, QStringLiteral("--sysdba-password"), "PDKS_SYSDBA_PASSWORD"),
                !given.isEmpty(), password, context.hasFlag(QStringLiteral("--demo")), &error))
            return context.fail(error);
        context.out
            << "Kurulum hazır: " << context.settings.home() << "\n"
            << "Veri tabanı: " << context.settings.databasePath() << " (sahibi "
            << context.settings.databaseUser() << ", parolası Data/Settings.ini içinde)\n"
            << "Diğer iş istasyonları: PDKS_DB_PASSWORD=<parola> pdks-cli --home KLASÖR init --server "
            << context.settings.databasePath() << " --db-user " << context.settings.databaseUser()
            << " --join\n";
        return 0;
    }
    if (join)
        return context.usageError(QStringLiteral("--join yalnızca --server ile kullanılır."));
    const QString password = context.option(QStringLiteral("--admin-password"));
    if (password.isEmpty())
        return context.fail(QStringLiteral("--admin-password gerekli."));
    // --demo is passed on so the installation is created together with the demo company.
    if (!Installation::create(context.settings, password, context.hasFlag(QStringLiteral("--demo")), &error))
        return context.fail(error);
    context.out << "Kurulum hazır: " << context.settings.home() << "\n"
                << "Veri tabanı: " << context.settings.databasePath() << "\n";
    return 0;
}

int runStatus(CliContext &context)
{
    CliSession cli(context);
    if (!cli.login())
        return 1;
    const TDmod &dmod = cli.dmod();
    context.out << "Veri tabanı: " << dmod.databaseName() << "\n"
                << "Kullanıcı : " << cli.session().currentUser() << " (giriş başarılı)\n";
    try {
        // The active company is the FIRMA row whose AKTIF is '*'.
        const QVariant company = dmod.scalar(QStringLiteral("SELECT AD FROM FIRMA WHERE AKTIF = '*'"));
        context.out << "Firma : " << company.toString() << "\n";
        const QList<QPair<QString, QString>> tables = {
            {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı")},
            {QStringLiteral("FIRMA"), QStringLiteral("Firma")},
            {QStringLiteral("GRUP"), QStringLiteral("Çalışma grubu")},
            {QStringLiteral("PUANBILGI"), QStringLiteral("Günlük çalışma saati")},
            {QStringLiteral("TATIL"), QStringLiteral("Tatil")},
            {QStringLiteral("BORDRO"), QStringLiteral("Bordro alanı")},
            {QStringLiteral("KIMLIK"), QStringLiteral("Personel")},
            {QStringLiteral("GIRCIK"), QStringLiteral("Giriş-çıkış kaydı")},
            {QStringLiteral("PUANTAJ"), QStringLiteral("Günlük puantaj satırı")},
            {QStringLiteral("UCRETLER"), QStringLiteral("Ücret satırı")},
        };
        // Table names come from the fixed list above, which is why they can be put into the
        // statement text. The first count that fails stops the loop and returns 1 through fail.
        for (const auto &[table, caption] : tables)
            context.out << caption << ": "
                        << dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// Backs up as the main menu's "Yedekle" does: any logged-in user may.
int runBackup(CliContext &context)
{
    CliSession cli(context);
    if (!cli.login())
        return 1;
    // Here login only checks the user and brings the schema up to date; the connection is closed
    // before the backup is taken.
    cli.dmod().close();
    QString error;
    const QString file = ExitBackup::take(context.settings, QDateTime::currentDateTime(), &error);
    // An empty file name from take marks failure, with the reason in error.
    if (file.isEmpty())
        return context.fail(QStringLiteral("Yedekleme başarısız: ") + error);
    context.out << "Yedek alındı: " << file << "\n";
    return 0;
}

// Restores into a new file beside the live database (or --to); the settings keep naming the live one.
int runRestore(CliContext &context)
{
    // The backup file must be the first argument after the command name. A first argument that
    // starts with "--" is treated as a missing file.
    if (context.arguments.isEmpty() || context.arguments.first().startsWith(QLatin1String("--")))
        return context.fail(
            QStringLiteral("Geri yüklenecek yedek dosyası belirtilmeli: restore DOSYA [--to YOL]"));
    CliSession cli(context);
    if (!cli.login())
        return 1;
    cli.dmod().close();
    const QString backupFile = QFileInfo(context.arguments.first()).absoluteFilePath();
    QString target = context.option(QStringLiteral("--to"));
    // Without --to, the target name uses the current time in yyyyMMdd_HHmmss form under Data, so
    // each restore made in a different second gets a new file.
    target = target.isEmpty()
                 ? QDir(context.settings.home())
                       .filePath(QStringLiteral("Data/Geri_") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                 QStringLiteral(".gdb"))
                 : QFileInfo(target).absoluteFilePath();
    QString error;
    if (!ExitBackup::restore(context.settings, backupFile, target, &error))
        return context.fail(QStringLiteral("Geri yükleme başarısız: ") + error);
    context.out << "Geri yüklendi ve açıldı: " << target << "\n"
                << "Kullanmak için Data/Settings.ini [Database] Path bu dosyayı göstermelidir.\n";
    return 0;
}

// Logging in upgrades; the command says where the database stands.
int runUpgrade(CliContext &context)
{
    CliSession cli(context);
    if (!cli.login())
        return 1;
    try {
        // login has already run the upgrade by this point, so the printed version is the one after
        // any upgrade.
        context.out << "Veri tabanı sürümü: " << SchemaUpgrade::version(cli.dmod()) << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

const CliRegistration
    initCommand(QStringLiteral("init"),
                {QStringLiteral("init --admin-password P [--demo] [--server SUNUCU:YOL [--join]]   yeni "
                                "kurulum ve veri tabanı"),
                 runInit,
                 QList<QCommandLineOption>{
                     cliText(QStringLiteral("admin-password"), QStringLiteral("P"),
                             QStringLiteral("ADMIN kullanıcısının parolası")),
                     cliFlag(QStringLiteral("demo"), QStringLiteral("demo firmasıyla birlikte kurar")),
                     cliText(QStringLiteral("server"), QStringLiteral("SUNUCU:YOL"),
                             QStringLiteral("veri tabanı bir Firebird sunucusunda (örnek "
                                            "127.0.0.1/3050:/srv/pdks/pdks.fdb)")),
                     cliFlag(QStringLiteral("join"),
                             QStringLiteral("sunucudaki var olan veri tabanına bu klasörden de bağlanır")),
                     cliText(QStringLiteral("db-user"), QStringLiteral("AD"),
                             QStringLiteral("programın veri tabanı kullanıcısı (PDKS)")),
                     cliText(QStringLiteral("db-password"), QStringLiteral("P"),
                             QStringLiteral("onun parolası (ya da PDKS_DB_PASSWORD; yeni kurulumda "
                                            "verilmezse üretilir)")),
                     cliText(QStringLiteral("sysdba-password"), QStringLiteral("P"),
                             QStringLiteral("sunucunun SYSDBA parolası, yalnızca oluştururken (ya da "
                                            "PDKS_SYSDBA_PASSWORD); saklanmaz"))}});
const CliRegistration
    statusCommand(QStringLiteral("status"),
                  {QStringLiteral("status                             giriş denetimi ve kayıt sayıları"),
                   runStatus, QList<QCommandLineOption>{}});
// The headless demo: the counts, then every step the subsystems registered (import, computations).
int runDemo(CliContext &context)
{
    // The demo starts with the status output and stops on its first nonzero result. It then logs
    // in again on a separate connection named pdks-demo.
    if (const int result = runStatus(context))
        return result;
    CliSession cli(context, QStringLiteral("pdks-demo"));
    if (!cli.login())
        return 1;
    // Steps run in the order demoSteps() holds them, each after a blank line. The first step that
    // returns nonzero ends the demo with that value.
    for (const DemoStep &step : std::as_const(demoSteps())) {
        context.out << "\n";
        if (const int result = step(context, cli.session()))
            return result;
    }
    return 0;
}

const CliRegistration
    demoCommand(QStringLiteral("demo"),
                {QStringLiteral("demo                               penceresiz demo: kayıt sayıları, "
                                "aktarım ve hesaplamalar"),
                 runDemo, QList<QCommandLineOption>{}});
const CliRegistration backupCommand(
    QStringLiteral("backup"),
    {QStringLiteral("backup                             veri tabanını Temp/_ggaayyyy_ssddss.gbk "
                    "dosyasına yedekler"),
     runBackup, QList<QCommandLineOption>{}});
const CliRegistration
    restoreCommand(QStringLiteral("restore"),
                   {QStringLiteral("restore DOSYA [--to YOL]           yedeği yeni bir veri tabanı dosyasına "
                                   "geri yükler ve açılışını denetler"),
                    runRestore});
const CliRegistration
    upgradeCommand(QStringLiteral("upgrade"),
                   {QStringLiteral("upgrade                            veri tabanını güncel sürüme getirir "
                                   "(önce yedek alır)"),
                    runUpgrade, QList<QCommandLineOption>{}});

} // namespace

QMap<QString, CliCommand> &cliCommands()
{
    // The map is constructed on its first call, so it is ready whenever a registration reaches it
    // during static initialisation, whatever the construction order.
    static QMap<QString, CliCommand> commands;
    return commands;
}
