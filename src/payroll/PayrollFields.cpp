/*
 * Reads BORDRO rows into PayrollField values and carries out the payroll-field definition page's
 * check, insert, update and delete against BORDRO. insertField and removeRow keep each row paired
 * with its per-field columns: insertField takes the next KOD, writes the row, then adds the
 * columns named by that code, while removeRow deletes the row and then drops those columns. update
 * rewrites only the descriptive columns, keyed by the stored KOD. validate refuses a missing edit
 * row, an empty name or a name already used. A demo fill seeds seven standard fields through the
 * same insertField path.
 */
#include "PayrollFields.h"

#include "convert/Conversions.h"
#include "shell/Demo.h"
#include "storage/PayrollColumns.h"
#include "storage/TDmod.h"

const QString PayrollFieldRules::NameColumn = QStringLiteral("AD");

PayrollField PayrollFieldRules::entryOf(const QSqlRecord &record)
{
    // The values follow PayrollField's member order: name, shortName, kind, coefficient, area,
    // code. So KAD goes to shortName and BKOD to kind, not in the order the columns are read.
    return {record.value(NameColumn).toString(),
            record.value(QStringLiteral("KAD")).toString(),
            record.value(QStringLiteral("BKOD")).toString(),
            record.value(QStringLiteral("CARPAN")).toInt(),
            record.value(QStringLiteral("CALAN")).toInt(),
            record.value(QStringLiteral("KOD")).toInt()};
}

int PayrollFieldRules::insertField(const TDmod &dmod, const PayrollField &field)
{
    // The code is taken before the insert so that the row's KOD and the column names added below
    // share one number.
    const int code = dmod.nextKey(QStringLiteral("BORDRO"), QStringLiteral("KOD"));
    // The placeholders follow the column list, so kind (BKOD) comes before shortName (KAD). The
    // name is stored trimmed, the same form validate checks for duplicates.
    dmod.exec(
        QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD, KAD, CARPAN, CALAN) VALUES (?, ?, ?, ?, ?, ?)"),
        {code, field.name.trimmed(), field.kind, field.shortName, field.coefficient, field.area});
    // Firebird keeps DDL in the transaction: a failing column rolls the row back with it.
    addPayrollFieldColumns(dmod, code);
    return code;
}

QString PayrollFieldRules::listSql() const
{
    return QStringLiteral("SELECT * FROM BORDRO ORDER BY KOD");
}

bool PayrollFieldRules::validate(const QSqlRecord *current)
{
    // A non-null but empty record is an edit with no selected row. It is refused with -1 rather
    // than NameField.
    if (current && current->isEmpty())
        return refuse(-1, QStringLiteral("Ekasik Alan Bilgisi"),
                      QStringLiteral("Değiştirilmesi için kayıt bulunamadı...."));
    const QString trimmed = field.name.trimmed();
    if (trimmed.isEmpty())
        return refuse(NameField, QStringLiteral("Eksik Alan Bilgisi"),
                      current ? QStringLiteral("Bordro alan adını boş bırakamazasınız..!")
                              : QStringLiteral("Bordro alan adını boş bırakamazasınız......"));
    // The trimmed name is compared against AD, with current passed along when this is an edit.
    if (isTaken(QStringLiteral("BORDRO"), NameColumn, trimmed, current))
        return refuse(NameField, QStringLiteral("Alan Adı Çakışması"),
                      QStringLiteral("Girmiş olduğunuz bordro alanı tanımlı. Lütfen alan adını değiştirin"));
    return true;
}

QVariant PayrollFieldRules::insert()
{
    return insertField(dmod(), field);
}

// The code, and with it the columns, never change.
void PayrollFieldRules::update(const QSqlRecord &current)
{
    dmod().exec(
        QStringLiteral("UPDATE BORDRO SET AD = ?, KAD = ?, BKOD = ?, CARPAN = ?, CALAN = ? WHERE KOD = ?"),
        {field.name.trimmed(), field.shortName, field.kind, field.coefficient, field.area,
         current.value(QStringLiteral("KOD"))});
}

void PayrollFieldRules::removeRow(const QSqlRecord &current)
{
    // The code is read before the delete because the same number names the columns dropped right
    // after.
    const int code = current.value(QStringLiteral("KOD")).toInt();
    dmod().exec(QStringLiteral("DELETE FROM BORDRO WHERE KOD = ?"), {code});
    dropPayrollFieldColumns(dmod(), code);
}

QString PayrollFieldRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral(
        "Seçili olan bordro tanımlamasını silmek üzeresiniz. Bu işlem silinecek olan bordro "
        "alanının tutmuş olduğu tüm bilgilerin silinmesine yol açacaktır. Bunun için \" Aylık "
        "Puantaj \" işlemini yeniden yapmanız gerekecek, aksi halde puantaj sonuçlarının yanlış "
        "görünmesine yol açacaktır.Silme işlemine devam etmek istiyor musunuz ?");
}

namespace {

// A field's kind decides its area: "M" gets AreaOvertime and every other kind gets AreaNormalWork.
const DemoFill payrollFields(20, [](const DemoContext &demo) {
    const auto field = [](const char16_t *name, const char16_t *shortName, const char *kind,
                          int coefficient) {
        const QString bkod = QString::fromLatin1(kind);
        return PayrollField{QString::fromUtf16(name), QString::fromUtf16(shortName), bkod, coefficient,
                            bkod == QLatin1String("M") ? AreaOvertime : AreaNormalWork};
    };
    const PayrollField fields[] = {
        field(u"Normal Çalışma", u"N.Ç.", "N", 0), field(u"Fazla Mesai", u"F.M.", "M", 50),
        field(u"Hafta Tatili", u"H.T.", "N", 0),   field(u"Genel Tatil", u"G.T.", "N", 0),
        field(u"Yıllık İzin", u"Y.İ.", "N", 0),    field(u"Ücretsiz İzin", u"Ü.İ.", "B", 0),
        field(u"Eksik Süre", u"E.S.", "B", 0),
    };
    // Each insertField takes the next KOD, so the fields get consecutive codes in array order,
    // each with its own columns.
    for (const PayrollField &each : fields)
        PayrollFieldRules::insertField(demo.dmod, each);
});

} // namespace
