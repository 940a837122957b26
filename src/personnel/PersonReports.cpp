/*
 * Builds the data each of one person's printed forms needs and registers each form as a report
 * source. Every data function reads card numbers from the request's "card" option, fills a
 * DataSource with rows and parameters, and adds company fields through addCompany. The punch,
 * leave and extras cards start from personData's identity parameters and take their rows from the
 * PersonPages readers. The SourceRegistration objects are constructed at static initialisation
 * with each source's name and settings, and entries() repeats those names and layout files for the
 * menu, so the two lists have to be changed together.
 */
#include "PersonReports.h"

#include "PersonPages.h"
#include "convert/Conversions.h"
#include "payroll/SalarySlips.h"
#include "storage/TDmod.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>

namespace PersonReports {

using namespace Report;

namespace {

// The option's name, read by cardsOf and written by request.
const QString CardOption = QStringLiteral("card");

// The value is split on commas with empty parts skipped, and each part is trimmed, so
// "00001,00002" gives two cards. A missing option gives an empty list.
QStringList cardsOf(const Request &request)
{
    QStringList cards;
    for (const QString &card : request.options.value(CardOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        cards << card.trimmed();
    return cards;
}

// Only the first card is used; a DbError is thrown when the option holds none.
QString oneCard(const Request &request)
{
    const QStringList cards = cardsOf(request);
    if (cards.isEmpty())
        throw DbError(QStringLiteral("--card KARTNO gerekli."));
    return cards.first();
}

// Each field is typed QVariant and takes the value at the same position; a missing value becomes
// an invalid QVariant.
QSqlRecord recordOf(const QStringList &names, const QVariantList &values)
{
    QSqlRecord record;
    for (int i = 0; i < names.size(); ++i) {
        record.append(QSqlField(names.at(i), QMetaType(QMetaType::QVariant)));
        record.setValue(i, values.value(i));
    }
    return record;
}

// The LEFT JOINs keep the person when a list code has no match; the joined name is then null.
const QString PersonSelect = QStringLiteral(
    "SELECT KIMLIK.*, GRUP.AD AS GRUPAD, BOLUM.AD AS BOLUMAD, SERVIS.AD AS SERVISAD, GOREV.AD AS GOREVAD, "
    "DURUM.AD AS DURUMAD, FIRMA.AD AS FIRMAAD FROM KIMLIK"
    " LEFT JOIN GRUP ON KIMLIK.GRUP = GRUP.KOD LEFT JOIN BOLUM ON KIMLIK.BOLUM = BOLUM.KOD"
    " LEFT JOIN SERVIS ON KIMLIK.SERVIS = SERVIS.KOD LEFT JOIN GOREV ON KIMLIK.GOREV = GOREV.KOD"
    " LEFT JOIN DURUM ON KIMLIK.DURUM = DURUM.KOD LEFT JOIN FIRMA ON KIMLIK.SIRKET = FIRMA.KOD"
    " WHERE KIMLIK.PKNO = ?");

// The person's register row with the names of the six lists; texts trimmed.
std::optional<QSqlRecord> person(const TDmod &dmod, const QString &card)
{
    QSqlQuery query = dmod.exec(PersonSelect, {card});
    if (!query.next())
        return std::nullopt;
    QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        if (record.value(i).typeId() == QMetaType::QString)
            record.setValue(i, record.value(i).toString().trimmed());
    return record;
}

// The person's identity for the forms that list the person's records.
DataSource personData(const TDmod &dmod, const Request &request)
{
    DataSource data;
    const QString card = oneCard(request);
    const std::optional<QSqlRecord> row = person(dmod, card);
    if (!row)
        throw DbError(QStringLiteral("\"%1\" kart numaralı personel yok.").arg(card));
    for (const char *column : {"PKNO", "AD", "SOYAD", "SICILNO", "IGTARIH", "GRUPAD", "BOLUMAD", "GOREVAD"})
        data.parameters.insert(QLatin1String(column), row->value(QLatin1String(column)));
    data.parameters.insert(QStringLiteral("DONEMBAS"), request.filter.start);
    data.parameters.insert(QStringLiteral("DONEMBIT"), request.filter.end);
    addCompany(dmod, data);
    return data;
}

// The field codes are handed to SalarySlips::buildQuery, and their names are kept for the rows
// built below.
DataSource payrollData(const TDmod &dmod, const QString &, const Request &request)
{
    DataSource data;
    QList<std::pair<int, QString>> fields;
    QSqlQuery fieldQuery = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    QList<int> codes;
    while (fieldQuery.next()) {
        fields.append({fieldQuery.value(0).toInt(), fieldQuery.value(1).toString().trimmed()});
        codes << fields.last().first;
    }
    const QStringList cards = cardsOf(request);
    QList<QSqlRecord> slips;
    for (const QString &card : cards) {
        GeneralPayroll::Filter filter = request.filter;
        // The card range is narrowed to the single card's number through toInt, so "00007" becomes
        // 7 and a non-numeric card becomes 0.
        filter.cardFrom = filter.cardTo = card.toInt();
        const GeneralPayroll::Query q = SalarySlips::buildQuery(filter, codes);
        QSqlQuery query = dmod.exec(q.sql, q.values);
        while (query.next())
            slips.append(query.record());
    }
    // One row per payroll field of each wage row: the person's page lists the fields one under the other.
    for (const QSqlRecord &slip : std::as_const(slips)) {
        for (const auto &[code, name] : fields) {
            // Each output row copies the slip and appends ALANAD, ALANGUN, ALANSAAT and ALANUCRET;
            // two slips and three fields give six rows.
            QSqlRecord row = slip;
            const QStringList names{QStringLiteral("ALANAD"), QStringLiteral("ALANGUN"),
                                    QStringLiteral("ALANSAAT"), QStringLiteral("ALANUCRET")};
            const QVariantList values{name, slip.value(QStringLiteral("GUN%1").arg(code)),
                                      slip.value(QStringLiteral("SAAT%1").arg(code)).toString().trimmed(),
                                      slip.value(QStringLiteral("UCRET%1").arg(code))};
            for (int i = 0; i < names.size(); ++i) {
                row.append(QSqlField(names.at(i), QMetaType(QMetaType::QVariant)));
                row.setValue(names.at(i), values.at(i));
            }
            data.rows.append(row);
        }
    }
    data.parameters.insert(QStringLiteral("DONEMBAS"), request.filter.start);
    data.parameters.insert(QStringLiteral("DONEMBIT"), request.filter.end);
    addCompany(dmod, data);
    return data;
}

// Cards not found are skipped. The error is thrown only when none is found and names the first
// card; with no card at all, oneCard throws its own error.
DataSource formData(const TDmod &dmod, const QString &, const Request &request)
{
    DataSource data;
    for (const QString &card : cardsOf(request))
        if (const std::optional<QSqlRecord> row = person(dmod, card))
            data.rows.append(*row);
    if (data.rows.isEmpty())
        throw DbError(QStringLiteral("\"%1\" kart numaralı personel yok.").arg(oneCard(request)));
    addCompany(dmod, data);
    return data;
}

DataSource blankFormData(const TDmod &dmod, const QString &, const Request &)
{
    DataSource data;
    // One empty record, so the layout's data band runs once.
    data.rows.append(QSqlRecord()); // the form prints once
    addCompany(dmod, data);
    return data;
}

DataSource punchData(const TDmod &dmod, const QString &, const Request &request)
{
    DataSource data = personData(dmod, request);
    const QStringList names{"GTARIH", "GSAAT", "GTUR", "TUS1", "CTARIH", "CSAAT", "CTUR", "TUS2", "SURE"};
    int total = 0;
    const QString card = oneCard(request);
    for (const PersonPages::PunchRecord &p :
         PersonPages::punches(dmod, card, request.filter.start, request.filter.end)) {
        QString length;
        // The time between entry and exit, for a complete record only.
        if (!p.entryTime.isEmpty() && !p.exitTime.isEmpty() && p.entryDate.isValid() &&
            p.exitDate.isValid()) {
            // Days between the two dates times 1440, plus exit minute minus entry minute: an entry
            // at minute 1320 and an exit at minute 360 the next day give 1440 + 360 − 1320 = 480.
            const int minutes = int(p.entryDate.daysTo(p.exitDate)) * 1440 + p.exitMinute - p.entryMinute;
            // A negative span gets no length and is left out of the total.
            if (minutes >= 0) {
                length = MinutesToHours(minutes);
                total += minutes;
            }
        }
        data.rows.append(recordOf(names, {p.entryDate, p.entryTime, p.entryKind, p.entryKey, p.exitDate,
                                          p.exitTime, p.exitKind, p.exitKey, length}));
    }
    // The sum covers only the records that got a length; with none, it is MinutesToHours(0).
    data.parameters.insert(QStringLiteral("TOPLAMSURE"), MinutesToHours(total));
    return data;
}

DataSource leaveData(const TDmod &dmod, const QString &, const Request &request)
{
    DataSource data = personData(dmod, request);
    const QStringList names{"TARIH", "TIP", "MAZERET", "BASLANGIC", "BITIS", "SURE"};
    for (const PersonPages::LeaveRecord &l :
         PersonPages::leave(dmod, oneCard(request), request.filter.start, request.filter.end))
        data.rows.append(recordOf(names, {l.date, l.kind, l.reason, l.start, l.end, l.duration}));
    return data;
}

DataSource extrasData(const TDmod &dmod, const QString &, const Request &request)
{
    DataSource data = personData(dmod, request);
    const QStringList names{"TARIH", "TUR", "ISARET", "KAZANC", "KESINTI", "VTARIH"};
    for (const PersonPages::ExtraRecord &e :
         PersonPages::extras(dmod, oneCard(request), request.filter.start, request.filter.end)) {
        // A sign of "-" sends the absolute amount to KESINTI; any other sign sends it to KAZANC.
        // The other column gets 0.
        const bool deduction = e.sign.trimmed() == QLatin1String("-");
        data.rows.append(recordOf(names, {e.date, e.typeName, e.sign, deduction ? 0.0 : std::abs(e.amount),
                                          deduction ? std::abs(e.amount) : 0.0, e.dueDate}));
    }
    return data;
}

// One option with the value name KARTNO; the help text mentions commas only when several cards are
// accepted.
QList<QCommandLineOption> cardOption(bool several)
{
    return {QCommandLineOption(CardOption,
                               several
                                   ? QStringLiteral("Personelin kart numarası (toplu için virgülle ayrılmış)")
                                   : QStringLiteral("Personelin kart numarası"),
                               QStringLiteral("KARTNO"))};
}

// The caption also serves as the job title, and the options are the card option unless a caller
// clears them.
Source source(const QString &caption, decltype(Source::data) data, const QString &file, bool dated,
              const QString &alias, bool several = false)
{
    Source s;
    s.caption = caption;
    s.jobTitle = caption;
    s.data = std::move(data);
    s.layoutFile = file;
    s.dated = dated;
    s.aliases = {alias};
    s.options = cardOption(several);
    return s;
}

// Only this source takes several cards, for the bulk print.
const SourceRegistration payroll(PayrollSource, source(QStringLiteral("Ayrıntılı Kişisel Bordro"),
                                                       payrollData, QStringLiteral("Kisisel_Bordro.frf"),
                                                       true, QStringLiteral("kisisel-bordro"), true));
const SourceRegistration form(QStringLiteral("person-form"),
                              source(QStringLiteral("Personel Bilgi Formu"), formData,
                                     QStringLiteral("PerBilgi.frf"), false,
                                     QStringLiteral("personel-bilgi-formu")));
// The blank form is the same for everyone: it takes no card.
const SourceRegistration blankForm(QStringLiteral("blank-person-form"), [] {
    // The card option is removed because the blank form needs no person.
    Source s = source(QStringLiteral("Personel Bilgi Formu (Boş)"), blankFormData,
                      QStringLiteral("PerBilgiBos.frf"), false, QStringLiteral("bos-personel-bilgi-formu"));
    s.options.clear();
    return s;
}());
const SourceRegistration punchCard(QStringLiteral("person-punches"),
                                   source(QStringLiteral("Kişisel Giriş Çıkış Raporu"), punchData,
                                          QStringLiteral("KisiselGirisCikis.frf"), true,
                                          QStringLiteral("kisisel-giris-cikis")));
const SourceRegistration leaveCard(QStringLiteral("person-leave"),
                                   source(QStringLiteral("Kişisel İzin Kartı"), leaveData,
                                          QStringLiteral("KisiselIzinKarti.frf"), true,
                                          QStringLiteral("kisisel-izin-karti")));
const SourceRegistration extrasCard(QStringLiteral("person-extras"),
                                    source(QStringLiteral("Kişisel Ek Kazanç ve Kesinti Kartı"), extrasData,
                                           QStringLiteral("KisiselEKKKarti.frf"), true,
                                           QStringLiteral("kisisel-ekkk-karti")));

} // namespace

// Menu rows in Entry field order: text, source name, layout file, dated, forPerson. The names and
// files must match the registrations above.
const QList<Entry> &entries()
{
    static const QList<Entry> list = {
        {QStringLiteral("Ayrıntılı Kişisel Bordro"), PayrollSource, QStringLiteral("Kisisel_Bordro.frf"),
         true, true},
        {QStringLiteral("Personel Bilgi Formu"), QStringLiteral("person-form"),
         QStringLiteral("PerBilgi.frf"), false, true},
        {QStringLiteral("Personel Bilgi Formu (Boş)"), QStringLiteral("blank-person-form"),
         QStringLiteral("PerBilgiBos.frf"), false, false},
        {QStringLiteral("Kişisel Giriş Çıkış Raporu"), QStringLiteral("person-punches"),
         QStringLiteral("KisiselGirisCikis.frf"), true, true},
        {QStringLiteral("Kişisel İzin Kartı"), QStringLiteral("person-leave"),
         QStringLiteral("KisiselIzinKarti.frf"), true, true},
        {QStringLiteral("Kişisel Ek Kazanç ve Kesinti Kartı"), QStringLiteral("person-extras"),
         QStringLiteral("KisiselEKKKarti.frf"), true, true},
    };
    return list;
}

// Joins the cards with commas, the form cardsOf splits again.
Request request(const QStringList &cards, const QDate &from, const QDate &to)
{
    Request r;
    r.filter.start = from;
    r.filter.end = to;
    r.options.insert(CardOption, cards.join(QLatin1Char(',')));
    return r;
}

// payrollData gives one row per field per slip, so distinct PKNO values count the people. Rows
// without PKNO all count as one empty card.
int payrollPeople(const Prepared &prepared)
{
    QSet<QString> cards;
    for (const QSqlRecord &row : prepared.data.rows)
        cards.insert(row.value(QStringLiteral("PKNO")).toString());
    return int(cards.size());
}

QString bulkMessage(int count)
{
    return QStringLiteral("Toplam : ") + QString::number(count) +
           QStringLiteral(" adet bordronun yazıcıya gönderilme işlemi tamamlandı...");
}

} // namespace PersonReports
