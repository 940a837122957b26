/*
 * Provides the four export subcommands (review, punches, personnel and payroll), each registered
 * at namespace scope with its usage text, its run function and its options. A run function first
 * reads its dates, named choices and other options into the window's filter, returning 2 on a
 * usage error before any login happens. The review, punches and personnel exports then go through
 * exportTable: it checks --out, logs in, reads the personnel filter lists, calls the command's
 * lambda to fill and read the table, and writes it with write. The payroll export runs the same
 * steps itself, because it writes .xlsx through GeneralPayroll with the layout saved in
 * Options.ini.
 */
#include "attendance/AttendanceReview.h"
#include "attendance/FilterCli.h"
#include "payroll/GeneralPayroll.h"
#include "punches/PunchList.h"
#include "reports/PersonnelList.h"
#include "shell/Cli.h"
#include "shell/Settings.h"
#include "transfer/SpreadsheetExport.h"

#include <QFileInfo>

// pdks-cli export: the grids of the attendance review and the entry/exit list as the windows export them,
// with the windows' filters and orders; the extension of --out chooses .xls or .xlsx.
namespace {

// The position of a name in the window's list of choices, compared without case; -1 when it is none.
int choiceIndex(const QStringList &choices, const QString &name)
{
    // Only the first match is returned, and the position is later cast to the window's enum. For
    // example, with {"date", "card", "name", "department"}, the name " Card " is trimmed, matches
    // "card" without regard to case, and gives 1.
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Reads a named choice; false after printing the choices there are.
bool choose(CliContext &context, const QString &option, const QStringList &choices, int *index)
{
    const QString name = context.option(option);
    // An absent option leaves *index as the caller set it; every caller presets 0, so the first
    // choice is the default.
    if (name.isEmpty())
        return true;
    *index = choiceIndex(choices, name);
    // An unknown name prints every accepted choice, and the caller turns the false into exit code
    // 2.
    if (*index < 0) {
        context.usageError(QStringLiteral("%1 \"%2\" okunamadı; seçenekler: %3.")
                               .arg(option, name, choices.join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

// The --out file as a path from the current folder; false after saying which extensions are written.
bool outputPath(CliContext &context, QString *out,
                const QStringList &suffixes = {QStringLiteral("xls"), QStringLiteral("xlsx")})
{
    *out = QFileInfo(context.option(QStringLiteral("--out"))).absoluteFilePath();
    // The raw option is tested for emptiness because *out has already been made absolute. The
    // suffix is lowered before the check, so "Rapor.XLSX" passes the default list and "rapor.csv"
    // fails it.
    if (context.option(QStringLiteral("--out")).isEmpty() ||
        !suffixes.contains(QFileInfo(*out).suffix().toLower())) {
        context.usageError(QStringLiteral("--out ile .%1 uzantılı bir dosya verilmeli.")
                               .arg(suffixes.join(QStringLiteral(" ya da ."))));
        return false;
    }
    return true;
}

// The right the windows check before exporting (the personnel list checks none).
const QString ReportRight = QStringLiteral("RAPOR");

// Picks the writer from the ending: ".xlsx" in any case goes to writeXlsx, and anything else goes
// to writeXls, which can only be .xls after outputPath. On success it prints the row count and the
// path and returns 0.
int write(CliContext &context, const QString &path, const Spreadsheet::Table &table, bool entryExitWording)
{
    QString error;
    const Spreadsheet::WriteResult result = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
                                                ? Spreadsheet::writeXlsx(path, table, {}, &error)
                                                : Spreadsheet::writeXls(path, table, &error);
    // A file that cannot be created gets the shared message, worded for the entry/exit list when
    // entryExitWording is set.
    if (result == Spreadsheet::WriteResult::CannotCreate)
        return context.fail(QStringLiteral("Uyarı: ") +
                            Spreadsheet::cannotCreateMessage(path, entryExitWording));
    // A failure during the write carries the writer's own error text.
    if (result == Spreadsheet::WriteResult::WriteFailed)
        return context.fail(QStringLiteral("Dosya Hatası: ") + error);
    context.out << "Aktarılan satır: " << table.rows.size() << "\n"
                << "Dosya: " << path << "\n";
    return 0;
}

// The rest of every grid export: the --out file, the login with the right (empty: the login alone), the
// lists of the personnel filter, then the table read with them, written to the file.
int exportTable(
    CliContext &context, const QString &right, bool entryExitWording,
    const std::function<Spreadsheet::Table(const TDmod &dmod, const PersonnelFilter &lists)> &read)
{
    // The output path is checked before the login, so a bad --out never opens a session.
    QString path;
    if (!outputPath(context, &path))
        return 2;
    CliSession cli(context);
    // An empty right means a plain login; otherwise enter checks that right as the windows do.
    if (!(right.isEmpty() ? cli.login() : cli.enter(right)))
        return 1;
    Spreadsheet::Table table;
    // The filter lists and the read both use the database, so a DbError from either one becomes a
    // failure message instead of escaping.
    try {
        PersonnelFilter lists;
        if (!cliPersonnelFilter(context, cli.dmod(), &lists))
            return 1;
        // The lambda stores lists into the command's captured filter before it reads, so the
        // organisation filter always comes from this session.
        table = read(cli.dmod(), lists);
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return write(context, path, table, entryExitWording);
}

// Both dates are required. A missing or unreadable date on either option fails, and the caller
// returns 2.
bool dates(CliContext &context, QDate *first, QDate *last)
{
    *first = context.dateOption(QStringLiteral("--from"));
    *last = context.dateOption(QStringLiteral("--to"));
    if (!first->isValid() || !last->isValid()) {
        context.usageError(QStringLiteral("--from ve --to tarihleri gerekli (yyyy-aa-gg ya da gg.aa.yyyy)."));
        return false;
    }
    return true;
}

// Builds the review filter from the options; only the organisation lists are added later, inside
// the lambda.
int runReview(CliContext &context)
{
    ReviewFilter filter;
    if (!dates(context, &filter.first, &filter.last))
        return 2;
    int deviation = 0;
    int order = 0;
    // Evaluation short-circuits, so when --deviation is bad, --order is never read or reported.
    if (!choose(context, QStringLiteral("--deviation"), AttendanceReview::deviationNames(), &deviation) ||
        !choose(context, QStringLiteral("--order"), AttendanceReview::orderNames(), &order))
        return 2;
    // The position in deviationNames and orderNames is taken as the enum value, so each list's
    // order must match its enum.
    filter.deviation = ReviewDeviation(deviation);
    filter.order = ReviewOrder(order);
    filter.card = context.option(QStringLiteral("--card"));
    filter.firstName = context.option(QStringLiteral("--first-name"));
    filter.surname = context.option(QStringLiteral("--surname"));
    // The lambda captures filter by reference and runs only after exportTable has logged in and
    // read the lists.
    return exportTable(context, ReportRight, false, [&](const TDmod &dmod, const PersonnelFilter &lists) {
        filter.organisation = lists;
        AttendanceReview review(dmod);
        // loadFields is called on the new review before its headers and rows are taken.
        review.loadFields();
        Spreadsheet::Table table;
        table.headers = review.headers();
        // Each review row contributes its values list as one table row, in the order rows(filter)
        // returns.
        for (const ReviewRow &row : review.rows(filter))
            table.rows << row.values;
        return table;
    });
}

int runPunches(CliContext &context)
{
    Punches::ListFilter filter;
    if (!dates(context, &filter.from, &filter.to))
        return 2;
    // These lists are local to the command. Their positions are cast to MissingPunch and
    // ListOrder, so "all" and "date" (index 0) are the defaults.
    const QStringList missing{QStringLiteral("all"), QStringLiteral("no-entry"), QStringLiteral("no-exit"),
                              QStringLiteral("either")};
    const QStringList orders{QStringLiteral("date"), QStringLiteral("card"), QStringLiteral("name"),
                             QStringLiteral("department")};
    int missingIndex = 0;
    int orderIndex = 0;
    if (!choose(context, QStringLiteral("--missing"), missing, &missingIndex) ||
        !choose(context, QStringLiteral("--order"), orders, &orderIndex))
        return 2;
    filter.missing = Punches::MissingPunch(missingIndex);
    filter.order = Punches::ListOrder(orderIndex);
    filter.firstName = context.option(QStringLiteral("--first-name"));
    cliCardNumbers(context, &filter);

    // true selects the entry/exit wording for the cannot-create message.
    return exportTable(context, ReportRight, true, [&](const TDmod &dmod, const PersonnelFilter &lists) {
        filter.organisation = lists;
        Spreadsheet::Table table;
        table.headers = Punches::exportCaptions();
        // Columns come from exportCaptions and cells from gridValues, row by row.
        for (const Punches::ListRow &row : Punches::listRows(dmod, filter))
            table.rows << Punches::gridValues(row);
        return table;
    });
}

// The personnel list with the columns its window shows (Options.ini), in the window's orders.
int runPersonnel(CliContext &context)
{
    PersonnelList::Filter filter;
    int order = 0;
    if (!choose(context, QStringLiteral("--order"),
                {QStringLiteral("card"), QStringLiteral("name"), QStringLiteral("hire"),
                 QStringLiteral("registry")},
                &order))
        return 2;
    filter.order = PersonnelList::Order(order);
    // Name and registry options are trimmed. The card goes through toInt, so an empty or
    // non-numeric --card becomes 0.
    filter.firstName = context.option(QStringLiteral("--first-name")).trimmed();
    filter.surname = context.option(QStringLiteral("--surname")).trimmed();
    filter.card = context.option(QStringLiteral("--card")).toInt();
    filter.registryNo = context.option(QStringLiteral("--registry-no")).trimmed();
    // The personnel list's window checks no right.
    return exportTable(context, QString(), false, [&](const TDmod &dmod, const PersonnelFilter &lists) {
        filter.lists = lists;
        return PersonnelList::visibleTable(
            PersonnelList::rows(dmod, filter, QDate::currentDate()),
            PersonnelList::loadScreenChoice(PersonnelList::optionsPath(context.settings)));
    });
}

// The general payroll sheet with the columns, widths and title its window saved in Options.ini; .xlsx only,
// as the window writes it.
int runPayroll(CliContext &context)
{
    CliPeriod period;
    // A nonzero code from period means the --period/--from/--to options did not give a name or
    // dates; that code becomes the exit code.
    if (const int failed = context.period(CliPeriodUse::NameXorDates, &period))
        return failed;
    GeneralPayroll::Filter filter;
    int order = 0;
    if (!choose(context, QStringLiteral("--order"),
                {QStringLiteral("card"), QStringLiteral("name"), QStringLiteral("surname"),
                 QStringLiteral("hire"), QStringLiteral("registry")},
                &order))
        return 2;
    filter.order = GeneralPayroll::Order(order);
    cliCardNumbers(context, &filter);
    filter.departmentMode = context.hasFlag(QStringLiteral("--department-cost"));
    QString path;
    // Only .xlsx is accepted here. The check comes after the option parsing but before the login.
    if (!outputPath(context, &path, {QStringLiteral("xlsx")}))
        return 2;

    CliSession cli(context);
    if (!cli.enter(ReportRight))
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        // Finding the period needs the database, so it runs after the login and inside the try.
        if (!context.findPeriod(dmod, &period))
            return 1;
        filter.start = period.start;
        filter.end = period.end;
        PersonnelFilter lists;
        if (!cliPersonnelFilter(context, dmod, &lists))
            return 1;
        // The lists go through setLists rather than being assigned directly.
        filter.setLists(lists);
        GeneralPayroll::Catalogue catalogue = GeneralPayroll::buildCatalogue(dmod);
        const GeneralPayroll::Options options =
            GeneralPayroll::loadOptions(context.settings.home(), catalogue);
        // The saved widths are applied to the catalogue before chosenLayout reads it, so the
        // layout carries them.
        GeneralPayroll::applyWidths(catalogue, options);
        const QList<QSqlRecord> records = GeneralPayroll::fetch(dmod, filter);
        QString error;
        // When the writer returns false with no error text, the generic cannot-create message is
        // shown instead.
        if (!GeneralPayroll::writeXlsx(path, options, GeneralPayroll::chosenLayout(catalogue, options),
                                       records, &error))
            return context.fail(QStringLiteral("Uyarı: ") +
                                (error.isEmpty() ? Spreadsheet::cannotCreateMessage(path) : error));
        // The count is of fetched records, one per person, not of sheet rows.
        context.out << "Aktarılan personel: " << records.size() << "\n"
                    << "Dosya: " << path << "\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// Options shared by the review and punches exports; the personnel export declares its own without
// dates, and the payroll export uses the period options.
QList<QCommandLineOption> commonOptions()
{
    return QList<QCommandLineOption>{cliDate(QStringLiteral("from"), QStringLiteral("ilk gün")),
                                     cliDate(QStringLiteral("to"), QStringLiteral("son gün")),
                                     cliText(QStringLiteral("first-name"), QStringLiteral("AD"),
                                             QStringLiteral("adı bununla başlayanlar")),
                                     cliText(QStringLiteral("out"), QStringLiteral("DOSYA"),
                                             QStringLiteral(".xls ya da .xlsx dosyası"))} +
           cliFilterOptions();
}

// Constructed during static initialisation at namespace scope. The option list adds the review's
// card, surname, deviation and order to the common options, and its help text is built from the
// same name lists choose() accepts.
const CliRegistration reviewCommand(
    QStringLiteral("export review"),
    {QStringLiteral("export review --from T --to T [--card N] [--deviation AD] [--order AD] [--group AD] ... "
                    "--out DOSYA   puantaj sonuçlarının tablo dosyası"),
     runReview,
     commonOptions() +
         QList<QCommandLineOption>{cliCard(QStringLiteral("card"), QStringLiteral("kart numarası")),
                                   cliText(QStringLiteral("surname"), QStringLiteral("SOYAD"),
                                           QStringLiteral("soyadı bununla başlayanlar")),
                                   cliText(QStringLiteral("deviation"), QStringLiteral("DURUM"),
                                           QStringLiteral("durum: ") +
                                               AttendanceReview::deviationNames().join(QStringLiteral(", "))),
                                   cliText(QStringLiteral("order"), QStringLiteral("SIRA"),
                                           QStringLiteral("sıralama: ") +
                                               AttendanceReview::orderNames().join(QStringLiteral(", ")))}});

// The --order help lists the choices in the same order as the list in runPersonnel, so position 0
// ("card") is the default.
const CliRegistration personnelCommand(
    QStringLiteral("export personnel"),
    {QStringLiteral(
         "export personnel [--first-name AD] [--surname SOYAD] [--card N] [--registry-no NO] [--order "
         "...] [--group AD] ... --out DOSYA   personel listesinin tablo dosyası"),
     runPersonnel,
     QList<QCommandLineOption>{
         cliText(QStringLiteral("first-name"), QStringLiteral("AD"),
                 QStringLiteral("adı bununla başlayanlar")),
         cliText(QStringLiteral("surname"), QStringLiteral("SOYAD"),
                 QStringLiteral("soyadı bununla başlayanlar")),
         cliCard(QStringLiteral("card"), QStringLiteral("personel numarası")),
         cliText(QStringLiteral("registry-no"), QStringLiteral("NO"), QStringLiteral("sicil numarası")),
         cliText(QStringLiteral("order"), QStringLiteral("SIRA"),
                 QStringLiteral("card (varsayılan), name, hire, registry")),
         cliText(QStringLiteral("out"), QStringLiteral("DOSYA"),
                 QStringLiteral(".xls ya da .xlsx dosyası"))} +
         cliFilterOptions(),
     QStringLiteral("Pencerenin Options.ini dosyasına kaydettiği ekran sütunlarıyla yazar.")});

// The help text shows --period and the --from/--to dates as alternatives, matching
// CliPeriodUse::NameXorDates in runPayroll; --out is described as .xlsx only.
const CliRegistration payrollCommand(
    QStringLiteral("export payroll"),
    {QStringLiteral(
         "export payroll (--period AD | --from T --to T) [--card-from N] [--card-to N] [--order ...] "
         "[--group AD] ... --out DOSYA.xlsx   genel maaş bordrosu"),
     runPayroll,
     cliPeriodOptions() +
         QList<QCommandLineOption>{
             cliCard(QStringLiteral("card-from"), QStringLiteral("ilk personel numarası")),
             cliCard(QStringLiteral("card-to"), QStringLiteral("son personel numarası")),
             cliText(QStringLiteral("order"), QStringLiteral("SIRA"),
                     QStringLiteral("card (varsayılan), name, surname, hire, registry")),
             cliFlag(QStringLiteral("department-cost"), QStringLiteral("bölüm maliyeti")),
             cliText(QStringLiteral("out"), QStringLiteral("DOSYA"), QStringLiteral(".xlsx dosyası"))} +
         cliFilterOptions(),
     QStringLiteral("Pencerenin Options.ini dosyasına kaydettiği sütun seçimi, genişlikleri ve başlığıyla "
                    "yazar.")});

// The --missing and --order help texts repeat the local lists of runPunches in the same order;
// keep the two in step.
const CliRegistration punchesCommand(
    QStringLiteral("export punches"),
    {QStringLiteral(
         "export punches --from T --to T [--card-from N] [--card-to N] [--missing ...] [--order ...] "
         "[--group AD] ... --out DOSYA   giriş-çıkış listesinin tablo dosyası"),
     runPunches,
     commonOptions() +
         QList<QCommandLineOption>{
             cliCard(QStringLiteral("card-from"), QStringLiteral("ilk personel numarası")),
             cliCard(QStringLiteral("card-to"), QStringLiteral("son personel numarası")),
             cliText(
                 QStringLiteral("missing"), QStringLiteral("TÜR"),
                 QStringLiteral("all (varsayılan), no-entry: girişi olmayanlar, no-exit: çıkışı olmayanlar, "
                                "either: birisi olmayanlar")),
             cliText(QStringLiteral("order"), QStringLiteral("SIRA"),
                     QStringLiteral("date (varsayılan), card, name, department"))}});

} // namespace
