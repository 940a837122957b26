/*
 * Reads and writes the installation's settings file through an IniFile that the constructor loads
 * at once, and turns its raw strings into typed values. The typed getters go through text, integer
 * and yesNo, so an absent or unparsable value yields the fallback chosen at each getter.
 * writeDefaults fills only the keys the file lacks, using the defaults list, and save writes the
 * file and then narrows its permissions. Database paths are resolved against the installation
 * folder unless isServerPath classes them as server paths, which are returned as written.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString Settings::BuiltInDatabasePassword = QStringLiteral("quillbarn");

namespace {

// Serves both as the default for Path and Folder and as the fallback when either key is empty.
const QString DefaultDatabase = QStringLiteral("Data/Database.gdb");

// These are the twelve [Order] keys. defaults() appends them in this order, and writeDefaults
// gives each one the value 1.
const QStringList OrderKeys = {
    QStringLiteral("YearStart"),   QStringLiteral("YearCount"),   QStringLiteral("MounthStart"),
    QStringLiteral("MounthCount"), QStringLiteral("DayStart"),    QStringLiteral("DayCount"),
    QStringLiteral("HourStart"),   QStringLiteral("HourCount"),   QStringLiteral("MinuteStart"),
    QStringLiteral("MinuteCount"), QStringLiteral("SecondStart"), QStringLiteral("SecondCount")};

// One default entry. A null key marks an Order entry whose key name is held in value.
struct Default
{
    const char *section;
    const char *key;
    QString value;
};

// The list is rebuilt on each call; writeDefaults walks it once.
QList<Default> defaults()
{
    QList<Default> list = {
        {"Database", "Path", DefaultDatabase},
        {"Database", "Folder", DefaultDatabase},
        {"Database", "ServerStatus", QStringLiteral("-1")},
        {"Database", "Server", QStringLiteral("SERVER")},
        {"Database", "Protocol", QStringLiteral("0")},
        {"Database", "User", QStringLiteral("sysdba")},
        {"Database", "Password", Settings::BuiltInDatabasePassword},
        {"Database", "PathTool", QString()},
        {"Options", "AuotoBackup", QStringLiteral("1")},
        {"Options", "Key", QStringLiteral("0")},
        {"Tools", "Calculator", QString()},
        {"Tools", "Editor", QString()},
        {"Tools", "Backup", QString()},
        {"Tools", "DateTime", QString()},
        {"Tools", "Regional", QString()},
        {"Tools", "DatabaseManager", QString()},
        {"Transfer", "LoadedDate", QString()},
        {"Transfer", "Tolerans", QStringLiteral("05")},
        {"ManuelIO", "MenulCharecter", QStringLiteral("E")},
        {"Order", "Status", QStringLiteral("0")},
    };
    // These entries have a null key, so writeDefaults takes the key from the value slot and writes
    // 1, for example YearStart=1.
    for (const QString &key : OrderKeys)
        list.append({"Order", nullptr, key});
    list.append({"FileCopy", "CopyStatus", QStringLiteral("0")});
    list.append({"FileCopy", "CopyFileName", QStringLiteral("Temp/CopyRecords.cpy")});
    list.append({"MSAccess", "Status", QStringLiteral("0")});
    list.append({"MSAccess", "DatabaseName", QString()});
    list.append({"MSAccess", "TransferFileName", QString()});
    list.append({"MSAccess", "BackupFolder", QString()});
    return list;
}

} // namespace

// Both paths are made absolute here, so later lookups do not depend on the working directory. The
// file is loaded before any getter can run.
Settings::Settings(const QString &home)
    : m_home(QDir(home).absolutePath())
    , m_file(QDir(home).absoluteFilePath(QStringLiteral("Data/Settings.ini")))
{
    m_file.load();
}

void Settings::reload()
{
    m_file.load();
}

// The permission change is attempted only after the write succeeds. If the change fails, save
// returns false even though the file was written.
bool Settings::save() const
{
    // The file holds the database password: its owner alone may read it.
    return m_file.save() &&
           QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Settings::writeDefaults()
{
    // A key the file already contains keeps its value, so calling this again does not overwrite
    // anything already set.
    for (const Default &entry : defaults()) {
        const QString section = QString::fromLatin1(entry.section);
        // Order keys carry their name in the value slot and default to 1.
        const QString key = entry.key ? QString::fromLatin1(entry.key) : entry.value;
        const QString value = entry.key ? entry.value : QStringLiteral("1");
        if (!m_file.contains(section, key))
            m_file.setValue(section, key, value);
    }
}

QString Settings::filePath() const
{
    return m_file.path();
}

bool Settings::isServerPath(const QString &path)
{
    // A colon after the second character marks a server path. For example, "srv:/data/x.gdb"
    // (colon at 3) counts, while "C:/x.gdb" (colon at 1) and "/mnt/a:b" (leading slash) do not.
    const int colon = path.indexOf(QLatin1Char(':'));
    return colon > 1 && !path.startsWith(QLatin1Char('/'));
}

QString Settings::resolvePath(const QString &path) const
{
    // An empty path stays empty instead of becoming the home folder.
    if (path.isEmpty())
        return {};
    QString local = path;
    // Backslashes become slashes before joining, so "Data\Db.gdb" under home /opt/p gives
    // /opt/p/Data/Db.gdb. absoluteFilePath keeps an absolute path as it is, and cleanPath removes
    // "." and ".." parts.
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(m_home).absoluteFilePath(local));
}

QString Settings::tempFolder() const
{
    return QDir(m_home).absoluteFilePath(QStringLiteral("Temp"));
}

QString Settings::text(const QString &section, const QString &key, const QString &fallback) const
{
    return m_file.value(section, key, fallback);
}

int Settings::integer(const QString &section, const QString &key, int fallback) const
{
    bool ok = false;
    // "05" gives 5, while "5x" or an empty value fails to parse and gives the fallback.
    const int value = m_file.value(section, key).toInt(&ok);
    return ok ? value : fallback;
}

bool Settings::yesNo(const QString &section, const QString &key, bool fallback) const
{
    // Case and surrounding spaces are ignored, and -1 counts as yes alongside 1, so " TRUE " and
    // "-1" both give true. An unrecognised value such as "2" gives the fallback.
    const QString value = m_file.value(section, key).trimmed().toLower();
    if (value == QLatin1String("1") || value == QLatin1String("-1") || value == QLatin1String("true") ||
        value == QLatin1String("yes"))
        return true;
    if (value == QLatin1String("0") || value == QLatin1String("false") || value == QLatin1String("no"))
        return false;
    return fallback;
}

void Settings::setText(const QString &section, const QString &key, const QString &value)
{
    m_file.setValue(section, key, value);
}

void Settings::setYesNo(const QString &section, const QString &key, bool value)
{
    // Always writes 1 or 0, never -1 or a word, whatever form was read.
    m_file.setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString Settings::databasePath() const
{
    const QString path = text(QStringLiteral("Database"), QStringLiteral("Path"));
    // An empty Path, whether missing or blank, falls back to the default database under home.
    if (path.isEmpty())
        return resolvePath(DefaultDatabase);
    return isServerPath(path) ? path : resolvePath(path);
}

QString Settings::databaseFolder() const
{
    const QString path = text(QStringLiteral("Database"), QStringLiteral("Folder"));
    if (path.isEmpty())
        return resolvePath(DefaultDatabase);
    return isServerPath(path) ? path : resolvePath(path);
}

void Settings::setDatabasePath(const QString &path)
{
    setText(QStringLiteral("Database"), QStringLiteral("Path"), path);
}

int Settings::serverStatus() const
{
    return integer(QStringLiteral("Database"), QStringLiteral("ServerStatus"), -1);
}

QString Settings::server() const
{
    return text(QStringLiteral("Database"), QStringLiteral("Server"), QStringLiteral("SERVER"));
}

int Settings::protocol() const
{
    return integer(QStringLiteral("Database"), QStringLiteral("Protocol"), 0);
}

QString Settings::databaseUser() const
{
    return text(QStringLiteral("Database"), QStringLiteral("User"), QStringLiteral("sysdba"));
}

QString Settings::databasePassword() const
{
    // contains is checked here instead of passing a fallback, so a Password key that is present
    // but empty yields an empty password rather than the built-in one.
    return m_file.contains(QStringLiteral("Database"), QStringLiteral("Password"))
               ? text(QStringLiteral("Database"), QStringLiteral("Password"))
               : BuiltInDatabasePassword;
}

QString Settings::databasePathTool() const
{
    return text(QStringLiteral("Database"), QStringLiteral("PathTool"));
}

bool Settings::autoBackup() const
{
    // The key keeps the spelling used in defaults(). Changing one spelling without the other would
    // make writeDefaults and this getter use different keys.
    return yesNo(QStringLiteral("Options"), QStringLiteral("AuotoBackup"), true);
}

void Settings::setAutoBackup(bool on)
{
    setYesNo(QStringLiteral("Options"), QStringLiteral("AuotoBackup"), on);
}

bool Settings::importKey() const
{
    return yesNo(QStringLiteral("Options"), QStringLiteral("Key"), false);
}

QString Settings::calculator() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("Calculator"));
}

QString Settings::editor() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("Editor"));
}

QString Settings::backupTool() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("Backup"));
}

QString Settings::dateTimeTool() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("DateTime"));
}

QString Settings::regionalTool() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("Regional"));
}

QString Settings::databaseManagerTool() const
{
    return text(QStringLiteral("Tools"), QStringLiteral("DatabaseManager"));
}

QString Settings::loadedDate() const
{
    return text(QStringLiteral("Transfer"), QStringLiteral("LoadedDate"));
}

void Settings::setLoadedDate(const QString &value)
{
    setText(QStringLiteral("Transfer"), QStringLiteral("LoadedDate"), value);
}

QString Settings::tolerance() const
{
    return text(QStringLiteral("Transfer"), QStringLiteral("Tolerans"), QStringLiteral("05"));
}

void Settings::setTolerance(const QString &value)
{
    setText(QStringLiteral("Transfer"), QStringLiteral("Tolerans"), value);
}

QString Settings::manualCharacter() const
{
    const QString value =
        text(QStringLiteral("ManuelIO"), QStringLiteral("MenulCharecter"), QStringLiteral("E"));
    // An empty stored value is also replaced by E here.
    return value.isEmpty() ? QStringLiteral("E") : value;
}

bool Settings::orderStatus() const
{
    return yesNo(QStringLiteral("Order"), QStringLiteral("Status"), false);
}

// Key names are the OrderKeys entries. A missing or non-numeric value counts as 1, which matches
// what writeDefaults writes.
int Settings::orderValue(const QString &key) const
{
    return integer(QStringLiteral("Order"), key, 1);
}

bool Settings::copyStatus() const
{
    return yesNo(QStringLiteral("FileCopy"), QStringLiteral("CopyStatus"), false);
}

QString Settings::copyFileName() const
{
    // Unlike the database paths, this path gets no server-path check and is always resolved under
    // home.
    return resolvePath(text(QStringLiteral("FileCopy"), QStringLiteral("CopyFileName"),
                            QStringLiteral("Temp/CopyRecords.cpy")));
}

bool Settings::msAccessStatus() const
{
    return yesNo(QStringLiteral("MSAccess"), QStringLiteral("Status"), false);
}

QString Settings::msAccessValue(const QString &key) const
{
    return text(QStringLiteral("MSAccess"), key);
}
