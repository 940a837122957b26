#pragma once

#include "ReportDocument.h"
#include "ReportLayout.h"

#include <QDateTime>
#include <QMap>
#include <QSqlRecord>
#include <QVariant>

// Prepares a layout over the rows of a data source into pages.
namespace Report {

struct DataSource
{
    QList<QSqlRecord> rows;
    // Named values the layout can print (period dates, company name, filters); names are upper case.
    QMap<QString, QVariant> parameters;
};

struct PrepareOptions
{
    QString title;                                // print job title
    QDateTime now = QDateTime::currentDateTime(); // DATE and TIME
};

// The pages, or nullopt with a Turkish message naming the layout file and the fault (an unknown column).
std::optional<Document> prepare(const Layout &layout, const DataSource &source, const PrepareOptions &options,
                                QString *error);

// The primitive that draws an object: its place, its look and the kind its type draws as. The text, the
// picture and the check mark are the caller's; a chart, drawn as many primitives, gives a text.
Primitive primitiveOf(const ObjectLook &object);

// Replaces tags and attributes outside a small safe set (bold, italic, paragraphs, lists, tables,
// colours) so that rich text from a layout or the data cannot load files or run anything.
QString safeHtml(const QString &html);

} // namespace Report
