/*
 * Maps DONEM rows to PeriodRules::Entry and back. Each row is a named period for one work group,
 * with start and end dates plus shortfall and surplus times, each with its payroll field and day
 * count. When between is set, the list is limited to periods lying inside that date range.
 * validate() requires a unique name, an existing group and two existing payroll fields, then reads
 * both durations. It keeps the cleaned name and the minutes for columnValues(), which insert() and
 * update() share.
 */
#include "PeriodRules.h"

#include "ClockInput.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace {

const QString MissingTitle = QStringLiteral("Eksik Bilgi");

const QString Table = QStringLiteral("DONEM");
const QString KeyColumn = QStringLiteral("KOD");
const QString GroupColumn = QStringLiteral("GRUP");
const QString StartColumn = QStringLiteral("BASTAR");
const QString EndColumn = QStringLiteral("BITTAR");
const QString ShortfallTimeColumn = QStringLiteral("ACESAAT");
const QString ShortfallFieldColumn = QStringLiteral("EBALAN");
const QString ShortfallDaysColumn = QStringLiteral("SSKACE");
const QString SurplusTimeColumn = QStringLiteral("ACFSAAT");
const QString SurplusFieldColumn = QStringLiteral("CBALAN");
const QString SurplusDaysColumn = QStringLiteral("SSKACF");

// Whether table has a row with this code.
bool hasRow(const TDmod &dmod, const QString &table, int code)
{
    return dmod.exists(QStringLiteral("SELECT KOD FROM %1 WHERE KOD = ?").arg(table), {code});
}

} // namespace

const QString PeriodRules::NameColumn = QStringLiteral("AD");

PeriodRules::PeriodRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

PeriodRules::Entry PeriodRules::entryOf(const QSqlRecord &record)
{
    // Null columns read as 0 through toInt().
    const auto number = [&](const QString &column) { return record.value(column).toInt(); };
    Entry entry;
    entry.name = record.value(NameColumn).toString();
    entry.group = number(GroupColumn);
    entry.start = record.value(StartColumn).toDate();
    entry.end = record.value(EndColumn).toDate();
    entry.shortfallTime = MinutesToHours(number(ShortfallTimeColumn));
    entry.shortfallField = number(ShortfallFieldColumn);
    entry.shortfallDays = number(ShortfallDaysColumn);
    entry.surplusTime = MinutesToHours(number(SurplusTimeColumn));
    entry.surplusField = number(SurplusFieldColumn);
    entry.surplusDays = number(SurplusDaysColumn);
    return entry;
}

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
    QString sql = QStringLiteral("SELECT * FROM %1").arg(Table);
    if (between)
        sql += QStringLiteral(" WHERE %1 >= ? AND %2 <= ?").arg(StartColumn, EndColumn);
    return sql + QStringLiteral(" ORDER BY %1, %2").arg(StartColumn, NameColumn);
}

QVariantList PeriodRules::listValues() const
{
    // The two dates are bound in the order listSql() places its placeholders; with no range there
    // are no placeholders and no values.
    return between ? QVariantList{between->first, between->second} : QVariantList{};
}

bool PeriodRules::validate(const QSqlRecord *current)
{
    // Double quotes are removed before any check, so the uniqueness check and the stored value use
    // the same cleaned text.
    m_name = QString(entry.name).remove(QLatin1Char('"')).trimmed();
    if (m_name.isEmpty())
        return refuse(Name, current ? QStringLiteral("Eksik Alan Adı") : MissingTitle,
                      QStringLiteral("Dönem adı alanını boş bırakamazsınız. Lütfen dönem adını girin..!"));
    if (isTaken(Table, NameColumn, m_name, current))
        return refuse(Name, QStringLiteral("Alan Adı Çakışması"),
                      QStringLiteral("Girmiş olduğunuz dönem adıyla kayıtlı bir tanımlama var. Lütfen dönem "
                                     "adını değiştirin..!"));
    if (!hasRow(dmod(), QStringLiteral("GRUP"), entry.group))
        return refuse(Group, MissingTitle,
                      QStringLiteral("Grup adı bulunamadı. Kaydetme işlem iptal edildi."));
    // The surplus field is looked up only when the shortfall field exists, so when both are
    // missing the focus goes to the shortfall field.
    const bool hasShortfallField = hasRow(dmod(), QStringLiteral("BORDRO"), entry.shortfallField);
    if (!hasShortfallField || !hasRow(dmod(), QStringLiteral("BORDRO"), entry.surplusField))
        return refuse(!hasShortfallField ? ShortfallField : SurplusField, MissingTitle,
                      QStringLiteral("Bordro alanlarından birisi eksik. Kaydetme işlem iptal edildi."));
    const std::optional<int> shortfall = ClockInput::duration(entry.shortfallTime);
    const std::optional<int> surplus = ClockInput::duration(entry.surplusTime);
    // Both durations are read before either is judged; if both fail, the focus goes to the
    // shortfall time.
    if (!shortfall || !surplus)
        return refuse(!shortfall ? ShortfallTime : SurplusTime, ClockInput::InvalidTitle,
                      ClockInput::InvalidDuration);
    m_shortfallMinutes = *shortfall;
    m_surplusMinutes = *surplus;
    return true;
}

DefinitionRules::ColumnValues PeriodRules::columnValues() const
{
    // Dates, day counts and codes are taken straight from entry; only the name and the two times
    // come from what validate() converted.
    return {{NameColumn, m_name},
            {StartColumn, entry.start},
            {EndColumn, entry.end},
            {ShortfallTimeColumn, m_shortfallMinutes},
            {ShortfallDaysColumn, entry.shortfallDays},
            {SurplusTimeColumn, m_surplusMinutes},
            {SurplusDaysColumn, entry.surplusDays},
            {ShortfallFieldColumn, entry.shortfallField},
            {SurplusFieldColumn, entry.surplusField},
            {GroupColumn, entry.group}};
}

QVariant PeriodRules::insert()
{
    const int code = dmod().nextKey(Table, KeyColumn);
    insertRow(dmod(), Table, ColumnValues{{KeyColumn, code}} + columnValues());
    return code;
}

void PeriodRules::update(const QSqlRecord &current)
{
    updateRow(dmod(), Table, columnValues(), KeyColumn, current.value(KeyColumn));
}

void PeriodRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Table, KeyColumn),
                {current.value(KeyColumn)});
}

void PeriodRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM %1").arg(Table));
}

QString PeriodRules::removeQuestion(const QSqlRecord &current) const
{
    // The period's name starts the question, with no quotes around it.
    return current.value(NameColumn).toString() +
           QStringLiteral(" adlı döneme ait tüm bilgileri silmek istediğinizden eminmisiniz ?");
}

QString PeriodRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm dönem bilgilerini silmek istedğinizden emin misiniz ?");
}
