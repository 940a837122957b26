#pragma once

#include "ReportEngine.h"
#include "payroll/GeneralPayroll.h"

#include <QCommandLineOption>
#include <QMap>
#include <functional>

class TDmod;

// Every printed report is a registered source: the query it runs with bound values, its default layout
// and the filters it takes. The report windows and `pdks-cli report NAME` both go through here.
namespace Report {

struct Request
{
    GeneralPayroll::Filter filter;
    QString layoutPath; // a layout chosen instead of the source's own; empty for the default
    // Sources laid out from settings (the general payroll) take these instead of reading the settings file.
    std::optional<GeneralPayroll::Options> payrollOptions;
    int reportType = -1; // the general payroll's "Rapor Tipi"; -1 for the settings' default
    // A source's own choices by option name without the dashes ("kind" -> "gun"), as the command line
    // gives them; the source's window fills the same names.
    QMap<QString, QString> options;

    // The place of an option's word among the words it takes; no option means the first. Any other word is
    // refused naming the choices. Throws DbError.
    int choice(const QString &option, const QStringList &words) const;
};

struct Source
{
    QString caption;  // Turkish name, shown in errors and titles
    QString jobTitle; // print job and PDF title
    // The rows and named parameters. Throws DbError.
    std::function<DataSource(const TDmod &dmod, const QString &home, const Request &request)> data;
    // The layout when no other is chosen: the one `layout` builds (from settings), else the file Report/<the
    // file pickLayoutFile names for the request> for a source with several, else Report/<layoutFile>.
    std::function<std::optional<Layout>(const TDmod &dmod, const QString &home, const Request &request,
                                        LayoutError *error)>
        layout;
    QString layoutFile;
    bool spreadsheet = false; // can also be written as .xlsx
    bool dated = true;        // takes a date range: --period or --from and --to
    QStringList aliases;      // further names pdks-cli report accepts (the Turkish or English one)
    // The source's own command-line options (value name and help); their values reach Request::options.
    QList<QCommandLineOption> options;
    // The user right the report needs, as its window's menu command checks it; empty for none.
    QString right = QStringLiteral("RAPOR");
    // See layout above; last, so that sources written as one list of values keep their order.
    std::function<QString(const TDmod &dmod, const Request &request)> pickLayoutFile;
};

QMap<QString, Source> &sources();
// The source registered under this name or alias, compared without case; null when there is none.
const Source *findSource(const QString &name);
struct SourceRegistration
{
    SourceRegistration(const QString &name, const Source &source) { sources().insert(name, source); }
};

// A prepared report together with what the preview needs to prepare it again with another layout.
struct Prepared
{
    Document document;
    DataSource data;
    QString layoutPath; // empty for a layout built from settings
};

// Runs the source's query and prepares its layout. Throws DbError; nullopt with a message for a layout fault.
std::optional<Prepared> prepareSource(const TDmod &dmod, const QString &home, const Source &source,
                                      const Request &request, QString *error);
// Prepares a layout file over rows already read.
std::optional<Document> prepareFile(const QString &layoutPath, const DataSource &data, const QString &title,
                                    QString *error);

// The folder of layout files and a layout's path in it.
QString layoutFolder(const QString &home);
QString layoutPath(const QString &home, const QString &fileName);
// Writes every shipped layout that is missing from Report/; false when one could not be written.
bool installLayouts(const QString &home);
QStringList shippedLayouts();

// The columns of rows a source builds in memory rather than reads: names and types, so that an empty value
// still prints in its column's format.
class Columns
{
public:
    Columns(std::initializer_list<std::pair<const char *, QMetaType>> columns);
    // One row with the values in the order of the columns; an invalid date stands as its column's null.
    QSqlRecord record(std::initializer_list<QVariant> values) const;

private:
    QSqlRecord m_shape;
};

// The report's period, for layouts to print: DONEMBAS and DONEMBIT.
void addPeriod(DataSource &data, const QDate &start, const QDate &end);

// Company name and address of the default company, for layouts to print. Throws DbError.
void addCompany(const TDmod &dmod, DataSource &data);

} // namespace Report
