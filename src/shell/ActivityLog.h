#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The per-user activity log Temp/<user>.Anf: fixed 192-byte records, appended oldest first.
//   0  16  user name: length byte + up to 15 characters (cp1254)
//  16   8  date: IEEE double, days since 30 December 1899, no fraction
//  24   8  time: IEEE double, fraction of a day
//  32   4  kind: int32
//  36 151  text: length byte + up to 150 characters (cp1254)
// 187   5  filler
namespace ActivityLog {

inline constexpr int RecordSize = 192;

enum Kind {
    ProgramStartEnd = 1,
    PersonnelPunches = 2,
    PersonnelCards = 3,
    AttendanceRuns = 4,
};

// Filter names of the kinds, the n-th name for kind n.
QStringList kindNames();

struct Entry
{
    QString user;
    QDateTime when;
    int kind = 0;
    QString text;
};

QByteArray encodeRecord(const Entry &entry);
Entry decodeRecord(const QByteArray &record);

QString logPath(const QString &tempFolder, const QString &user);

// Appends one record; false when the file cannot be created or written.
bool append(const QString &tempFolder, const Entry &entry);
// Every whole record of the user's log, oldest first; empty when there is no log.
QList<Entry> read(const QString &tempFolder, const QString &user);

} // namespace ActivityLog
