#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1254 (Turkish): the encoding of every file written for Windows programs.
QByteArray toCp1254(const QString &text);
QString fromCp1254(const QByteArray &bytes);
