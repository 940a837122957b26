#pragma once

#include "reports/ReportSources.h"

// The printed forms of one person from the personnel window's menu "Raporlar", each a registered report
// source with its own layout file. The sources take the person's card number (option "card"); the
// detailed payroll also takes several, separated by commas, for the bulk print.
namespace PersonReports {

struct Entry
{
    QString menuText; // the menu item
    QString source;   // the registered source's name
    QString layoutFile;
    bool dated;     // prints the records of a date range
    bool forPerson; // needs the selected person (all but the blank form)
};

// The menu's forms in menu order; the bulk print of the payroll is not among them.
const QList<Entry> &entries();

inline const QString PayrollSource = QStringLiteral("personal-payroll");
inline const QString BulkPayrollText = QStringLiteral("Ayrıntılı Kişisel Bordro Yazdır (Toplu)");

// The request of a form for some people and a date range.
Report::Request request(const QStringList &cards, const QDate &from, const QDate &to);
// The number of people a prepared payroll prints, one page group each.
int payrollPeople(const Report::Prepared &prepared);
// "Toplam : <count> adet bordronun yazıcıya gönderilme işlemi tamamlandı..."
QString bulkMessage(int count);

} // namespace PersonReports
