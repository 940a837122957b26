#include "HolidayRules.h"

#include "ClockInput.h"
#include "shell/Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

HolidayRules::HolidayRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

QList<NamedCode> HolidayRules::payrollFields() const
{
    return namedCodes(dmod(), QStringLiteral("BORDRO"));
}

QString HolidayRules::listSql() const
{
    return QStringLiteral("SELECT * FROM TATIL ORDER BY KOD");
}

bool HolidayRules::validate(const QSqlRecord *current)
{
    m_offer = Offer::None;
    // Names go in as bound values, so a double quote is kept as typed.
    m_name = entry.name.trimmed();
    if (m_name.isEmpty())
        return refuse(
            Name, QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("Tatil vaye izin adı kısmını boş bırakamazsınız. Lütfen tatil veya izin adını "
                           "giriniz..."));
    if (isTaken(QStringLiteral("TATIL"), QStringLiteral("AD"), m_name, current))
        return refuse(Name, QStringLiteral("Alan Adı Çakışması"),
                      QLatin1Char('"') + m_name +
                          QStringLiteral("\" ismiyle kayıtlı bir tanımlama var. Lütfen tatil veya izin adını "
                                         "değiştirin..."));
    m_payrollField =
        dmod()
            .scalar(QStringLiteral("SELECT KOD FROM BORDRO WHERE AD = ?"), {entry.payrollFieldName})
            .toInt();
    if (m_payrollField == 0) {
        const bool accepted = dialogs().question(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral(
                "Hakedilen sürenin ekleneceği bordro alan adı eksik veya bordro alanlarını "
                "tanımlamamışsınız. Bu yüzden kayedetme işlemi iptal edildi.  Bordro alanlarını şimdi "
                "tanımlamak istiyormusunuz ?"));
        m_offer = accepted ? Offer::Accepted : Offer::Declined;
        return false;
    }
    const std::optional<int> earned = ClockInput::duration(entry.earnedTime);
    if (!earned)
        return refuse(EarnedTime, ClockInput::InvalidTitle, ClockInput::InvalidDuration);
    m_earnedMinutes = *earned;
    return true;
}

QVariantList HolidayRules::columnValues() const
{
    const int kind = entry.kind >= 1 && entry.kind <= 4 ? entry.kind : 0;
    return {m_name, m_earnedMinutes, m_payrollField, entry.fullDays, QString::number(kind)};
}

QVariant HolidayRules::insert()
{
    const int code = dmod().nextKey(QStringLiteral("TATIL"), QStringLiteral("KOD"));
    dmod().exec(QStringLiteral(
                    "INSERT INTO TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) VALUES (?, ?, ?, ?, ?, ?)"),
                QVariantList{code} + columnValues());
    return code;
}

void HolidayRules::update(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral(
                    "UPDATE TATIL SET AD = ?, HSURE = ?, HSBALAN = ?, SSKSURE = ?, HTUR = ? WHERE KOD = ?"),
                columnValues() << current.value(QStringLiteral("KOD")));
}

void HolidayRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM TATIL WHERE AD = ?"), {current.value(QStringLiteral("AD"))});
}

void HolidayRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM TATIL"));
}

QString HolidayRules::removeQuestion(const QSqlRecord &current) const
{
    return QLatin1Char('"') + current.value(QStringLiteral("AD")).toString() +
           QStringLiteral("\" isimli tatil tanımlamasını silmek istediğinizden eminmisiniz ? ");
}

QString HolidayRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm tatil tanımlamalarını silmek istediğinizden eminmisiniz ? ");
}
