#include "PeriodRules.h"

#include "ClockInput.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace {

const QString MissingTitle = QStringLiteral("Eksik Bilgi");

// The code of the row with this name; 0 when there is none.
int codeOf(const TDmod &dmod, const QString &table, const QString &name)
{
    return dmod.scalar(QStringLiteral("SELECT KOD FROM %1 WHERE AD = ?").arg(table), {name}).toInt();
}

} // namespace

PeriodRules::PeriodRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

QList<NamedCode> PeriodRules::groups() const
{
    return namedCodes(dmod(), QStringLiteral("GRUP"));
}

QList<NamedCode> PeriodRules::payrollFields() const
{
    return namedCodes(dmod(), QStringLiteral("BORDRO"));
}

QString PeriodRules::listSql() const
{
    return between
               ? QStringLiteral("SELECT * FROM DONEM WHERE BASTAR >= ? AND BITTAR <= ? ORDER BY BASTAR, AD")
               : QStringLiteral("SELECT * FROM DONEM ORDER BY BASTAR, AD");
}

QVariantList PeriodRules::listValues() const
{
    return between ? QVariantList{between->first, between->second} : QVariantList{};
}

bool PeriodRules::validate(const QSqlRecord *current)
{
    m_name = QString(entry.name).remove(QLatin1Char('"')).trimmed();
    if (m_name.isEmpty())
        return refuse(Name, current ? QStringLiteral("Eksik Alan Adı") : MissingTitle,
                      QStringLiteral("Dönem adı alanını boş bırakamazsınız. Lütfen dönem adını girin..!"));
    if (isTaken(QStringLiteral("DONEM"), QStringLiteral("AD"), m_name, current))
        return refuse(Name, QStringLiteral("Alan Adı Çakışması"),
                      QStringLiteral("Girmiş olduğunuz dönem adıyla kayıtlı bir tanımlama var. Lütfen dönem "
                                     "adını değiştirin..!"));
    m_group = codeOf(dmod(), QStringLiteral("GRUP"), entry.groupName);
    if (m_group == 0)
        return refuse(Group, MissingTitle,
                      QStringLiteral("Grup adı bulunamadı. Kaydetme işlem iptal edildi."));
    m_shortfallField = codeOf(dmod(), QStringLiteral("BORDRO"), entry.shortfallFieldName);
    m_surplusField = codeOf(dmod(), QStringLiteral("BORDRO"), entry.surplusFieldName);
    if (m_shortfallField == 0 || m_surplusField == 0)
        return refuse(m_shortfallField == 0 ? ShortfallField : SurplusField, MissingTitle,
                      QStringLiteral("Bordro alanlarından birisi eksik. Kaydetme işlem iptal edildi."));
    const std::optional<int> shortfall = ClockInput::duration(entry.shortfallTime);
    const std::optional<int> surplus = ClockInput::duration(entry.surplusTime);
    if (!shortfall || !surplus)
        return refuse(!shortfall ? ShortfallTime : SurplusTime, ClockInput::InvalidTitle,
                      ClockInput::InvalidDuration);
    m_shortfallMinutes = *shortfall;
    m_surplusMinutes = *surplus;
    return true;
}

QVariantList PeriodRules::columnValues() const
{
    return {m_name,           entry.start,       entry.end,        m_shortfallMinutes, entry.shortfallDays,
            m_surplusMinutes, entry.surplusDays, m_shortfallField, m_surplusField,     m_group};
}

QVariant PeriodRules::insert()
{
    const int code = dmod().nextKey(QStringLiteral("DONEM"), QStringLiteral("KOD"));
    dmod().exec(
        QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, SSKACF, "
                       "EBALAN, CBALAN, GRUP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{code} + columnValues());
    return code;
}

void PeriodRules::update(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("UPDATE DONEM SET AD = ?, BASTAR = ?, BITTAR = ?, ACESAAT = ?, SSKACE = ?, "
                               "ACFSAAT = ?, SSKACF = ?, EBALAN = ?, CBALAN = ?, GRUP = ? WHERE KOD = ?"),
                columnValues() << current.value(QStringLiteral("KOD")));
}

void PeriodRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM DONEM WHERE KOD = ?"), {current.value(QStringLiteral("KOD"))});
}

void PeriodRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM DONEM"));
}

QString PeriodRules::removeQuestion(const QSqlRecord &current) const
{
    return current.value(QStringLiteral("AD")).toString() +
           QStringLiteral(" adlı döneme ait tüm bilgileri silmek istediğinizden eminmisiniz ?");
}

QString PeriodRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm dönem bilgilerini silmek istedğinizden emin misiniz ?");
}
