#pragma once

#include <QByteArray>
#include <QString>

// The photograph of a person: the bytes of a bitmap file of at most 512 KB.
namespace PhotoFile {

struct Result
{
    QByteArray bytes; // empty when refused
    QString title;    // the refusal
    QString text;
};

// A bitmap file is taken as it is; a PNG or JPEG file is converted to bitmap bytes, scaled down when the
// bitmap would pass the limit. A file of more than 524288 bytes is refused.
Result load(const QString &path);

} // namespace PhotoFile
