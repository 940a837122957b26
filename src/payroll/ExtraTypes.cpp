/*
 * Keeps the AVTUR table of extra earning and deduction types behind the definition window. Rows
 * are listed by code, checked by validate, then inserted under the lowest unused code from 1 to
 * MaxTypes, rewritten, or deleted one at a time or all together. ISARET is written as "-" for a
 * deduction and "+" otherwise. insertType is shared by the window's insert and the demo fill.
 */
#include "ExtraTypes.h"

#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

QString sign(bool deduction)
{
    return deduction ? QStringLiteral("-") : QStringLiteral("+");
}

} // namespace

const QString ExtraTypeRules::NameColumn = QStringLiteral("TUR");

ExtraTypeRules::Entry ExtraTypeRules::entryOf(const QSqlRecord &record)
{
    // Only an ISARET of exactly "-" reads back as a deduction; "+", an empty value or a null all
    // come back as earnings.
    return {record.value(NameColumn).toString(),
            record.value(QStringLiteral("ISARET")).toString() == sign(true)};
}

int ExtraTypeRules::freeCode(const TDmod &dmod)
{
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT KOD FROM AVTUR WHERE KOD BETWEEN 1 AND ? ORDER BY KOD"), {MaxTypes});
    // Codes arrive in ascending order, so the loop stops at the first gap: with codes 1, 2 and 4
    // stored, candidate stops at 3 when row 4 fails to match. With 1 to 6 all taken it reaches 7
    // and 0 is returned.
    int candidate = 1;
    while (query.next() && query.value(0).toInt() == candidate)
        ++candidate;
    return candidate <= MaxTypes ? candidate : 0;
}

int ExtraTypeRules::insertType(const TDmod &dmod, const Entry &entry)
{
    // The code is looked up just before the insert, so the type lands in the lowest gap left by
    // earlier deletions.
    const int code = freeCode(dmod);
    dmod.exec(QStringLiteral("INSERT INTO AVTUR (KOD, %1, ISARET) VALUES (?, ?, ?)").arg(NameColumn),
              {code, entry.name.trimmed(), sign(entry.deduction)});
    return code;
}

QString ExtraTypeRules::listSql() const
{
    return QStringLiteral("SELECT * FROM AVTUR ORDER BY KOD");
}

bool ExtraTypeRules::validate(const QSqlRecord *current)
{
    const QString trimmed = entry.name.trimmed();
    if (trimmed.isEmpty())
        return refuse(
            NameField, QStringLiteral("Eksik Alan Adı"),
            QStringLiteral("Kesinti türü alanını boş bırakamazsınız. Lütfen kesinti türünü giriniz..!"));
    // A non-null current means an edit; an empty record there means the selected row could not be
    // read, and nothing is rewritten.
    if (current && current->isEmpty())
        return refuse(-1, QStringLiteral("Eksik Bilgi"),
                      QStringLiteral("Değiştirilmesi için kayıt bulunamadı..!"));
    // Duplicates are looked for using the trimmed name, the same value that insertType and update
    // store.
    if (isTaken(QStringLiteral("AVTUR"), NameColumn, trimmed, current))
        return refuse(
            NameField, QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz kesinti türü kayıtlı. Lütfen kesinti türünü değiştiriniz..!"));
    // The limit is checked only for new types, since an edit leaves the count unchanged.
    if (!current && dmod().scalar(QStringLiteral("SELECT COUNT(KOD) FROM AVTUR")).toInt() >= MaxTypes)
        return refuse(
            -1, QStringLiteral("Alan Sayısı Aşımı"),
            QStringLiteral("Maksimum 6 tane Kesinti veya Kazanç türü tanımlayabilirsiniz. Alan sayısını "
                           "aştınız. Yeni kayıt eklemek için alan silmelisiniz..."));
    return true;
}

QVariant ExtraTypeRules::insert()
{
    return insertType(dmod(), entry);
}

void ExtraTypeRules::update(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("UPDATE AVTUR SET %1 = ?, ISARET = ? WHERE KOD = ?").arg(NameColumn),
                {entry.name.trimmed(), sign(entry.deduction), current.value(QStringLiteral("KOD"))});
}

void ExtraTypeRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM AVTUR WHERE KOD = ?"), {current.value(QStringLiteral("KOD"))});
}

QString ExtraTypeRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan kesinti türünü silmek istediğinizden eminmisiniz ?");
}

void ExtraTypeRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM AVTUR"));
}

QString ExtraTypeRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm kesinti türlerini silmek istediğinizden eminmisiniz ?");
}

namespace {

// Seeds one deduction and two earnings; on an empty table they take codes 1, 2 and 3 in this
// order.
const DemoFill extraTypes(25, [](const DemoContext &demo) {
    ExtraTypeRules::insertType(demo.dmod, {QStringLiteral("Avans"), true});
    ExtraTypeRules::insertType(demo.dmod, {QStringLiteral("Prim"), false});
    ExtraTypeRules::insertType(demo.dmod, {QStringLiteral("Yol Yardımı"), false});
});

} // namespace
