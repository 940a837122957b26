#pragma once

#include <QString>
#include <QStringList>

// A Windows-style INI file: sections and keys compare without letter case, values are taken as written
// (no escaping), comments and unknown keys survive a rewrite. Read as UTF-8, or as code page 1254 when the
// file is not valid UTF-8 (files written by Windows tools).
class IniFile
{
public:
    explicit IniFile(const QString &path);

    bool load();
    bool save() const;

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QString path() const { return m_path; }

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
};
