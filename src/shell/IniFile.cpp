/*
 * Holds an INI file as a list of raw lines and edits it in place, so every line it doesn't touch
 * is written back unchanged. load decodes the file and splits it into lines. value, contains and
 * the typed getters find a section header, then a key line below it. setValue replaces that line
 * or inserts a new one, and save writes all lines back with CRLF endings. windowsColor and
 * windowsColorValue convert between QColor and the 0x00BBGGRR integer.
 */
#include "IniFile.h"

#include "convert/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A line is a section header when, trimmed, it starts with [ and ends with ]; the name inside is
// trimmed too, so [ Options ] gives Options.
bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{}

bool IniFile::load()
{
    // Cleared before opening, so after a failed load the object holds no lines.
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file decode as code page 1254 instead.
    if (utf8.hasError())
        text = fromCp1254(bytes);
    // A byte-order mark would otherwise stay on the first line and keep it from matching as a
    // section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // Trailing empty lines, including the one after a final newline, are dropped so the CRLF that
    // save appends doesn't add a blank line on each rewrite.
    while (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    return true;
}

bool IniFile::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Written as UTF-8 with CRLF line ends, even when the file was read as code page 1254.
    file.write((m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (isSectionLine(m_lines.at(i), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    // Scans from the line after the header to the next header; a key needs text before its = and
    // must not be on a line starting with ;, and the first of duplicate keys wins.
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (isSectionLine(line))
            return -1;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !line.trimmed().startsWith(QLatin1Char(';')) &&
            line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const int sectionLine = findSection(section);
    return sectionLine >= 0 && findKey(sectionLine, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const int sectionLine = findSection(section);
    const int keyLine = sectionLine < 0 ? -1 : findKey(sectionLine, key);
    if (keyLine < 0)
        return fallback;
    const QString &line = m_lines.at(keyLine);
    // Everything after the first = is the value, trimmed, so an = inside the value is kept.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    int sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A new section is appended at the end, with a blank separator line before it unless the
        // file is empty or already ends with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']');
        sectionLine = int(m_lines.size()) - 1;
    }
    // The key is written as passed, so a replaced line loses its original spacing and the letter
    // case of its key.
    const QString line = key + QLatin1Char('=') + value;
    const int keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = line;
        return;
    }
    // Append after the section's last non-blank line.
    int insertAt = sectionLine + 1;
    // Blank lines at the end of a section stay between the new key and the next section.
    for (int i = sectionLine + 1; i < m_lines.size() && !isSectionLine(m_lines.at(i)); ++i) {
        if (!m_lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, line);
}

bool IniFile::boolValue(const QString &section, const QString &key, bool fallback) const
{
    const QString text = value(section, key);
    bool ok = false;
    // A number is tried first, so 2 and -1 read as true and 0 as false; an empty or unrecognised
    // value gives fallback.
    const int number = text.toInt(&ok);
    if (ok)
        return number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

int IniFile::intValue(const QString &section, const QString &key, int fallback) const
{
    bool ok = false;
    const int number = value(section, key).toInt(&ok);
    return ok ? number : fallback;
}

void IniFile::setBool(const QString &section, const QString &key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QColor windowsColor(int value)
{
    // The low byte is red: 0x00FF00 gives green 255 with red and blue 0.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int windowsColorValue(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
