/*
 * Builds the leave report's SQL from a Filter, registers it as a report source, and converts
 * between a Filter and a Report::Request. A window calls request() to pack its filter into option
 * words. The registered source later unpacks them in filterOf, runs statement() through rows(),
 * and adds the period and company fields. leaveLayoutFile reads the same kind option to pick the
 * layout. request() and filterOf both index KindWords, LengthWords and PayWords by enum position,
 * so those lists must keep enum order.
 */
#include "LeaveReport.h"

#include "ReportSources.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace LeaveReport {

const QStringList &reasons()
{
    // Built once on first call. statement() treats entry 0 as "no restriction" and accepts only an
    // exact, case-sensitive match with one of the others.
    static const QStringList list = {QStringLiteral("Tümü"),        QStringLiteral("Hasta"),
                                     QStringLiteral("Yıllık İzin"), QStringLiteral("Görevli"),
                                     QStringLiteral("Raporlu"),     QStringLiteral("Özel"),
                                     QStringLiteral("SSK Vizite")};
    return list;
}

Statement statement(const Filter &filter)
{
    Statement s;
    // The comma joins keep only leave rows whose person exists and whose department code has a
    // BOLUM row. The two placeholders take start and end, in that order.
    s.sql = QStringLiteral("SELECT KIMLIK.AD, KIMLIK.SOYAD, KIMLIK.IGTARIH, BOLUM.AD AS BOLUMAD, "
                           "OZELIZIN.TARIH, OZELIZIN.MAZERET, "
                           "OZELIZIN.BASSAAT, OZELIZIN.BITSAAT, OZELIZIN.TIP, KIMLIK.PKNO, OZELIZIN.SURESAAT "
                           "FROM OZELIZIN, KIMLIK, BOLUM "
                           "WHERE OZELIZIN.PKNO = KIMLIK.PKNO AND KIMLIK.BOLUM = BOLUM.KOD "
                           "AND OZELIZIN.TARIH >= ? AND OZELIZIN.TARIH <= ?");
    // Placeholders are positional. The condition's values are appended after these two dates, in
    // the same order as its text.
    s.values << filter.start << filter.end;
    // A copy with employment and the numeric card range opened, so condition() adds only the
    // list-code clauses. The card range is applied below as text instead.
    PersonnelFilter lists = filter.people;
    lists.employment = Employment::All;
    lists.cardFrom = 0;
    lists.cardTo = 0;
    // The prefix qualifies the columns because three joined tables share names such as AD.
    SqlCondition condition = lists.condition(QStringLiteral("KIMLIK."));
    // Card numbers compare as text here, not as the person number.
    if (!filter.cardFrom.isEmpty())
        condition.add(QStringLiteral("KIMLIK.PKNO >= ?"), {filter.cardFrom});
    if (!filter.cardTo.isEmpty())
        condition.add(QStringLiteral("KIMLIK.PKNO <= ?"), {filter.cardTo});
    // A full-day record carries its credited time; an hourly one has none.
    if (filter.length == Length::FullDay)
        condition.add(QStringLiteral("OZELIZIN.SURESAAT IS NOT NULL"));
    else if (filter.length == Length::Hourly)
        condition.add(QStringLiteral("OZELIZIN.SURESAAT IS NULL"));
    // "Hasta" adds the clause. "Tümü", a missing reason, or a variant such as "hasta" adds
    // nothing, because contains() compares exactly.
    if (filter.reason != reasons().constFirst() && reasons().contains(filter.reason))
        condition.add(QStringLiteral("OZELIZIN.MAZERET = ?"), {filter.reason});
    // Pay::All adds no clause.
    if (filter.pay == Pay::Paid)
        condition.add(QStringLiteral("OZELIZIN.TIP = ?"), {QStringLiteral("Ücretli")});
    else if (filter.pay == Pay::Unpaid)
        condition.add(QStringLiteral("OZELIZIN.TIP = ?"), {QStringLiteral("Ücretsiz")});
    // The clause text is appended only when some clause exists, so an unrestricted filter leaves
    // the SQL ending at the date range.
    if (!condition.isEmpty()) {
        s.sql += QStringLiteral(" AND ") + condition.text;
        s.values += condition.values;
    }
    // Kind::PerDay takes the else branch, which orders by date first so each day's people are
    // listed together.
    s.sql += filter.kind == Kind::PerPerson ? QStringLiteral(" ORDER BY KIMLIK.PS, OZELIZIN.TARIH")
                                            : QStringLiteral(" ORDER BY OZELIZIN.TARIH, KIMLIK.PS");
    return s;
}

QList<QSqlRecord> rows(const TDmod &dmod, const Filter &filter)
{
    // Any DbError from executing the statement propagates to the caller.
    return records(dmod, statement(filter));
}

QString layoutFile(Kind kind)
{
    return kind == Kind::PerPerson ? QStringLiteral("Kisisel_Izin.frf") : QStringLiteral("Izin_Genel.frf");
}

namespace {

// Command-line words of the source's own options.
const QString KindOption = QStringLiteral("kind");
// Option names are namespace-scope constants defined before registration in this file, so they are
// constructed before source() reads them during static initialisation.
const QString LengthOption = QStringLiteral("length");
const QString PayOption = QStringLiteral("pay");
const QString ReasonOption = QStringLiteral("reason");
// The window's card fields as typed; not command-line options (there the card range is numeric).
const QString CardFromText = QStringLiteral("pkno-from");
const QString CardToText = QStringLiteral("pkno-to");

// Position equals enum value. For example, "kisi" is 0, which is Kind::PerPerson, and "gun" is 1,
// which is Kind::PerDay.
const QStringList KindWords = {QStringLiteral("kisi"), QStringLiteral("gun")};
const QStringList LengthWords = {QStringLiteral("tumu"), QStringLiteral("tam"), QStringLiteral("saatlik")};
const QStringList PayWords = {QStringLiteral("tumu"), QStringLiteral("ucretli"), QStringLiteral("ucretsiz")};

// The command line gives card numbers as numbers; card numbers are five-digit texts.
QString cardText(int card)
{
    // 0 means an open end and gives an empty string. 42 becomes "00042". 123456 stays "123456",
    // because the field width only pads and never cuts.
    return card == 0 ? QString() : QStringLiteral("%1").arg(card, 5, 10, QLatin1Char('0'));
}

Filter filterOf(const Report::Request &request)
{
    const GeneralPayroll::Filter &general = request.filter;
    Filter filter;
    filter.start = general.start;
    filter.end = general.end;
    filter.people = general.lists();
    // The window hands its card fields over as typed; the command line as numbers.
    filter.cardFrom = request.options.value(CardFromText, cardText(general.cardFrom));
    filter.cardTo = request.options.value(CardToText, cardText(general.cardTo));
    // The enum is cast from what request.choice returns over the same word list that request()
    // indexes. The catch in leaveLayoutFile shows this call can throw DbError, which leaves
    // filterOf unfinished.
    filter.kind = Kind(request.choice(KindOption, KindWords));
    filter.length = Length(request.choice(LengthOption, LengthWords));
    filter.pay = Pay(request.choice(PayOption, PayWords));
    // A missing reason becomes the first entry, which restricts nothing.
    filter.reason = request.options.value(ReasonOption, reasons().constFirst());
    return filter;
}

// The unnamed string parameter is ignored. Any DbError from filterOf or rows() escapes, so no data
// is returned.
Report::DataSource leaveData(const TDmod &dmod, const QString &, const Report::Request &request)
{
    const Filter filter = filterOf(request);
    Report::DataSource data;
    data.rows = rows(dmod, filter);
    Report::addPeriod(data, filter.start, filter.end);
    Report::addCompany(dmod, data);
    return data;
}

QString leaveLayoutFile(const TDmod &, const Report::Request &request)
{
    // The fallback used when the kind word is rejected.
    Kind kind = Kind::PerPerson;
    try {
        kind = Kind(request.choice(KindOption, KindWords));
    } catch (const DbError &) {
        // The data step has already refused a wrong kind.
    }
    return layoutFile(kind);
}

// Describes the source: its titles, data and layout callbacks, alias, and options. Only kind,
// length, pay and reason are exposed on the command line.
Report::Source source()
{
    Report::Source s;
    s.caption = QStringLiteral("İzinli Personel Raporu");
    s.jobTitle = QStringLiteral("İzinli Personel Raporu");
    s.data = leaveData;
    s.pickLayoutFile = leaveLayoutFile;
    s.aliases = {QStringLiteral("izin")};
    s.options = {QCommandLineOption(KindOption,
                                    QStringLiteral("Rapor türü: kisi (kişi bazında) ya da gun (gün bazında)"),
                                    QStringLiteral("kisi|gun")),
                 QCommandLineOption(LengthOption,
                                    QStringLiteral("Süre: tumu, tam (tam günlük) ya da saatlik"),
                                    QStringLiteral("tumu|tam|saatlik")),
                 QCommandLineOption(PayOption, QStringLiteral("Türü: tumu, ucretli ya da ucretsiz"),
                                    QStringLiteral("tumu|ucretli|ucretsiz")),
                 QCommandLineOption(ReasonOption,
                                    QStringLiteral("Mazeret (Hasta, Yıllık İzin, Görevli, Raporlu, Özel, SSK "
                                                   "Vizite)"),
                                    QStringLiteral("MAZERET"))};
    return s;
}

// Registers the source during static initialisation under SourceName.
const Report::SourceRegistration registration(SourceName, source());

} // namespace

// Does the reverse of filterOf. The card fields are stored as typed, so filterOf picks them up
// instead of formatting the general filter's numeric card range.
Report::Request request(const Filter &filter)
{
    Report::Request r;
    r.filter.start = filter.start;
    r.filter.end = filter.end;
    r.filter.setLists(filter.people);
    r.options.insert(CardFromText, filter.cardFrom);
    r.options.insert(CardToText, filter.cardTo);
    // .at() picks the word by enum position, the same index filterOf casts back.
    r.options.insert(KindOption, KindWords.at(int(filter.kind)));
    r.options.insert(LengthOption, LengthWords.at(int(filter.length)));
    r.options.insert(PayOption, PayWords.at(int(filter.pay)));
    r.options.insert(ReasonOption, filter.reason);
    return r;
}

} // namespace LeaveReport
