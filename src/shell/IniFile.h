#pragma once

#include <QColor>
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
    // A Windows INI boolean: a number is true unless zero; the words true and false are read too.
    bool boolValue(const QString &section, const QString &key, bool fallback) const;
    int intValue(const QString &section, const QString &key, int fallback) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void setBool(const QString &section, const QString &key, bool value); // written 1 or 0
    QString path() const { return m_path; }

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
};

// Colours as Windows programs store them in settings: 0x00BBGGRR.
QColor windowsColor(int value);
int windowsColorValue(const QColor &color);
