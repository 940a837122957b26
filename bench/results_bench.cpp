// A fingerprint of what the bulk runs wrote, to compare two builds of the program on the same data:
//
//   results_bench HOME [TABLE ...]      (default tables PUANTAJ, UCRETLER, GIRCIK)
//
// HOME is an installation folder. For each table prints its row count and a SHA-256 over its rows, each row
// written as its column values in table order (NULL as a mark of its own, numbers and dates in one fixed
// form) and the rows sorted, so the order the database hands them out in does not matter.
// bench/results_checksum.sh builds a demo installation, runs the demo's import, daily and period runs and
// calls this.

#include "shell/Installation.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

QByteArray valueText(const QVariant &value)
{
    if (value.isNull())
        return QByteArrayLiteral("\\N");
    switch (value.typeId()) {
    case QMetaType::Double:
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    default:
        return value.toString().toUtf8();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: results_bench HOME [TABLE ...]\n");
        return 2;
    }
    QStringList tables = arguments.mid(1);
    if (tables.isEmpty())
        tables = {QStringLiteral("PUANTAJ"), QStringLiteral("UCRETLER"), QStringLiteral("GIRCIK")};

    Settings settings(arguments.first());
    TDmod dmod(QStringLiteral("results"));
    QString error;
    if (!Installation::connect(settings, dmod, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        for (const QString &table : std::as_const(tables)) {
            // Table names come from the command line of this tool and are checked against the catalogue.
            if (!dmod.exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                             {table.toUpper()})) {
                std::fprintf(stderr, "no table %s\n", qPrintable(table));
                return 1;
            }
            QSqlQuery query = dmod.exec(QStringLiteral("SELECT * FROM ") + table.toUpper());
            const int columns = query.record().count();
            QList<QByteArray> rows;
            while (query.next()) {
                QByteArray row;
                for (int i = 0; i < columns; ++i) {
                    if (i)
                        row += '\t';
                    row += valueText(query.value(i));
                }
                rows << row;
            }
            std::sort(rows.begin(), rows.end());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const QByteArray &row : std::as_const(rows)) {
                hash.addData(row);
                hash.addData(QByteArrayView("\n"));
            }
            std::printf("%-10s %8lld rows  %s\n", qPrintable(table.toUpper()), qlonglong(rows.size()),
                        hash.result().toHex().constData());
        }
    } catch (const DbError &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
    return 0;
}
