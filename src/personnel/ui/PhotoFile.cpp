/*
 * Turns a chosen image file into the bytes stored as a person's photograph. It refuses a file that
 * is too large or unreadable, returning a title and text for an error dialog. A file that starts
 * like a bitmap is kept byte for byte. Any other image Qt can decode is converted to a 24-bit
 * bitmap and shrunk until it fits the limit.
 */
#include "PhotoFile.h"

#include "personnel/PersonnelRegister.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtMath>

namespace PhotoFile {

namespace {

// Encodes the image as a BMP file in memory. The size of this result is what the limit is checked
// against.
QByteArray bitmapBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

Result load(const QString &path)
{
    const QFileInfo info(path);
    if (!PersonnelRegister::photoSizeAllowed(info.size()))
        return {{}, PersonnelRegister::photoTooLargeTitle(), PersonnelRegister::photoTooLargeText()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Dosya Hatası"), QStringLiteral("Dosya okunamadı: ") + path};
    const QByteArray content = file.readAll();
    // Only the first two bytes are checked. A file with the BMP signature is returned without
    // being decoded.
    if (content.startsWith("BM"))
        return {content, {}, {}};
    QImage image = QImage::fromData(content);
    if (image.isNull())
        return {{},
                QStringLiteral("Dosya Hatası"),
                QStringLiteral("Seçilen dosya bir resim olarak okunamadı: ") + path};
    image = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes = bitmapBytes(image);
    while (!PersonnelRegister::photoSizeAllowed(bytes.size())) {
        // BMP size grows with the pixel count, so scaling both sides by the square root of
        // limit/size aims at the limit, and 0.97 leaves a margin. For example, 2,000,000 bytes
        // against the 524288-byte limit gives a factor of about 0.497. The loop repeats while the
        // result is still too big, and qMax keeps each side at least one pixel.
        const double factor = qSqrt(double(PersonnelRegister::PhotoLimit) / bytes.size()) * 0.97;
        image = image.scaled(qMax(1, int(image.width() * factor)), qMax(1, int(image.height() * factor)),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
        bytes = bitmapBytes(image);
    }
    return {bytes, {}, {}};
}

} // namespace PhotoFile
