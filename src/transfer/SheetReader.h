#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading the rows of a spreadsheet that accounting hands over: .csv (";", "," or tab separated, UTF-8 or
// code page 1254) or the first sheet of an .xlsx workbook. Cells come as text; an .xlsx number keeps its
// stored form ("45292", "0.3125"), so callers that expect dates or times also read those forms.
namespace SheetReader {

struct Row
{
    int line = 0; // 1-based, as the spreadsheet program numbers its rows
    QStringList cells;
};

// The non-empty rows of the file; false with a one-line reason in *error when the file cannot be read.
bool read(const QString &path, QList<Row> *rows, QString *error);

} // namespace SheetReader
