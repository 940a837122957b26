/*
 * Reads the earning and deduction types from AVTUR and reads and writes their rows in AVANS.
 * Amounts arrive as text in the user's locale, are read by parseAmount and are given a sign by
 * signedAmount from the type's ISARET value, so callers always pass positive figures. There are
 * three ways to write rows: bulk entry (checkBulk, then addBulk), per-person amount lines
 * (addAmounts, which wraps insertRows) and the single-record form (load, checkSingle, then save).
 * Every writer binds its values in the column order of Insert.
 */
#include "ExtraRecords.h"

#include "shell/Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QVariant>

namespace ExtraRecords {
namespace {

const QString MissingTitle = QStringLiteral("Eksik Alan Bilgisi");

// Values are bound positionally in this order: card, date, type code, signed amount, handed-over
// date.
const QString Insert =
    QStringLiteral("INSERT INTO AVANS (PKNO, TARIH, TURKOD, MIKTAR, VTARIH) VALUES (?, ?, ?, ?, ?)");

// An invalid date becomes a null QVariant of type QDate, so the column receives NULL rather than
// an invalid date.
QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

// The sign is trimmed because signedAmount compares it exactly with "-".
QList<ExtraType> types(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, TUR, ISARET FROM AVTUR ORDER BY KOD"));
    QList<ExtraType> list;
    while (query.next())
        list << ExtraType{query.value(0).toInt(), query.value(1).toString(),
                          query.value(2).toString().trimmed()};
    return list;
}

// If no row has this code, a default-constructed ExtraType is returned.
ExtraType type(const TDmod &dmod, int code)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, TUR, ISARET FROM AVTUR WHERE KOD = ?"), {code});
    if (!query.next())
        return {};
    return {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString().trimmed()};
}

double parseAmount(const QString &text, const QLocale &locale, bool *ok)
{
    QString plain = text.trimmed();
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    bool read = false;
    const double value = plain.toDouble(&read);
    if (ok)
        *ok = read;
    return read ? value : 0.0;
}

// Only a sign of exactly "-" negates the amount: 100 with sign "-" gives -100, and any other sign
// keeps 100.
double signedAmount(const ExtraType &type, double amount)
{
    return type.sign == QLatin1String("-") ? -amount : amount;
}

QString completionText(const QString &typeName)
{
    return QStringLiteral("Personel ") + typeName + QStringLiteral(" giriş işlemi başarıyla tamamlandı..!");
}

// A type code of 0 means no type has been chosen.
Input checkType(Dialogs &dialogs, int typeCode)
{
    if (typeCode != 0)
        return Input::None;
    dialogs.error(MissingTitle, QStringLiteral("Türü alnını boş bırakamazsınız. Lütfen tür seçiniz..!"));
    return Input::Type;
}

// The checks stop at the first failure, and each failure shows one dialog. An amount that cannot
// be read parses as 0.0, so it is reported the same way as a blank one.
Input checkBulk(Dialogs &dialogs, const BulkEntry &entry, const QStringList &cards, const QLocale &locale)
{
    if (checkType(dialogs, entry.typeCode) != Input::None)
        return Input::Type;
    if (entry.byRate && entry.rate.trimmed().isEmpty()) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Oranı alnını boş bırakamazsınız. Lütfen oran giriniz..!"));
        return Input::Rate;
    }
    if (!entry.byRate && parseAmount(entry.amount, locale) == 0.0) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Verilecek Miktar alnını boş bırakamazsınız. Lütfen Verilecek "
                                     "Miktarı giriniz..!"));
        return Input::Amount;
    }
    if (cards.isEmpty()) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Eklem işleminin yapılabilmesi için enaz bir tane Personel "
                                     "seçmelisiniz..!"));
        return Input::Persons;
    }
    return Input::None;
}

// Progress counts every card handled, including empty ones, so its last call equals cards.size().
// With byRate the amount is rate × MAAS / 100: a rate of 10 on a wage of 20000 gives 2000. A
// person whose wage is 0 or less is skipped and not counted in the result.
int addBulk(const TDmod &dmod, const QStringList &cards, const BulkEntry &entry,
            const std::function<void(int)> &progress, const QLocale &locale)
{
    const ExtraType chosen = type(dmod, entry.typeCode);
    const double rate = parseAmount(entry.rate, locale);
    const double amount = parseAmount(entry.amount, locale);
    int written = 0;
    int handled = 0;
    for (const QString &card : cards) {
        ++handled;
        if (!card.isEmpty()) {
            double value = amount;
            bool write = true;
            if (entry.byRate) {
                const double wage =
                    dmod.scalar(QStringLiteral("SELECT MAAS FROM KIMLIK WHERE PKNO = ?"), {card}).toDouble();
                write = wage > 0;
                value = rate * wage / 100;
            }
            if (write) {
                // Every row commits on its own: a failure keeps the people before it.
                Transaction transaction(dmod);
                dmod.exec(Insert, {card, dateValue(entry.date), chosen.code, signedAmount(chosen, value),
                                   dateValue(entry.handedOver)});
                transaction.commit();
                ++written;
            }
        }
        if (progress)
            progress(handled);
    }
    return written;
}

// The filter's employment setting is forced to All, so people who have left are included. A valid
// hiredBy date also limits the list to people hired on or before it.
QList<QVariantList> bulkPersons(const TDmod &dmod, PersonnelFilter filter, const QDate &hiredBy)
{
    filter.employment = Employment::All;
    SqlCondition condition = filter.condition();
    if (hiredBy.isValid())
        condition.add(QStringLiteral("IGTARIH <= ?"), {hiredBy});
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT PKNO, AD, SOYAD FROM KIMLIK") + condition.where() +
                                    QStringLiteral(" ORDER BY PS"),
                                condition.values);
    QList<QVariantList> rows;
    while (query.next())
        rows << QVariantList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
    return rows;
}

// Active means ICTARIH is null and Left means it is not; any other value adds no WHERE clause.
// Every ordering ends with PKNO, so equal names still come out in a stable order.
QList<QVariantList> amountPersons(const TDmod &dmod, Employment employment, AmountOrder order)
{
    QString sql = QStringLiteral("SELECT PKNO, AD, SOYAD, IGTARIH, MAAS FROM KIMLIK");
    if (employment == Employment::Active)
        sql += QStringLiteral(" WHERE ICTARIH IS NULL");
    else if (employment == Employment::Left)
        sql += QStringLiteral(" WHERE NOT ICTARIH IS NULL");
    switch (order) {
    case AmountOrder::Card:
        sql += QStringLiteral(" ORDER BY PKNO");
        break;
    case AmountOrder::Name:
        sql += QStringLiteral(" ORDER BY AD, SOYAD, PKNO");
        break;
    case AmountOrder::Surname:
        sql += QStringLiteral(" ORDER BY SOYAD, AD, PKNO");
        break;
    }
    QSqlQuery query = dmod.exec(sql);
    QList<QVariantList> rows;
    while (query.next())
        rows << QVariantList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toDate(), query.value(4).toDouble()};
    return rows;
}

// Lines with a blank card or amount are skipped. An unreadable amount throws before the
// transaction opens, so nothing from the batch is written. The return value is the number of lines
// written.
int addAmounts(const TDmod &dmod, const QList<AmountLine> &lines, int typeCode, const QDate &date,
               const QDate &handedOver, const QLocale &locale)
{
    QList<std::pair<QString, double>> rows;
    for (const AmountLine &line : lines) {
        if (line.card.trimmed().isEmpty() || line.amount.trimmed().isEmpty())
            continue;
        bool ok = false;
        const double amount = parseAmount(line.amount, locale, &ok);
        if (!ok)
            throw DbError(line.card + QStringLiteral(": \"") + line.amount +
                          QStringLiteral("\" geçerli bir miktar değil."));
        rows.append({line.card, amount});
    }
    Transaction transaction(dmod);
    insertRows(dmod, rows, typeCode, date, handedOver);
    transaction.commit();
    return int(rows.size());
}

// One prepared statement is reused for every row. No transaction is opened here, so the caller
// must provide one, as addAmounts does, if the rows are to be written all or nothing.
void insertRows(const TDmod &dmod, const QList<std::pair<QString, double>> &amounts, int typeCode,
                const QDate &date, const QDate &handedOver)
{
    const ExtraType chosen = type(dmod, typeCode);
    QSqlQuery insert = dmod.prepare(Insert);
    for (const auto &[card, amount] : amounts)
        TDmod::execPrepared(insert, {card, dateValue(date), chosen.code, signedAmount(chosen, amount),
                                     dateValue(handedOver)});
}

// When no row matches the code, an empty StoredExtra is returned. The amount is formatted without
// group separators in its shortest form and without its minus sign, since save applies the sign
// again from the type. For example, -1500.5 in a comma locale shows as "1500,5".
StoredExtra load(const TDmod &dmod, int code, const QLocale &locale)
{
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT KOD, PKNO, TARIH, VTARIH, MIKTAR, TURKOD FROM AVANS WHERE KOD = ?"), {code});
    StoredExtra stored;
    if (!query.next())
        return stored;
    stored.code = query.value(0).toInt();
    stored.card = query.value(1).toString();
    stored.date = query.value(2).toDate();
    stored.handedOver = query.value(3).toDate();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString amount = plain.toString(query.value(4).toDouble(), 'g', QLocale::FloatingPointShortest);
    if (amount.startsWith(QLatin1Char('-')))
        amount.remove(0, 1);
    stored.amount = amount;
    stored.typeCode = query.value(5).toInt();
    return stored;
}

// The amount is checked before the type here, the reverse of the order used in checkBulk.
Input checkSingle(Dialogs &dialogs, const ExtraForm &form, const QLocale &locale)
{
    if (parseAmount(form.amount, locale) == 0.0) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Miktarı alanını boş bırakamazsınız. Lütfen miktarı alanını "
                                     "giriniz..!"));
        return Input::Amount;
    }
    if (form.typeCode == 0) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Türü alanını boş bırakamazsınız. Lütfen türünü belirtiniz..!"));
        return Input::Type;
    }
    return Input::None;
}

// A code of 0 inserts a new row for the card; any other code updates that KOD, and the card is not
// used. The amount is signed again from the chosen type, so changing the type can flip the stored
// sign.
void save(const TDmod &dmod, const QString &card, int code, const ExtraForm &form, const QLocale &locale)
{
    const ExtraType chosen = type(dmod, form.typeCode);
    const double amount = signedAmount(chosen, parseAmount(form.amount, locale));
    Transaction transaction(dmod);
    if (code == 0) {
        dmod.exec(Insert, {card, dateValue(form.date), chosen.code, amount, dateValue(form.handedOver)});
    } else {
        dmod.exec(
            QStringLiteral("UPDATE AVANS SET TARIH = ?, MIKTAR = ?, VTARIH = ?, TURKOD = ? WHERE KOD = ?"),
            {dateValue(form.date), amount, dateValue(form.handedOver), chosen.code, code});
    }
    transaction.commit();
}

} // namespace ExtraRecords
