#pragma once

#include "payroll/GeneralPayroll.h"

// The salary slip ("Maaş Pusulası"): one slip per person and period, laid out by Report/Pusula.frf over
// the slip query.
namespace SalarySlips {

inline const QString LayoutFile = QStringLiteral("Pusula.frf");
// Payroll fields the slip layout can name by code (BORDROAD<k>, SAAT<k>, GUN<k>, UCRET<k>); codes without a
// BORDRO row print empty.
inline constexpr int LayoutFieldCodes = 8;

// The slip query: only people with a department and a group row, wage rows of exactly the period.
GeneralPayroll::Query buildQuery(const GeneralPayroll::Filter &filter, const QList<int> &payrollCodes);

} // namespace SalarySlips
