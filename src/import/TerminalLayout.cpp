/*
 * Reads and writes terminal types in the SAAT table and applies them to terminal file lines.
 * fromRecord maps each item's start and length columns onto TerminalLayout fields. insert and
 * update write the Columns list, and columnValues returns values in the same order, so the two
 * must change together. cut slices a raw line into untrimmed items through Item::spanIn, and
 * readPunchDate and readPunchMinute turn those texts into a date and a minute count, accepting
 * only plain digits.
 */
#include "TerminalLayout.h"

#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

QString cutItem(const QString &line, const TerminalLayout::Item &item)
{
    // A size of 0 yields a null QString. For example, start 3 and length 5 on a 6-character line
    // gives from 2 and size 4, so only the last four characters are taken.
    const TerminalLayout::Item::Span at = item.spanIn(line.size());
    return at.size == 0 ? QString() : line.mid(at.from, at.size);
}

// Only digits; the value, or nothing when empty, not all digits or too large.
std::optional<qint64> digitsValue(QStringView text)
{
    // Signs, blanks and any non-digit fail. The nine-digit cap keeps the value within 999999999,
    // so the loop cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
    }
    return value;
}

TerminalLayout::Item item(const QSqlRecord &record, const char *start, const char *length)
{
    return {record.value(QLatin1String(start)).toInt(), record.value(QLatin1String(length)).toInt()};
}

QString text(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toString();
}

const QString SelectLayout = QStringLiteral("SELECT * FROM SAAT WHERE ");

const QStringList Columns = {
    QStringLiteral("TIP"),      QStringLiteral("PKNOBAS"),   QStringLiteral("PKNOBIT"),
    QStringLiteral("YILBAS"),   QStringLiteral("YILBIT"),    QStringLiteral("AYBAS"),
    QStringLiteral("AYBIT"),    QStringLiteral("GUNBAS"),    QStringLiteral("GUNBIT"),
    QStringLiteral("TUSBAS"),   QStringLiteral("TUSBIT"),    QStringLiteral("SAATBAS"),
    QStringLiteral("SAATBIT"),  QStringLiteral("MKBAS"),     QStringLiteral("MKBIT"),
    QStringLiteral("GIRIS"),    QStringLiteral("CIKIS"),     QStringLiteral("AKTIF"),
    QStringLiteral("GIRIS1"),   QStringLiteral("GIRIS2"),    QStringLiteral("GIRIS3"),
    QStringLiteral("CIKIS1"),   QStringLiteral("CIKIS2"),    QStringLiteral("CIKIS3"),
    QStringLiteral("EXEPATH"),  QStringLiteral("DAKIKABAS"), QStringLiteral("DAKIKABIT"),
    QStringLiteral("TRANSFILE")};

// The values of Columns, in order; clears the other types' default mark when this one is the default.
QVariantList columnValues(const TDmod &dmod, const TerminalLayout &layout)
{
    // A typed null QString, so a type that is not the default stores NULL in AKTIF.
    QVariant mark(QMetaType::fromType<QString>());
    if (layout.isDefault) {
        // This runs before the row is written, for both insert and update, so the row being saved
        // ends up as the only one marked.
        dmod.exec(QStringLiteral("UPDATE SAAT SET AKTIF = NULL WHERE AKTIF = '*'"));
        mark = QStringLiteral("*");
    }
    // Only the first character of each key text is stored.
    const auto key = [](const QString &value) { return value.left(1); };
    return {layout.name.trimmed(),
            layout.card.start,
            layout.card.length,
            layout.year.start,
            layout.year.length,
            layout.month.start,
            layout.month.length,
            layout.day.start,
            layout.day.length,
            layout.key.start,
            layout.key.length,
            layout.hour.start,
            layout.hour.length,
            layout.terminal.start,
            layout.terminal.length,
            key(layout.entryKey),
            key(layout.exitKey),
            mark,
            key(layout.moreEntryKeys[0]),
            key(layout.moreEntryKeys[1]),
            key(layout.moreEntryKeys[2]),
            key(layout.moreExitKeys[0]),
            key(layout.moreExitKeys[1]),
            key(layout.moreExitKeys[2]),
            layout.programPath,
            layout.minute.start,
            layout.minute.length,
            layout.transferFile};
}

} // namespace

void TerminalLayout::setNewTypeDefaults()
{
    card = {1, 5};
    year = {1, 4};
    month = {1, 2};
    day = {1, 2};
    key = {1, 1};
    hour = {1, 5};
    terminal = {1, 5};
    entryKey = QStringLiteral("1");
    exitKey = QStringLiteral("2");
    moreEntryKeys = {};
    moreExitKeys = {};
    isDefault = false;
    name.clear();
}

TerminalLayout::Item::Span TerminalLayout::Item::spanIn(qsizetype lineSize) const
{
    // Starts of 0 or below are treated as 1. For example, start 12 on a 10-character line gives
    // from 11, which is at or past the end, so the span is empty.
    const int from = qMax(start, 1) - 1;
    if (length <= 0 || from >= lineSize)
        return {};
    return {from, int(qMin<qsizetype>(length, lineSize - from))};
}

TerminalFields TerminalLayout::cut(const QString &line) const
{
    return {cutItem(line, card), cutItem(line, day),    cutItem(line, month), cutItem(line, year),
            cutItem(line, hour), cutItem(line, minute), cutItem(line, key),   cutItem(line, terminal)};
}

bool TerminalLayout::isEntryKey(const QString &pressed) const
{
    // Blank slots are skipped so an empty or blank pressed key cannot match an unset slot. The
    // comparison is exact and untrimmed, so "1 " does not match "1".
    if (!entryKey.trimmed().isEmpty() && pressed == entryKey)
        return true;
    for (const QString &more : moreEntryKeys) {
        if (!more.trimmed().isEmpty() && pressed == more)
            return true;
    }
    return false;
}

TerminalLayout TerminalLayout::fromRecord(const QSqlRecord &record)
{
    TerminalLayout layout;
    layout.name = text(record, "TIP");
    layout.card = item(record, "PKNOBAS", "PKNOBIT");
    layout.year = item(record, "YILBAS", "YILBIT");
    layout.month = item(record, "AYBAS", "AYBIT");
    layout.day = item(record, "GUNBAS", "GUNBIT");
    layout.key = item(record, "TUSBAS", "TUSBIT");
    layout.hour = item(record, "SAATBAS", "SAATBIT");
    layout.minute = item(record, "DAKIKABAS", "DAKIKABIT");
    layout.terminal = item(record, "MKBAS", "MKBIT");
    layout.entryKey = text(record, "GIRIS");
    layout.exitKey = text(record, "CIKIS");
    layout.moreEntryKeys = {text(record, "GIRIS1"), text(record, "GIRIS2"), text(record, "GIRIS3")};
    layout.moreExitKeys = {text(record, "CIKIS1"), text(record, "CIKIS2"), text(record, "CIKIS3")};
    // Only an exact "*" marks the default; any other value, including NULL, reads as not default.
    layout.isDefault = text(record, "AKTIF") == QLatin1String("*");
    layout.programPath = text(record, "EXEPATH");
    layout.transferFile = text(record, "TRANSFILE");
    return layout;
}

std::optional<int> readPunchMinute(QStringView timeText)
{
    // Index 2 is only read after the size check guarantees at least five characters. For example,
    // "08:30" gives 8 * 60 + 30 = 510, and "08:123" gives 603, because everything after the colon
    // is read as minutes.
    if (timeText.size() <= 4 || timeText.at(2) != QLatin1Char(':'))
        return std::nullopt;
    const std::optional<qint64> hours = digitsValue(timeText.left(2));
    const std::optional<qint64> minutes = digitsValue(timeText.mid(3));
    if (!hours || !minutes)
        return std::nullopt;
    const qint64 total = *hours * 60 + *minutes;
    // Far beyond any clock, and still safe to add a leave length to.
    if (total > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    return int(total);
}

QDate readPunchDate(QStringView day, QStringView month, QStringView year)
{
    // The year is trimmed on its own because its trimmed length decides the century. "24" and "5"
    // become 2024 and 2005, while "024" stays year 24.
    const QStringView yearDigits = year.trimmed();
    const std::optional<qint64> d = digitsValue(day.trimmed());
    const std::optional<qint64> m = digitsValue(month.trimmed());
    std::optional<qint64> y = digitsValue(yearDigits);
    if (!d || !m || !y)
        return {};
    if (yearDigits.size() <= 2)
        *y += 2000;
    // The database keeps years 1 to 9999.
    if (*y < 1 || *y > 9999 || *m > 12 || *d > 31)
        return {};
    return QDate(int(*y), int(*m), int(*d));
}

namespace TerminalLayouts {

QStringList names(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT TIP, AKTIF FROM SAAT"));
    QStringList result;
    // Names come back in the order the query returns them.
    while (query.next())
        result << query.value(0).toString();
    return result;
}

std::optional<TerminalLayout> find(const TDmod &dmod, const QString &name)
{
    // The name is bound as a parameter. If several rows share it, only the first returned is used.
    QSqlQuery query = dmod.exec(SelectLayout + QStringLiteral("TIP = ?"), {name});
    if (!query.next())
        return std::nullopt;
    return TerminalLayout::fromRecord(query.record());
}

std::optional<TerminalLayout> defaultLayout(const TDmod &dmod)
{
    // insert and update keep at most one row marked. If several are marked anyway, the first row
    // returned wins.
    QSqlQuery query = dmod.exec(SelectLayout + QStringLiteral("AKTIF = '*'"));
    if (!query.next())
        return std::nullopt;
    return TerminalLayout::fromRecord(query.record());
}

void insert(const TDmod &dmod, const TerminalLayout &layout)
{
    const QVariantList values = columnValues(dmod, layout);
    QStringList marks;
    // One placeholder per entry in Columns, matching the values columnValues returns.
    for (qsizetype i = 0; i < Columns.size(); ++i)
        marks << QStringLiteral("?");
    dmod.exec(QStringLiteral("INSERT INTO SAAT (%1) VALUES (%2)")
                  .arg(Columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values);
}

void update(const TDmod &dmod, const QString &oldName, const TerminalLayout &layout)
{
    QStringList assignments;
    for (const QString &column : Columns)
        assignments << column + QStringLiteral(" = ?");
    // oldName is appended as the last bound value for the WHERE clause. Because TIP is also in the
    // SET list, a type can be renamed in place.
    dmod.exec(QStringLiteral("UPDATE SAAT SET %1 WHERE TIP = ?").arg(assignments.join(QStringLiteral(", "))),
              columnValues(dmod, layout) << oldName);
}

} // namespace TerminalLayouts
