/*
 * Rules of the shift definition page: they check a ShiftEntry of typed texts, convert it to a
 * Shift in frame minutes and back, and write PUANBILGI rows. validate must pass before insert or
 * update, because toShift reads blank or bad text as defaults instead of refusing it. The
 * member-pointer tables are shared by toShift and toEntry, so both directions cover the same
 * fields. An update deletes the row and inserts it again under the same code, so every column is
 * rewritten.
 */
#include "ShiftRules.h"

#include "calendar/ClockInput.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <algorithm>

namespace {

const QString MissingTitle = QStringLiteral("Eksik Bilgi Girişi");

// Text points into the ShiftEntry that storedTimeFields was given, so the list is only usable
// while that entry lives.
struct TimeField
{
    const QString *text;
    int field;
    bool clock; // a time of day; otherwise a duration
};

// The time fields whose minutes are stored, in the order of the window.
QList<TimeField> storedTimeFields(const ShiftEntry &entry)
{
    // The order is the window's, so validate refuses the first bad field as the user sees them.
    QList<TimeField> fields{
        {&entry.entry, ShiftRules::Entry, true},           {&entry.lateEntry, ShiftRules::LateEntry, true},
        {&entry.earlyEntry, ShiftRules::EarlyEntry, true}, {&entry.exit, ShiftRules::Exit, true},
        {&entry.earlyExit, ShiftRules::EarlyExit, true},   {&entry.lateExit, ShiftRules::LateExit, true},
        {&entry.turnOver, ShiftRules::TurnOver, true},     {&entry.dayEnd, ShiftRules::DayEnd, true},
    };
    for (int n = 1; n <= 6; ++n) {
        const ShiftEntry::Band &band = entry.bands[n - 1];
        // A band with payroll field 0 is unused, so none of its four fields is checked.
        if (band.field == 0)
            continue;
        fields.append({&band.start, ShiftRules::bandField(n, ShiftRules::BandStart), true});
        fields.append({&band.end, ShiftRules::bandField(n, ShiftRules::BandEnd), true});
        fields.append({&band.minimum, ShiftRules::bandField(n, ShiftRules::BandMinimum), false});
        fields.append({&band.maximum, ShiftRules::bandField(n, ShiftRules::BandMaximum), false});
    }
    // Durations are checked with ClockInput::duration instead of timeOfDay.
    fields.append({&entry.required, ShiftRules::Required, false});
    fields.append({&entry.absencePenalty, ShiftRules::AbsencePenalty, false});
    fields.append({&entry.fullDayThreshold, ShiftRules::FullDayThreshold, false});
    for (int n = 1; n <= 8; ++n) {
        const ShiftEntry::Break &pause = entry.breaks[n - 1];
        // A break counts only when its trimmed name is non-empty; a blank-named break's times are
        // never checked. This matches toShift, which drops such a break.
        if (pause.name.trimmed().isEmpty())
            continue;
        fields.append({&pause.start, ShiftRules::breakField(n, ShiftRules::BreakStart), true});
        fields.append({&pause.end, ShiftRules::breakField(n, ShiftRules::BreakEnd), true});
    }
    return fields;
}

// The entry and exit fields and the shift times they give.
const std::pair<QString ShiftEntry::*, int Shift::*> EntryExitTimes[] = {
    {&ShiftEntry::entry, &Shift::nominalEntry},
    {&ShiftEntry::lateEntry, &Shift::lateEntryTolerance},
    {&ShiftEntry::earlyEntry, &Shift::earlyEntryTolerance},
    {&ShiftEntry::exit, &Shift::nominalExit},
    {&ShiftEntry::earlyExit, &Shift::earlyExitTolerance},
    {&ShiftEntry::lateExit, &Shift::lateExitTolerance},
};
// The duration fields and the minutes they give.
const std::pair<QString ShiftEntry::*, int Shift::*> Durations[] = {
    {&ShiftEntry::required, &Shift::requiredMinutes},
    {&ShiftEntry::absencePenalty, &Shift::absencePenalty},
    {&ShiftEntry::fullDayThreshold, &Shift::fullDayThreshold},
};
// The fields stored as they are.
const std::pair<int ShiftEntry::*, int Shift::*> Numbers[] = {
    {&ShiftEntry::latePercent, &Shift::latePercent},
    {&ShiftEntry::missingPercent, &Shift::missingPercent},
    {&ShiftEntry::earlyPercent, &Shift::earlyPercent},
    {&ShiftEntry::fullDayField, &Shift::fullDayField},
};
const std::pair<bool ShiftEntry::*, bool Shift::*> Flags[] = {
    {&ShiftEntry::normalFirst, &Shift::normalFirst},
    {&ShiftEntry::nextDay, &Shift::nextDay},
};

int clockOr(const QString &text, int blank)
{
    // Both an unreadable text (no value) and a blank one (-1) give the fallback.
    const int minutes = ClockInput::timeOfDay(text).value_or(-1);
    return minutes < 0 ? blank : minutes;
}

int duration(const QString &text)
{
    // Unreadable, blank or negative durations all store 0.
    return qMax(ClockInput::duration(text).value_or(0), 0);
}

} // namespace

QString ShiftRules::listSql() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Shift::Table, Shift::KeyColumn);
}

bool ShiftRules::validate(const QSqlRecord *current)
{
    // The trimmed name is also what toShift stores, so the uniqueness check sees the stored form.
    const QString name = entry.name.trimmed();
    if (name.isEmpty())
        return refuse(
            Name, QStringLiteral("Eksik Alan Adı"),
            QStringLiteral("Puantaj tablosu adı alanını boş bırakamazsınız. Lütffen Puantaj tablosu "
                           "adını giriniz."));
    if (isTaken(Shift::Table, Shift::NameColumn, name, current))
        return refuse(
            Name, QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Puantaj tablosu adı daha önce tanımlanmış. Lütffen Puantaj tablosu adını "
                           "değiştiriniz."));
    // Only blanks (-1) are refused here, always with the focus on the Entry field; unreadable
    // texts are refused later by the stored-field loop with their own field.
    for (const QString *text : {&entry.entry, &entry.lateEntry, &entry.earlyEntry, &entry.exit,
                                &entry.earlyExit, &entry.lateExit}) {
        if (ClockInput::timeOfDay(*text) == -1)
            return refuse(Entry, MissingTitle,
                          QStringLiteral("Giriş - çıkış saatlerini boş bırakamazsınız. Lütfen giriş - çıkış "
                                         "saatlerini giriniz."));
    }
    // Only bands 1 to 4 are looked at, so a shift whose only payroll field is on band 5 or 6 is
    // refused.
    if (std::none_of(entry.bands.begin(), entry.bands.begin() + 4,
                     [](const ShiftEntry::Band &band) { return band.field != 0; }))
        return refuse(
            bandField(1, BandPayrollField), MissingTitle,
            QStringLiteral("Çalışma saati parametrelerinin tümünü birden boş bırakamazsınız. Lütfen "
                           "enaz bir tane çalışma paremetresi tanımlayınız"));
    // Every stored minute count comes from a real time, and the bands and breaks in use have both times.
    for (const TimeField &field : storedTimeFields(entry)) {
        const std::optional<int> minutes =
            field.clock ? ClockInput::timeOfDay(*field.text) : ClockInput::duration(*field.text);
        // No value means unreadable text, refused with the clock or duration message matching the
        // field.
        if (!minutes)
            return refuse(field.field, ClockInput::InvalidTitle,
                          field.clock ? ClockInput::InvalidTime : ClockInput::InvalidDuration);
        // A readable, non-blank value passes; only blank fields go on to the range checks below.
        if (*minutes >= 0)
            continue;
        // Field numbers from the first band's payroll field up to the first break's name belong to
        // bands. A blank field of a used band is refused, as is a blank field of a named break
        // below. A blank turn-over, day end or duration falls through and is allowed.
        if (field.field >= bandField(1, BandPayrollField) && field.field < breakField(1, BreakName))
            return refuse(
                field.field, MissingTitle,
                QStringLiteral("Kullanılan çalışma saati parametrelerinin başlama ve bitiş saatlerini "
                               "boş bırakamazsınız. Lütfen başlama ve bitiş saatlerini giriniz."));
        if (field.field >= breakField(1, BreakName))
            return refuse(field.field, MissingTitle,
                          QStringLiteral("Mola başlama ve bitiş saatlerini boş bırakamazsınız. Lütfen mola "
                                         "saatlerini giriniz."));
    }
    return true;
}

Shift ShiftRules::toShift(const ShiftEntry &entry)
{
    Shift shift;
    shift.name = entry.name.trimmed();
    // A blank turn-over reads 0, so no time is moved past midnight by toFrame.
    const int turnOver = clockOr(entry.turnOver, 0);
    // Example with a turn-over of 06:00 (360): an entry of 05:30 (330) is before it and becomes
    // 330 + 1440 = 1770, while 07:00 stays 420.
    const auto frame = [&](const QString &text) { return ShiftFrame::toFrame(clockOr(text, 0), turnOver); };
    shift.turnOver = turnOver;
    // A blank day end takes the turn-over itself, and dayEndInFrame then adds a day. Example:
    // turn-over 360 gives a day end of 1800.
    shift.dayEnd = ShiftFrame::dayEndInFrame(clockOr(entry.dayEnd, turnOver), turnOver);
    for (const auto &[text, minutes] : EntryExitTimes)
        shift.*minutes = frame(entry.*text);
    for (int n = 0; n < 6; ++n) {
        const ShiftEntry::Band &typed = entry.bands[n];
        ShiftBand &band = shift.bands[n];
        // An unused band keeps the default zero times, which shiftColumns writes as NULL anyway.
        band.used = typed.field != 0;
        if (!band.used)
            continue;
        band.payrollField = typed.field;
        band.start = frame(typed.start);
        // The end is compared with the start in frame minutes. Example: turn-over 06:00 and a band
        // of 22:00..06:00 give start 1320, end 360 < 1320, so 1800. A band of 05:00..07:00 gives
        // start 1740, and the end 420 becomes 1860.
        band.end = ShiftFrame::endInFrame(clockOr(typed.end, 0), band.start);
        band.minimum = duration(typed.minimum);
        band.maximum = duration(typed.maximum);
    }
    for (int n = 0; n < 8; ++n) {
        const ShiftEntry::Break &typed = entry.breaks[n];
        ShiftBreak &pause = shift.breaks[n];
        pause.name = typed.name.trimmed();
        // Only a non-empty trimmed name makes a break, matching the checks in storedTimeFields.
        pause.exists = !pause.name.isEmpty();
        if (!pause.exists)
            continue;
        pause.start = frame(typed.start);
        pause.end = ShiftFrame::endInFrame(clockOr(typed.end, 0), pause.start);
    }
    for (const auto &[text, minutes] : Durations)
        shift.*minutes = duration(entry.*text);
    // Percentages and the full-day field are typed as numbers and copied unchanged.
    for (const auto &[typed, stored] : Numbers)
        shift.*stored = entry.*typed;
    for (const auto &[typed, stored] : Flags)
        shift.*stored = entry.*typed;
    return shift;
}

ShiftEntry ShiftRules::toEntry(const Shift &shift)
{
    ShiftEntry entry;
    entry.name = shift.name;
    entry.turnOver = MinutesToTime(shift.turnOver);
    entry.dayEnd = MinutesToTime(shift.dayEnd);
    for (const auto &[text, minutes] : EntryExitTimes)
        entry.*text = MinutesToTime(shift.*minutes);
    for (int n = 0; n < 6; ++n) {
        const ShiftBand &band = shift.bands[n];
        // An unused band or a missing break keeps the ShiftEntry defaults; the frame minutes of
        // used ones go back through MinutesToTime.
        if (band.used)
            entry.bands[n] = {band.payrollField, MinutesToTime(band.start), MinutesToTime(band.end),
                              MinutesToHours(band.minimum), MinutesToHours(band.maximum)};
    }
    for (int n = 0; n < 8; ++n) {
        const ShiftBreak &pause = shift.breaks[n];
        if (pause.exists)
            entry.breaks[n] = {pause.name, MinutesToTime(pause.start), MinutesToTime(pause.end)};
    }
    // Durations are shown through MinutesToHours, the counterpart of the duration parsing in
    // toShift.
    for (const auto &[text, minutes] : Durations)
        entry.*text = MinutesToHours(shift.*minutes);
    for (const auto &[typed, stored] : Numbers)
        entry.*typed = shift.*stored;
    for (const auto &[typed, stored] : Flags)
        entry.*typed = shift.*stored;
    return entry;
}

QVariant ShiftRules::insert()
{
    Shift shift = toShift(entry);
    // The key comes from nextKey only after the conversion, and it is returned as the new row's
    // key.
    shift.code = dmod().nextKey(Shift::Table, Shift::KeyColumn);
    insertShift(dmod(), shift);
    return shift.code;
}

void ShiftRules::update(const QSqlRecord &current)
{
    Shift shift = toShift(entry);
    // The old code is kept and the row is removed before the insert; inserting first would meet
    // the same key still present.
    shift.code = current.value(Shift::KeyColumn).toInt();
    removeRow(current);
    insertShift(dmod(), shift);
}

void ShiftRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Shift::Table, Shift::KeyColumn),
                {current.value(Shift::KeyColumn)});
}

void ShiftRules::removeAllRows()
{
    // No WHERE: removes every shift definition.
    dmod().exec(QStringLiteral("DELETE FROM %1").arg(Shift::Table));
}

QString ShiftRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan kaydı silmek istediğinizden emin misiniz ?");
}

QString ShiftRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm tanımlamalarını silmek istediğinizden emin misiniz ?");
}

void ShiftRules::insertShift(const TDmod &dmod, const Shift &shift)
{
    // The columns come from shiftColumns, so the inserted row has the same column set that
    // shiftFromRecord reads back, with NULLs for unused bands and breaks.
    insertRow(dmod, Shift::Table, shiftColumns(shift));
}
