#pragma once

#include "payroll/GeneralPayroll.h"
#include "reports/ReportLayout.h"

// The printed general payroll: the standard layout built from the column choices and page settings
// over the base layout Report/GenelBordro.frf, or a special report's INI layout.
namespace GeneralPayrollReport {

inline const QString BaseLayoutFile = QStringLiteral("GenelBordro.frf");
inline const QString JobTitle = QStringLiteral("Genel Maaş Bordrosu - kestrin");
inline const QString NoColumnsMessage =
    QStringLiteral("Raporda gösterilecek alan seçilmedi. Lütfen \"Rapor Seçenekleri\" sayfasından en az bir "
                   "alan işaretleyiniz.");

// Screen units of the settings (pixels at 96 dpi) in millimetres.
double toMm(double screenUnits);

// The standard layout; nullopt with the fault of the base file.
std::optional<Report::Layout> standardLayout(const QString &baseLayoutPath,
                                             const GeneralPayroll::Catalogue &catalogue,
                                             const GeneralPayroll::Options &options, bool departmentMode,
                                             Report::LayoutError *error);
// A special report from its INI layout file (sections SubCaption, Fields, SubSum).
std::optional<Report::Layout> specialLayout(const QString &baseLayoutPath, const QString &iniPath,
                                            const GeneralPayroll::Options &options,
                                            Report::LayoutError *error);

} // namespace GeneralPayrollReport
