/*
 * Builds and registers the extra earnings and deductions report. statement composes a
 * parameterised query that joins KIMLIK, AVANS, BOLUM and AVTUR over a date range, then adds the
 * personnel list condition and, optionally, a type code; rows runs it through records. The
 * registered data step reads its filter and type option from a Report::Request and turns a type
 * name into its code with typeCode. It then sums negative and non-negative amounts into two footer
 * parameters and adds the period and company. xmlRecords maps the same rows into spreadsheet
 * records, and types lists the type choices.
 */
#include "ExtrasReport.h"

#include "ReportSources.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace ExtrasReport {

Statement statement(const Filter &filter)
{
    // The joins are inner joins, so an AVANS row appears only when its type, its person and that
    // person's department all have rows; the two placeholders take start and end, both included.
    Statement s;
    // Both name columns are AD; the department's is renamed so that the rows keep both.
    s.sql = QStringLiteral(
        "SELECT KIMLIK.PKNO, KIMLIK.AD, KIMLIK.SOYAD, KIMLIK.MAAS, KIMLIK.IGTARIH, AVANS.VTARIH, "
        "AVANS.TARIH, "
        "AVANS.MIKTAR, BOLUM.AD AS BOLUMAD, AVTUR.KOD AS TURKOD, AVTUR.TUR "
        "FROM KIMLIK, AVANS, BOLUM, AVTUR "
        "WHERE AVANS.TURKOD = AVTUR.KOD AND AVANS.PKNO = KIMLIK.PKNO AND KIMLIK.BOLUM = BOLUM.KOD "
        "AND AVANS.TARIH >= ? AND AVANS.TARIH <= ?");
    // Placeholder values are appended in the same order as the ? marks in the text: dates first,
    // then the list condition's values, then the type.
    s.values << filter.start << filter.end;
    // The people filter is copied, so the caller's filter stays as it is; employment is forced to
    // All, so only the list codes and the card range can narrow the rows.
    PersonnelFilter people = filter.people;
    people.employment = Employment::All;
    // The condition is written with the "KIMLIK." prefix; an empty condition adds neither text nor
    // values.
    const SqlCondition lists = people.condition(QStringLiteral("KIMLIK."));
    if (!lists.isEmpty()) {
        s.sql += QStringLiteral(" AND ") + lists.text;
        s.values += lists.values;
    }
    // Type 0 adds no type condition; any other code adds one placeholder, placed before the ORDER
    // BY so that text and values stay in step.
    if (filter.type != 0) {
        s.sql += QStringLiteral(" AND AVANS.TURKOD = ?");
        s.values << filter.type;
    }
    s.sql += QStringLiteral(" ORDER BY AVANS.TARIH, AVTUR.TUR, KIMLIK.PKNO");
    return s;
}

QList<QSqlRecord> rows(const TDmod &dmod, const Filter &filter)
{
    return records(dmod, statement(filter));
}

QList<std::pair<int, QString>> types(const TDmod &dmod)
{
    // Names are trimmed before they are offered, while the ordering is done on the stored TUR
    // values.
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, TUR FROM AVTUR ORDER BY TUR"));
    QList<std::pair<int, QString>> list;
    while (query.next())
        list.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return list;
}

int typeCode(const TDmod &dmod, const QString &name)
{
    // The name must match TUR exactly; when no row matches, the result is 0, the same value the
    // filter uses for every type, which is why the data step treats 0 as an unknown name.
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD FROM AVTUR WHERE TUR = ?"), {name});
    return query.next() ? query.value(0).toInt() : 0;
}

QList<Spreadsheet::ExtrasRecord> xmlRecords(const QList<QSqlRecord> &rows)
{
    QList<Spreadsheet::ExtrasRecord> records;
    for (const QSqlRecord &row : rows) {
        Spreadsheet::ExtrasRecord record;
        // Values are read by column name, so the select order does not matter here; texts are
        // trimmed, and the date is VTARIH, not the booking date TARIH.
        record.typeName = row.value(QStringLiteral("TUR")).toString().trimmed();
        record.cardNo = row.value(QStringLiteral("PKNO")).toString().trimmed();
        record.firstName = row.value(QStringLiteral("AD")).toString().trimmed();
        record.lastName = row.value(QStringLiteral("SOYAD")).toString().trimmed();
        record.date = row.value(QStringLiteral("VTARIH")).toDate();
        record.amount = row.value(QStringLiteral("MIKTAR")).toDouble();
        records.append(record);
    }
    return records;
}

namespace {

const QString TypeOption = QStringLiteral("type");

Report::DataSource extrasData(const TDmod &dmod, const QString &, const Report::Request &request)
{
    // Only the start and end, the list codes and the card range are taken from the general payroll
    // filter.
    const GeneralPayroll::Filter &general = request.filter;
    Filter filter;
    filter.start = general.start;
    filter.end = general.end;
    filter.people = general.lists();
    filter.people.cardFrom = general.cardFrom;
    filter.people.cardTo = general.cardTo;
    // A type option that is given but unknown stops the report with a DbError naming it; an absent
    // or blank option leaves type 0.
    const QString typeName = request.options.value(TypeOption).trimmed();
    if (!typeName.isEmpty()) {
        filter.type = typeCode(dmod, typeName);
        if (filter.type == 0)
            throw DbError(QStringLiteral("\"%1\" adlı bir kesinti ve kazanç türü yok.").arg(typeName));
    }
    Report::DataSource data;
    data.rows = rows(dmod, filter);
    // Earnings and deductions apart, for the report's foot; amounts carry their type's sign.
    double earnings = 0;
    double deductions = 0;
    for (const QSqlRecord &row : std::as_const(data.rows)) {
        const double amount = row.value(QStringLiteral("MIKTAR")).toDouble();
        (amount < 0 ? deductions : earnings) += amount;
    }
    data.parameters.insert(QStringLiteral("KAZANCTOPLAM"), earnings);
    data.parameters.insert(QStringLiteral("KESINTITOPLAM"), -deductions);
    Report::addPeriod(data, filter.start, filter.end);
    // TURU shows "Tümü" when no type was named, and the name as given, trimmed, otherwise.
    data.parameters.insert(QStringLiteral("TURU"), typeName.isEmpty() ? QStringLiteral("Tümü") : typeName);
    Report::addCompany(dmod, data);
    return data;
}

Report::Source source()
{
    Report::Source s;
    s.caption = QStringLiteral("Ek Kazanç ve Kesinti Raporu");
    s.jobTitle = QStringLiteral("Personel Ek Kazanç ve Kesinti Raporu");
    s.data = extrasData;
    s.layoutFile = LayoutFile;
    s.aliases = {QStringLiteral("avans")};
    // The single option takes the type's name as its value, under the value name TÜR.
    s.options = {QCommandLineOption(TypeOption, QStringLiteral("Kesinti ve kazanç türünün adı (Türü)"),
                                    QStringLiteral("TÜR"))};
    return s;
}

// The source is built once and registered under SourceName when this file's statics are
// initialised.
const Report::SourceRegistration registration(SourceName, source());

} // namespace

} // namespace ExtrasReport
