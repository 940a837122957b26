/*
 * Turns the GRUP window's masked texts into stored minutes and back again. validate() reads the
 * name, the two working times and five sub-group rows of turn-over time and entry window. It
 * refuses the first bad field with a focus code; on success it keeps the converted values in
 * m_checked. columnValues() builds the row from m_checked alone, so insert() and update() rely on
 * a successful validate() having run first. A blank turn-over time or window start is stored as -1
 * and shown again as "__:__".
 */
#include "GroupRules.h"

#include "ClockInput.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QSqlRecord>

namespace {

const QString BlankTime = QStringLiteral("__:__");

const QString Table = QStringLiteral("GRUP");
const QString KeyColumn = QStringLiteral("KOD");
const QString NameColumn = QStringLiteral("AD");
const QString PeriodTimeColumn = QStringLiteral("TSAAT");
const QString DailyTimeColumn = QStringLiteral("GSAAT");
const QString TerminalCodeColumn = QStringLiteral("MKOD");
// A sub-group's columns carry its number 1 to 5 after the name.
const char *const SubGroupNameColumn = "VAD";
const char *const TurnOverColumn = "GDSAAT";
const char *const WindowStartColumn = "BASSAAT";
const char *const WindowEndColumn = "BITSAAT";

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
    // A null column or any negative value, such as the -1 stored for no time, is shown as the
    // blank mask.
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
    // leftJustified pads short text with '_' to five characters so that indexes 0 to 4 exist.
    // Longer text is not cut, and only its first five characters are read; index 2, the colon, is
    // skipped.
    const QString padded = text.leftJustified(5, QLatin1Char('_'));
    if (padded == BlankTime)
        return -1;
    // Each part is read on its own without a range check: "10:75" gives 10 * 60 + 75 = 675.
    return clockPart(padded[0], padded[1]) * 60 + clockPart(padded[3], padded[4]);
}

std::pair<int, int> storedEntryWindow(const QString &start, const QString &end)
{
    const int startMinutes = entryWindowMinutes(start);
    const int endMinutes = entryWindowMinutes(end);
    // When both are blank, start and end are both -1; the end is not smaller, so both stay -1.
    return {startMinutes, endMinutes < startMinutes ? endMinutes + 1440 : endMinutes};
}

GroupRules::GroupRules(const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
{}

GroupRules::Entry GroupRules::entryOf(const QSqlRecord &record)
{
    Entry shown;
    shown.name = record.value(NameColumn).toString();
    // A negative or null period reads as 0. Hours are padded to three digits to fit the "999:99"
    // mask, so 2400 minutes shows as "040:00".
    const int period = qMax(record.value(PeriodTimeColumn).toInt(), 0);
    shown.periodTime = QStringLiteral("%1:%2")
                           .arg(period / 60, 3, 10, QLatin1Char('0'))
                           .arg(period % 60, 2, 10, QLatin1Char('0'));
    shown.dailyTime = MinutesToHours(qMax(record.value(DailyTimeColumn).toInt(), 0));
    shown.terminalCode = record.value(TerminalCodeColumn).toString();
    for (int n = 1; n <= 5; ++n) {
        shown.subGroupNames[n - 1] = record.value(numbered(SubGroupNameColumn, n)).toString();
        shown.turnOverTimes[n - 1] = clockText(record.value(numbered(TurnOverColumn, n)));
        shown.windowStarts[n - 1] = clockText(record.value(numbered(WindowStartColumn, n)));
        shown.windowEnds[n - 1] = clockText(record.value(numbered(WindowEndColumn, n)));
    }
    return shown;
}

QString GroupRules::listSql() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Table, KeyColumn);
}

bool GroupRules::validate(const QSqlRecord *current)
{
    // The title of a missing-field refusal depends on whether an existing row is being edited
    // (current set) or a new one added.
    const QString missingTitle =
        current ? QStringLiteral("Ekisik Alan Bilgisi") : QStringLiteral("Eksik Alan Bilgisi");
    WorkGroup group;
    group.name = cleanName(entry.name);
    if (group.name.isEmpty())
        return refuse(Name, missingTitle,
                      QStringLiteral("Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz..."));
    if (isTaken(Table, NameColumn, group.name, current))
        return refuse(
            Name, QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. Lütfen grup "
                           "adını değiştirin..."));
    group.periodMinutes = TimeToMinutes(entry.periodTime);
    group.dailyMinutes = TimeToMinutes(entry.dailyTime);
    // A zero duration, such as an untouched mask of zeros, counts as missing; unreadable text
    // gives a negative value and is refused just below as invalid.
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
        // The blank mask reads as -1 and passes, so a turn-over time may stay empty; half-typed
        // text is refused.
        const std::optional<int> turnOver = ClockInput::timeOfDay(entry.turnOverTimes[i]);
        if (!turnOver)
            return refuse(TurnOver + n, ClockInput::InvalidTitle, ClockInput::InvalidTime);
        // Window times are only checked against 23:59, because entryWindowMinutes reads half-typed
        // text instead of rejecting it; the blank -1 passes.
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
    // Assigned only after every check has passed, so a refused entry leaves the previously
    // accepted values in place.
    m_checked = group;
    return true;
}

DefinitionRules::ColumnValues GroupRules::columnValues() const
{
    ColumnValues row{{NameColumn, m_checked.name},
                     {PeriodTimeColumn, m_checked.periodMinutes},
                     {DailyTimeColumn, m_checked.dailyMinutes},
                     {TerminalCodeColumn, m_checked.terminalCode}};
    // Sub-group columns come out as VAD1, GDSAAT1, BASSAAT1, BITSAAT1, then the same four for rows
    // 2 to 5.
    for (int n = 1; n <= 5; ++n) {
        const int i = n - 1;
        row.append({numbered(SubGroupNameColumn, n), m_checked.subGroupNames[i]});
        row.append({numbered(TurnOverColumn, n), m_checked.turnOver[i]});
        row.append({numbered(WindowStartColumn, n), m_checked.windowStart[i]});
        row.append({numbered(WindowEndColumn, n), m_checked.windowEnd[i]});
    }
    return row;
}

QVariant GroupRules::insert()
{
    const int code = dmod().nextKey(Table, KeyColumn);
    insertRow(dmod(), Table, ColumnValues{{KeyColumn, code}} + columnValues());
    return code;
}

void GroupRules::update(const QSqlRecord &current)
{
    updateRow(dmod(), Table, columnValues(), KeyColumn, current.value(KeyColumn));
}

void GroupRules::removeRow(const QSqlRecord &current)
{
    // The code is read once from the record and bound to all four statements.
    const QVariant code = current.value(KeyColumn);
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
