/*
 * Builds the one static table of person fields that the data-entry window turns into editors and
 * the personnel window shows. Each entry comes from one of the helpers below, which set the
 * column, label, page and kind and, where it applies, a maximum length, an organisation list,
 * fixed choices or a place scope. The table is built on the first call of fields() and then
 * returned by reference. Its order is the order in which each page lays out its fields. pageTitle
 * maps the two pages to their tab captions.
 */
#include "PersonFields.h"

namespace PersonFields {

namespace {

// Base of the other helpers. The column is read as Latin-1, but the label is decoded as UTF-8
// because labels hold Turkish letters such as "ı" and "ş". length stays 0, which the data-entry
// window takes as no maximum length.
Field plain(const char *column, const char *label, Page page, Kind kind)
{
    Field field;
    field.column = QString::fromLatin1(column);
    field.label = QString::fromUtf8(label);
    field.page = page;
    field.kind = kind;
    return field;
}

// The length becomes the editor's maximum length. For Digits and Count it is also the number of
// digits the validator accepts.
Field text(const char *column, const char *label, Page page, int length, Kind kind = Kind::Text)
{
    Field field = plain(column, label, page, kind);
    field.length = length;
    return field;
}

// An organisation choice always goes on the identity page. Its column is not passed in but taken
// from OrgLists::personColumn, so the empty column given to plain is overwritten at once.
Field org(OrgList list, const char *label)
{
    Field field = plain("", label, IdentityPage, Kind::OrgChoice);
    field.column = OrgLists::personColumn(list);
    field.list = list;
    return field;
}

// Fixed choices always go on the personal page, and the chosen text itself is what the data-entry
// window stores.
Field fixed(const char *column, const char *label, const QStringList &choices)
{
    Field field = plain(column, label, PersonalPage, Kind::FixedChoice);
    field.choices = choices;
    return field;
}

// Every place field is a 20-character text on the personal page, the same limit the place picker
// puts on its name edit.
Field place(const char *column, const char *label, PlaceScope scope)
{
    Field field = text(column, label, PersonalPage, 20, Kind::Place);
    field.scope = scope;
    return field;
}

} // namespace

const QList<Field> &fields()
{
    // Function-local static: it is built once, on first use, and shared by every caller. The
    // data-entry window splits each page's fields, in table order, into two columns of (n + 1) / 2
    // and the rest. For example, the 23 identity fields give 12 on the left and 11 on the right.
    // DYER is a place field, so it lands on the personal page despite its position here. That
    // window also looks up editors by column name (PKNO, AD, MAAS, NSUCRET, IL), so renaming these
    // columns must be matched there.
    static const QList<Field> all = {
        text("PKNO", "Kart Numarası", IdentityPage, 5, Kind::Digits),
        text("SICILNO", "Sicil No", IdentityPage, 10),
        text("AD", "Adı", IdentityPage, 15, Kind::Name),
        text("SOYAD", "Soyadı", IdentityPage, 20, Kind::Name),
        org(OrgList::Group, "Grubu"),
        org(OrgList::Service, "Servisi"),
        org(OrgList::Department, "Bölümü"),
        org(OrgList::Status, "Durumu"),
        org(OrgList::Company, "Şirketi"),
        org(OrgList::Job, "Görevi"),
        plain("IGTARIH", "İşe Giriş Tarihi", IdentityPage, Kind::Date),
        plain("MAAS", "Maaşı", IdentityPage, Kind::Amount),
        plain("NSUCRET", "Normal Saat Ücreti", IdentityPage, Kind::Amount),
        plain("MSUCRET", "Mesai Saat Ücreti", IdentityPage, Kind::Amount),
        plain("EMAAS", "Eski Maaşı", IdentityPage, Kind::Amount),
        plain("GYUCRET", "Günlük Yol Parası", IdentityPage, Kind::Amount),
        plain("GYEMUCRET", "Yemek Parası", IdentityPage, Kind::Amount),
        plain("ICTARIH", "İşten Ayrılma Tarihi", IdentityPage, Kind::OptionalDate),
        text("ICIKSEBEB", "İşten Ayrılma Nedeni", IdentityPage, 40),
        text("SSKNO", "SSK No", IdentityPage, 30),
        text("UKNO", "Ulusal Kimlik Numarası", IdentityPage, 11, Kind::Digits),
        text("VKNO", "Vergi Kimlik Numarası", IdentityPage, 10, Kind::Digits),
        text("BHNO", "Banka Hesap No", IdentityPage, 30),
        place("DYER", "Doğum Yeri", PlaceScope::All),
        plain("DTARIH", "Doğum Tarihi", PersonalPage, Kind::Date),
        place("IL", "Nüfusa Kayıtlı Olduğu İl", PlaceScope::Provinces),
        place("ILCE", "Nüfusa Kayıtlı Olduğu İlçe", PlaceScope::Districts),
        fixed("CINSIYET", "Cinsiyeti", {QStringLiteral("E"), QStringLiteral("K")}),
        text("CILTNO", "Cilt No", PersonalPage, 7),
        text("KSIRANO", "Kütük Sıra No", PersonalPage, 5),
        text("SAYFANO", "Sayfa No", PersonalPage, 5),
        plain("NCVTAR", "N. C. Verildiği Tarih", PersonalPage, Kind::OptionalDate),
        text("NCVNED", "N. C. Veriliş Nedeni", PersonalPage, 10),
        text("KAYITNO", "Kayıt No", PersonalPage, 5),
        place("VYER", "N. C. Verildiği Yer", PlaceScope::All),
        text("BABAAD", "Baba Adı", PersonalPage, 15),
        text("ANAAD", "Ana Adı", PersonalPage, 15),
        fixed("MEDHAL", "Medeni Hali",
              {QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul")}),
        fixed("ASDURUM", "Askerlik Durumu",
              {QStringLiteral("Yaptı"), QStringLiteral("Tecilli"), QStringLiteral("Muaf")}),
        fixed("KGB", "Kan Grubu",
              {QStringLiteral("0 Rh(+)"), QStringLiteral("0 Rh(-)"), QStringLiteral("A Rh(+)"),
               QStringLiteral("A Rh(-)"), QStringLiteral("B Rh(+)"), QStringLiteral("B Rh(-)"),
               QStringLiteral("AB Rh(+)"), QStringLiteral("AB Rh(-)")}),
        fixed("UYRUK", "Uyruğu", {QStringLiteral("T.C"), QStringLiteral("K.K.T.C"), QStringLiteral("Diğer")}),
        text("ESINIF", "Ehliyetin Sınıfı", PersonalPage, 1),
        text("EVILILCE", "Ehliyetin Verildiği İl / İlçe", PersonalPage, 35),
        text("EBELGENO", "Ehliyet Belge No", PersonalPage, 20),
        plain("EVTAR", "Ehliyetin Verildiği Tarih", PersonalPage, Kind::OptionalDate),
        text("EKC", "Varsa Kullandığı Cihaz", PersonalPage, 10),
        text("AYNO", "Ayakkabı Numarası", PersonalPage, 2, Kind::Digits),
        text("ELBNO", "Elbise Beden Numarası", PersonalPage, 2, Kind::Digits),
        text("KULIZIN", "Kullandığı İzin", PersonalPage, 3, Kind::Count),
        text("CCKSAY", "Çocuk Sayısı", PersonalPage, 3, Kind::Count),
        fixed("EGTDURUM", "Eğitim Durumu",
              {QStringLiteral("İlkÖğretim"), QStringLiteral("Lise"), QStringLiteral("Önlisans"),
               QStringLiteral("Lisans"), QStringLiteral("Y. Lisans"), QStringLiteral("Okuyor"),
               QStringLiteral("Yok")}),
        fixed("YDIL", "Yabancı Dil",
              {QStringLiteral("İngilizce"), QStringLiteral("Almanca"), QStringLiteral("Fransızca"),
               QStringLiteral("Diğer"), QStringLiteral("Yok")}),
        plain("EVTEL", "Ev Telefonu", PersonalPage, Kind::Phone),
        plain("GSM", "Cep Telefonu", PersonalPage, Kind::Phone),
        text("UALAN", "Uzmanlık Alanı", PersonalPage, 10),
        text("ADRES", "Adres", PersonalPage, 75),
    };
    return all;
}

QString pageTitle(Page page)
{
    // Any page other than IdentityPage gets the personal title, since there are only the two
    // pages.
    return page == IdentityPage ? QStringLiteral("Kimlik Bilgileri") : QStringLiteral("Kişisel Bilgileri");
}

} // namespace PersonFields
