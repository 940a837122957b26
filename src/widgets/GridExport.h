#pragma once

#include "transfer/SpreadsheetExport.h"

class QWidget;
class RowsModel;
class Session;

namespace GridExport {

// The rows of a grid model under the given captions (the model's own captions when none are given).
Spreadsheet::Table tableOf(const RowsModel &model, const QStringList &captions = {});

// The grid export command: asks for a file name (proposing `name` in the Transfer folder), writes the .xls
// file, reports a file that cannot be created and offers to open the written one. The caller checks the
// right first. The entry/exit list words its warning "dosyayı"; filter is the save dialog's filter in its
// "caption|pattern" form.
void run(Session &session, QWidget *parent, const Spreadsheet::Table &table, const QString &name,
         bool entryExitWording = false, const QString &filter = Spreadsheet::XlsFilter);

} // namespace GridExport
