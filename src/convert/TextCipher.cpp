/*
 * Implements EncodeText and DecodeText. Both walk the cp1254 bytes with the same state update fed
 * by the scrambled byte, so the decoder can rebuild the encoder's state from its own input. toText
 * and fromText pack 3 bytes into 4 characters from Alphabet, lowest bits first.
 */
#include "TextCipher.h"

#include "Codepage.h"

#include <cstring>

namespace {

constexpr quint32 Multiplier = 40503;
constexpr quint32 Increment = 21139;
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

quint16 nextState(quint8 scrambled, quint16 state)
{
    return quint16(((scrambled + state) * Multiplier + Increment) & 0xFFFF);
}

// A group of n bytes, where n is 1 to 3, gives n + 1 characters: 1 byte gives 2 characters, and 3
// bytes give 4.
QByteArray toText(const QByteArray &bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes.size(); i += 3) {
        const int count = std::min<int>(3, int(bytes.size()) - i);
        quint32 group = 0;
        for (int j = 0; j < count; ++j)
            group |= quint32(quint8(bytes[i + j])) << (8 * j);
        for (int j = 0; j <= count; ++j)
            out.append(Alphabet[(group >> (6 * j)) & 0x3F]);
    }
    return out;
}

bool fromText(const QString &text, QByteArray &bytes)
{
    bytes.clear();
    for (int i = 0; i < text.size(); i += 4) {
        const int count = std::min<int>(4, int(text.size()) - i);
        // A lone trailing character cannot hold a whole byte, so the text is rejected.
        if (count == 1)
            return false;
        quint32 group = 0;
        for (int j = 0; j < count; ++j) {
            const char *found = std::strchr(Alphabet, text[i + j].toLatin1());
            // strchr also matches the terminating NUL when the character is 0, and toLatin1()
            // returns 0 for non-Latin-1 characters; the unicode() check rejects both.
            if (!found || text[i + j].unicode() == 0)
                return false;
            group |= quint32(found - Alphabet) << (6 * j);
        }
        for (int j = 0; j < count - 1; ++j)
            bytes.append(char((group >> (8 * j)) & 0xFF));
    }
    return true;
}

} // namespace

QString EncodeText(const QString &text, quint16 key)
{
    QByteArray bytes = toCp1254(text);
    quint16 state = key;
    for (char &byte : bytes) {
        const quint8 scrambled = quint8(byte) ^ quint8(state >> 8);
        byte = char(scrambled);
        state = nextState(scrambled, state);
    }
    return QString::fromLatin1(toText(bytes));
}

QString DecodeText(const QString &text, quint16 key)
{
    QByteArray bytes;
    // Text that fromText rejects decodes to an empty string.
    if (!fromText(text, bytes))
        return {};
    quint16 state = key;
    for (char &byte : bytes) {
        // The state advances from the byte as stored, which is the same value the encoder fed in
        // after scrambling.
        const quint8 scrambled = quint8(byte);
        byte = char(scrambled ^ quint8(state >> 8));
        state = nextState(scrambled, state);
    }
    return fromCp1254(bytes);
}
