/*
 * Converts between QString and Windows code page 1254 bytes. unicodeOf defines the code point of
 * each byte. byteTable caches that for all 256 bytes for the in-place decoder, and reverseTable
 * maps the code points of bytes 0x80 to 0xFF back to bytes for encoding. Both tables are
 * function-local statics built on first use. Bytes below 0x80 pass through unchanged in both
 * directions, and any character with no byte becomes '?'.
 */
#include "Codepage.h"

#include <QHash>
#include <algorithm>

namespace {

// Code page 1254 is Latin-1 except for 0x80..0x9F and the six Turkish letters below; undefined bytes map
// to themselves.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t unicodeOf(quint8 byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return High[byte - 0x80];
    switch (byte) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return byte;
    }
}

// unicodeOf for every byte, in one table.
struct ByteTable
{
    char16_t code[256];
    ByteTable()
    {
        for (int byte = 0; byte < 256; ++byte)
            code[byte] = unicodeOf(quint8(byte));
    }
};

const ByteTable &byteTable()
{
    static const ByteTable table;
    return table;
}

const QHash<char16_t, quint8> &reverseTable()
{
    static const QHash<char16_t, quint8> table = [] {
        QHash<char16_t, quint8> result;
        // Only the upper half is stored, because both encoders copy code units below 0x80 straight
        // through.
        for (int byte = 0x80; byte < 0x100; ++byte)
            result.insert(unicodeOf(quint8(byte)), quint8(byte));
        return result;
    }();
    return table;
}

} // namespace

QByteArray toCp1254(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // An ASCII code unit is its own byte, so the hash lookup is skipped.
        if (code < 0x80) {
            out.append(char(code));
            continue;
        }
        const auto found = reverseTable().constFind(code);
        // Each UTF-16 unit is encoded on its own, so a character outside the Basic Multilingual
        // Plane gives two '?' bytes, one per surrogate.
        out.append(found != reverseTable().constEnd() ? char(*found) : '?');
    }
    return out;
}

void toCp1254(QStringView text, QByteArray &into)
{
    // Grows `into` by one byte per code unit, since each unit writes exactly one byte, and writes
    // only into the new tail.
    const qsizetype from = into.size();
    into.resize(from + text.size());
    char *out = into.data() + from;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80) {
            *out++ = char(code);
            continue;
        }
        const auto found = reverseTable().constFind(code);
        *out++ = found != reverseTable().constEnd() ? char(*found) : '?';
    }
}

QString fromCp1254(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    // Calls unicodeOf for each byte; the table-based overload below avoids that call.
    for (const char byte : bytes)
        out.append(QChar(unicodeOf(quint8(byte))));
    return out;
}

void fromCp1254(QByteArrayView bytes, QString &into)
{
    const char16_t *table = byteTable().code;
    const qsizetype size = bytes.size();
    // resize() reuses the string's existing capacity, and the loops then overwrite every position.
    into.resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(into.data());
    const auto *in = reinterpret_cast<const quint8 *>(bytes.data());
    // Widen every byte, then look up the few above 0x7F: the first loop runs in vector steps.
    for (qsizetype i = 0; i < size; ++i)
        out[i] = in[i];
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] >= 0x80)
            out[i] = table[in[i]];
    }
}

bool isCp1254Text(const QByteArray &bytes)
{
    return std::none_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        const quint8 code = quint8(byte);
        // A byte from 0x80 to 0x9F whose High entry equals its own value is one of the undefined
        // bytes. Any such byte makes the result false, and an empty array gives true.
        return code >= 0x80 && code < 0xA0 && High[code - 0x80] == code;
    });
}
