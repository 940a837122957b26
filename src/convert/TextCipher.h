#pragma once

#include <QString>

// Reversible text encoding used for the remembered login name and for passwords stored in the old form.
// Scramble the cp1254 bytes with a 16-bit running state, then write them in a little-endian base64 form
// without padding.
inline constexpr quint16 TextCipherKey = 47;

QString EncodeText(const QString &text, quint16 key = TextCipherKey);
QString DecodeText(const QString &text, quint16 key = TextCipherKey);
