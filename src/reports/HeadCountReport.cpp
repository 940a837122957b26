/*
 * Counts the register's people for each value of one list table and registers that count as a
 * report source. listColumns maps each Criterion to a fixed table and KIMLIK column. From that
 * pair, statement builds a grouped COUNT query with an optional leaving-date condition, and
 * layoutFile derives the layout name. The data step turns the command-line words for criterion and
 * employment into indices with Request::choice and uses the same indices for the captions. The
 * layout is picked from the criterion word, and request maps enum values back to those words. The
 * word lists, Employments and the caption arrays share one order, on which all these index lookups
 * depend.
 */
#include "HeadCountReport.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

namespace HeadCountReport {

// Company, and any value outside the named cases, reaches the return after the switch: table FIRMA
// with KIMLIK column SIRKET.
ListColumns listColumns(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Department:
        return {"BOLUM", "BOLUM"};
    case Criterion::Group:
        return {"GRUP", "GRUP"};
    case Criterion::Job:
        return {"GOREV", "GOREV"};
    case Criterion::Service:
        return {"SERVIS", "SERVIS"};
    case Criterion::Status:
        return {"DURUM", "DURUM"};
    case Criterion::Company:
        break;
    }
    return {"FIRMA", "SIRKET"};
}

// For example, Group gives "GRUPS.frf" and Company gives "FIRMAS.frf".
QString layoutFile(Criterion criterion)
{
    return QLatin1String(listColumns(criterion).table) + QStringLiteral("S.frf");
}

Statement statement(Criterion criterion, Employment employment)
{
    const ListColumns list = listColumns(criterion);
    const QString table = QLatin1String(list.table);
    const QString column = QStringLiteral("KIMLIK.") + QLatin1String(list.column);
    Statement s;
    // For Group with Active the text becomes SELECT COUNT(KIMLIK.GRUP) AS SAYI, GRUP.AD FROM
    // KIMLIK, GRUP WHERE KIMLIK.GRUP = GRUP.KOD AND KIMLIK.ICTARIH IS NULL GROUP BY KIMLIK.GRUP,
    // GRUP.AD; people whose value has no KOD row are not counted.
    s.sql = QStringLiteral("SELECT COUNT(%1) AS SAYI, %2.AD FROM KIMLIK, %2 WHERE %1 = %2.KOD")
                .arg(column, table);
    // All adds no condition, so active and departed people are counted together.
    if (employment == Employment::Active)
        s.sql += QStringLiteral(" AND KIMLIK.ICTARIH IS NULL");
    else if (employment == Employment::Left)
        s.sql += QStringLiteral(" AND KIMLIK.ICTARIH IS NOT NULL");
    s.sql += QStringLiteral(" GROUP BY %1, %2.AD").arg(column, table);
    return s;
}

QList<QSqlRecord> rows(const TDmod &dmod, Criterion criterion, Employment employment)
{
    return records(dmod, statement(criterion, employment));
}

namespace {

const QString CriterionOption = QStringLiteral("criterion");
const QString EmploymentOption = QStringLiteral("employment");
// The positions follow the Criterion enum, Department to Company, because the chosen index is cast
// straight to Criterion.
const QStringList CriterionWords = {QStringLiteral("bolum"), QStringLiteral("grup"),
                                    QStringLiteral("gorev"), QStringLiteral("servis"),
                                    QStringLiteral("durum"), QStringLiteral("firma")};
// In the order of the window's choices: active, left, all.
const QStringList EmploymentWords = {QStringLiteral("aktif"), QStringLiteral("ayrilan"),
                                     QStringLiteral("tumu")};
// Same order as EmploymentWords, so a word's index picks its Employment value and its title.
const Employment Employments[] = {Employment::Active, Employment::Left, Employment::All};

// Captions of the criteria and of the employment choices, printed in the report's head.
const char *const CriterionTitles[] = {
    "Bölümlere Göre Çalışan Personel Sayısı", "Gruplara Göre Çalışan Personel Sayısı",
    "Görevlere Göre Çalışan Personel Sayısı", "Servislere Göre Personel Sayısı",
    "Duruma Göre Çalışan Personel Sayısı",    "Firmalara Göre Çalışan Personel Sayısı"};
const char *const EmploymentTitles[] = {"Aktif Çalışan Personeller", "İşten Ayrılan Personeller", "Tümü"};

Report::DataSource countData(const TDmod &dmod, const QString &, const Report::Request &request)
{
    // The two indices from choice serve directly as positions in Employments and in both title
    // arrays.
    const int criterion = request.choice(CriterionOption, CriterionWords);
    const int employment = request.choice(EmploymentOption, EmploymentWords);
    Report::DataSource data;
    data.rows = rows(dmod, Criterion(criterion), Employments[employment]);
    data.parameters.insert(QStringLiteral("BASLIK"), QString::fromUtf8(CriterionTitles[criterion]));
    data.parameters.insert(QStringLiteral("CALISMADURUMU"), QString::fromUtf8(EmploymentTitles[employment]));
    Report::addCompany(dmod, data);
    return data;
}

// The option defaults to the first word, "bolum", and is lowercased before the lookup; a word not
// in the list gives -1, which std::max lifts to 0, the Department layout.
QString countLayoutFile(const TDmod &, const Report::Request &request)
{
    // The data step has already refused a wrong criterion.
    const qsizetype index =
        CriterionWords.indexOf(request.options.value(CriterionOption, CriterionWords.constFirst()).toLower());
    return layoutFile(Criterion(std::max<qsizetype>(0, index)));
}

Report::Source source()
{
    Report::Source s;
    s.caption = QStringLiteral("Personel Sayısı");
    s.jobTitle = QStringLiteral("Çalışma Sistemine Göre Personel Sayısı");
    s.data = countData;
    s.pickLayoutFile = countLayoutFile;
    s.dated = false;
    s.right.clear(); // the count is open to every user, as its menu command
    s.aliases = {QStringLiteral("personel-sayisi")};
    s.options = {
        QCommandLineOption(CriterionOption,
                           QStringLiteral("Sayılacak liste: bolum, grup, gorev, servis, durum ya da firma"),
                           QStringLiteral("bolum|grup|gorev|servis|durum|firma")),
        QCommandLineOption(EmploymentOption, QStringLiteral("Çalışma durumu: aktif, ayrilan ya da tumu"),
                           QStringLiteral("aktif|ayrilan|tumu"))};
    return s;
}

const Report::SourceRegistration registration(SourceName, source());

} // namespace

// The criterion word is taken by the enum's integer value, while the employment word is found by
// searching Employments; Left, at position 1, gives "ayrilan".
Report::Request request(Criterion criterion, Employment employment)
{
    Report::Request r;
    r.options.insert(CriterionOption, CriterionWords.at(int(criterion)));
    const qsizetype index =
        std::find(std::begin(Employments), std::end(Employments), employment) - std::begin(Employments);
    r.options.insert(EmploymentOption, EmploymentWords.at(index));
    return r;
}

} // namespace HeadCountReport
