/*
 * Converts activity records to and from their fixed byte layout, and appends or reads them in a
 * per-user file. encodeRecord zero-fills a record and writes each field at its offset,
 * little-endian. decodeRecord returns an empty entry for short input and clamps the date and time
 * it reads. append adds one record at a record boundary, and read collects whole records until a
 * short read.
 */
#include "ActivityLog.h"

#include "convert/Codepage.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace ActivityLog {
namespace {

// Dates are stored as whole days counted from this day, so DayZero itself encodes as 0.0 and the
// following day as 1.0.
const QDate DayZero(1899, 12, 30);

void writeShortString(char *at, int capacity, const QString &text)
{
    // Text is cut to capacity bytes after conversion, and the length byte records how many bytes
    // were actually copied.
    const QByteArray bytes = toCp1254(text).left(capacity);
    at[0] = char(bytes.size());
    std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
}

QString readShortString(const char *at, int capacity)
{
    // A length byte above capacity (up to 255) is capped so the read stays inside the field.
    const int length = std::min<int>(quint8(at[0]), capacity);
    return fromCp1254(QByteArray(at + 1, length));
}

void writeDouble(char *at, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, at);
}

double readDouble(const char *at)
{
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

QStringList kindNames()
{
    return {QStringLiteral("Programa Giriş Çıkış"), QStringLiteral("Personel Giriş Çıkışları"),
            QStringLiteral("Personel Kart Bilgileri"), QStringLiteral("Puantaj İşlemleri")};
}

QByteArray encodeRecord(const Entry &entry)
{
    // Zero-filled, so filler and unused string bytes are always written as zeros.
    QByteArray record(RecordSize, '\0');
    char *data = record.data();
    writeShortString(data, 15, entry.user);
    writeDouble(data + 16, double(DayZero.daysTo(entry.when.date())));
    const QTime time = entry.when.time();
    // Stored as a fraction of a day: noon is 43,200,000 / 86,400,000 = 0.5.
    writeDouble(data + 24, time.msecsSinceStartOfDay() / 86400000.0);
    qToLittleEndian<qint32>(entry.kind, data + 32);
    writeShortString(data + 36, 150, entry.text);
    return record;
}

Entry decodeRecord(const QByteArray &record)
{
    Entry entry;
    // Input shorter than a record gives a default Entry: empty strings, a null date and time, and
    // kind 0.
    if (record.size() < RecordSize)
        return entry;
    const char *data = record.constData();
    entry.user = readShortString(data, 15);
    const double days = readDouble(data + 16);
    const double fraction = readDouble(data + 24);
    // NaN, infinity or a value outside ±3,000,000 days gives a null date instead of passing an
    // out-of-range count to addDays; any fractional part of the day count is dropped by the cast.
    const QDate date = std::isfinite(days) && std::fabs(days) < 3e6 ? DayZero.addDays(qint64(days)) : QDate();
    // A fraction that is non-finite or outside [0, 1) reads as midnight.
    const int msecs = std::isfinite(fraction) && fraction >= 0 && fraction < 1
                          ? int(std::lround(fraction * 86400000.0))
                          : 0;
    // A fraction just below 1 can round to 86,400,000, one past the last millisecond of a day; the
    // cap keeps it at 86,399,999.
    entry.when = QDateTime(date, QTime::fromMSecsSinceStartOfDay(std::min(msecs, 86399999)));
    entry.kind = qFromLittleEndian<qint32>(data + 32);
    entry.text = readShortString(data + 36, 150);
    return entry;
}

QString logPath(const QString &tempFolder, const QString &user)
{
    return QDir(tempFolder).filePath(user + QStringLiteral(".Anf"));
}

bool append(const QString &tempFolder, const Entry &entry)
{
    QDir().mkpath(tempFolder);
    QFile file(logPath(tempFolder, entry.user));
    // Append mode creates the file if it is missing; mkpath above has already created the folder.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A torn record from an earlier crash would shift every later one; start at a record boundary.
    const qint64 size = file.size();
    // A size of 400 leaves 400 % 192 = 16 stray bytes, so the file is cut back to 384.
    if (size % RecordSize != 0 && !file.resize(size - size % RecordSize))
        return false;
    file.seek(file.size());
    const QByteArray record = encodeRecord(entry);
    // True only when all 192 bytes were written and flushed.
    return file.write(record) == record.size() && file.flush();
}

QList<Entry> read(const QString &tempFolder, const QString &user)
{
    QList<Entry> entries;
    QFile file(logPath(tempFolder, user));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (true) {
        const QByteArray record = file.read(RecordSize);
        // A trailing partial record is ignored rather than decoded.
        if (record.size() < RecordSize)
            break;
        entries << decodeRecord(record);
    }
    return entries;
}

} // namespace ActivityLog
