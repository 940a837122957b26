#include "Company.h"

#include "shell/Demo.h"
#include "storage/TDmod.h"

QString CompanyRules::defaultCompanyName(const TDmod &dmod)
{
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
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refuse(NameField, QStringLiteral("Eksik Alan Adı"),
                      QStringLiteral("Firma adı alanını boş bırakamazsınız..!"));
    if (isTaken(QStringLiteral("FIRMA"), QStringLiteral("AD"), trimmed, current))
        return refuse(NameField, QStringLiteral("Alan Adı Çakışması"),
                      QStringLiteral("Girmiş olduğunuz firma adı kayıtlı. Lütfen firma adını değiştirin..!"));
    return true;
}

// At most one company carries the mark: setting it takes it from the others in the same transaction.
QVariant CompanyRules::defaultMark()
{
    if (!isDefault)
        return QVariant(QMetaType::fromType<QString>());
    dmod().exec(QStringLiteral("UPDATE FIRMA SET AKTIF = NULL"));
    return QStringLiteral("*");
}

QVariant CompanyRules::insert()
{
    const int code = dmod().nextKey(QStringLiteral("FIRMA"), QStringLiteral("KOD"));
    const QVariant mark = defaultMark();
    dmod().exec(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, TEL1, TEL2, FAX, SSK, AKTIF, IL, ILCE) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, name.trimmed(), address, phone1, phone2, fax, ssk, mark, province, district});
    return code;
}

void CompanyRules::update(const QSqlRecord &current)
{
    const QVariant mark = defaultMark();
    dmod().exec(
        QStringLiteral("UPDATE FIRMA SET AD = ?, ADRES = ?, TEL1 = ?, TEL2 = ?, FAX = ?, IL = ?, ILCE = ?, "
                       "SSK = ?, AKTIF = ? WHERE KOD = ?"),
        {name.trimmed(), address, phone1, phone2, fax, province, district, ssk, mark,
         current.value(QStringLiteral("KOD"))});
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

const DemoFill secondCompany(12, [](const DemoContext &demo) {
    demo.dmod.exec(
        QStringLiteral(
            "INSERT INTO FIRMA (KOD, AD, ADRES, TEL1, IL, ILCE, AKTIF) VALUES (2, ?, ?, ?, ?, ?, NULL)"),
        {QStringLiteral("Örnek Lojistik Ltd. Şti."), QStringLiteral("Ankara Yolu 45. km"),
         QStringLiteral("0224 555 98 76"), QStringLiteral("Bursa"), QStringLiteral("Osmangazi")});
});

} // namespace
