/*
 * Holds the rules of the special-card window over the MKART table, as overrides of
 * DefinitionRules. entryOf turns a stored record into the window's fields. validate checks the
 * fields the window copied into entry. card() turns those fields back into a SpecialCard, which
 * insert and update write through the SpecialCards helpers. The remaining methods give the list
 * statement, the delete statements, their confirmation questions and the code lists for the
 * drop-downs.
 */
#include "SpecialCardRules.h"

#include "SpecialCards.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString MissingTitle = QStringLiteral("Eksik Alan Bilgisi");
const QString ClashTitle = QStringLiteral("Alan Çakışması");

// Reads the first column as an integer code and the second as a name, keeping the rows in the
// query's order.
QList<QPair<int, QString>> codesAndNames(const TDmod &dmod, const QString &sql)
{
    QSqlQuery query = dmod.exec(sql);
    QList<QPair<int, QString>> result;
    while (query.next())
        result.append({query.value(0).toInt(), query.value(1).toString()});
    return result;
}

} // namespace

const QString SpecialCardRules::CardColumn = QStringLiteral("KART");
const QString SpecialCardRules::KindColumn = QStringLiteral("KTUR");

// KTUR decides whether ALAN fills payrollField or department; the other field keeps its default of
// 0. paid is set only for the exact text "Ücretli", and autoExit only for "-1".
SpecialCardRules::Entry SpecialCardRules::entryOf(const QSqlRecord &record)
{
    const SpecialCard card = SpecialCard::fromRecord(record);
    Entry entry;
    entry.cardNumber = card.card;
    entry.toleranceMinutes = card.tolerance;
    entry.isLeave = card.isLeave();
    if (entry.isLeave)
        entry.payrollField = card.field;
    else
        entry.department = card.field;
    entry.excuse = card.excuse;
    entry.maxLeaveMinutes = card.maxLeave;
    entry.paid = card.paid == QLatin1String("Ücretli");
    entry.wholeDay = card.isWholeDay();
    entry.autoExit = card.autoExit == QLatin1String("-1");
    return entry;
}

QList<QPair<int, QString>> SpecialCardRules::payrollFields() const
{
    return codesAndNames(dmod(), QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
}

QList<QPair<int, QString>> SpecialCardRules::departments() const
{
    return codesAndNames(dmod(), QStringLiteral("SELECT KOD, AD FROM BOLUM ORDER BY AD"));
}

QString SpecialCardRules::listSql() const
{
    return QStringLiteral("SELECT * FROM MKART ORDER BY %1").arg(CardColumn);
}

// Checks run in order, and the first failure refuses with the field to focus. current is null for
// a new card.
bool SpecialCardRules::validate(const QSqlRecord *current)
{
    const QString number = entry.cardNumber.trimmed();
    if (number.isEmpty()) {
        return refuse(
            CardField, MissingTitle,
            QStringLiteral("Kart numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz."));
    }
    // The card is compared with the person numbers (PS), which the card field's digits can match.
    bool numeric = false;
    // For example, "00012" becomes 12 and is compared with PS 12. A number such as "A12" skips the
    // person check.
    const int asPersonNumber = number.toInt(&numeric);
    if (numeric) {
        QString sql = QStringLiteral("SELECT PKNO FROM KIMLIK WHERE PS = ?");
        QVariantList values{asPersonNumber};
        bool oldNumeric = false;
        // When a card is edited, the person whose PS equals the card's old number is left out. So
        // saving "00012" over a card that was "12" runs PS = 12 AND PS <> 12, which finds no row.
        const int oldNumber =
            current ? current->value(CardColumn).toString().trimmed().toInt(&oldNumeric) : 0;
        if (oldNumeric) {
            sql += QStringLiteral(" AND PS <> ?");
            values << oldNumber;
        }
        if (dmod().exists(sql, values)) {
            return refuse(
                CardField, ClashTitle,
                QStringLiteral("Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart "
                               "numarasını değiştirin."));
        }
    }
    // The current record is passed along, so the row being edited is handled by the base class's
    // isTaken.
    if (isTaken(QStringLiteral("MKART"), CardColumn, number, current)) {
        return refuse(
            CardField, ClashTitle,
            QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak tanımlanmış. "
                           "Lütfen kart numarasını değiştirin."));
    }
    // A code of 0 means nothing was chosen in the drop-down.
    if (entry.isLeave && entry.payrollField == 0) {
        return refuse(
            PayrollField, MissingTitle,
            QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen izinin ekleneceği "
                           "bir bordro alanı seçin"));
    }
    if (!entry.isLeave && entry.department == 0) {
        return refuse(
            DepartmentField, MissingTitle,
            QStringLiteral("Geçiş yapılacak bölümü boş bırakamazsınız. Lüttfen geçiş yapılacak bölümü "
                           "seçin"));
    }
    return true;
}

// MAK and ISURE both take maxLeaveMinutes. The excuse is cut to 15 characters, and the ALAN value
// comes from the field that matches the kind.
SpecialCard SpecialCardRules::card() const
{
    SpecialCard card;
    card.card = entry.cardNumber.trimmed();
    card.tolerance = entry.toleranceMinutes;
    card.kind = entry.isLeave ? SpecialCard::LeaveKind : SpecialCard::DepartmentKind;
    card.field = entry.isLeave ? entry.payrollField : entry.department;
    card.maxLeave = entry.maxLeaveMinutes;
    card.leaveLength = entry.maxLeaveMinutes;
    card.paid = entry.paid ? QStringLiteral("Ücretli") : QStringLiteral("Ücretsiz");
    card.excuse = entry.excuse.left(15);
    card.lengthKind = entry.wholeDay ? QStringLiteral("T") : QStringLiteral("S");
    card.autoExit = entry.autoExit ? QStringLiteral("-1") : QStringLiteral("0");
    return card;
}

QVariant SpecialCardRules::insert()
{
    insertSpecialCard(dmod(), card());
    // The trimmed number is returned as the new row's key value, since keyColumn is KART.
    return entry.cardNumber.trimmed();
}

void SpecialCardRules::update(const QSqlRecord &current)
{
    // The old KART value from the current record finds the row, because the edit may change the
    // number itself.
    updateSpecialCard(dmod(), current.value(CardColumn).toString(), card());
}

void SpecialCardRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM MKART WHERE %1 = ?").arg(CardColumn),
                {current.value(CardColumn)});
}

void SpecialCardRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM MKART"));
}

QString SpecialCardRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan mazeret kartını silmek istedğinizden emin misiniz ?");
}

QString SpecialCardRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm mazeret kartlarını silmek istedğinizden emin misiniz ?");
}
