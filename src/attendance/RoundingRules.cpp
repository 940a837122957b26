/*
 * Reads and writes the single YUVARLA row of rounding steps, and turns wage amounts into Turkish
 * display text and back. It also gives the definition-page rules for the SAATYUV punch windows.
 * Those rules check the four typed times, then store each time twice: as clock text for the grid
 * and as minutes for PunchRounding. A blank time reads -1 from ClockInput::timeOfDay and an
 * unreadable one reads no value; validate and columnValues tell the two apart by that.
 */
#include "RoundingRules.h"

#include "calendar/ClockInput.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QSqlQuery>

// With no row the steps stay at their defaults (minute step 1, amount step 0), and both directions
// are set to "+".
RoundingSteps RoundingSteps::load(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT SAAT, SYON, UCRET, UYON FROM YUVARLA"));
    RoundingSteps steps;
    // Trimmed, so a padded " -" still reads "-"; NULL, blank or any other text reads "+".
    const auto direction = [](const QVariant &value) {
        return value.toString().trimmed() == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+");
    };
    // Only the first row is read.
    if (query.next()) {
        steps.minuteStep = query.value(0).toInt();
        steps.minuteDirection = direction(query.value(1));
        steps.amountStep = query.value(2).toDouble();
        steps.amountDirection = direction(query.value(3));
    } else {
        steps.minuteDirection = steps.amountDirection = QStringLiteral("+");
    }
    return steps;
}

void RoundingSteps::save(const TDmod &dmod, const RoundingSteps &steps)
{
    // The UPDATE has no WHERE, so it changes whatever rows exist and stores nothing when the table
    // is empty. The parameters follow the placeholder order UCRET, SAAT, UYON, SYON. qMax stores a
    // minute step of 0 or less as 1.
    dmod.exec(QStringLiteral("UPDATE YUVARLA SET UCRET = ?, SAAT = ?, UYON = ?, SYON = ?"),
              {steps.amountStep, qMax(steps.minuteStep, 1), steps.amountDirection, steps.minuteDirection});
}

QString RoundingSteps::minuteStepLeft(const QString &text)
{
    // toInt gives 0 for blank or non-numeric text too, so all of those become "01"; any other text
    // is returned untrimmed.
    return text.trimmed().toInt() == 0 ? QStringLiteral("01") : text;
}

// Traces: 1250.5 gives "1.250,50", then "1.250,5"; 0.05 gives "0,05", then ",05"; 3 gives "3,00",
// then "3," and "3"; 0 gives "0,00", then "0", then the empty string.
QString RoundingSteps::amountText(double amount)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString text = turkish.toString(amount, 'f', 2);
    const QString separator = turkish.decimalPoint();
    // Only trailing zeros after a decimal separator are cut. The loop stops at the separator
    // itself, so the zeros of "100,00" before the comma stay.
    while (text.endsWith(QLatin1Char('0')) && text.contains(separator))
        text.chop(1);
    if (text.endsWith(separator))
        text.chop(separator.size());
    // Drops the leading zero of a pure fraction, and the lone "0" of a zero amount, which then
    // shows blank.
    if (text == QLatin1String("0") || text.startsWith(QStringLiteral("0") + separator))
        text.remove(0, 1);
    return text;
}

double RoundingSteps::amountFromText(const QString &text)
{
    QString plain = text.trimmed();
    // Every dot is removed as a group separator, so "1.5" reads 15. Only a comma is a decimal
    // point: "1.250,5" becomes "1250.5". Blank text gives 0.
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.toDouble();
}

namespace {

// Table and minute columns used only here; the text columns are public statics of
// RoundingWindowRules because the grid shows them.
const QString WindowTable = QStringLiteral("SAATYUV");
const QString KeyColumn = QStringLiteral("KOD");
// The minutes stored beside each time text.
const QString StartMinutesColumn = QStringLiteral("DAKBAS");
const QString EndMinutesColumn = QStringLiteral("DAKBIT");
const QString TargetStartMinutesColumn = QStringLiteral("DEGBASDAK");
const QString TargetEndMinutesColumn = QStringLiteral("DEGBITDAK");

// "C" for an exit window, "G" for anything else.
QString windowKind(const QString &kind)
{
    // The comparison is case-sensitive, so "c" or a blank kind is stored as "G".
    return kind.trimmed() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("G");
}

} // namespace

const QString RoundingWindowRules::StartColumn = QStringLiteral("SAATBAS");
const QString RoundingWindowRules::EndColumn = QStringLiteral("SAATBIT");
const QString RoundingWindowRules::TargetStartColumn = QStringLiteral("DEGBASSAAT");
const QString RoundingWindowRules::TargetEndColumn = QStringLiteral("DEGBITSAAT");
const QString RoundingWindowRules::KindColumn = QStringLiteral("TUR");

const QString RoundingWindowRules::InvalidTitle = QStringLiteral("Gçersiz Bilgi");
const QString RoundingWindowRules::InvalidText = QStringLiteral(
    "Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" ile \"23:59\" arasında bir saat giriniz..!");

// A blank field reads -1, which has a value, so it passes; only text that timeOfDay cannot read
// fails.
bool RoundingWindowRules::isValidTime(const QString &text)
{
    return ClockInput::timeOfDay(text).has_value();
}

RoundingWindowRules::Entry RoundingWindowRules::entryOf(const QSqlRecord &record)
{
    const auto text = [&](const QString &column) { return record.value(column).toString(); };
    // The kind goes through windowKind, so a row with an odd TUR shows as "G".
    return {text(StartColumn), text(EndColumn), text(TargetStartColumn), text(TargetEndColumn),
            windowKind(text(KindColumn))};
}

QString RoundingWindowRules::listSql() const
{
    // Ordered by key first, so the minute columns only matter between rows of equal KOD.
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3, %4")
        .arg(WindowTable, KeyColumn, StartMinutesColumn, EndMinutesColumn);
}

bool RoundingWindowRules::validate(const QSqlRecord *)
{
    const QString title = QStringLiteral("Eksik Alan Bilgisi");
    // Comparing the optional with -1 is true only for a blank field; unreadable text gets past
    // these three checks and is refused by the loop below. The target end alone may stay blank.
    if (ClockInput::timeOfDay(entry.start) == -1)
        return refuse(
            Start, title,
            QStringLiteral("Giriş Saati bilgisini boş bırakamazsınız. Lütfen giriş saatini girniz..!"));
    if (ClockInput::timeOfDay(entry.end) == -1)
        return refuse(
            End, title,
            QStringLiteral("Çıkış Saati bilgisini boş bırakamazsınız. Lütfen çıkış saatini girniz..!"));
    if (ClockInput::timeOfDay(entry.targetStart) == -1)
        return refuse(
            TargetStart, title,
            QStringLiteral("Yuvarlanacak Saat bilgisini boş bırakamazsınız. Lütfen yuvarlanacak saati "
                           "girniz..!"));
    // The same check as on leaving a field, for a command given without leaving it.
    const QList<QPair<Field, const QString *>> times{{Start, &entry.start},
                                                     {End, &entry.end},
                                                     {TargetStart, &entry.targetStart},
                                                     {TargetEnd, &entry.targetEnd}};
    // The fields are checked in window order, so the refusal names the first unreadable one.
    for (const auto &[field, text] : times) {
        if (!isValidTime(*text))
            return refuse(field, InvalidTitle, InvalidText);
    }
    return true;
}

DefinitionRules::ColumnValues RoundingWindowRules::columnValues() const
{
    // The pointers are dereferenced directly, so this needs a validate that passed. The first
    // three times are then non-blank minutes of 0..1439.
    const int start = *ClockInput::timeOfDay(entry.start);
    const int end = *ClockInput::timeOfDay(entry.end);
    const int targetStart = *ClockInput::timeOfDay(entry.targetStart);
    const int typedTargetEnd = *ClockInput::timeOfDay(entry.targetEnd);
    // Example: target start 08:00 with a blank target end gives 480 for both, a range of length 0.
    const int targetEnd = typedTargetEnd < 0 ? targetStart : typedTargetEnd;
    // The text column gets MinutesToTime of the parsed minutes, not the typed text, so text and
    // minutes always match.
    return {{StartColumn, MinutesToTime(start)},
            {StartMinutesColumn, start},
            {EndColumn, MinutesToTime(end)},
            {EndMinutesColumn, end},
            {TargetStartColumn, MinutesToTime(targetStart)},
            {TargetStartMinutesColumn, targetStart},
            {TargetEndColumn, MinutesToTime(targetEnd)},
            {TargetEndMinutesColumn, targetEnd},
            {KindColumn, windowKind(entry.kind)}};
}

QVariant RoundingWindowRules::insert()
{
    // The key is taken before the insert and returned, presumably so the caller can find the new
    // row.
    const int code = dmod().nextKey(WindowTable, KeyColumn);
    insertRow(dmod(), WindowTable, ColumnValues{{KeyColumn, code}} + columnValues());
    return code;
}

void RoundingWindowRules::update(const QSqlRecord &current)
{
    // The row is found by the KOD of the current record; its key never changes, and every other
    // column is rewritten from the fields.
    updateRow(dmod(), WindowTable, columnValues(), KeyColumn, current.value(KeyColumn));
}

void RoundingWindowRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(WindowTable, KeyColumn),
                {current.value(KeyColumn)});
}

void RoundingWindowRules::removeAllRows()
{
    // No WHERE: removes every rounding window.
    dmod().exec(QStringLiteral("DELETE FROM %1").arg(WindowTable));
}

QString RoundingWindowRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan yuvarlama tanımlamasını silmek istediğinizden emin misiniz ?");
}

QString RoundingWindowRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm yuvarlama tanımlamalarını silmek istediğinizden emin misiniz ?");
}
