/*
 * Prepares a terminal file before an import reads it, under the control of flags in Settings.
 * runPreprocessing calls the four steps in a fixed order: Extra, pOrders, pMSAccessTransfer, then
 * pCopyFile. Only the copy step has a body, and it appends the file's raw bytes to a copy file. A
 * failed copy is the one failure the run reports, as a line in the returned list.
 */
#include "Preprocessing.h"

#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void Extra() {}

void pOrders(const QString &, int, int, int, int, int, int, int, int, int, int, int, int) {}

void pMSAccessTransfer(const QString &, const QString &, const QString &) {}

bool pCopyFile(const QString &file, const QString &copyFileName)
{
    QFile source(file);
    // An unreadable source returns false before the copy's folder is made or the copy is opened.
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray lines = source.readAll();
    // An empty source counts as success, and the copy file is then neither created nor touched.
    if (lines.isEmpty())
        return true;
    // The next copy must start on a line of its own.
    if (!lines.endsWith('\n'))
        lines.append("\r\n");
    if (!QDir().mkpath(QFileInfo(copyFileName).absolutePath()))
        return false;
    QFile copy(copyFileName);
    // Append mode adds each run's lines to the end of the copy. The result is true only when every
    // byte is written and flushed.
    return copy.open(QIODevice::WriteOnly | QIODevice::Append) && copy.write(lines) == lines.size() &&
           copy.flush();
}

QStringList runPreprocessing(const Settings &settings, const QString &file)
{
    Extra();
    if (settings.orderStatus()) {
        // Each of the twelve order arguments is read from the settings by its key name.
        const auto value = [&](const char *key) { return settings.orderValue(QString::fromLatin1(key)); };
        pOrders(file, value("YearStart"), value("YearCount"), value("MounthStart"), value("MounthCount"),
                value("DayStart"), value("DayCount"), value("HourStart"), value("HourCount"),
                value("MinuteStart"), value("MinuteCount"), value("SecondStart"), value("SecondCount"));
    }
    if (settings.msAccessStatus()) {
        pMSAccessTransfer(settings.msAccessValue(QStringLiteral("DatabaseName")),
                          settings.msAccessValue(QStringLiteral("TransferFileName")),
                          settings.msAccessValue(QStringLiteral("BackupFolder")));
    }
    // An empty list means no step reported a failure.
    QStringList problems;
    if (settings.copyStatus() && !pCopyFile(file, settings.copyFileName()))
        problems << QStringLiteral("Aktarım dosyasının kopyası yazılamadı: ") + settings.copyFileName();
    return problems;
}
