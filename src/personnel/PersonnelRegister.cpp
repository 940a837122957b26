/*
 * Reads, checks and stores KIMLIK rows for the data-entry window and lists persons for the
 * personnel list and the picker. The Columns table drives all of it: columns() names it,
 * normalized converts each value by its kind, rowValues and load walk it by position, and the
 * insert, update and select texts are built from it. A column added there reaches every one of
 * them. Bound values always run PS, then the Columns in order, then RESIM. save and remove change
 * KIMLIK and PersonTables in one transaction and log only after commit, and save does not call
 * validate itself.
 */
#include "PersonnelRegister.h"

#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// How normalized turns an edited value into its stored form, and how load reads dates back.
enum class Kind { Text, Code, Date, OptionalDate, Amount, Count };

struct Column
{
    const char *name;
    Kind kind;
    // The longest stored text, used only by Text columns.
    int length = 0;
};

// The order of the insert statement of the data-entry window.
constexpr Column Columns[] = {
    {"PKNO", Kind::Text, 5},      {"AD", Kind::Text, 15},          {"SOYAD", Kind::Text, 20},
    {"GRUP", Kind::Code},         {"SERVIS", Kind::Code},          {"SIRKET", Kind::Code},
    {"BOLUM", Kind::Code},        {"DURUM", Kind::Code},           {"GOREV", Kind::Code},
    {"IGTARIH", Kind::Date},      {"ICTARIH", Kind::OptionalDate}, {"MAAS", Kind::Amount},
    {"NSUCRET", Kind::Amount},    {"MSUCRET", Kind::Amount},       {"DYER", Kind::Text, 20},
    {"DTARIH", Kind::Date},       {"IL", Kind::Text, 20},          {"ILCE", Kind::Text, 20},
    {"CINSIYET", Kind::Text, 1},  {"CILTNO", Kind::Text, 7},       {"KSIRANO", Kind::Text, 5},
    {"SAYFANO", Kind::Text, 5},   {"NCVTAR", Kind::OptionalDate},  {"NCVNED", Kind::Text, 10},
    {"KAYITNO", Kind::Text, 5},   {"VYER", Kind::Text, 20},        {"BABAAD", Kind::Text, 15},
    {"ANAAD", Kind::Text, 15},    {"MEDHAL", Kind::Text, 7},       {"ASDURUM", Kind::Text, 7},
    {"KGB", Kind::Text, 8},       {"UYRUK", Kind::Text, 7},        {"ESINIF", Kind::Text, 1},
    {"EVILILCE", Kind::Text, 35}, {"EBELGENO", Kind::Text, 20},    {"EVTAR", Kind::OptionalDate},
    {"EKC", Kind::Text, 10},      {"AYNO", Kind::Text, 2},         {"ELBNO", Kind::Text, 2},
    {"KULIZIN", Kind::Count},     {"CCKSAY", Kind::Count},         {"EGTDURUM", Kind::Text, 10},
    {"YDIL", Kind::Text, 10},     {"EVTEL", Kind::Text, 15},       {"UALAN", Kind::Text, 15},
    {"SSKNO", Kind::Text, 30},    {"UKNO", Kind::Text, 11},        {"BHNO", Kind::Text, 30},
    {"VKNO", Kind::Text, 10},     {"ICIKSEBEB", Kind::Text, 40},   {"GYUCRET", Kind::Amount},
    {"GYEMUCRET", Kind::Amount},  {"GSM", Kind::Text, 15},         {"ADRES", Kind::Text, 75},
    {"SICILNO", Kind::Text, 10},  {"EMAAS", Kind::Amount},
};

// Every table that keeps rows by card number besides KIMLIK.
const char *const PersonTables[] = {"GIRCIK",   "PUANTAJ",    "AVANS",      "UCRETLER",
                                    "OZELIZIN", "PERPLANMES", "PERPLANTAT", "ODEME"};

// A QVariant built from a type alone holds no value but keeps that type, so the bound Null carries
// the column's type.
QVariant nullOf(QMetaType type)
{
    return QVariant(type);
}

QVariantList rowValues(const PersonnelRegister::Person &person)
{
    // PS comes first, from the card digits, matching the PS placeholder that precedes the Columns
    // in the insert and update texts.
    QVariantList values{PersonnelRegister::cardValue(person.card())};
    for (const Column &column : Columns)
        values << person.values.value(QLatin1String(column.name));
    // An empty photo is bound as a typed Null for RESIM, the last placeholder.
    values << (person.photo.isEmpty() ? nullOf(QMetaType::fromType<QByteArray>()) : QVariant(person.photo));
    return values;
}

QString marks(int count)
{
    QStringList list;
    // One placeholder per bound value: marks(3) gives "?,?,?", and 0 gives an empty text.
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("?");
    return list.join(QLatin1Char(','));
}

QString fullName(const QString &firstName, const QString &surname)
{
    return firstName + QLatin1Char(' ') + surname;
}

PersonSummary summaryOf(const QSqlQuery &query)
{
    // Positions follow SummarySelect: 0 PKNO, 1 PS, 2 and 3 the names, 4 the group name, 5 the
    // department name, 6 and 7 the dates; a Null date becomes an invalid QDate.
    return {query.value(0).toString(),          query.value(1).toInt(),
            query.value(2).toString(),          query.value(3).toString(),
            query.value(4).toString(),          query.value(5).toString(),
            query.value(6).toDateTime().date(), query.value(7).toDateTime().date()};
}

// The LEFT JOINs keep persons whose group or department code is Null or unknown; their names come
// back empty.
const QString SummarySelect =
    QStringLiteral("SELECT K.PKNO, K.PS, K.AD, K.SOYAD, G.AD, B.AD, K.IGTARIH, K.ICTARIH FROM KIMLIK K "
                   "LEFT JOIN GRUP G ON G.KOD = K.GRUP LEFT JOIN BOLUM B ON B.KOD = K.BOLUM");

QList<PersonSummary> summaries(QSqlQuery query)
{
    QList<PersonSummary> rows;
    while (query.next())
        rows << summaryOf(query);
    return rows;
}

// Card order is by PS when cardByNumber is set, else by the PKNO text, where "10" sorts before
// "9".
QString orderColumn(PersonOrder order, bool cardByNumber)
{
    switch (order) {
    case PersonOrder::FirstName:
        return QStringLiteral("K.AD");
    case PersonOrder::Surname:
        return QStringLiteral("K.SOYAD");
    case PersonOrder::HireDate:
        return QStringLiteral("K.IGTARIH");
    case PersonOrder::Card:
        break;
    }
    return cardByNumber ? QStringLiteral("K.PS") : QStringLiteral("K.PKNO");
}

} // namespace

namespace PersonnelRegister {

QString photoTooLargeTitle()
{
    return QStringLiteral("Dosya Hatası");
}

QString photoTooLargeText()
{
    return QStringLiteral(
        "Seçmiş olduğunuz dosyanın boyutu çok büyük. Bu yüzden işlem iptal edildi. Lütfen 512 KB "
        "'dan büyük dosyaları seçmeyin..!");
}

// The limit itself is allowed: 524288 bytes passes and 524289 fails.
bool photoSizeAllowed(qint64 bytes)
{
    return bytes <= PhotoLimit;
}

const QStringList &columns()
{
    // Built once from Columns on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList list;
        for (const Column &column : Columns)
            list << QLatin1String(column.name);
        return list;
    }();
    return names;
}

int textLength(const QString &column)
{
    for (const Column &entry : Columns) {
        if (column == QLatin1String(entry.name))
            return entry.kind == Kind::Text ? entry.length : 0;
    }
    // An unknown column also gives 0.
    return 0;
}

bool isCardText(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Blanks around the digits are ignored: " 00123 " is a card, while "123456", "12a" and an
    // empty text are not.
    return digits.match(text.trimmed()).hasMatch();
}

int cardValue(const QString &card)
{
    // Leading zeros vanish, so "00123" gives 123; text that is not a number gives 0.
    return card.trimmed().toInt();
}

double normalHourlyWage(double salary, int periodMinutes)
{
    // A group without period time would divide by zero: it counts as no group.
    if (periodMinutes <= 0)
        return salary;
    // Minutes become hours first: a salary of 900 over 450 minutes gives 900 ÷ 7.5 = 120.
    return salary / (periodMinutes / 60.0);
}

int groupPeriodMinutes(const TDmod &dmod, int group)
{
    return dmod.scalar(QStringLiteral("SELECT TSAAT FROM GRUP WHERE KOD = ?"), {group}).toInt();
}

QString capitalizeInitials(const QString &text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString result = text;
    for (int i = 0; i < result.size(); ++i) {
        // Only a letter at the start or after a space is looked at, and only when it is lower
        // case, so "ali veli" becomes "Ali Veli"; tabs and hyphens do not start a word, and the
        // other letters stay as typed.
        if ((i == 0 || result.at(i - 1) == QLatin1Char(' ')) && result.at(i).isLower())
            result.replace(i, 1, turkish.toUpper(result.mid(i, 1)));
    }
    return result;
}

Field validate(const Session &session, const Person &person, bool isNew, const QString &oldCard)
{
    const TDmod &dmod = session.dmod();
    Dialogs &dialogs = session.dialogs();
    const QString missing = QStringLiteral("Eksik Alan Adı");
    // A blank card, or one longer than five digits, stops here with the Card field.
    if (!isCardText(person.card())) {
        dialogs.error(
            missing,
            QStringLiteral("Kart Numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz..!"));
        return Field::Card;
    }
    if (person.firstName().trimmed().isEmpty()) {
        dialogs.error(missing,
                      QStringLiteral("Adı alanını boş bırakamazsınız. Lütfen Personel Adını giriniz..!"));
        return Field::FirstName;
    }
    // A missing or Null GRUP value also reads as code 0 and counts as no choice.
    if (person.code(QStringLiteral("GRUP")) == 0) {
        dialogs.error(missing, QStringLiteral(
                                   "Grubu alanını boş bırakamazsınız. Lütfen Personelin grubunu seçiniz..!"));
        return Field::Group;
    }
    if (person.code(QStringLiteral("BOLUM")) == 0) {
        dialogs.error(
            missing,
            QStringLiteral("Bölümü alanını boş bırakamazsınız. Lütfen Personelin Bölümünü seçiniz..!"));
        return Field::Department;
    }
    const int number = cardValue(person.card());
    // A card is taken when another KIMLIK row has the same PS value. On an edit, rows whose PS
    // equals the old card's value are left out, so keeping one's own card is no clash.
    const bool taken = isNew ? dmod.exists(QStringLiteral("SELECT PKNO FROM KIMLIK WHERE PS = ?"), {number})
                             : dmod.exists(QStringLiteral("SELECT PKNO FROM KIMLIK WHERE PS = ? AND PS <> ?"),
                                           {number, cardValue(oldCard)});
    if (taken) {
        dialogs.error(
            QStringLiteral("Alan Çakışması"),
            QStringLiteral("Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart "
                           "numarasını değiştirin."));
        return Field::Card;
    }
    // Special cards are compared by value as well, so 00123 cannot stand beside a special card 123.
    QSqlQuery specials = dmod.exec(QStringLiteral("SELECT KART FROM MKART"));
    while (specials.next()) {
        const QString special = specials.value(0).toString().trimmed();
        // A special card clashes when its trimmed text equals the typed card, or when both are
        // digit cards of the same value: a typed "00123" clashes with a special "123".
        const bool same =
            special == person.card().trimmed() || (isCardText(special) && cardValue(special) == number);
        // On an edit, a special card with the value of the old card is passed over.
        const bool own = !isNew && isCardText(special) && cardValue(special) == cardValue(oldCard);
        if (same && !own) {
            dialogs.error(QStringLiteral("Alan Çakışması"),
                          QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak "
                                         "tanımlanmış. Lütfen kart numarasını değiştirin."));
            return Field::Card;
        }
    }
    return Field::None;
}

Person normalized(const Person &person)
{
    // Only the Columns and the photo are copied; any other key of values is dropped.
    Person row;
    row.photo = person.photo;
    for (const Column &column : Columns) {
        const QString name = QLatin1String(column.name);
        const QVariant value = person.values.value(name);
        switch (column.kind) {
        case Kind::Text: {
            QString text = value.toString();
            // PKNO alone is trimmed before the cut, so card() of the stored row has no blanks.
            if (name == QLatin1String("PKNO"))
                text = text.trimmed();
            // Cut to the column length: a 20-letter AD keeps its first 15.
            row.values.insert(name, text.left(column.length));
            break;
        }
        case Kind::Code:
            row.values.insert(name, value.toInt() == 0 ? nullOf(QMetaType::fromType<int>())
                                                       : QVariant(value.toInt()));
            break;
        case Kind::Date:
            // A missing or invalid required date is stored as today, so IGTARIH and DTARIH are
            // never Null.
            row.values.insert(name, value.toDate().isValid() ? value.toDate() : QDate::currentDate());
            break;
        case Kind::OptionalDate:
            row.values.insert(name, value.toDate().isValid() ? QVariant(value.toDate())
                                                             : nullOf(QMetaType::fromType<QDate>()));
            break;
        case Kind::Amount:
            row.values.insert(name, value.toDouble() == 0.0 ? nullOf(QMetaType::fromType<double>())
                                                            : QVariant(value.toDouble()));
            break;
        case Kind::Count:
            // A Count is Null only when blank; a typed 0 is stored as 0, unlike Amounts and Codes.
            row.values.insert(name, value.isNull() || value.toString().trimmed().isEmpty()
                                        ? nullOf(QMetaType::fromType<int>())
                                        : QVariant(value.toInt()));
            break;
        }
    }
    return row;
}

void insertPerson(const TDmod &dmod, const Person &person)
{
    // Normalized here as well, so the demo installation gets the same stored form as save.
    const Person row = normalized(person);
    // The column list is PS, every Columns entry and RESIM, hence size + 2 marks for the values of
    // rowValues.
    dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS,%1,RESIM) VALUES (%2)")
                  .arg(columns().join(QLatin1Char(',')), marks(columns().size() + 2)),
              rowValues(row));
}

void save(const Session &session, const Person &person, bool isNew, const QString &oldCard)
{
    const TDmod &dmod = session.dmod();
    const Person row = normalized(person);
    {
        // Every statement up to commit runs inside this transaction; the log below runs only once
        // commit has been reached.
        Transaction transaction(dmod);
        if (isNew) {
            insertPerson(dmod, row);
        } else {
            QStringList assignments{QStringLiteral("PS=?")};
            for (const QString &column : columns())
                assignments << column + QStringLiteral("=?");
            assignments << QStringLiteral("RESIM=?");
            // Same value order as the insert, with the old card appended for the WHERE.
            QVariantList values = rowValues(row);
            // The row is found by its old PKNO text, so the card can change in the same statement.
            values << oldCard;
            dmod.exec(
                QStringLiteral("UPDATE KIMLIK SET %1 WHERE PKNO = ?").arg(assignments.join(QLatin1Char(','))),
                values);
            // Cards are compared as text: changing "00123" to "123" also moves the rows of the
            // eight tables.
            if (row.card() != oldCard) {
                for (const char *table : PersonTables)
                    dmod.exec(
                        QStringLiteral("UPDATE %1 SET PKNO = ? WHERE PKNO = ?").arg(QLatin1String(table)),
                        {row.card(), oldCard});
            }
        }
        transaction.commit();
    }
    LogActivity(session, ActivityLog::PersonnelCards,
                (isNew ? QStringLiteral("Yeni Kart Açma. Kart No : ")
                       : QStringLiteral("Kart Bilgisi Değiştirme. Kart No : ")) +
                    row.card() + QLatin1Char(' ') + fullName(row.firstName(), row.surname()));
}

bool remove(const Session &session, const QString &card)
{
    const TDmod &dmod = session.dmod();
    // Loaded before the question and the delete, because the log needs the name after the row is
    // gone.
    const Person person = load(dmod, card);
    if (!session.dialogs().question(
            QStringLiteral("Uyarı"),
            QStringLiteral("Seçili olan personelin kimlik bilgileri ile birlikte tüm bilgileri "
                           "silinecek.\nBu işlemin geri dönüşümü yoktur. Yinede devam etmek "
                           "istiyormusunuz ?")))
        return false;
    {
        Transaction transaction(dmod);
        // KIMLIK and the eight PersonTables lose the card's rows inside the same transaction.
        dmod.exec(QStringLiteral("DELETE FROM KIMLIK WHERE PKNO = ?"), {card});
        for (const char *table : PersonTables)
            dmod.exec(QStringLiteral("DELETE FROM %1 WHERE PKNO = ?").arg(QLatin1String(table)), {card});
        transaction.commit();
    }
    LogActivity(session, ActivityLog::PersonnelCards,
                QStringLiteral("Personel Kartı Silme. Kart No : ") + card + QLatin1Char(' ') +
                    fullName(person.firstName(), person.surname()));
    return true;
}

Person load(const TDmod &dmod, const QString &card)
{
    // The select lists the Columns and then RESIM, so query position i is Columns[i] and the
    // position after the last one is the photo.
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT %1,RESIM FROM KIMLIK WHERE PKNO = ?").arg(columns().join(QLatin1Char(','))),
        {card});
    Person person;
    // With no row, values stay empty, so card() of the result is an empty text.
    if (!query.next())
        return person;
    for (int i = 0; i < int(std::size(Columns)); ++i) {
        QVariant value = query.value(i);
        // Dates come back as date-times and are cut to their date; a Null date keeps the typed
        // Null.
        if (Columns[i].kind == Kind::Date || Columns[i].kind == Kind::OptionalDate)
            value =
                value.isNull() ? nullOf(QMetaType::fromType<QDate>()) : QVariant(value.toDateTime().date());
        person.values.insert(QLatin1String(Columns[i].name), value);
    }
    person.photo = query.value(int(std::size(Columns))).toByteArray();
    return person;
}

QList<PersonSummary> list(const TDmod &dmod, const PersonnelFilter &filter, PersonSearch search,
                          const QString &text, PersonOrder order)
{
    // The filter's columns are qualified with "K." to match the alias in SummarySelect.
    SqlCondition condition = filter.condition(QStringLiteral("K."));
    // An empty search text adds nothing; otherwise the text is bound as typed, blanks included.
    if (!text.isEmpty()) {
        switch (search) {
        case PersonSearch::FirstName:
            condition.add(QStringLiteral("K.AD STARTING WITH ?"), {text});
            break;
        case PersonSearch::Surname:
            condition.add(QStringLiteral("K.SOYAD STARTING WITH ?"), {text});
            break;
        case PersonSearch::Card:
            // Text that is not one to five digits, such as a card with letters, must equal PKNO
            // exactly.
            if (isCardText(text))
                condition.add(QStringLiteral("K.PS = ?"), {cardValue(text)});
            else
                condition.add(QStringLiteral("K.PKNO = ?"), {text});
            break;
        }
    }
    // Card order here is by the PKNO text.
    return summaries(dmod.exec(SummarySelect + condition.where() + QStringLiteral(" ORDER BY ") +
                                   orderColumn(order, false),
                               condition.values));
}

QList<PersonSummary> pickerList(const TDmod &dmod, const QString &prefix, PersonOrder order)
{
    SqlCondition condition;
    // A blank prefix lists everyone; otherwise the prefix is bound untrimmed.
    if (!prefix.trimmed().isEmpty())
        condition.add(QStringLiteral("K.AD STARTING WITH ?"), {prefix});
    return summaries(
        dmod.exec(SummarySelect + condition.where() + QStringLiteral(" ORDER BY ") + orderColumn(order, true),
                  condition.values));
}

PersonnelCounts counts(const TDmod &dmod)
{
    // Three separate counts: active persons have no leaving date in ICTARIH, those who left have
    // one, and the total counts every row.
    return {dmod.scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK WHERE ICTARIH IS NULL")).toInt(),
            dmod.scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK WHERE ICTARIH IS NOT NULL")).toInt(),
            dmod.scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK")).toInt()};
}

} // namespace PersonnelRegister
