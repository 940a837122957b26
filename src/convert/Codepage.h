#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows code page 1254 (Turkish): the encoding of every file written for Windows programs.
QByteArray toCp1254(const QString &text);
// The same bytes appended to `into`.
void toCp1254(QStringView text, QByteArray &into);
QString fromCp1254(const QByteArray &bytes);
// The same text written into `into` (its old contents replaced, its room reused): one table look-up a byte.
void fromCp1254(QByteArrayView bytes, QString &into);
// Whether every byte is a character of code page 1254 (seven bytes of 0x80..0x9F are none).
bool isCp1254Text(const QByteArray &bytes);
