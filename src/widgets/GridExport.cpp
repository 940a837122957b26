/*
 * Turns a grid model into a spreadsheet table and runs the save-as-.xls command for it. tableOf
 * copies the headers and rows; run asks for a path, writes the table there, reports a failed write
 * through the session's dialogs and, after a good write, asks whether to open the file.
 */
#include "GridExport.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "widgets/WindowKit.h"

namespace GridExport {

Spreadsheet::Table tableOf(const RowsModel &model, const QStringList &captions)
{
    Spreadsheet::Table table;
    table.headers = captions;
    // An empty caption list falls back to the model's horizontal header texts, one per column.
    if (table.headers.isEmpty()) {
        for (int column = 0; column < model.columnCount(); ++column)
            table.headers << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    table.rows = model.rows();
    return table;
}

void run(Session &session, QWidget *parent, const Spreadsheet::Table &table, const QString &name,
         bool entryExitWording, const QString &filter)
{
    // The filter is kept in its "caption|pattern" form elsewhere; the dialog shows the caption part.
    const QString shown = filter.section(QLatin1Char('|'), 0, 0);
    const QString chosen = Desktop::saveFileName(parent, session.settings().home(), name, shown);
    if (chosen.isEmpty())
        return;
    // Each failure below returns before the question, so only a file that was written is offered
    // for opening.
    const QString path = Spreadsheet::withXlsExtension(chosen);
    QString error;
    switch (Spreadsheet::writeXls(path, table, &error)) {
    case Spreadsheet::WriteResult::CannotCreate:
        session.dialogs().error(Spreadsheet::WarningTitle,
                                Spreadsheet::cannotCreateMessage(path, entryExitWording));
        return;
    case Spreadsheet::WriteResult::WriteFailed:
        session.dialogs().error(Spreadsheet::WarningTitle, error);
        return;
    case Spreadsheet::WriteResult::Written:
        break;
    }
    if (session.dialogs().question(Spreadsheet::InfoTitle, Spreadsheet::OpenQuestion))
        Desktop::openFile(path);
}

} // namespace GridExport
