#pragma once

#include "punches/PunchList.h"
#include "reports/ReportSources.h"

// The printed entry and exit list: the listed rows laid out by the layout of the list's order.
namespace PunchReport {

inline const QString SourceName = QStringLiteral("punches");

// "GirisCikisTarih.frf", "GirisCikisPKNO.frf", "GirisCikisADSOYAD.frf" or "GirisCikisBOLUM.frf".
QString layoutFile(Punches::ListOrder order);

// The report request of a list filter, as the command line would give it, and back; the way back drops a
// list's code that has no row and throws DbError for a wrong choice.
Report::Request request(const Punches::ListFilter &filter);
Punches::ListFilter filter(const TDmod &dmod, const Report::Request &request);

// The rows of the list with the columns the layouts print, and the filter as parameters. Throws DbError.
Report::DataSource data(const TDmod &dmod, const Punches::ListFilter &filter);

} // namespace PunchReport
