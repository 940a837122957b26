#pragma once

#include "IniFile.h"

#include <QString>

// Data/Settings.ini of the installation folder. A missing file or key, or a value that does not parse,
// gives the default; yes/no values are written as 1 and 0. Relative paths are taken relative to the
// installation folder, and backslashes of paths written on Windows are accepted.
class Settings
{
public:
    explicit Settings(const QString &home);

    void reload();
    bool save() const;
    // Writes every key that the file lacks with its default value.
    void writeDefaults();

    QString home() const { return m_home; }
    QString filePath() const;
    // An installation-relative path (or an absolute one) as an absolute local path.
    QString resolvePath(const QString &path) const;
    QString tempFolder() const;

    // [Database]
    QString databasePath() const; // local absolute path, or "server:path" as written
    QString databaseFolder() const;
    int serverStatus() const;
    QString server() const;
    int protocol() const;
    QString databaseUser() const;
    QString databasePassword() const;
    QString databasePathTool() const;
    void setDatabasePath(const QString &path);

    // [Options]
    bool autoBackup() const;
    void setAutoBackup(bool on);
    bool importKey() const;

    // [Tools]
    QString calculator() const;
    QString editor() const;
    QString backupTool() const;
    QString dateTimeTool() const;
    QString regionalTool() const;
    QString databaseManagerTool() const;

    // [Transfer]
    QString loadedDate() const;
    void setLoadedDate(const QString &text);
    QString tolerance() const;
    void setTolerance(const QString &text);

    // [ManuelIO]
    QString manualCharacter() const;

    // [Order], [FileCopy], [MSAccess]: the pre-processing steps before an import.
    bool orderStatus() const;
    int orderValue(const QString &key) const;
    bool copyStatus() const;
    QString copyFileName() const;
    bool msAccessStatus() const;
    QString msAccessValue(const QString &key) const;

    // Raw access for keys owned by one window.
    QString text(const QString &section, const QString &key, const QString &fallback = {}) const;
    int integer(const QString &section, const QString &key, int fallback) const;
    bool yesNo(const QString &section, const QString &key, bool fallback) const;
    void setText(const QString &section, const QString &key, const QString &value);
    void setYesNo(const QString &section, const QString &key, bool value);

    static bool isServerPath(const QString &path);
    static const QString BuiltInDatabasePassword;

private:
    QString m_home;
    IniFile m_file;
};
