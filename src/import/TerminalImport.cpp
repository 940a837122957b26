#include "TerminalImport.h"

#include "Preprocessing.h"
#include "SpecialCards.h"
#include "attendance/PunchRounding.h"
#include "attendance/RunGuard.h"
#include "calendar/WorkGroup.h"
#include "convert/Codepage.h"
#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/DefinitionRules.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/DirectConnection.h"
#include "storage/Generators.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <sodium.h>

namespace {

const QString InvalidTime = QStringLiteral("Geçersiz Saat");
const QString InvalidDate = QStringLiteral("Geçersiz Tarih");
const QString UndefinedCard = QStringLiteral("Tanımsız Kart");
const QString InvalidTerminal = QStringLiteral("Geçersiz Terminal");
const QString InvalidSpecialCard = QStringLiteral("Geçersiz M. Kartı");
const QString CardRepeat = QStringLiteral("Kart Tekrarı");
const QString SpecialCardTimeOut = QStringLiteral("M. Kartı Süre Aşımı");
const QString SpecialCardRepeat = QStringLiteral("Kart Tekrarı (M)");

// The stored terminal code fits GIRCIK.MKOD.
constexpr int TerminalCodeLength = 10;

const QString InvalidCharacter = QStringLiteral("Geçersiz Karakter");

// SHA-256 of the bytes, in lower-case hex.
QString digest(const QByteArray &bytes)
{
    // Idempotent; only the library's setup before its first use.
    [[maybe_unused]] static const bool initialised = sodium_init() >= 0;
    QByteArray hash(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char *>(hash.data()),
                       reinterpret_cast<const unsigned char *>(bytes.constData()), quint64(bytes.size()));
    return QString::fromLatin1(hash.toHex());
}

QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

// Where an item of the layout stands in a line, kept as a position in the raw text.
using Span = TerminalLayout::Item::Span;

// One line of the file as cut and checked before the run stores anything. Only the card is kept as a text of
// its own; the other items are read where they stand in the raw text.
struct ParsedLine
{
    int number = 0;       // line number in the file, from 1
    bool readable = true; // every byte is a code page 1254 character
    QString raw;
    Span card; // untrimmed, as all items
    Span day, month, year, hour, minuteItem, key, terminal;
    std::optional<int> minute;
    QDate date;

    QStringView item(Span at) const { return QStringView(raw).mid(at.from, at.size); }
    QString joined(Span first, QChar separator, Span second) const
    {
        QString text;
        text.reserve(first.size + 1 + second.size);
        return text.append(item(first)).append(separator).append(item(second));
    }
    // The texts an error shows, as cut.
    QString timeText() const { return joined(hour, QLatin1Char(':'), minuteItem); }
    QString dateText() const
    {
        return joined(day, QLatin1Char('.'), month).append(QLatin1Char('.')).append(item(year));
    }
    QString keyText() const { return item(key).toString(); }
    QString cardText() const { return item(card).toString(); }
    // The card for look-ups only: it shares the raw text's characters, so nothing keeps it.
    QString cardKey() const { return QString::fromRawData(raw.constData() + card.from, card.size); }
};

// The first and last date of a person's punches in the file.
struct PunchRange
{
    QDate first;
    QDate last;
    int lines = 0; // the person's punch lines, a bound on the rows the run adds
};

struct Person
{
    QString card;
    std::optional<int> group;
};

// A GIRCIK row of a person as the run sees it, its own changes included. The repeat check reads the
// clock texts, so their minutes are kept read (-1 for a text that is not a clock time); an end the run sets
// gets the text of its minute of the day, made when the row is written.
struct PunchRow
{
    int sira = 0;
    QDate entryDate;
    std::optional<int> entryMinute;
    int entryTimeMinute = -1;
    QDate exitDate;
    std::optional<int> exitMinute;
    int exitTimeMinute = -1;

    // What the run writes at its end: a new row whole, or the end it gave a stored row.
    bool isNew = false;
    bool entrySet = false;
    bool exitSet = false;
    QString terminal;
    std::optional<int> department;
};

// Sorting as the database does: nulls first when ascending, last when descending.
struct SortKey
{
    std::optional<qint64> value;
    bool descending = false;
};

// Up to four keys; the unused ones are equal nulls.
using SortKeys = std::array<SortKey, 4>;

int compareKeys(const SortKeys &a, const SortKeys &b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SortKey &x = a.at(i);
        const SortKey &y = b.at(i);
        if (x.value.has_value() != y.value.has_value()) {
            const bool xFirst = !x.value.has_value() != x.descending;
            return xFirst ? -1 : 1;
        }
        if (!x.value || *x.value == *y.value)
            continue;
        const int order = *x.value < *y.value ? -1 : 1;
        return x.descending ? -order : order;
    }
    return 0;
}

SortKey dateKey(const QDate &date, bool descending = false)
{
    return {date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt, descending};
}

SortKey minuteKey(const std::optional<int> &minute, bool descending = false)
{
    return {minute ? std::optional<qint64>(*minute) : std::nullopt, descending};
}

// A punch has a few candidate rows at most: kept on the stack.
using RowPointers = QVarLengthArray<PunchRow *, 8>;

// The rows that pass the filter, in the order the keys give (the oldest row first among equals).
template <typename Filter, typename Keys>
RowPointers ordered(QList<PunchRow> &rows, const Filter &filter, const Keys &keys)
{
    RowPointers result;
    for (PunchRow &row : rows) {
        if (filter(row))
            result << &row;
    }
    // Insertion sort: stable, and without the buffer a library stable sort takes for these few rows.
    for (qsizetype i = 1; i < result.size(); ++i) {
        PunchRow *const moving = result.at(i);
        const SortKeys movingKeys = keys(*moving);
        qsizetype j = i;
        for (; j > 0 && compareKeys(movingKeys, keys(*result.at(j - 1))) < 0; --j)
            result[j] = result.at(j - 1);
        result[j] = moving;
    }
    return result;
}

// The file's lines: split at each line feed, a carriage return before it dropped, an empty last piece (after
// a final line feed) not a line. Code page 1254 maps each byte to one character: the positions in the bytes
// are those in the text.
QList<ParsedLine> parseLines(const QByteArray &bytes, const TerminalLayout &layout)
{
    const bool allReadable = isCp1254Text(bytes);
    const qsizetype lineFeeds = bytes.count('\n');
    QList<ParsedLine> lines;
    lines.reserve(lineFeeds + 1);
    // Reused for the time check, so a line makes no text of its own for it.
    QString time;
    const char *data = bytes.constData();
    const qsizetype total = bytes.size();
    qsizetype start = 0;
    while (start < total) {
        const char *feed = static_cast<const char *>(std::memchr(data + start, '\n', total - start));
        const qsizetype end = feed ? feed - data : total;
        qsizetype size = end - start;
        if (size > 0 && data[end - 1] == '\r')
            --size;
        ParsedLine &line = lines.emplace_back();
        line.number = int(lines.size());
        line.readable = allReadable || isCp1254Text(QByteArray::fromRawData(data + start, size));
        fromCp1254(QByteArrayView(data + start, size), line.raw);
        line.card = layout.card.spanIn(size);
        line.day = layout.day.spanIn(size);
        line.month = layout.month.spanIn(size);
        line.year = layout.year.spanIn(size);
        line.hour = layout.hour.spanIn(size);
        line.minuteItem = layout.minute.spanIn(size);
        line.key = layout.key.spanIn(size);
        line.terminal = layout.terminal.spanIn(size);
        time.resize(0);
        time.append(line.item(line.hour)).append(QLatin1Char(':')).append(line.item(line.minuteItem));
        line.minute = readPunchMinute(time);
        line.date = readPunchDate(line.item(line.day), line.item(line.month), line.item(line.year));
        start = end + 1;
    }
    return lines;
}

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size() &&
           file.flush();
}

// Removes the bytes the run read from the front of the terminal file. The fetch program may have appended
// lines meanwhile: those stay. A file that no longer starts with what was read has been replaced; it is
// left alone (its lines are read again next time).
QString consumeReadLines(const QString &path, const QByteArray &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("Aktarım dosyası boşaltılamadı: ") + path;
    const QByteArray current = file.readAll();
    if (!current.startsWith(read))
        return QStringLiteral("Aktarım dosyası aktarım sırasında değiştirildi; dosyaya dokunulmadı: ") + path;
    if (current.size() == read.size())
        return file.resize(0) ? QString() : QStringLiteral("Aktarım dosyası boşaltılamadı: ") + path;
    // Lines were appended: write them as the new file in one atomic step, then take over anything that
    // reached the old file after it was read.
    QSaveFile rest(path);
    if (!rest.open(QIODevice::WriteOnly) ||
        rest.write(current.mid(read.size())) != current.size() - read.size() || !rest.commit())
        return QStringLiteral("Aktarım dosyası boşaltılamadı: ") + path;
    file.seek(current.size());
    const QByteArray late = file.readAll();
    if (!late.isEmpty() && !appendToFile(path, late))
        return QStringLiteral("Aktarım dosyası boşaltılamadı: ") + path;
    return {};
}

// One run over the parsed lines, inside the run's transaction.
class ImportRun
{
public:
    ImportRun(const TDmod &dmod, const TerminalImportInput &input, TerminalImportResult &result,
              const ImportProgressCallback &progress)
        : m_dmod(dmod)
        , m_input(input)
        , m_layout(*input.layout)
        , m_result(result)
        , m_progress(progress)
        , m_specialCards(dmod, m_layout, input.tolerance, input.keyOption)
    {}

    // The punches are decided line by line against the rows kept in memory; the rows the run created or
    // completed are written at the end, one statement each, in the run's transaction.
    void execute(const QList<ParsedLine> &lines, int lineCount)
    {
        loadDefinitions(lines);
        m_result.imported.reserve(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            m_lineError = false;
            m_lineImported = false;
            processLine(lines.at(i));
            if (m_progress) {
                TerminalImportProgress step;
                step.line = i + 1;
                step.lineCount = qMax(lineCount, int(lines.size()));
                step.counters = &m_result.counters;
                step.error = m_lineError ? &m_result.errors.last() : nullptr;
                step.imported = m_lineImported ? &m_result.imported.last() : nullptr;
                m_progress(step);
            }
        }
        writeRows();
    }

private:
    void loadDefinitions(const QList<ParsedLine> &lines)
    {
        QSqlQuery people = m_dmod.exec(QStringLiteral("SELECT PKNO, GRUP FROM KIMLIK ORDER BY PS"));
        while (people.next()) {
            const QString card = people.value(0).toString();
            if (card.isEmpty() || m_people.contains(card))
                continue;
            const QVariant group = people.value(1);
            m_people.insert(card, {card, group.isNull() ? std::nullopt : std::optional<int>(group.toInt())});
        }
        m_cards = loadSpecialCards(m_dmod);
        m_groups = loadWorkGroups(m_dmod);
        m_rounding = PunchRounding::load(m_dmod);
        // The dates each person's punches need: a day either side of the file's dates.
        for (const ParsedLine &line : lines) {
            const QString card = line.cardKey();
            if (!line.minute || !line.date.isValid() || !m_people.contains(card))
                continue;
            auto range = m_ranges.find(card);
            if (range == m_ranges.end()) {
                m_ranges.insert(line.cardText(), {line.date, line.date, 1});
            } else {
                range->first = qMin(range->first, line.date);
                range->last = qMax(range->last, line.date);
                ++range->lines;
            }
        }
        // Two index ranges (by person and entry date, by person and exit date) rather than one OR. The plans
        // name the person's indexes: without index statistics the optimizer takes the entry date index and
        // reads those days of every person for each one.
        m_loadRows = m_dmod.prepare(QStringLiteral(
            "SELECT SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT FROM GIRCIK "
            "WHERE PKNO = ? AND GTARIH BETWEEN ? AND ? PLAN (GIRCIK INDEX (IX_GIRCIK_PKNO_GTARIH)) "
            "UNION SELECT SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT FROM GIRCIK "
            "WHERE PKNO = ? AND CTARIH BETWEEN ? AND ? PLAN (GIRCIK INDEX (IX_GIRCIK_PKNO_CTARIH))"));
    }

    void writeRows()
    {
        // New rows carry run-local numbers 1, 2, ... until here; their keys come from the generator in one
        // draw, in the same order.
        const int newRows = m_nextSira - 1;
        const int firstKey = newRows > 0 ? reserveKeys(m_dmod, GircikKeyGenerator, newRows) : 0;
        QSqlQuery insert = m_dmod.prepare(QStringLiteral(
            "INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT, MKOD, BOLUM) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery updateEntry = m_dmod.prepare(
            QStringLiteral("UPDATE GIRCIK SET GTARIH = ?, GDAKIKA = ?, GSAAT = ? WHERE SIRA = ?"));
        QSqlQuery updateExit = m_dmod.prepare(
            QStringLiteral("UPDATE GIRCIK SET CTARIH = ?, CDAKIKA = ?, CSAAT = ? WHERE SIRA = ?"));
        const QVariant noDate(QMetaType::fromType<QDate>());
        const QVariant noNumber(QMetaType::fromType<int>());
        const QVariant noText(QMetaType::fromType<QString>());
        const auto date = [&](const QDate &day) { return day.isValid() ? QVariant(day) : noDate; };
        const auto number = [&](const std::optional<int> &value) {
            return value ? QVariant(*value) : noNumber;
        };
        const auto text = [&](bool set, int minute) {
            return set ? QVariant(MinutesToTime(minute)) : noText;
        };
        for (auto person = m_rows.cbegin(); person != m_rows.cend(); ++person) {
            for (const PunchRow &row : person.value()) {
                if (row.isNew) {
                    TDmod::execPrepared(
                        insert,
                        {firstKey + row.sira - 1, person.key(), date(row.entryDate), number(row.entryMinute),
                         text(row.entrySet, row.entryTimeMinute), date(row.exitDate), number(row.exitMinute),
                         text(row.exitSet, row.exitTimeMinute), row.terminal, number(row.department)});
                } else if (row.entrySet) {
                    TDmod::execPrepared(updateEntry, {row.entryDate, *row.entryMinute,
                                                      MinutesToTime(row.entryTimeMinute), row.sira});
                } else if (row.exitSet) {
                    TDmod::execPrepared(updateExit, {row.exitDate, *row.exitMinute,
                                                     MinutesToTime(row.exitTimeMinute), row.sira});
                }
            }
        }
    }

    void reject(const ParsedLine &line, const QString &reason, const QString &item, int &counter)
    {
        ++counter;
        m_result.errors.append({line.raw, reason, item});
        m_lineError = true;
    }

    void accept(const ParsedLine &line)
    {
        ++m_result.counters.imported;
        m_result.imported << line.raw;
        m_lineImported = true;
    }

    const WorkGroup *groupOf(const Person &person) const
    {
        if (!person.group)
            return nullptr;
        const auto found = m_groups.constFind(*person.group);
        return found == m_groups.constEnd() ? nullptr : &*found;
    }

    void processLine(const ParsedLine &line)
    {
        ImportCounters &counters = m_result.counters;
        if (QStringView(line.raw).trimmed().isEmpty())
            return;
        // Such a byte cannot reach the database's character set; the line is refused, not the run.
        if (!line.readable)
            return reject(line, InvalidCharacter, QStringLiteral("Satır %1").arg(line.number),
                          counters.invalidLine);
        if (!line.minute)
            return reject(line, InvalidTime, line.timeText(), counters.invalidDateTime);
        if (!line.date.isValid())
            return reject(line, InvalidDate, line.dateText(), counters.invalidDateTime);

        // The card as cut: a blank inside its column is part of the number.
        const QString card = line.cardKey();
        const Person *person = nullptr;
        const SpecialCard *special = nullptr;
        if (!QStringView(card).trimmed().isEmpty()) {
            const auto foundPerson = m_people.constFind(card);
            if (foundPerson != m_people.constEnd()) {
                person = &*foundPerson;
            } else {
                const auto foundCard = m_cards.constFind(card);
                if (foundCard != m_cards.constEnd())
                    special = &*foundCard;
            }
        }
        if (!person && !special)
            return reject(line, UndefinedCard, line.cardText(), counters.undefinedCard);

        const WorkGroup *group = person ? groupOf(*person) : m_previousGroup;
        const QStringView terminal = line.item(line.terminal).trimmed();
        const QStringView groupTerminal = group ? QStringView(group->terminalCode).trimmed() : QStringView();
        if (terminal.size() > TerminalCodeLength || (!groupTerminal.isEmpty() && groupTerminal != terminal))
            return reject(line, InvalidTerminal, line.item(line.terminal).toString(),
                          counters.invalidTerminal);

        if (special)
            return applySpecialCard(line, *special);
        storePunch(line, *person, group);
    }

    void applySpecialCard(const ParsedLine &line, const SpecialCard &card)
    {
        ImportCounters &counters = m_result.counters;
        if (!m_previousCard)
            return reject(line, InvalidSpecialCard, line.cardText(), counters.invalidSpecialCard);
        const SpecialCardPunch punch{*m_previousCard, m_previousMinute, line.date,       *line.minute,
                                     line.timeText(), line.keyText(),   m_previousGroup, m_previousRepeated};
        const int newRow = m_newRow;
        switch (m_specialCards.apply(card, punch, m_newRow)) {
        case SpecialCardOutcome::Applied:
            return accept(line);
        case SpecialCardOutcome::TimedOut:
            return reject(line, SpecialCardTimeOut, line.timeText(), counters.repeated);
        case SpecialCardOutcome::Repeat:
            return reject(line, SpecialCardRepeat, line.timeText(), counters.repeated);
        case SpecialCardOutcome::Invalid:
            return reject(line, InvalidSpecialCard, line.cardText(), counters.invalidSpecialCard);
        case SpecialCardOutcome::Department:
            for (PunchRow &row : m_rows[*m_previousCard]) {
                if (row.isNew && row.sira == newRow)
                    row.department = card.field;
            }
            return;
        }
    }

    QList<PunchRow> &rowsOf(const QString &card)
    {
        auto found = m_rows.find(card);
        if (found != m_rows.end())
            return *found;
        QList<PunchRow> rows;
        const PunchRange range = m_ranges.value(card);
        // Room for the stored rows near the file's dates and one new row per punch.
        rows.reserve(range.lines + 8);
        const QDate first = range.first.addDays(-1);
        const QDate last = range.last.addDays(1);
        TDmod::execPrepared(m_loadRows, {card, first, last, card, first, last});
        while (m_loadRows.next()) {
            // The database pads when it compares; the run keeps to the card exactly as cut.
            if (m_loadRows.value(1).toString() != card)
                continue;
            const auto minute = [&](int column) {
                const QVariant value = m_loadRows.value(column);
                return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
            };
            PunchRow row;
            row.sira = m_loadRows.value(0).toInt();
            row.entryDate = m_loadRows.value(2).toDate();
            row.entryMinute = minute(3);
            row.entryTimeMinute = TimeToMinutes(m_loadRows.value(4).toString());
            row.exitDate = m_loadRows.value(5).toDate();
            row.exitMinute = minute(6);
            row.exitTimeMinute = TimeToMinutes(m_loadRows.value(7).toString());
            rows.append(std::move(row));
        }
        return *m_rows.insert(card, std::move(rows));
    }

    int turnOver(const WorkGroup *group, int minute) const
    {
        return group ? group->importTurnOver(minute) : 0;
    }

    // Which end of which row the punch is: the row to complete, or none for a new row.
    PunchRow *choose(QList<PunchRow> &rows, const QDate &day, int t, const ParsedLine &line,
                     const WorkGroup *group, bool &isEntry) const
    {
        const QDate yesterday = day.addDays(-1);
        const QDate tomorrow = day.addDays(1);
        if (m_input.keyOption) {
            isEntry = m_layout.isEntryKey(line.keyText());
            if (!isEntry) {
                const RowPointers open = ordered(
                    rows,
                    [&](const PunchRow &row) {
                        return (row.entryDate == day || row.entryDate == yesterday) &&
                               !row.exitDate.isValid();
                    },
                    [](const PunchRow &row) {
                        return SortKeys{dateKey(row.entryDate), minuteKey(row.entryMinute, true)};
                    });
                return open.isEmpty() ? nullptr : open.first();
            }
            const RowPointers exits = ordered(
                rows,
                [&](const PunchRow &row) {
                    return (row.exitDate == day || row.exitDate == tomorrow) && !row.entryDate.isValid();
                },
                [](const PunchRow &row) {
                    return SortKeys{dateKey(row.exitDate), minuteKey(row.exitMinute, true)};
                });
            for (PunchRow *row : exits) {
                if (row->exitMinute.value_or(0) >= t)
                    return row;
            }
            return nullptr;
        }

        const RowPointers candidates = ordered(
            rows,
            [&](const PunchRow &row) {
                const bool openEntry = row.entryDate.isValid() && !row.exitDate.isValid();
                const bool exitOnly = !row.entryDate.isValid() && row.exitDate.isValid();
                return (openEntry && (row.entryDate == yesterday || row.entryDate == day)) ||
                       (exitOnly && (row.exitDate == day || row.exitDate == tomorrow));
            },
            [](const PunchRow &row) {
                return SortKeys{dateKey(row.entryDate), minuteKey(row.entryMinute), dateKey(row.exitDate),
                                minuteKey(row.exitMinute, true)};
            });
        for (PunchRow *row : candidates) {
            if (row->entryDate.isValid()) {
                const int g = row->entryMinute.value_or(0);
                const int dayTurn = turnOver(group, g);
                const bool sameDay = row->entryDate == day;
                if ((sameDay && dayTurn <= g && dayTurn < t && g < t) ||
                    (row->entryDate == yesterday && g >= dayTurn && t < dayTurn) ||
                    (sameDay && g < dayTurn && t < dayTurn && g < t)) {
                    isEntry = false;
                    return row;
                }
            } else {
                const int c = row->exitMinute.value_or(0);
                const int dayTurn = turnOver(group, t);
                if ((row->exitDate == tomorrow && c < dayTurn) || (row->exitDate == day && c >= t)) {
                    isEntry = true;
                    return row;
                }
            }
        }
        isEntry = true;
        return nullptr;
    }

    bool isRepeat(const QList<PunchRow> &rows, const QDate &day, int rounded) const
    {
        const auto near = [&](int minute) {
            return minute >= 0 && std::abs(minute - rounded) <= m_input.tolerance;
        };
        for (const PunchRow &row : rows) {
            if ((row.entryDate == day && near(row.entryTimeMinute)) ||
                (row.exitDate == day && near(row.exitTimeMinute)))
                return true;
        }
        return false;
    }

    void storePunch(const ParsedLine &line, const Person &person, const WorkGroup *group)
    {
        QList<PunchRow> &rows = rowsOf(person.card);
        const QDate day = line.date;
        bool isEntry = true;
        PunchRow *target = choose(rows, day, *line.minute, line, group, isEntry);
        const int rounded =
            m_rounding.round(isEntry ? QStringLiteral("G") : QStringLiteral("C"), *line.minute);
        if (isRepeat(rows, day, rounded)) {
            // The punch is this person's and on file: a special card after it is still theirs, so a re-read
            // file judges it by the same card rules as the first reading did.
            m_previousCard = person.card;
            m_previousGroup = group;
            m_previousMinute = rounded;
            m_previousRepeated = true;
            m_newRow = -1;
            return reject(line, CardRepeat, line.timeText(), m_result.counters.repeated);
        }
        // The stored text is the clock time of the minute, wrapped around the day.
        const int timeMinute = ((rounded % 1440) + 1440) % 1440;
        const auto setEnd = [&](PunchRow &row) {
            (isEntry ? row.entryDate : row.exitDate) = day;
            (isEntry ? row.entryMinute : row.exitMinute) = rounded;
            (isEntry ? row.entryTimeMinute : row.exitTimeMinute) = timeMinute;
            (isEntry ? row.entrySet : row.exitSet) = true;
        };
        if (target) {
            setEnd(*target);
            m_newRow = -1;
        } else {
            PunchRow row;
            row.sira = m_nextSira++;
            row.isNew = true;
            // Rows of the same terminal share one text.
            const QStringView terminal = line.item(line.terminal).trimmed();
            if (terminal != m_terminal)
                m_terminal = terminal.toString();
            row.terminal = m_terminal;
            setEnd(row);
            m_newRow = row.sira;
            rows.append(std::move(row));
        }
        m_previousCard = person.card;
        m_previousGroup = group;
        m_previousMinute = rounded;
        m_previousRepeated = false;
        accept(line);
    }

    const TDmod &m_dmod;
    const TerminalImportInput &m_input;
    const TerminalLayout &m_layout;
    TerminalImportResult &m_result;
    const ImportProgressCallback &m_progress;
    SpecialCardPass m_specialCards;

    QHash<QString, Person> m_people;
    QHash<QString, SpecialCard> m_cards;
    QHash<int, WorkGroup> m_groups;
    PunchRounding m_rounding;
    QHash<QString, PunchRange> m_ranges;
    QHash<QString, QList<PunchRow>> m_rows;
    int m_nextSira = 1; // run-local numbers of new rows
    QString m_terminal; // the terminal of the last new row
    QSqlQuery m_loadRows;

    // Run state: the card of the last stored person punch (none at the start and after a repeat), its
    // stored minute, its group and the SIRA of the row it created (-1 when it completed one).
    std::optional<QString> m_previousCard;
    int m_previousMinute = 0;
    bool m_previousRepeated = false;
    const WorkGroup *m_previousGroup = nullptr;
    int m_newRow = -1;

    bool m_lineError = false;
    bool m_lineImported = false;
};

} // namespace

TerminalImport::TerminalImport(Session &session)
    : m_session(session)
{}

QString TerminalImport::monthlyErrorFile(const QString &tempFolder, const QDate &day)
{
    return QDir(tempFolder)
        .filePath(QStringLiteral("ER") + turkish().monthName(day.month()) + QString::number(day.year()) +
                  QStringLiteral(".Err"));
}

QString TerminalImport::yearlyErrorFile(const QString &tempFolder, const QDate &day)
{
    return QDir(tempFolder)
        .filePath(QStringLiteral("ER") + QString::number(day.year()) + QStringLiteral(".Err"));
}

QString TerminalImport::transferFile(const QString &tempFolder, const QDate &day)
{
    return QDir(tempFolder)
        .filePath(QStringLiteral("TR") + day.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".Tnf"));
}

QByteArray TerminalImport::logBlock(const QDateTime &when, const QStringList &lines)
{
    const QString heading = QString(33, QLatin1Char('*')) + QStringLiteral("  ") +
                            turkish().toString(when, QStringLiteral("dd MMMM yyyy dddd hh:mm:ss")) +
                            QLatin1Char(' ') + QString(32, QLatin1Char('*'));
    qsizetype size = heading.size() + 4;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray block;
    block.reserve(size);
    toCp1254(heading, block);
    block.append("\r\n");
    for (const QString &line : lines) {
        toCp1254(line, block);
        block.append("\r\n");
    }
    block.append("\r\n");
    return block;
}

QString TerminalImport::loadedDateText(const QDateTime &when)
{
    return turkish().toString(when, QStringLiteral("dd MMMM yyyy dddd  hh:mm:ss"));
}

TerminalImportResult TerminalImport::run(const TerminalImportInput &input,
                                         const ImportProgressCallback &progress)
{
    using Outcome = TerminalImportResult::Outcome;
    TerminalImportResult result;
    Settings &settings = m_session.settings();
    const QString path = input.filePath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        result.outcome = Outcome::FileMissing;
        result.messageTitle = QStringLiteral("Dosya Hatası");
        result.messageText =
            QLatin1Char('"') + path +
            QStringLiteral("\" İsimli dosya bulunamıyor. Muhtemelen silinmiştir veya başka bir "
                           "klasör altına taşınmıştır. Lütfen dosya adını ve yolunu yeniden "
                           "belirtiniz.");
        return result;
    }
    if (!input.layout) {
        result.outcome = Outcome::NoType;
        result.messageTitle = QStringLiteral("Saat Tipi Hatası");
        result.messageText =
            QStringLiteral("Aktarma işlemini yapabilmeniz için bir saat tipi seçmelisiniz...");
        return result;
    }
    result.problems << runPreprocessing(settings, path);

    const QDateTime now = input.now.isValid() ? input.now : QDateTime::currentDateTime();
    const auto logRun = [&] {
        const ImportCounters &c = result.counters;
        LogActivity(
            m_session, ActivityLog::PersonnelPunches,
            QStringLiteral("Saatten Bilgi Aktarma. Aktarılan Kayıt : %1 Tanımsız Kart : %2 Geçersiz Tarih ve "
                           "Saat : %3 Kart Tekrarı : %4")
                .arg(c.imported)
                .arg(c.undefinedCard)
                .arg(c.invalidDateTime)
                .arg(c.repeated));
    };

    const TDmod &dmod = m_session.dmod();
    const auto databaseError = [&](const QString &message) {
        TerminalImportResult failed;
        failed.outcome = Outcome::DatabaseError;
        failed.messageTitle = DatabaseErrorTitle;
        failed.messageText = message;
        failed.log << result.log
                   << QStringLiteral(
                          "Veri tabanı hatası: hiçbir kayıt aktarılmadı, aktarım dosyasına dokunulmadı.");
        return failed;
    };
    // Claimed before the file is read, so a second import never reads the lines this one consumes.
    std::optional<RunGuard> guard;
    try {
        guard.emplace(dmod, RunKind::Import);
    } catch (const DbError &failure) {
        return databaseError(failure.message());
    }
    if (!guard->acquired()) {
        result.outcome = Outcome::Busy;
        result.messageTitle = RunGuard::busyTitle();
        result.messageText = guard->busyText();
        return result;
    }

    const int lineCount = CountLines(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = Outcome::FileUnreadable;
        result.messageTitle = QStringLiteral("Dosya Açma Hatası");
        result.messageText =
            path + QStringLiteral(" İsimli dosyadan bilgi okunurken bir hata ile karşılaştı. Lütfen bu "
                                  "dosya ile ilgili açık uygulamaları kapattıktan sonra bilgi aktarmayı "
                                  "tekrar deneyiniz.");
        logRun();
        return result;
    }
    // What the run reads is what it later removes from the file.
    QByteArray read = file.readAll();
    file.close();

    const QString fileKey = digest(QFileInfo(path).absoluteFilePath().toUtf8());
    try {
        // A run that committed but stopped before trimming the file: its part is skipped, and trimmed now.
        QSqlQuery consumed =
            dmod.exec(QStringLiteral("SELECT UZUNLUK, OZET FROM AKTARILAN WHERE DOSYA = ?"), {fileKey});
        if (consumed.next()) {
            const int length = consumed.value(0).toInt();
            if (length > 0 && length <= read.size() &&
                digest(read.left(length)) == consumed.value(1).toString().trimmed()) {
                if (const QString problem = consumeReadLines(path, read.left(length)); !problem.isEmpty()) {
                    result.outcome = Outcome::FileUnreadable;
                    result.messageTitle = QStringLiteral("Dosya Hatası");
                    result.messageText = problem;
                    return result;
                }
                read = read.mid(length);
                result.log << QStringLiteral("Önceki aktarımda alınmış %1 bayt atlandı.").arg(length);
            }
        }
    } catch (const DbError &failure) {
        return databaseError(failure.message());
    }

    const QList<ParsedLine> lines = parseLines(read, *input.layout);
    result.log << QStringLiteral("Aktarım dosyası: %1 (%2 satır)").arg(path).arg(lines.size());

    try {
        BulkTransaction transaction(dmod);
        ImportRun(dmod, input, result, progress).execute(lines, lineCount);
        dmod.exec(QStringLiteral("UPDATE OR INSERT INTO AKTARILAN (DOSYA, UZUNLUK, OZET) VALUES (?, ?, ?) "
                                 "MATCHING (DOSYA)"),
                  {fileKey, int(read.size()), digest(read)});
        transaction.commit();
    } catch (const DbError &failure) {
        return databaseError(failure.message());
    }
    if (input.committed)
        input.committed();

    if (const QString problem = consumeReadLines(path, read); !problem.isEmpty()) {
        result.problems << problem;
    } else {
        try {
            dmod.exec(QStringLiteral("UPDATE AKTARILAN SET UZUNLUK = 0 WHERE DOSYA = ?"), {fileKey});
        } catch (const DbError &) {
            // Harmless: the trimmed file no longer starts with the recorded bytes.
        }
    }
    settings.setLoadedDate(loadedDateText(now));
    if (!settings.save())
        result.problems << QStringLiteral("Ayar dosyası yazılamadı: ") + settings.filePath();

    const QString temp = settings.tempFolder();
    const auto writeBlock = [&](const QString &target, const QStringList &blockLines) {
        if (appendToFile(target, logBlock(now, blockLines)))
            result.log << QStringLiteral("Yazıldı: ") + target;
        else
            result.problems << QStringLiteral("Dosya yazılamadı: ") + target;
    };
    if (result.counters.errorSum() > 0) {
        QStringList errorLines;
        for (const ImportError &error : std::as_const(result.errors))
            errorLines << error.line;
        writeBlock(monthlyErrorFile(temp, now.date()), errorLines);
        writeBlock(yearlyErrorFile(temp, now.date()), errorLines);
    }
    if (!result.imported.isEmpty())
        writeBlock(transferFile(temp, now.date()), result.imported);
    logRun();
    return result;
}
