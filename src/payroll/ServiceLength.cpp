/*
 * Builds a fixed-width text list of every person's hire date and service length up to a chosen
 * day, and saves it for an editor. lines reads the people by person number and reports progress.
 * write creates the Temp folder and writes the file through QSaveFile, so an older list is
 * replaced only when the commit succeeds.
 */
#include "ServiceLength.h"

#include "storage/TDmod.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

namespace ServiceLength {

QString length(const QDate &hired, const QDate &at)
{
    const qint64 days = hired.daysTo(at);
    // For example, 400 days gives "1.1.5": 400 / 365 = 1, 35 / 30 = 1, 35 % 30 = 5. A day before
    // the hire date gives a negative day count, and each part then comes out zero or negative.
    return QStringLiteral("%1.%2.%3").arg(days / 365).arg(days % 365 / 30).arg(days % 365 % 30);
}

QStringList lines(const TDmod &dmod, const QDate &at, const std::function<void(int, int)> &progress)
{
    // The count comes from a separate query only so progress can report a total.
    const int count = dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt();
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT PKNO, AD, SOYAD, IGTARIH FROM KIMLIK ORDER BY PS"));
    QStringList result{Heading, QString(76, QLatin1Char('-'))};
    int done = 0;
    while (query.next()) {
        const QString name =
            (query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString()).left(35);
        const QDate hired = query.value(3).toDate();
        QString line = query.value(0).toString() + QString(6, QLatin1Char(' ')) + name.leftJustified(35);
        if (hired.isValid())
            line += hired.toString(QStringLiteral("dd.MM.yyyy")) + QString(5, QLatin1Char(' ')) +
                    length(hired, at);
        result << line;
        if (progress)
            progress(++done, count);
    }
    return result;
}

QString write(const TDmod &dmod, const QString &home, const QDate &at,
              const std::function<void(int, int)> &progress)
{
    const QStringList text = lines(dmod, at, progress);
    QDir(home).mkpath(QStringLiteral("Temp"));
    const QString path = QDir(home).filePath(QStringLiteral("Temp/Kıdem.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    file.write((text.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // An open or commit failure both give an empty path.
    return file.commit() ? path : QString();
}

} // namespace ServiceLength
