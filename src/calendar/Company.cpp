/*
 * Maps the FIRMA table to and from CompanyRules::Entry and runs its insert, update and delete
 * statements. One table of column names and member pointers drives three things: reading a record,
 * the column list of each statement and the order of the bound values, so these stay aligned.
 * Adding a text column therefore means adding one more pair to that table. AKTIF marks the default
 * company with "*", and defaultMark() clears it from every row before a write that sets it.
 */
#include "Company.h"

#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QStringList>

namespace {

// The text columns of a company and their fields, in the order the statements bind them.
const std::pair<const char *, QString CompanyRules::Entry::*> TextColumns[] = {
    {"AD", &CompanyRules::Entry::name},       {"ADRES", &CompanyRules::Entry::address},
    {"TEL1", &CompanyRules::Entry::phone1},   {"TEL2", &CompanyRules::Entry::phone2},
    {"FAX", &CompanyRules::Entry::fax},       {"IL", &CompanyRules::Entry::province},
    {"ILCE", &CompanyRules::Entry::district}, {"SSK", &CompanyRules::Entry::ssk},
};
const QString DefaultColumn = QStringLiteral("AKTIF");
const QString DefaultMark = QStringLiteral("*");

// Column names as QStrings in TextColumns order; both the INSERT column list and the UPDATE SET
// list are built from them.
QStringList textColumnNames()
{
    QStringList names;
    for (const auto &[column, field] : TextColumns)
        names << QString::fromLatin1(column);
    return names;
}

// The stored texts: the name trimmed, the rest as typed.
QVariantList textValues(const CompanyRules::Entry &entry)
{
    QVariantList values;
    for (const auto &[column, field] : TextColumns)
        values << (field == &CompanyRules::Entry::name ? entry.name.trimmed() : entry.*field);
    return values;
}

} // namespace

const QString CompanyRules::NameColumn = QStringLiteral("AD");

CompanyRules::Entry CompanyRules::entryOf(const QSqlRecord &record)
{
    Entry entry;
    for (const auto &[column, field] : TextColumns)
        entry.*field = record.value(QLatin1String(column)).toString();
    // Any AKTIF value other than "*", NULL included, reads as not default.
    entry.isDefault = record.value(DefaultColumn).toString() == DefaultMark;
    return entry;
}

QString CompanyRules::defaultCompanyName(const TDmod &dmod)
{
    // ORDER BY KOD puts the lowest-coded marked company first when more than one row carries the
    // mark.
    return dmod.scalar(QStringLiteral("SELECT AD FROM FIRMA WHERE AKTIF = '*' ORDER BY KOD")).toString();
}

QVariant CompanyRules::defaultCompanyKey(const TDmod &dmod)
{
    return dmod.scalar(QStringLiteral("SELECT KOD FROM FIRMA WHERE AKTIF = '*' ORDER BY KOD"));
}

QString CompanyRules::listSql() const
{
    return QStringLiteral("SELECT * FROM FIRMA ORDER BY KOD");
}

bool CompanyRules::validate(const QSqlRecord *current)
{
    // The company name keeps a typed double quote: it is stored as typed.
    const QString trimmed = entry.name.trimmed();
    if (trimmed.isEmpty())
        return refuse(NameField, QStringLiteral("Eksik Alan Adı"),
                      QStringLiteral("Firma adı alanını boş bırakamazsınız..!"));
    if (isTaken(QStringLiteral("FIRMA"), NameColumn, trimmed, current))
        return refuse(NameField, QStringLiteral("Alan Adı Çakışması"),
                      QStringLiteral("Girmiş olduğunuz firma adı kayıtlı. Lütfen firma adını değiştirin..!"));
    return true;
}

// At most one company carries the mark: setting it takes it from the others in the same transaction.
QVariant CompanyRules::defaultMark()
{
    // An unmarked entry binds a null string, so AKTIF becomes NULL rather than empty text, and the
    // other rows keep their marks.
    if (!entry.isDefault)
        return QVariant(QMetaType::fromType<QString>());
    // Clearing every row before the row's own statement runs means only the saved row ends up with
    // "*".
    dmod().exec(QStringLiteral("UPDATE FIRMA SET %1 = NULL").arg(DefaultColumn));
    return DefaultMark;
}

QVariant CompanyRules::insert()
{
    const int code = dmod().nextKey(QStringLiteral("FIRMA"), QStringLiteral("KOD"));
    const QVariant mark = defaultMark();
    const QStringList columns = textColumnNames();
    // With eight text columns this yields "INSERT INTO FIRMA (KOD, AD, ..., SSK, AKTIF) VALUES"
    // with ten placeholders: one for KOD, eight from repeated(), and one for the mark. The bound
    // list follows the same order.
    dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, %1, %2) VALUES (?%3, ?)")
                    .arg(columns.join(QStringLiteral(", ")), DefaultColumn,
                         QStringLiteral(", ?").repeated(columns.size())),
                QVariantList{code} + textValues(entry) + QVariantList{mark});
    return code;
}

void CompanyRules::update(const QSqlRecord &current)
{
    const QVariant mark = defaultMark();
    // The join gives "AD = ?, ADRES = ?, ..., SSK", and the template adds the last " = ?" and
    // AKTIF. The bound values are therefore the eight texts, then the mark, then KOD for the WHERE
    // clause.
    dmod().exec(QStringLiteral("UPDATE FIRMA SET %1 = ?, %2 = ? WHERE KOD = ?")
                    .arg(textColumnNames().join(QStringLiteral(" = ?, ")), DefaultColumn),
                textValues(entry) + QVariantList{mark, current.value(QStringLiteral("KOD"))});
}

void CompanyRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM FIRMA WHERE KOD = ?"), {current.value(QStringLiteral("KOD"))});
}

QString CompanyRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan firma tanımlamasını silmek istediğinizden emin misiniz ?");
}

void CompanyRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM FIRMA"));
}

QString CompanyRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm firma tanımlamalarını silmek istediğinizden emin misiniz ?");
}

namespace {

// Demo company with KOD 2 and AKTIF NULL, so it does not take the default mark; TEL2, FAX and SSK
// are not set.
const DemoFill secondCompany(12, [](const DemoContext &demo) {
    demo.dmod.exec(
        QStringLiteral(
            "INSERT INTO FIRMA (KOD, AD, ADRES, TEL1, IL, ILCE, AKTIF) VALUES (2, ?, ?, ?, ?, ?, NULL)"),
        {QStringLiteral("Örnek Lojistik Ltd. Şti."), QStringLiteral("Ankara Yolu 45. km"),
         QStringLiteral("0224 555 98 76"), QStringLiteral("Bursa"), QStringLiteral("Osmangazi")});
});

} // namespace
