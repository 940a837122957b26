/*
 * Translates between the punch list's filter and the report request, turns the listed rows into
 * the report's data, and registers the report source. The window calls request() to write its
 * filter as command-line-style options. The registered source's data and layout callbacks run
 * filter() to read those options back, then call data() or layoutFile(). Both directions use the
 * same option names. They also rely on the index order of SortValues and MissingValues matching
 * the enum values of Punches::ListOrder and Punches::MissingPunch.
 */
#include "PunchReport.h"

#include "convert/Conversions.h"
#include "personnel/OrgLists.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace PunchReport {

namespace {

// Option names of the source; the window fills the same ones.
const QString NameOption = QStringLiteral("name");
const QString SortOption = QStringLiteral("sort");
const QString MissingOption = QStringLiteral("missing");
// Each clock has an after and a before option; request() writes at most one of each pair, and
// filter() refuses a request that gives both.
const QString EntryAfterOption = QStringLiteral("entry-after");
const QString EntryBeforeOption = QStringLiteral("entry-before");
const QString ExitAfterOption = QStringLiteral("exit-after");
const QString ExitBeforeOption = QStringLiteral("exit-before");

// The value at index i is written for enum value i, so this list must stay in the order of
// Punches::ListOrder; OrderNames below follows the same order for the printed parameter.
const QStringList SortValues{QStringLiteral("tarih"), QStringLiteral("kart"), QStringLiteral("ad"),
                             QStringLiteral("bolum")};
// The same rule holds against Punches::MissingPunch, and MissingNames below shares this order.
const QStringList MissingValues{QStringLiteral("tumu"), QStringLiteral("giris"), QStringLiteral("cikis"),
                                QStringLiteral("biri")};
const QStringList MissingNames{QStringLiteral("Tümü"), QStringLiteral("Girişte Kart Basmayanlar"),
                               QStringLiteral("Çıkışta Kart Basmayanlar"),
                               QStringLiteral("Girişte veya Çıkışta Kart Basmayanlar")};
const QStringList OrderNames{QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Kart No, Tarih, Saat"),
                             QStringLiteral("Ad Soyad, Tarih, Saat"), QStringLiteral("Bölüm, Tarih, Saat")};


// A clock option: -1 when not given; a text that is no clock time is refused.
int clockOption(const Report::Request &request, const QString &option)
{
    const QString text = request.options.value(option).trimmed();
    if (text.isEmpty())
        return -1;
    const int minutes = TimeToMinutes(text);
    // Only 0 through 1439 are kept, the minutes from 00:00 to 23:59; anything else, a negative
    // result included, throws with the option's name, e.g. "--entry-after".
    if (minutes < 0 || minutes >= 24 * 60)
        throw DbError(QStringLiteral("--%1 SS:DD biçiminde bir saat olmalı.").arg(option));
    return minutes;
}

} // namespace

QString layoutFile(Punches::ListOrder order)
{
    // DateTimeCard, and any value outside the cases, falls through to the date layout after the
    // switch, so a name is always returned.
    switch (order) {
    case Punches::ListOrder::CardDateTime:
        return QStringLiteral("GirisCikisPKNO.frf");
    case Punches::ListOrder::NameDateTime:
        return QStringLiteral("GirisCikisADSOYAD.frf");
    case Punches::ListOrder::DepartmentDateTime:
        return QStringLiteral("GirisCikisBOLUM.frf");
    case Punches::ListOrder::DateTimeCard:
        break;
    }
    return QStringLiteral("GirisCikisTarih.frf");
}

Report::Request request(const Punches::ListFilter &filter)
{
    Report::Request request;
    request.filter.start = filter.from;
    request.filter.end = filter.to;
    request.filter.cardFrom = filter.cardFrom;
    request.filter.cardTo = filter.cardTo;
    request.filter.setLists(filter.organisation);
    QMap<QString, QString> &options = request.options;
    // An empty name adds no option, so filter() reads it back as empty.
    if (!filter.firstName.isEmpty())
        options.insert(NameOption, filter.firstName);
    // Sort and missing are always written, even at their first values, e.g. order 0 gives "tarih".
    options.insert(SortOption, SortValues.at(int(filter.order)));
    options.insert(MissingOption, MissingValues.at(int(filter.missing)));
    // A minute below zero means no clock; otherwise only one side of the pair is written, e.g.
    // entryMinute 510 with entryBefore false gives only entry-after.
    if (filter.entryMinute >= 0)
        options.insert(filter.entryBefore ? EntryBeforeOption : EntryAfterOption,
                       MinutesToTime(filter.entryMinute));
    if (filter.exitMinute >= 0)
        options.insert(filter.exitBefore ? ExitBeforeOption : ExitAfterOption,
                       MinutesToTime(filter.exitMinute));
    return request;
}

Punches::ListFilter filter(const TDmod &dmod, const Report::Request &request)
{
    Punches::ListFilter filter;
    filter.from = request.filter.start;
    filter.to = request.filter.end;
    filter.cardFrom = request.filter.cardFrom;
    filter.cardTo = request.filter.cardTo;
    // A code without a row chooses nothing.
    for (const OrgLists::Columns &each : OrgLists::all()) {
        const int code = request.filter.code(each.list);
        if (!OrgLists::nameOf(dmod, each.list, code).isEmpty())
            filter.organisation.setCode(each.list, code);
    }
    filter.firstName = request.options.value(NameOption).trimmed();
    // The result of choice() against the list is cast straight to the enum, which relies on the
    // list order noted above.
    filter.order = Punches::ListOrder(request.choice(SortOption, SortValues));
    filter.missing = Punches::MissingPunch(request.choice(MissingOption, MissingValues));
    // All four clocks are read before the pair check, so a bad clock text throws before a doubled
    // pair does.
    const int entryAfter = clockOption(request, EntryAfterOption);
    const int entryBefore = clockOption(request, EntryBeforeOption);
    const int exitAfter = clockOption(request, ExitAfterOption);
    const int exitBefore = clockOption(request, ExitBeforeOption);
    if ((entryAfter >= 0 && entryBefore >= 0) || (exitAfter >= 0 && exitBefore >= 0))
        throw DbError(
            QStringLiteral("Bir saat için \"sonra\" ya da \"önce\" seçeneklerinden yalnız biri verilir."));
    // With at most one of each pair given, qMax picks the given minute, or -1 when neither is
    // given; entryBefore then falls back to false, the same default as the window's boxes.
    filter.entryBefore = entryBefore >= 0;
    filter.entryMinute = qMax(entryAfter, entryBefore);
    // Exit falls back to "before" when no exit clock is given; e.g. exit-before 17:00 gives
    // exitAfter -1 and exitBefore 1020, so exitBefore is true and exitMinute is 1020.
    filter.exitBefore = exitAfter < 0;
    filter.exitMinute = qMax(exitAfter, exitBefore);
    return filter;
}

Report::DataSource data(const TDmod &dmod, const Punches::ListFilter &filter)
{
    // The values handed to record() below follow this column order one for one; a new column needs
    // its value at the same place.
    const Report::Columns columns{
        {"PKNO", QMetaType::fromType<QString>()},    {"AD", QMetaType::fromType<QString>()},
        {"SOYAD", QMetaType::fromType<QString>()},   {"GTARIH", QMetaType::fromType<QDate>()},
        {"GSAAT", QMetaType::fromType<QString>()},   {"GTUR", QMetaType::fromType<QString>()},
        {"TUS1", QMetaType::fromType<QString>()},    {"CTARIH", QMetaType::fromType<QDate>()},
        {"CSAAT", QMetaType::fromType<QString>()},   {"CTUR", QMetaType::fromType<QString>()},
        {"TUS2", QMetaType::fromType<QString>()},    {"GRUPAD", QMetaType::fromType<QString>()},
        {"BOLUMAD", QMetaType::fromType<QString>()}, {"TARIH", QMetaType::fromType<QDate>()},
        {"EKSIK", QMetaType::fromType<int>()},
    };
    Report::DataSource data;
    // Card, names and the organisation names are trimmed; dates, times, kinds and keys go in as
    // listed.
    for (const Punches::ListRow &row : Punches::listRows(dmod, filter))
        data.rows.append(columns.record(
            {row.card.trimmed(), row.firstName.trimmed(), row.lastName.trimmed(), row.entryDate,
             row.entryTime, row.entryKind, row.entryKey, row.exitDate, row.exitTime, row.exitKind,
             row.exitKey, row.groupName.trimmed(), row.departmentName.trimmed(),
             // The day a record belongs to, and whether one of its punches is missing (for counting).
             row.entryDate.isValid() ? row.entryDate : row.exitDate,
             int(!row.entryDate.isValid() || !row.exitDate.isValid())}));
    // The period, the order and missing-punch names, and the company go in as parameters for the
    // layouts to print.
    Report::addPeriod(data, filter.from, filter.to);
    data.parameters.insert(QStringLiteral("SIRALAMA"), OrderNames.at(int(filter.order)));
    data.parameters.insert(QStringLiteral("KARTBASMA"), MissingNames.at(int(filter.missing)));
    Report::addCompany(dmod, data);
    return data;
}

namespace {

// This is built and registered once as the program loads. Both callbacks rebuild the filter from
// the request, so a wrong option throws from either one.
const Report::SourceRegistration registration(SourceName, [] {
    Report::Source source;
    source.caption = QStringLiteral("Giriş ve Çıkışlar");
    source.jobTitle = QStringLiteral("Giriş Çıkış Listesi");
    source.data = [](const TDmod &dmod, const QString &, const Report::Request &request) {
        return data(dmod, filter(dmod, request));
    };
    source.pickLayoutFile = [](const TDmod &dmod, const Report::Request &request) {
        // Only the order of the filter decides the layout.
        return layoutFile(filter(dmod, request).order);
    };
    source.aliases = {QStringLiteral("giris-cikis")};
    // These option names are the ones request() writes and filter() reads.
    source.options = {
        QCommandLineOption(NameOption, QStringLiteral("adı bu metinle başlayanlar"), QStringLiteral("AD")),
        QCommandLineOption(
            SortOption,
            QStringLiteral("sıralama ve şablon: tarih (GirisCikisTarih), kart (GirisCikisPKNO), "
                           "ad (GirisCikisADSOYAD), bolum (GirisCikisBOLUM)"),
            QStringLiteral("tarih|kart|ad|bolum")),
        QCommandLineOption(MissingOption,
                           QStringLiteral("kart basma: tumu, giris (girişte basmayanlar), cikis (çıkışta "
                                          "basmayanlar), biri (girişte veya çıkışta basmayanlar)"),
                           QStringLiteral("tumu|giris|cikis|biri")),
        QCommandLineOption(EntryAfterOption, QStringLiteral("giriş saati bu saatte ya da sonra olanlar"),
                           QStringLiteral("SS:DD")),
        QCommandLineOption(EntryBeforeOption, QStringLiteral("giriş saati bu saatte ya da önce olanlar"),
                           QStringLiteral("SS:DD")),
        QCommandLineOption(ExitAfterOption, QStringLiteral("çıkış saati bu saatte ya da sonra olanlar"),
                           QStringLiteral("SS:DD")),
        QCommandLineOption(ExitBeforeOption, QStringLiteral("çıkış saati bu saatte ya da önce olanlar"),
                           QStringLiteral("SS:DD")),
    };
    return source;
}());

} // namespace

} // namespace PunchReport
