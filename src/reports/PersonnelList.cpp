/*
 * Builds and runs the personnel list query, turns its values into grid text, stores which screen
 * columns are shown, and cuts rows down to the shown columns for export. screenColumns() fixes one
 * order shared by the select list, the values in each row from rows(), the Options.ini keys, and
 * the export headers. A column's position is therefore its index everywhere, with the four list
 * names AD3–AD6 following after it. statement() collects every filter clause into one
 * SqlCondition, whose values are bound in the order they were added.
 */
#include "PersonnelList.h"

#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace PersonnelList {

namespace {

// The one section that both loadScreenChoice and saveScreenChoice read and write.
const QString Section = QStringLiteral("PerListScreen");

// The joined lists' names come out as AD1 (group) and AD2 (department).
QString selectExpression(const char *column)
{
    // AD1 and AD2 come from the joined GRUP and BOLUM tables. Any other name is a KIMLIK column,
    // so "PKNO" becomes "KIMLIK.PKNO".
    const QString name = QLatin1String(column);
    if (name == QLatin1String("AD1"))
        return QStringLiteral("GRUP.AD AS AD1");
    if (name == QLatin1String("AD2"))
        return QStringLiteral("BOLUM.AD AS AD2");
    return QStringLiteral("KIMLIK.") + name;
}

// Order::Card sorts by the person number PS, not the card text PKNO. The trailing return covers
// values outside the enum.
QString orderColumn(Order order)
{
    switch (order) {
    case Order::Card:
        return QStringLiteral("KIMLIK.PS");
    case Order::FirstName:
        return QStringLiteral("KIMLIK.AD");
    case Order::HireDate:
        return QStringLiteral("KIMLIK.IGTARIH");
    case Order::RegistryNo:
        return QStringLiteral("KIMLIK.SICILNO");
    }
    return QStringLiteral("KIMLIK.PS");
}

// Returns table-qualified names for the ORDER BY. The print file's groupColumn maps the same
// Grouping to the select aliases AD1–AD6 instead, and the two must name the same list.
QString groupColumn(Grouping grouping)
{
    switch (grouping) {
    case Grouping::None:
        return {};
    case Grouping::Department:
        return QStringLiteral("BOLUM.AD");
    case Grouping::Group:
        return QStringLiteral("GRUP.AD");
    case Grouping::Service:
        return QStringLiteral("SERVIS.AD");
    case Grouping::Job:
        return QStringLiteral("GOREV.AD");
    case Grouping::Status:
        return QStringLiteral("DURUM.AD");
    case Grouping::Company:
        return QStringLiteral("FIRMA.AD");
    }
    return {};
}

// rows() turns these columns into QDate.
bool isDate(const QString &column)
{
    static const QStringList dates = {QStringLiteral("IGTARIH"), QStringLiteral("DTARIH"),
                                      QStringLiteral("NCVTAR"), QStringLiteral("EVTAR"),
                                      QStringLiteral("ICTARIH")};
    return dates.contains(column);
}

} // namespace

// Built once. Its order is the order of the select list and of each row's values, and the first
// entry, PKNO, is the field that PersonnelListPrint reads from index 0.
const QList<ScreenColumn> &screenColumns()
{
    static const QList<ScreenColumn> columns = {
        {"KartNo", "PKNO", "Kart No"},
        {"SicilNo", "SICILNO", "Sicil No"},
        {"Ad", "AD", "Ad"},
        {"Soyad", "SOYAD", "Soyad"},
        {"IGTar", "IGTARIH", "İşe Gir. Tar."},
        {"Maas", "MAAS", "Maaşı"},
        {"SaatUcret", "NSUCRET", "Saat Ücreti"},
        {"MesaiUcret", "MSUCRET", "Mes. Saat Ücrt."},
        {"EMaas", "EMAAS", "Eski Maaşı"},
        {"DYer", "DYER", "Doğum Yeri"},
        {"DTarih", "DTARIH", "Doğum Tarihi"},
        {"Ili", "IL", "İli"},
        {"Ilcesi", "ILCE", "İlçesi"},
        {"Cinsiyet", "CINSIYET", "Cinsiyeti"},
        {"CiltNo", "CILTNO", "Cilt No"},
        {"KutukSiraNo", "KSIRANO", "Kütük Sıra No"},
        {"SayfaNo", "SAYFANO", "Sayfa No"},
        {"NCVTar", "NCVTAR", "Nüf. Cüz. Ver. Tar."},
        {"NCVNeden", "NCVNED", "Nüf Cüz. Ver. Ned."},
        {"KayıtNo", "KAYITNO", "Kayıt No"},
        {"VerYer", "VYER", "Verildiği Yer"},
        {"BabaAd", "BABAAD", "Baba Adı"},
        {"AnaAd", "ANAAD", "Ana Adı"},
        {"MedHal", "MEDHAL", "Medeni Hali"},
        {"AsDurum", "ASDURUM", "Askerlik Durumu"},
        {"KGB", "KGB", "Kan Grubu"},
        {"Uyruk", "UYRUK", "Uyruğu"},
        {"ESinif", "ESINIF", "Eh. Sın."},
        {"EhVerYer", "EVILILCE", "Eh. Ver. Yer"},
        {"EhBelNo", "EBELGENO", "Ehliyet Belge No"},
        {"EhVerTar", "EVTAR", "Eh. Ver. Tar."},
        {"KulCihaz", "EKC", "Kullandığı Cihaz"},
        {"AyNo", "AYNO", "Ayakkabı No"},
        {"ElBedNo", "ELBNO", "Elbise Bed. No"},
        {"KulIzin", "KULIZIN", "Kullandığı İzin"},
        {"CocSay", "CCKSAY", "Çoc. Sayısı"},
        {"EgtDurum", "EGTDURUM", "Eğitim Durumu"},
        {"YDil", "YDIL", "Yabancı Dil"},
        {"EvTel", "EVTEL", "Ev Telefonu"},
        {"UzAlan", "UALAN", "Uzamanlık Alanı"},
        {"SSKNo", "SSKNO", "SSK No"},
        {"UKN", "UKNO", "Ulusal Kimlik No"},
        {"BHN", "BHNO", "Banka Hesap No"},
        {"VKN", "VKNO", "Vergi Kimlik No"},
        {"ICikSebep", "ICIKSEBEB", "İşten Çıkış Sebebi"},
        {"GunYolUcret", "GYUCRET", "Gün. Yol Ücreti"},
        {"GunYemUcret", "GYEMUCRET", "Gün. Yemek Ücr."},
        {"CepTel", "GSM", "Cep Tel."},
        {"Adres", "ADRES", "Adres"},
        {"Grup", "AD1", "Grubu"},
        {"Bolum", "AD2", "Bölümü"},
        {"ICikTarih", "ICTARIH", "İşten Çıkış Tarihi"},
    };
    return columns;
}

// A linear, exact-match search on the query column name, not on the key or caption.
int columnIndex(const QString &column)
{
    const QList<ScreenColumn> &columns = screenColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (column == QLatin1String(columns[i].column))
            return i;
    }
    return -1;
}

bool isMoney(const QString &column)
{
    static const QStringList money = {QStringLiteral("MAAS"),    QStringLiteral("NSUCRET"),
                                      QStringLiteral("MSUCRET"), QStringLiteral("EMAAS"),
                                      QStringLiteral("GYUCRET"), QStringLiteral("GYEMUCRET")};
    return money.contains(column);
}

// Month 2 of a leap year gives days 1 to 29. A month outside 1–12 yields invalid dates.
std::pair<QDate, QDate> monthRange(int month, int year)
{
    const QDate first(year, month, 1);
    return {first, QDate(year, month, first.daysInMonth())};
}

Statement statement(const Filter &filter, const QDate &today)
{
    QStringList select;
    for (const ScreenColumn &column : screenColumns())
        select << selectExpression(column.column);

    // The other lists' names follow the screen columns, for the printed list's group headers.
    select << QStringLiteral("GOREV.AD AS AD3") << QStringLiteral("DURUM.AD AS AD4")
           << QStringLiteral("SERVIS.AD AS AD5") << QStringLiteral("FIRMA.AD AS AD6");

    Statement result;
    // All joins are LEFT so that missing job, status, service or company rows leave null names.
    // The WHERE clause below still drops people without a group or department.
    result.sql = QStringLiteral("SELECT ") + select.join(QLatin1Char(',')) +
                 QStringLiteral(" FROM KIMLIK"
                                " LEFT JOIN GRUP ON KIMLIK.GRUP = GRUP.KOD"
                                " LEFT JOIN BOLUM ON KIMLIK.BOLUM = BOLUM.KOD"
                                " LEFT JOIN GOREV ON KIMLIK.GOREV = GOREV.KOD"
                                " LEFT JOIN DURUM ON KIMLIK.DURUM = DURUM.KOD"
                                " LEFT JOIN SERVIS ON KIMLIK.SERVIS = SERVIS.KOD"
                                " LEFT JOIN FIRMA ON KIMLIK.SIRKET = FIRMA.KOD");

    // People without a group or department row are never listed.
    SqlCondition where;
    where.add(QStringLiteral("(KIMLIK.GRUP = GRUP.KOD AND KIMLIK.BOLUM = BOLUM.KOD)"));

    // Both ends of the month are inclusive. The two dates bind to the two placeholders, and the
    // leaving variant also excludes a null ICTARIH explicitly.
    if (filter.monthField != MonthField::None) {
        const auto [first, last] = monthRange(filter.month, filter.year);
        if (filter.monthField == MonthField::Hire) {
            where.add(QStringLiteral("(KIMLIK.IGTARIH >= ? AND KIMLIK.IGTARIH <= ?)"), {first, last});
        } else {
            where.add(QStringLiteral("(KIMLIK.ICTARIH >= ? AND KIMLIK.ICTARIH <= ?)"), {first, last});
            where.add(QStringLiteral("KIMLIK.ICTARIH IS NOT NULL"));
        }
    }

    // A blank or whitespace-only name adds no clause. Otherwise the trimmed text must be a prefix
    // of the stored name.
    const QString firstName = filter.firstName.trimmed();
    if (!firstName.isEmpty())
        where.add(QStringLiteral("KIMLIK.AD STARTING WITH ?"), {firstName});
    const QString surname = filter.surname.trimmed();
    if (!surname.isEmpty())
        where.add(QStringLiteral("KIMLIK.SOYAD STARTING WITH ?"), {surname});
    // Male is stored as 'E' and Female as 'K'.
    if (filter.sex != Sex::All)
        where.add(QStringLiteral("KIMLIK.CINSIYET = ?"),
                  {filter.sex == Sex::Male ? QStringLiteral("E") : QStringLiteral("K")});
    if (!filter.bloodGroup.isEmpty())
        where.add(QStringLiteral("KIMLIK.KGB = ?"), {filter.bloodGroup});
    // Compares against the person number PS, so 0 or below means every card.
    if (filter.card > 0)
        where.add(QStringLiteral("KIMLIK.PS = ?"), {filter.card});
    // Years are counted as 365 days. Age 30 reaches back 10950 days from today, and anyone born on
    // or before that day qualifies.
    if (filter.age > 0)
        where.add(QStringLiteral("KIMLIK.DTARIH <= ?"), {today.addDays(-qint64(filter.age) * 365)});
    // Column names are fixed literals placed into the text. Only the values are bound, and each
    // empty value is skipped.
    const std::pair<const char *, QString> texts[] = {{"EGTDURUM", filter.education},
                                                      {"ASDURUM", filter.military},
                                                      {"MEDHAL", filter.marital},
                                                      {"YDIL", filter.language}};
    for (const auto &[column, value] : texts) {
        if (!value.isEmpty())
            where.add(QStringLiteral("KIMLIK.%1 = ?").arg(QLatin1String(column)), {value});
    }
    // Holders need a class that is neither empty nor null. NonHolders is the exact opposite.
    if (filter.licence == Licence::Holders)
        where.add(QStringLiteral("NOT (KIMLIK.ESINIF = '' OR KIMLIK.ESINIF IS NULL)"));
    else if (filter.licence == Licence::NonHolders)
        where.add(QStringLiteral("(KIMLIK.ESINIF = '' OR KIMLIK.ESINIF IS NULL)"));

    // Only the six list codes apply here. Employment and the card range are opened so that
    // condition() adds nothing for them.
    PersonnelFilter lists = filter.lists;
    lists.employment = Employment::All;
    lists.cardFrom = 0;
    lists.cardTo = 0;
    where.add(lists.condition(QStringLiteral("KIMLIK.")));

    const QString registryNo = filter.registryNo.trimmed();
    if (!registryNo.isEmpty())
        where.add(QStringLiteral("KIMLIK.SICILNO = ?"), {registryNo});

    // The join clause above is always added, so the WHERE is never empty. Department grouping with
    // Order::FirstName gives "ORDER BY BOLUM.AD, KIMLIK.AD", which keeps each group's rows
    // together for the print's group headers.
    result.sql += where.where() + QStringLiteral(" ORDER BY ");
    const QString group = groupColumn(filter.grouping);
    if (!group.isEmpty())
        result.sql += group + QStringLiteral(", ");
    result.sql += orderColumn(filter.order);
    // The values follow the order of the add() calls, which is the order of the placeholders in
    // the text.
    result.values = where.values;
    return result;
}

// Query column i is screen column i because the select list was built in screenColumns() order.
QList<QVariantList> rows(const TDmod &dmod, const Filter &filter, const QDate &today)
{
    const Statement list = statement(filter, today);
    QSqlQuery query = dmod.exec(list.sql, list.values);
    const QList<ScreenColumn> &columns = screenColumns();
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QString column = QLatin1String(columns[i].column);
            QVariant value = query.value(i);
            // Null dates stay null, and other dates lose their time part. Null money becomes 0.0
            // so money cells always hold a double. Other strings are trimmed of padding.
            if (isDate(column))
                value = value.isNull() ? QVariant() : QVariant(value.toDateTime().date());
            else if (isMoney(column))
                value = value.isNull() ? QVariant(0.0) : QVariant(value.toDouble());
            else if (value.typeId() == QMetaType::QString)
                value = value.toString().trimmed();
            row << value;
        }
        // Indices 52 to 55 hold AD3–AD6. A null name becomes an empty string through toString().
        for (int i = columns.size(); i < columns.size() + ListNameCount; ++i)
            row << query.value(i).toString().trimmed();
        result << row;
    }
    return result;
}

bool hasLeft(const QVariantList &row)
{
    // The index is computed once. A row too short to reach it counts as not having left.
    static const int left = columnIndex(QStringLiteral("ICTARIH"));
    return left < row.size() && !row.at(left).isNull();
}

QString display(int column, const QVariant &value)
{
    // A null value or an index outside the screen columns gives empty text.
    if (value.isNull() || column < 0 || column >= screenColumns().size())
        return {};
    const QString name = QLatin1String(screenColumns().at(column).column);
    if (isMoney(name)) {
        const double amount = value.toDouble();
        // Zero amounts show blank. Other amounts use Turkish grouping with two decimals, so 1234.5
        // shows as "1.234,50".
        if (qFuzzyIsNull(amount))
            return {};
        return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

QString optionsPath(const Settings &settings)
{
    // Resolves Data/Options.ini under the settings' home directory.
    return QDir(settings.home()).absoluteFilePath(QStringLiteral("Data/Options.ini"));
}

QList<bool> loadScreenChoice(const QString &iniPath)
{
    IniFile file(iniPath);
    file.load();
    QList<bool> shown;
    for (const ScreenColumn &column : screenColumns()) {
        // A number means shown when it is non-zero. Text means hidden only for "false" or "no". A
        // missing key reads as empty, so "0" hides a column while "", "yes" or "2" shows it.
        const QString value = file.value(Section, QString::fromUtf8(column.key)).trimmed().toLower();
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok)
            shown << (number != 0);
        else
            shown << !(value == QLatin1String("false") || value == QLatin1String("no"));
    }
    return shown;
}

bool saveScreenChoice(const QString &iniPath, const QList<bool> &shown)
{
    // Loads the existing file before setting this section's keys, so the save starts from its
    // current contents.
    IniFile file(iniPath);
    file.load();
    const QList<ScreenColumn> &columns = screenColumns();
    for (int i = 0; i < columns.size(); ++i) {
        // Columns past the end of shown are written as shown, matching how a missing key loads.
        const bool on = i < shown.size() ? shown.at(i) : true;
        file.setValue(Section, QString::fromUtf8(columns[i].key),
                      on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Creates the Data directory if needed before saving.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    return file.save();
}

Spreadsheet::Table visibleTable(const QList<QVariantList> &rows, const QList<bool> &shown)
{
    const QList<ScreenColumn> &columns = screenColumns();
    QList<int> kept;
    for (int i = 0; i < columns.size(); ++i) {
        // Columns past the end of shown are kept. The list names after the screen columns never
        // reach the export.
        if (i >= shown.size() || shown.at(i))
            kept << i;
    }
    Spreadsheet::Table table;
    for (int i : kept)
        table.headers << QString::fromUtf8(columns[i].caption);
    for (const QVariantList &row : rows) {
        QVariantList values;
        values.reserve(kept.size());
        for (int i : kept)
            values << (i < row.size() ? row.at(i) : QVariant());
        table.rows << values;
    }
    return table;
}

} // namespace PersonnelList
