#include "GroupRules.h"

#include "ClockInput.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace {

const QString BlankTime = QStringLiteral("__:__");

int clockPart(QChar first, QChar second)
{
    if (first.isDigit() && second.isDigit())
        return first.digitValue() * 10 + second.digitValue();
    if (second.isDigit())
        return second.digitValue();
    if (first.isDigit())
        return first.digitValue() * 10;
    return 0;
}

QString clockText(const QVariant &minutes)
{
    return minutes.isNull() || minutes.toInt() < 0 ? BlankTime : MinutesToTime(minutes.toInt());
}

// Group and sub-group names never hold a double quote.
QString cleanName(const QString &name)
{
    return QString(name).remove(QLatin1Char('"')).trimmed();
}

QString numbered(const char *column, int n)
{
    return QString::fromLatin1(column) + QString::number(n);
}

} // namespace

int entryWindowMinutes(const QString &text)
{
    const QString padded = text.leftJustified(5, QLatin1Char('_'));
    if (padded == BlankTime)
        return -1;
    return clockPart(padded[0], padded[1]) * 60 + clockPart(padded[3], padded[4]);
}

std::pair<int, int> storedEntryWindow(const QString &start, const QString &end)
{
    const int startMinutes = entryWindowMinutes(start);
    const int endMinutes = entryWindowMinutes(end);
    return {startMinutes, endMinutes < startMinutes ? endMinutes + 1440 : endMinutes};
}

GroupRules::GroupRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

GroupRules::Entry GroupRules::entryOf(const QSqlRecord &record)
{
    Entry shown;
    shown.name = record.value(QStringLiteral("AD")).toString();
    const int period = qMax(record.value(QStringLiteral("TSAAT")).toInt(), 0);
    shown.periodTime = QStringLiteral("%1:%2")
                           .arg(period / 60, 3, 10, QLatin1Char('0'))
                           .arg(period % 60, 2, 10, QLatin1Char('0'));
    shown.dailyTime = MinutesToHours(qMax(record.value(QStringLiteral("GSAAT")).toInt(), 0));
    shown.terminalCode = record.value(QStringLiteral("MKOD")).toString();
    for (int n = 1; n <= 5; ++n) {
        shown.subGroupNames[n - 1] = record.value(numbered("VAD", n)).toString();
        shown.turnOverTimes[n - 1] = clockText(record.value(numbered("GDSAAT", n)));
        shown.windowStarts[n - 1] = clockText(record.value(numbered("BASSAAT", n)));
        shown.windowEnds[n - 1] = clockText(record.value(numbered("BITSAAT", n)));
    }
    return shown;
}

QString GroupRules::listSql() const
{
    return QStringLiteral("SELECT * FROM GRUP ORDER BY KOD");
}

bool GroupRules::validate(const QSqlRecord *current)
{
    const QString missingTitle =
        current ? QStringLiteral("Ekisik Alan Bilgisi") : QStringLiteral("Eksik Alan Bilgisi");
    WorkGroup group;
    group.name = cleanName(entry.name);
    if (group.name.isEmpty())
        return refuse(Name, missingTitle,
                      QStringLiteral("Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz..."));
    if (isTaken(QStringLiteral("GRUP"), QStringLiteral("AD"), group.name, current))
        return refuse(
            Name, QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. Lütfen grup "
                           "adını değiştirin..."));
    group.periodMinutes = TimeToMinutes(entry.periodTime);
    group.dailyMinutes = TimeToMinutes(entry.dailyTime);
    if (group.periodMinutes == 0 || group.dailyMinutes == 0)
        return refuse(
            PeriodTime, missingTitle,
            QStringLiteral("\"Dönemlik çalışma saati\" veya \"Günlük çalışma saati\" alanlarını boş "
                           "bırakamazsınız..."));
    // Times the masks let through but no clock can show would otherwise be stored as nonsense or as
    // "no time".
    if (group.periodMinutes < 0 || group.dailyMinutes < 0)
        return refuse(group.periodMinutes < 0 ? PeriodTime : DailyTime, ClockInput::InvalidTitle,
                      ClockInput::InvalidDuration);
    for (int n = 1; n <= 5; ++n) {
        const int i = n - 1;
        const std::optional<int> turnOver = ClockInput::timeOfDay(entry.turnOverTimes[i]);
        if (!turnOver)
            return refuse(TurnOver + n, ClockInput::InvalidTitle, ClockInput::InvalidTime);
        if (entryWindowMinutes(entry.windowStarts[i]) > 1439)
            return refuse(WindowStart + n, ClockInput::InvalidTitle, ClockInput::InvalidTime);
        if (entryWindowMinutes(entry.windowEnds[i]) > 1439)
            return refuse(WindowEnd + n, ClockInput::InvalidTitle, ClockInput::InvalidTime);
        group.turnOver[i] = *turnOver;
        std::tie(group.windowStart[i], group.windowEnd[i]) =
            storedEntryWindow(entry.windowStarts[i], entry.windowEnds[i]);
        group.subGroupNames[i] = cleanName(entry.subGroupNames[i]);
    }
    group.terminalCode = entry.terminalCode.trimmed();
    m_checked = group;
    return true;
}

QVariantList GroupRules::columnValues() const
{
    QVariantList values{m_checked.name};
    for (const QString &name : m_checked.subGroupNames)
        values << name;
    for (int start : m_checked.windowStart)
        values << start;
    for (int end : m_checked.windowEnd)
        values << end;
    values << m_checked.periodMinutes << m_checked.dailyMinutes;
    for (int turnOver : m_checked.turnOver)
        values << turnOver;
    values << m_checked.terminalCode;
    return values;
}

QVariant GroupRules::insert()
{
    const int code = dmod().nextKey(QStringLiteral("GRUP"), QStringLiteral("KOD"));
    dmod().exec(
        QStringLiteral("INSERT INTO GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5, BASSAAT1, BASSAAT2, "
                       "BASSAAT3, BASSAAT4, BASSAAT5, BITSAAT1, BITSAAT2, BITSAAT3, BITSAAT4, BITSAAT5, "
                       "TSAAT, GSAAT, GDSAAT1, GDSAAT2, GDSAAT3, GDSAAT4, GDSAAT5, MKOD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{code} + columnValues());
    return code;
}

void GroupRules::update(const QSqlRecord &current)
{
    dmod().exec(
        QStringLiteral("UPDATE GRUP SET AD = ?, VAD1 = ?, VAD2 = ?, VAD3 = ?, VAD4 = ?, VAD5 = ?, "
                       "BASSAAT1 = ?, BASSAAT2 = ?, BASSAAT3 = ?, BASSAAT4 = ?, BASSAAT5 = ?, "
                       "BITSAAT1 = ?, BITSAAT2 = ?, BITSAAT3 = ?, BITSAAT4 = ?, BITSAAT5 = ?, TSAAT = ?, "
                       "GSAAT = ?, GDSAAT1 = ?, GDSAAT2 = ?, GDSAAT3 = ?, GDSAAT4 = ?, GDSAAT5 = ?, "
                       "MKOD = ? WHERE KOD = ?"),
        columnValues() << current.value(QStringLiteral("KOD")));
}

void GroupRules::removeRow(const QSqlRecord &current)
{
    const QVariant code = current.value(QStringLiteral("KOD"));
    dmod().exec(QStringLiteral("DELETE FROM GRUP WHERE KOD = ?"), {code});
    dmod().exec(QStringLiteral("DELETE FROM PLANA WHERE GKOD = ?"), {code});
    dmod().exec(QStringLiteral("DELETE FROM PLANG WHERE GKOD = ?"), {code});
    dmod().exec(QStringLiteral("UPDATE KIMLIK SET GRUP = NULL WHERE GRUP = ?"), {code});
}

void GroupRules::removeAllRows()
{
    dmod().exec(QStringLiteral("DELETE FROM GRUP"));
    dmod().exec(QStringLiteral("DELETE FROM PLANA"));
    dmod().exec(QStringLiteral("DELETE FROM PLANG"));
    dmod().exec(QStringLiteral("UPDATE KIMLIK SET GRUP = NULL"));
}

QString GroupRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan grup tanımlamasını silmek istediğinizden emin misiniz ? ");
}

QString GroupRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm grup tanımlamalarını silmek istediğinizden emin misiniz ? ");
}
