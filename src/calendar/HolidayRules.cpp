/*
 * Maps TATIL rows to HolidayRules::Entry and back, and checks an entry before it is stored.
 * validate() trims the name and checks that it is unique. It then requires the chosen payroll
 * field to exist in BORDRO, asking whether to define payroll fields when it does not and recording
 * the answer in m_offer. Finally it reads the earned time as minutes. The accepted name and
 * minutes are kept for columnValues(), which insert() and update() share.
 */
#include "HolidayRules.h"

#include "ClockInput.h"
#include "convert/Conversions.h"
#include "shell/Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace {

const QString Table = QStringLiteral("TATIL");
const QString KeyColumn = QStringLiteral("KOD");
const QString EarnedTimeColumn = QStringLiteral("HSURE");
const QString PayrollFieldColumn = QStringLiteral("HSBALAN");
const QString FullDaysColumn = QStringLiteral("SSKSURE");
const QString KindColumn = QStringLiteral("HTUR");

} // namespace

const QString HolidayRules::NameColumn = QStringLiteral("AD");

HolidayRules::HolidayRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

HolidayRules::Entry HolidayRules::entryOf(const QSqlRecord &record)
{
    Entry entry;
    entry.name = record.value(NameColumn).toString();
    // A negative stored time is shown as zero.
    entry.earnedTime = MinutesToHours(qMax(record.value(EarnedTimeColumn).toInt(), 0));
    entry.payrollField = record.value(PayrollFieldColumn).toInt();
    entry.fullDays = record.value(FullDaysColumn).toInt();
    // HTUR holds text; a value that is not a number reads as 0, the no-option kind.
    entry.kind = record.value(KindColumn).toString().toInt();
    return entry;
}

QList<NamedCode> HolidayRules::payrollFields() const
{
    return namedCodes(dmod(), QStringLiteral("BORDRO"));
}

QString HolidayRules::listSql() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Table, KeyColumn);
}

bool HolidayRules::validate(const QSqlRecord *current)
{
    // Reset on every validation so that an earlier answer does not carry over to this command.
    m_offer = Offer::None;
    // Names go in as bound values, so a double quote is kept as typed.
    m_name = entry.name.trimmed();
    if (m_name.isEmpty())
        return refuse(
            Name, QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("Tatil vaye izin adı kısmını boş bırakamazsınız. Lütfen tatil veya izin adını "
                           "giriniz..."));
    if (isTaken(Table, NameColumn, m_name, current))
        return refuse(Name, QStringLiteral("Alan Adı Çakışması"),
                      QLatin1Char('"') + m_name +
                          QStringLiteral("\" ismiyle kayıtlı bir tanımlama var. Lütfen tatil veya izin adını "
                                         "değiştirin..."));
    // A payrollField of 0, meaning none chosen, fails this lookup unless BORDRO has a row with
    // code 0.
    if (!dmod().exists(QStringLiteral("SELECT KOD FROM BORDRO WHERE KOD = ?"), {entry.payrollField})) {
        const bool accepted = dialogs().question(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral(
                "Hakedilen sürenin ekleneceği bordro alan adı eksik veya bordro alanlarını "
                "tanımlamamışsınız. Bu yüzden kayedetme işlemi iptal edildi.  Bordro alanlarını şimdi "
                "tanımlamak istiyormusunuz ?"));
        m_offer = accepted ? Offer::Accepted : Offer::Declined;
        // Returns false without calling refuse(); the answer stays in m_offer for the window to
        // act on.
        return false;
    }
    const std::optional<int> earned = ClockInput::duration(entry.earnedTime);
    if (!earned)
        return refuse(EarnedTime, ClockInput::InvalidTitle, ClockInput::InvalidDuration);
    m_earnedMinutes = *earned;
    return true;
}

DefinitionRules::ColumnValues HolidayRules::columnValues() const
{
    // Kinds outside 1 to 4 are stored as 0; e.g. 7 is written as "0".
    const int kind = entry.kind >= 1 && entry.kind <= 4 ? entry.kind : 0;
    return {{NameColumn, m_name},
            {EarnedTimeColumn, m_earnedMinutes},
            {PayrollFieldColumn, entry.payrollField},
            {FullDaysColumn, entry.fullDays},
            {KindColumn, QString::number(kind)}};
}

QVariant HolidayRules::insert()
{
    const int code = dmod().nextKey(Table, KeyColumn);
    insertRow(dmod(), Table, ColumnValues{{KeyColumn, code}} + columnValues());
    return code;
}

void HolidayRules::update(const QSqlRecord &current)
{
    updateRow(dmod(), Table, columnValues(), KeyColumn, current.value(KeyColumn));
}

void HolidayRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Table, NameColumn),
                {current.value(NameColumn)});
}

void HolidayRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM %1").arg(Table));
}

QString HolidayRules::removeQuestion(const QSqlRecord &current) const
{
    return QLatin1Char('"') + current.value(NameColumn).toString() +
           QStringLiteral("\" isimli tatil tanımlamasını silmek istediğinizden eminmisiniz ? ");
}

QString HolidayRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm tatil tanımlamalarını silmek istediğinizden eminmisiniz ? ");
}
