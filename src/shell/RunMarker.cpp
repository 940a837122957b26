/*
 * Keeps a one-line marker file, IOCtrl.ctl, in the temp folder: "G" while the program runs, "C"
 * after a normal end. A "G" still present at the next start shows that the previous run did not
 * end normally, and warningText is the message for that case.
 */
#include "RunMarker.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace RunMarker {
namespace {

bool writeLine(const QString &tempFolder, const QByteArray &line)
{
    QDir().mkpath(tempFolder);
    // QSaveFile writes to a temporary file and replaces the marker only on commit, so a reader
    // never sees a half-written line.
    QSaveFile file(path(tempFolder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(line + "\r\n");
    return file.commit();
}

} // namespace

QString path(const QString &tempFolder)
{
    return QDir(tempFolder).filePath(QStringLiteral("IOCtrl.ctl"));
}

bool previousRunAbnormal(const QString &tempFolder)
{
    QFile file(path(tempFolder));
    // A missing or unreadable marker, as on a first start, counts as a normal previous run.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // At most 64 bytes of the first line are read and trimmed, so "G\r\n" matches and "C" does
    // not.
    return file.readLine(64).trimmed() == "G";
}

bool markRunning(const QString &tempFolder)
{
    return writeLine(tempFolder, "G");
}

bool markEnded(const QString &tempFolder)
{
    return writeLine(tempFolder, "C");
}

QString warningText()
{
    return QStringLiteral(
        "Bir önceki girişinizde programı normal olmayan yollardan sonlandırdığınızı tespit edildi.!!!\r"
        "Bu durum veriler üzerinde ciddi hatalara neden olmuş olabilir. Programı kullanmadan önce "
        "yedek almanız önerilir.\r"
        "Aksi halde verileriniz geri alınamayacak şekilde zarar görebilir.\r"
        "Lütfen daha fazla bilgi için sistem yöneticiniz ile görüşünüz.\r"
        "\r"
        "Hata Kodu : IOCTRL");
}

} // namespace RunMarker
