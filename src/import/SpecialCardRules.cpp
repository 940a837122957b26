#include "SpecialCardRules.h"

#include "SpecialCards.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString MissingTitle = QStringLiteral("Eksik Alan Bilgisi");
const QString ClashTitle = QStringLiteral("Alan Çakışması");

QList<QPair<int, QString>> codesAndNames(const TDmod &dmod, const QString &sql)
{
    QSqlQuery query = dmod.exec(sql);
    QList<QPair<int, QString>> result;
    while (query.next())
        result.append({query.value(0).toInt(), query.value(1).toString()});
    return result;
}

} // namespace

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
    return QStringLiteral("SELECT * FROM MKART ORDER BY KART");
}

bool SpecialCardRules::validate(const QSqlRecord *current)
{
    const QString number = cardNumber.trimmed();
    if (number.isEmpty()) {
        return refuse(
            CardField, MissingTitle,
            QStringLiteral("Kart numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz."));
    }
    // The card is compared with the person numbers (PS), which the card field's digits can match.
    bool numeric = false;
    const int asPersonNumber = number.toInt(&numeric);
    if (numeric) {
        QString sql = QStringLiteral("SELECT PKNO FROM KIMLIK WHERE PS = ?");
        QVariantList values{asPersonNumber};
        bool oldNumeric = false;
        const int oldNumber =
            current ? current->value(QStringLiteral("KART")).toString().trimmed().toInt(&oldNumeric) : 0;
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
    if (isTaken(QStringLiteral("MKART"), QStringLiteral("KART"), number, current)) {
        return refuse(
            CardField, ClashTitle,
            QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak tanımlanmış. "
                           "Lütfen kart numarasını değiştirin."));
    }
    if (isLeave && payrollField == 0) {
        return refuse(
            PayrollField, MissingTitle,
            QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen izinin ekleneceği "
                           "bir bordro alanı seçin"));
    }
    if (!isLeave && department == 0) {
        return refuse(
            DepartmentField, MissingTitle,
            QStringLiteral("Geçiş yapılacak bölümü boş bırakamazsınız. Lüttfen geçiş yapılacak bölümü "
                           "seçin"));
    }
    return true;
}

SpecialCard SpecialCardRules::card() const
{
    SpecialCard card;
    card.card = cardNumber.trimmed();
    card.tolerance = toleranceMinutes;
    card.kind = isLeave ? SpecialCard::LeaveKind : SpecialCard::DepartmentKind;
    card.field = isLeave ? payrollField : department;
    card.maxLeave = maxLeaveMinutes;
    card.leaveLength = maxLeaveMinutes;
    card.paid = paid ? QStringLiteral("Ücretli") : QStringLiteral("Ücretsiz");
    card.excuse = excuse.left(15);
    card.lengthKind = wholeDay ? QStringLiteral("T") : QStringLiteral("S");
    card.autoExit = autoExit ? QStringLiteral("-1") : QStringLiteral("0");
    return card;
}

QVariant SpecialCardRules::insert()
{
    insertSpecialCard(dmod(), card());
    return cardNumber.trimmed();
}

void SpecialCardRules::update(const QSqlRecord &current)
{
    updateSpecialCard(dmod(), current.value(QStringLiteral("KART")).toString(), card());
}

void SpecialCardRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM MKART WHERE KART = ?"), {current.value(QStringLiteral("KART"))});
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
