#pragma once

#include "payroll/SalaryRaise.h"
#include "reports/ReportSources.h"

// "Personel Maaş Zamları": the people a raise would reach with their old and new monthly wages, before
// anything is written.
namespace SalaryRaiseReport {

inline const QString SourceName = QStringLiteral("salary-raise");
inline const QString LayoutFile = QStringLiteral("MaasZam.frf");

// The report request of the raise window's choices ("Maaş Zam Oranı %" as typed), and back. Both throw
// DbError; reading back refuses a rate that is no number of at most three digits.
Report::Request request(const TDmod &dmod, const SalaryRaise::Selection &selection, const QString &rate);
SalaryRaise::Selection selection(const TDmod &dmod, const Report::Request &request);

// The chosen people by first name and surname with MAAS, YENIMAAS and FARK, and the rate as ORAN. Throws
// DbError.
Report::DataSource data(const TDmod &dmod, const SalaryRaise::Selection &selection, const QString &rate);

} // namespace SalaryRaiseReport
