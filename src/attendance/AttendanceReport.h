#pragma once

#include "attendance/AttendanceReview.h"
#include "reports/ReportSources.h"

// The printed attendance review: the listed daily rows laid out by Report/<letter><name>.frf, the letter
// chosen by the order and the name by the kind of deviation.
namespace AttendanceReport {

inline const QString SourceName = QStringLiteral("attendance");
// Payroll fields the layouts print, by their place in KOD order (ALANAD<n>, ALAN<n>D, ALAN<n>S).
inline constexpr int LayoutFields = 8;

// "TPuantajGenel.frf", "KPuantajGec.frf", ...
QString layoutFile(ReviewOrder order, ReviewDeviation deviation);

// The report request of a review filter, as the command line would give it, and back.
Report::Request request(const ReviewFilter &filter);
ReviewFilter filter(const Report::Request &request); // throws DbError for an unknown choice

// The listed rows with the columns the layouts print, and the filter as parameters. Throws DbError.
Report::DataSource data(const TDmod &dmod, const ReviewFilter &filter);

} // namespace AttendanceReport
