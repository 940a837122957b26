/*
 * Builds the salary-slip query and registers the report source that fills a slip layout.
 * buildQuery joins KIMLIK, BOLUM, UCRETLER and GRUP for wage rows of exactly the period. It adds
 * three UCRETLER columns per payroll-field code, then the people condition and the chosen order.
 * slipData first reads the BORDRO codes and names, runs that query, and copies its records
 * unchanged. For codes 1 to LayoutFieldCodes it sets the field-name parameters and null column
 * parameters for codes without a row. It then adds the period and company parameters.
 */
#include "SalarySlips.h"

#include "reports/ReportSources.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace SalarySlips {

GeneralPayroll::Query buildQuery(const GeneralPayroll::Filter &f, const QList<int> &codes)
{
    using GeneralPayroll::Order;
    GeneralPayroll::Query q;
    // A reference to q.sql, so every append below writes straight into the returned query.
    QString &sql = q.sql;
    sql = QStringLiteral(
        "SELECT KIMLIK.PKNO, KIMLIK.AD, KIMLIK.SOYAD, KIMLIK.MAAS, KIMLIK.BHNO, KIMLIK.SSKNO, "
        "KIMLIK.IGTARIH, "
        "KIMLIK.ICTARIH, KIMLIK.SICILNO, KIMLIK.MSUCRET, KIMLIK.NSUCRET, UCRETLER.BASTAR, UCRETLER.BITTAR, "
        "UCRETLER.DEVG, UCRETLER.DEVS, UCRETLER.DEVU, UCRETLER.DEVCEZAS, UCRETLER.DEVCEZAU, UCRETLER.GECG, "
        "UCRETLER.GECS, UCRETLER.GECU, UCRETLER.GECCEZAS, UCRETLER.GECCEZAU, UCRETLER.EKG, UCRETLER.EKS, "
        "UCRETLER.EKU, UCRETLER.EKCEZAS, UCRETLER.EKCEZAU, UCRETLER.ERG, UCRETLER.ERS, UCRETLER.ERU, "
        "UCRETLER.ERCEZAS, UCRETLER.ERCEZAU, UCRETLER.EX1, UCRETLER.EX2, UCRETLER.EX3, UCRETLER.EX4, "
        "UCRETLER.EX5, UCRETLER.EX6, UCRETLER.EKKES, UCRETLER.EKKAZ, UCRETLER.YOLU, UCRETLER.YEMEKU, "
        "UCRETLER.DEVIR, UCRETLER.AYS, UCRETLER.AYU, UCRETLER.TOPEKS, UCRETLER.NCGUN, UCRETLER.NCSAAT, "
        "UCRETLER.NCUCRET, UCRETLER.NCODENEN, UCRETLER.NCKALAN, UCRETLER.NCMAAS, UCRETLER.FMSAAT, "
        "UCRETLER.FMUCRET, UCRETLER.FMODENEN, UCRETLER.FMKALAN, (UCRETLER.NCKALAN + UCRETLER.FMKALAN) AS "
        "NET, "
        "BOLUM.AD AS BOLUMAD, GRUP.AD AS GRUPAD");
    // Payroll-field columns are named from integer codes only.
    for (int code : codes)
        sql += QStringLiteral(", UCRETLER.SAAT%1, UCRETLER.GUN%1, UCRETLER.UCRET%1").arg(code);
    // The joins are written as WHERE equalities, so a person whose BOLUM or GRUP code has no
    // matching row gets no slip.
    sql += QStringLiteral(" FROM KIMLIK, BOLUM, UCRETLER, GRUP WHERE UCRETLER.PKNO = KIMLIK.PKNO"
                          " AND KIMLIK.BOLUM = BOLUM.KOD AND KIMLIK.GRUP = GRUP.KOD"
                          " AND UCRETLER.BASTAR = ? AND UCRETLER.BITTAR = ?");
    // start and end bind the two BASTAR and BITTAR placeholders, so they must come before the
    // people condition's values, in placeholder order.
    q.values << f.start << f.end;
    const SqlCondition people = f.peopleCondition();
    sql += QStringLiteral(" AND ") + people.text;
    q.values += people.values;
    // The filter's order choice decides the slip sequence.
    sql += QStringLiteral(" ORDER BY ") + GeneralPayroll::orderColumns(f.order);
    return q;
}

namespace {

Report::DataSource slipData(const TDmod &dmod, const QString &, const Report::Request &request)
{
    Report::DataSource data;
    QList<int> codes;
    // Ordered by KOD, so the code list and the SAAT/GUN/UCRET columns come out in ascending code
    // order.
    QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    QMap<int, QString> names;
    while (fields.next()) {
        codes.append(fields.value(0).toInt());
        names.insert(fields.value(0).toInt(), fields.value(1).toString().trimmed());
    }
    const GeneralPayroll::Query q = SalarySlips::buildQuery(request.filter, codes);
    QSqlQuery rows = dmod.exec(q.sql, q.values);
    while (rows.next())
        data.rows.append(rows.record());
    // For example, if BORDRO holds codes 1, 2 and 5, then BORDROAD3 is an empty string and SAAT3,
    // GUN3 and UCRET3 are null parameters. Codes above LayoutFieldCodes get no name parameter.
    for (int code = 1; code <= LayoutFieldCodes; ++code) {
        data.parameters.insert(QStringLiteral("BORDROAD%1").arg(code), names.value(code));
        // A code the installation does not use prints empty instead of failing the layout.
        if (!codes.contains(code))
            for (const char *column : {"SAAT", "GUN", "UCRET"})
                data.parameters.insert(QLatin1String(column) + QString::number(code), QVariant());
    }
    Report::addPeriod(data, request.filter.start, request.filter.end);
    Report::addCompany(dmod, data);
    return data;
}

// Registered under "slips" with the alias "pusula", using slipData for the rows and LayoutFile for
// the layout.
const Report::SourceRegistration registration(QStringLiteral("slips"),
                                              {QStringLiteral("Maaş Pusulası"),
                                               QStringLiteral("Personel Maaş Pusulası"),
                                               slipData,
                                               nullptr,
                                               LayoutFile,
                                               false,
                                               true,
                                               {QStringLiteral("pusula")}});

} // namespace

} // namespace SalarySlips
