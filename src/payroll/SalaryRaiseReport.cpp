/*
 * Converts the raise window's choices into a report request and back, and builds the preview
 * report's rows. request stores the six list choices as codes and the rate and hire limit as text
 * options. selection turns the codes back into names and parses the date. data checks the rate,
 * selects the people by name and prices each row. The registered source chains selection and data,
 * so a request coming from command-line options goes through the same path as one built by the
 * window.
 */
#include "SalaryRaiseReport.h"

#include "personnel/OrgLists.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace SalaryRaiseReport {

namespace {

const QString RateOption = QStringLiteral("rate");
const QString HiredByOption = QStringLiteral("hired-by");

// The lookups by name in the selection and by code in the request.
struct ListSlot
{
    OrgList list;
    // A pointer to the Selection member holding that list's name, so one table drives both
    // directions of the conversion.
    QString SalaryRaise::Selection::*name;
};
const ListSlot ListSlots[] = {
    {OrgList::Group, &SalaryRaise::Selection::group},
    {OrgList::Department, &SalaryRaise::Selection::department},
    {OrgList::Service, &SalaryRaise::Selection::service},
    {OrgList::Status, &SalaryRaise::Selection::status},
    {OrgList::Job, &SalaryRaise::Selection::job},
    {OrgList::Company, &SalaryRaise::Selection::company},
};

} // namespace

Report::Request request(const TDmod &dmod, const SalaryRaise::Selection &selection, const QString &rate)
{
    Report::Request request;
    request.filter.cardFrom = selection.cardFrom;
    request.filter.cardTo = selection.cardTo;
    for (const ListSlot &slot : ListSlots)
        request.filter.setCode(slot.list, OrgLists::codeOf(dmod, slot.list, selection.*slot.name));
    // The rate is stored only trimmed, not checked. It is checked when data() reads it.
    request.options.insert(RateOption, rate.trimmed());
    if (selection.hiredBy)
        request.options.insert(HiredByOption, selection.hiredBy->toString(Qt::ISODate));
    return request;
}

SalaryRaise::Selection selection(const TDmod &dmod, const Report::Request &request)
{
    SalaryRaise::Selection chosen;
    chosen.cardFrom = request.filter.cardFrom;
    chosen.cardTo = request.filter.cardTo;
    for (const ListSlot &slot : ListSlots)
        chosen.*slot.name = OrgLists::nameOf(dmod, slot.list, request.filter.code(slot.list));
    // ISO form is tried first, then dd.MM.yyyy. Text matching neither is refused, while an absent
    // or blank option sets no hire limit.
    const QString hired = request.options.value(HiredByOption).trimmed();
    if (!hired.isEmpty()) {
        QDate date = QDate::fromString(hired, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(hired, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            throw DbError(QStringLiteral("--hired-by bir tarih olmalı (yyyy-aa-gg ya da gg.aa.yyyy)."));
        chosen.hiredBy = date;
    }
    return chosen;
}

Report::DataSource data(const TDmod &dmod, const SalaryRaise::Selection &selection, const QString &rate)
{
    // A blank rate parses as 0, so every row shows YENIMAAS equal to MAAS and a FARK of 0.
    const std::optional<int> percent = SalaryRaise::parseRate(rate);
    if (!percent)
        throw DbError(QStringLiteral("Maaş zam oranı en çok üç haneli bir sayı olmalı: %1").arg(rate));
    // The record values below must follow this column order and these types.
    const Report::Columns columns{
        {"PKNO", QMetaType::fromType<QString>()},    {"PS", QMetaType::fromType<int>()},
        {"AD", QMetaType::fromType<QString>()},      {"SOYAD", QMetaType::fromType<QString>()},
        {"IGTARIH", QMetaType::fromType<QDate>()},   {"MAAS", QMetaType::fromType<double>()},
        {"YENIMAAS", QMetaType::fromType<double>()}, {"FARK", QMetaType::fromType<double>()},
    };
    Report::DataSource data;
    // Ordered by first name and surname, unlike apply, which goes by person number.
    for (const SalaryRaise::Person &person : SalaryRaise::select(dmod, selection, true)) {
        // For example, a MAAS of 2000 at 15 gives YENIMAAS 2300 and FARK 300.
        const double raised = SalaryRaise::raised(person.salary, *percent);
        data.rows.append(columns.record({person.card.trimmed(), person.number, person.firstName.trimmed(),
                                         person.surname.trimmed(), person.hired, person.salary, raised,
                                         raised - person.salary}));
    }
    // The rate as typed; an empty field reads as 000.
    data.parameters.insert(QStringLiteral("ORAN"),
                           rate.trimmed().isEmpty() ? QStringLiteral("000") : rate.trimmed());
    Report::addCompany(dmod, data);
    return data;
}

namespace {

// Registered during static initialization. The data function ignores its string argument and
// passes the rate option through untouched, so a bad rate surfaces as data()'s DbError.
const Report::SourceRegistration registration(SourceName, [] {
    Report::Source source;
    source.caption = QStringLiteral("Personel Maaş Zamları");
    source.jobTitle = QStringLiteral("Personel Maaş Zamları");
    source.data = [](const TDmod &dmod, const QString &, const Report::Request &request) {
        return data(dmod, selection(dmod, request), request.options.value(RateOption));
    };
    source.layoutFile = LayoutFile;
    source.dated = false;
    // The source can also be requested as "maas-zam".
    source.aliases = {QStringLiteral("maas-zam")};
    source.options = {
        QCommandLineOption(RateOption, QStringLiteral("maaş zam oranı %, en çok üç hane (boş: 000)"),
                           QStringLiteral("ORAN")),
        QCommandLineOption(HiredByOption, QStringLiteral("yalnız bu tarihte ya da önce işe girenler"),
                           QStringLiteral("TARIH")),
    };
    return source;
}());

} // namespace

} // namespace SalaryRaiseReport
