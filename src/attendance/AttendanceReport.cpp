/*
 * Turns the attendance review into a printable report source. request writes a ReviewFilter out as
 * command-line-style options, and filter reads them back. data runs the review's own condition and
 * order but selects the columns the layouts print. The registration at the end ties these
 * together: each report request is first parsed into a filter, which then picks both the layout
 * file and the rows. KindValues and SortValues are indexed by the ReviewDeviation and ReviewOrder
 * values, so their order must follow those enums.
 */
#include "AttendanceReport.h"

#include "storage/TDmod.h"

#include <QSqlQuery>

namespace AttendanceReport {

namespace {

const QString CardOption = QStringLiteral("card");
const QString NameOption = QStringLiteral("name");
const QString SurnameOption = QStringLiteral("surname");
const QString KindOption = QStringLiteral("kind");
const QString SortOption = QStringLiteral("sort");

// Command-line values of the "Durum" and "Sıralama" choices, in their order.
const QStringList KindValues{
    QStringLiteral("tumu"),  QStringLiteral("devamsiz"),   QStringLiteral("gec"),
    QStringLiteral("erken"), QStringLiteral("eksik-sure"), QStringLiteral("eksik-calisma"),
    QStringLiteral("mesai"), QStringLiteral("mesaisiz"),   QStringLiteral("calisan")};
const QStringList SortValues{QStringLiteral("tarih"), QStringLiteral("kart"), QStringLiteral("ad"),
                             QStringLiteral("bolum")};

// The deviation columns: minutes for the sums, duration text as the list shows it.
const char *const DeviationColumns[] = {"DEVAMSIZLIK", "GEC",     "EKSIK",  "ERKEN",
                                        "DEVCEZA",     "GECCEZA", "EKCEZA", "ERCEZA"};

} // namespace

QString layoutFile(ReviewOrder order, ReviewDeviation deviation)
{
    // The letter comes from the order and the name from the deviation: CardDate with Late gives
    // "K" + "PuantajGec.frf" = "KPuantajGec.frf".
    return AttendanceReview::reportLetter(order) + AttendanceReview::reportFile(deviation);
}

Report::Request request(const ReviewFilter &filter)
{
    Report::Request request;
    request.filter.start = filter.first;
    request.filter.end = filter.last;
    request.filter.setLists(filter.organisation);
    QMap<QString, QString> &options = request.options;
    // Blank card, name or surname texts leave their options out, so filter reads them back as
    // empty; kind and sort are always written.
    if (!filter.card.trimmed().isEmpty())
        options.insert(CardOption, filter.card.trimmed());
    if (!filter.firstName.trimmed().isEmpty())
        options.insert(NameOption, filter.firstName.trimmed());
    if (!filter.surname.trimmed().isEmpty())
        options.insert(SurnameOption, filter.surname.trimmed());
    // The enum's value is the place in the list: a ReviewDeviation of value 2 writes "gec", a
    // ReviewOrder of value 1 writes "kart".
    options.insert(KindOption, KindValues.at(int(filter.deviation)));
    options.insert(SortOption, SortValues.at(int(filter.order)));
    return request;
}

ReviewFilter filter(const Report::Request &request)
{
    ReviewFilter filter;
    filter.first = request.filter.start;
    filter.last = request.filter.end;
    filter.organisation = request.filter.lists();
    filter.card = request.options.value(CardOption).trimmed();
    // An empty card skips the number check and passes. Otherwise it must parse as an integer and
    // be at most five characters, so "123456" and "12a" both throw DbError, while "00000" passes
    // and later filters nothing.
    bool number = true;
    if (!filter.card.isEmpty())
        filter.card.toInt(&number);
    if (!number || filter.card.size() > 5)
        throw DbError(QStringLiteral("--card en çok beş haneli bir kart numarası olmalı."));
    // Name and surname stay untrimmed here; AttendanceReview::condition trims them when it builds
    // its prefix tests.
    filter.firstName = request.options.value(NameOption);
    filter.surname = request.options.value(SurnameOption);
    filter.deviation = ReviewDeviation(request.choice(KindOption, KindValues));
    filter.order = ReviewOrder(request.choice(SortOption, SortValues));
    return filter;
}

Report::DataSource data(const TDmod &dmod, const ReviewFilter &filter)
{
    AttendanceReview review(dmod);
    // loadFields records the overtime fields that condition tests for the Overtime and NoOvertime
    // kinds; without it those kinds would restrict nothing.
    review.loadFields();
    Report::DataSource data;
    QStringList columns{QStringLiteral("PUANTAJ.PKNO"),  QStringLiteral("KIMLIK.AD"),
                        QStringLiteral("KIMLIK.SOYAD"),  QStringLiteral("PUANTAJ.TARIH"),
                        QStringLiteral("PUANTAJ.GIRIS"), QStringLiteral("PUANTAJ.CIKIS"),
                        QStringLiteral("PUANTAJ.SSKD"),  QStringLiteral("BOLUM.AD AS BOLUMAD")};
    // Each deviation column is read twice, as minutes and as duration text: "GEC" becomes
    // "PUANTAJ.GECD, PUANTAJ.GECS".
    for (const char *column : DeviationColumns)
        columns << QStringLiteral("PUANTAJ.%1D, PUANTAJ.%1S").arg(QLatin1String(column));
    // The payroll fields by their place: the layouts cannot know the codes of an installation.
    QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, KAD FROM BORDRO ORDER BY KOD"));
    int place = 0;
    while (fields.next()) {
        ++place;
        const int code = fields.value(0).toInt();
        // Only the first LayoutFields (8) fields get columns, aliased by place. With codes 1, 2
        // and 7, code 7 sits at place 3 and is read as DAKIKA7 AS ALAN3D and SAAT7 AS ALAN3S.
        // Every field, even past the eighth, still gets its ALANAD<place> name parameter.
        if (place <= LayoutFields)
            columns << QStringLiteral("PUANTAJ.DAKIKA%1 AS ALAN%2D, PUANTAJ.SAAT%1 AS ALAN%2S")
                           .arg(code)
                           .arg(place);
        data.parameters.insert(QStringLiteral("ALANAD%1").arg(place), fields.value(1).toString().trimmed());
    }
    // Places with no field get an empty name and null ALAN<n>D and ALAN<n>S parameters: three
    // fields leave places 4 to 8 blank.
    for (int unused = place + 1; unused <= LayoutFields; ++unused) {
        data.parameters.insert(QStringLiteral("ALANAD%1").arg(unused), QString());
        data.parameters.insert(QStringLiteral("ALAN%1D").arg(unused), QVariant());
        data.parameters.insert(QStringLiteral("ALAN%1S").arg(unused), QVariant());
    }
    const SqlCondition where = review.condition(filter);
    QSqlQuery rows =
        dmod.exec(QStringLiteral("SELECT %1 FROM PUANTAJ LEFT JOIN KIMLIK ON PUANTAJ.PKNO = KIMLIK.PKNO "
                                 "LEFT JOIN BOLUM ON KIMLIK.BOLUM = BOLUM.KOD")
                          .arg(columns.join(QStringLiteral(", "))) +
                      where.where() + AttendanceReview::orderClause(filter.order),
                  where.values);
    while (rows.next())
        data.rows.append(rows.record());
    Report::addPeriod(data, filter.first, filter.last);
    // DURUM and SIRALAMA are the display names at the enum's place; value() yields an empty string
    // outside the list.
    data.parameters.insert(QStringLiteral("DURUM"),
                           AttendanceReview::deviationNames().value(int(filter.deviation)));
    data.parameters.insert(QStringLiteral("SIRALAMA"),
                           AttendanceReview::orderNames().value(int(filter.order)));
    Report::addCompany(dmod, data);
    return data;
}

namespace {

const Report::SourceRegistration registration(SourceName, [] {
    Report::Source source;
    source.caption = QStringLiteral("Puantaj Bilgileri");
    source.jobTitle = QStringLiteral("Puantaj Listesi");
    // Both callbacks parse the request through filter, so a bad card or choice surfaces as a
    // DbError from either.
    source.data = [](const TDmod &dmod, const QString &, const Report::Request &request) {
        return data(dmod, filter(request));
    };
    source.pickLayoutFile = [](const TDmod &, const Report::Request &request) {
        const ReviewFilter chosen = filter(request);
        return layoutFile(chosen.order, chosen.deviation);
    };
    source.aliases = {QStringLiteral("puantaj")};
    source.options = {
        QCommandLineOption(CardOption, QStringLiteral("kart numarası (kişi numarası); 00000 süzmez"),
                           QStringLiteral("NO")),
        QCommandLineOption(NameOption, QStringLiteral("adı bu metinle başlayanlar"), QStringLiteral("AD")),
        QCommandLineOption(SurnameOption, QStringLiteral("soyadı bu metinle başlayanlar"),
                           QStringLiteral("SOYAD")),
        QCommandLineOption(KindOption,
                           QStringLiteral("durum ve şablon adı: tumu (PuantajGenel), devamsiz, gec, erken, "
                                          "eksik-sure, eksik-calisma, mesai (mesaiye kalanlar), mesaisiz "
                                          "(mesaiye gelmeyenler), calisan"),
                           KindValues.join(QLatin1Char('|'))),
        QCommandLineOption(
            SortOption, QStringLiteral("sıralama ve şablonun harfi: tarih (T), kart (K), ad (A), bolum (B)"),
            SortValues.join(QLatin1Char('|'))),
    };
    return source;
}());

} // namespace

} // namespace AttendanceReport
