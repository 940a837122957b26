/*
 * Reads and writes the special cards in MKART, and applies a punched special card to the OZELIZIN
 * leave rows of the person whose punch came just before it. SpecialCardPass keeps the database,
 * the terminal layout, a repeat tolerance and the key option, all fixed at construction. apply
 * first checks the card's own time limit. A department card then marks the new record. A whole-day
 * leave card replaces the person's leave rows for that date. An hourly leave card goes to
 * applyHourly, which either fills the open side of a half-finished row or inserts a new row.
 */
#include "SpecialCards.h"

#include "TerminalLayout.h"
#include "calendar/WorkGroup.h"
#include "convert/Conversions.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdlib>

namespace {

// An hourly leave record as the searches read it.
struct CardLeaveRow
{
    int sira = 0;
    QDate date;
    bool hasStart = false;
    int start = 0;
    bool hasEnd = false;
    int end = 0;
};

// Columns are read by position in SelectLeave's order. hasStart and hasEnd come from the time text
// columns, so a blank or null time leaves that side open even when its minute column reads 0.
QList<CardLeaveRow> leaveRecords(QSqlQuery query)
{
    QList<CardLeaveRow> records;
    while (query.next()) {
        CardLeaveRow record;
        record.sira = query.value(0).toInt();
        record.date = query.value(1).toDate();
        record.hasStart = !query.value(2).toString().trimmed().isEmpty();
        record.start = query.value(3).toInt();
        record.hasEnd = !query.value(4).toString().trimmed().isEmpty();
        record.end = query.value(5).toInt();
        records << record;
    }
    return records;
}

// KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS.
QVariantList cardValues(const SpecialCard &card)
{
    // For a department card, the leave-only columns MAK, ITUR, MAZERET, ISURE and ITIP get typed
    // nulls. The value order matches the column lists of the INSERT and UPDATE statements.
    if (!card.isLeave()) {
        const QVariant noNumber(QMetaType::fromType<int>());
        const QVariant noText(QMetaType::fromType<QString>());
        return {card.card, card.tolerance, card.kind, noNumber, card.field,
                noText,    noText,         noNumber,  noText,   card.autoExit};
    }
    return {card.card, card.tolerance, card.kind,        card.maxLeave,   card.field,
            card.paid, card.excuse,    card.leaveLength, card.lengthKind, card.autoExit};
}

// The text ends in "AND " so each caller appends its own condition. The first bound value is
// always the person's PKNO.
const QString SelectLeave = QStringLiteral(
    "SELECT SIRA, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA FROM OZELIZIN WHERE PKNO = ? AND ");

} // namespace

// A missing or null column reads as 0 or as an empty string through QVariant conversion.
SpecialCard SpecialCard::fromRecord(const QSqlRecord &record)
{
    const auto number = [&](const char *column) { return record.value(QLatin1String(column)).toInt(); };
    const auto text = [&](const char *column) { return record.value(QLatin1String(column)).toString(); };
    SpecialCard card;
    card.card = text("KART");
    card.tolerance = number("TOLERANS");
    card.kind = text("KTUR");
    card.maxLeave = number("MAK");
    card.field = number("ALAN");
    card.paid = text("ITUR");
    card.excuse = text("MAZERET");
    card.leaveLength = number("ISURE");
    card.lengthKind = text("ITIP");
    card.autoExit = text("CIKIS");
    return card;
}

// When MKART holds the same KART more than once, the first row the query returns is kept.
QHash<QString, SpecialCard> loadSpecialCards(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT * FROM MKART"));
    QHash<QString, SpecialCard> cards;
    while (query.next()) {
        const SpecialCard card = SpecialCard::fromRecord(query.record());
        if (!cards.contains(card.card))
            cards.insert(card.card, card);
    }
    return cards;
}

void insertSpecialCard(const TDmod &dmod, const SpecialCard &card)
{
    dmod.exec(QStringLiteral(
                  "INSERT INTO MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              cardValues(card));
}

// oldCard is bound last, for the WHERE clause, so an update can also change the card number.
void updateSpecialCard(const TDmod &dmod, const QString &oldCard, const SpecialCard &card)
{
    dmod.exec(
        QStringLiteral("UPDATE MKART SET KART = ?, TOLERANS = ?, KTUR = ?, MAK = ?, ALAN = ?, ITUR = ?, "
                       "MAZERET = ?, ISURE = ?, ITIP = ?, CIKIS = ? WHERE KART = ?"),
        cardValues(card) << oldCard);
}

SpecialCardPass::SpecialCardPass(const TDmod &dmod, const TerminalLayout &layout, int tolerance,
                                 bool keyOption)
    : m_dmod(dmod)
    , m_layout(layout)
    , m_tolerance(tolerance)
    , m_keyOption(keyOption)
{}

SpecialCardOutcome SpecialCardPass::apply(const SpecialCard &card, const SpecialCardPunch &punch, int &newRow)
{
    // For example, with a tolerance of 5, a previous punch at 480 and a card punch at 487, the gap
    // of 7 gives TimedOut. A tolerance of 0 turns this check off.
    if (card.tolerance > 0 && punch.minute - punch.previousMinute > card.tolerance)
        return SpecialCardOutcome::TimedOut;
    if (!card.isLeave()) {
        // A newRow below 1 means there is no new record to mark.
        if (newRow < 1)
            return punch.repeatedPunch ? SpecialCardOutcome::Repeat : SpecialCardOutcome::Invalid;
        // One department per new record: a second department card finds nothing to mark.
        newRow = -1;
        return SpecialCardOutcome::Department;
    }
    if (card.isWholeDay()) {
        // The punch counts as a repeat only if the same day already has a whole-day row with the
        // same ALAN and excuse.
        if (punch.repeatedPunch && hasWholeDayLeave(card, punch))
            return SpecialCardOutcome::Repeat;
        // All leave rows of the person on that date are deleted, hourly ones included, before the
        // single whole-day row is written.
        m_dmod.exec(QStringLiteral("DELETE FROM OZELIZIN WHERE PKNO = ? AND TARIH = ?"),
                    {punch.previousCard, punch.date});
        m_dmod.exec(
            QStringLiteral("INSERT INTO OZELIZIN (SIRA, PKNO, EBALAN, SUREDAKIKA, SURESAAT, TARIH, TIP, "
                           "MAZERET) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {m_dmod.nextKey(QStringLiteral("OZELIZIN"), QStringLiteral("SIRA")), punch.previousCard,
             card.field, card.leaveLength, MinutesToTime(card.leaveLength), punch.date, card.paid,
             card.excuse});
        return SpecialCardOutcome::Applied;
    }
    return applyHourly(card, punch);
}

SpecialCardOutcome SpecialCardPass::applyHourly(const SpecialCard &card, const SpecialCardPunch &punch)
{
    // A punch within the tolerance of an existing start or end is never applied again.
    if (isRepeat(punch))
        return SpecialCardOutcome::Repeat;
    const int t = punch.minute;
    const QDate day = punch.date;
    // Without the key option, the punch's key is ignored and the open rows decide its role. The
    // query reads rows that have only a start, dated today or tomorrow, and rows that have only an
    // end, dated today or yesterday. The results are ordered by date, with the latest start first
    // within each date.
    if (!m_keyOption) {
        const QList<CardLeaveRow> records = leaveRecords(m_dmod.exec(
            SelectLeave +
                QStringLiteral("((TARIH = ? AND BITSAAT IS NULL) OR (TARIH = ? AND BITSAAT IS NULL) OR "
                               "(TARIH = ? AND BASSAAT IS NULL) OR (TARIH = ? AND BASSAAT IS NULL)) AND "
                               "SURESAAT IS NULL ORDER BY TARIH, BASDAKIKA, BITDAKIKA DESC"),
            {punch.previousCard, day, day.addDays(1), day, day.addDays(-1)}));
        for (const CardLeaveRow &record : records) {
            if (record.hasStart) {
                const int b = record.start;
                const int dayTurn = turnOver(punch, b);
                // Without a work group, dayTurn is 0. For example, a row dated today that started
                // at 600 is closed by a punch at 720, because 600 < 720 and 0 < 720. A row dated
                // tomorrow is closed only by a punch earlier than both its start and the
                // turn-over.
                if ((record.date == day && b < t && dayTurn < t) ||
                    (record.date == day.addDays(1) && t < b && t < dayTurn)) {
                    setEnd(punch, record.sira);
                    return SpecialCardOutcome::Applied;
                }
            } else if (record.hasEnd) {
                // A record that lacks its start takes the day turn-over time of its end.
                const int e = record.end;
                const int dayTurn = turnOver(punch, e);
                if ((record.date == day && t < e && dayTurn < t) ||
                    (record.date == day.addDays(-1) && t < e && t < dayTurn)) {
                    setStart(punch, record.sira);
                    return SpecialCardOutcome::Applied;
                }
            }
        }
        // When no open row matches, the punch starts a new row.
        insertRecord(card, punch, true);
        return SpecialCardOutcome::Applied;
    }
    if (m_layout.isEntryKey(punch.key)) {
        const QList<CardLeaveRow> records = leaveRecords(m_dmod.exec(
            SelectLeave + QStringLiteral("(TARIH = ? OR TARIH = ?) AND BASSAAT IS NULL AND SURESAAT IS "
                                         "NULL ORDER BY TARIH, BITDAKIKA DESC"),
            {punch.previousCard, day, day.addDays(1)}));
        for (const CardLeaveRow &record : records) {
            // With an entry key, the punch fills the start of a row that has only an end. That row
            // is either dated today with its end after the punch, or dated tomorrow with its end
            // before the punch.
            if ((record.date == day && record.end > t) || (record.date == day.addDays(1) && record.end < t)) {
                setStart(punch, record.sira);
                return SpecialCardOutcome::Applied;
            }
        }
        insertRecord(card, punch, true);
        return SpecialCardOutcome::Applied;
    }
    const QList<CardLeaveRow> records = leaveRecords(m_dmod.exec(
        SelectLeave + QStringLiteral("(TARIH = ? OR TARIH = ?) AND BITSAAT IS NULL AND SURESAAT IS NULL "
                                     "ORDER BY TARIH, BASDAKIKA DESC"),
        {punch.previousCard, day, day.addDays(-1)}));
    for (const CardLeaveRow &record : records) {
        // With an exit key, the punch fills the end of a row that has only a start. That row is
        // either dated today with its start before the punch, or dated yesterday with its start
        // after the punch.
        if ((record.date == day && record.start < t) ||
            (record.date == day.addDays(-1) && record.start > t)) {
            setEnd(punch, record.sira);
            return SpecialCardOutcome::Applied;
        }
    }
    insertRecord(card, punch, false);
    return SpecialCardOutcome::Applied;
}

bool SpecialCardPass::isRepeat(const SpecialCardPunch &punch) const
{
    const QList<CardLeaveRow> records = leaveRecords(m_dmod.exec(
        SelectLeave + QStringLiteral("TARIH = ? AND SURESAAT IS NULL"), {punch.previousCard, punch.date}));
    for (const CardLeaveRow &record : records) {
        // For example, with m_tolerance set to 2, a row starting at 600 makes a punch at 601 a
        // repeat. Whole-day rows are excluded by SURESAAT IS NULL.
        if ((record.hasStart && std::abs(record.start - punch.minute) <= m_tolerance) ||
            (record.hasEnd && std::abs(record.end - punch.minute) <= m_tolerance))
            return true;
    }
    return false;
}

bool SpecialCardPass::hasWholeDayLeave(const SpecialCard &card, const SpecialCardPunch &punch) const
{
    QSqlQuery query = m_dmod.exec(QStringLiteral("SELECT COUNT(*) FROM OZELIZIN WHERE PKNO = ? AND TARIH = ? "
                                                 "AND SURESAAT IS NOT NULL AND EBALAN = ? AND MAZERET = ?"),
                                  {punch.previousCard, punch.date, card.field, card.excuse});
    return query.next() && query.value(0).toInt() > 0;
}

int SpecialCardPass::turnOver(const SpecialCardPunch &punch, int minute) const
{
    // Without a work group, the turn-over is 0.
    return punch.group ? punch.group->importTurnOver(minute) : 0;
}

QString SpecialCardPass::storedTime(const SpecialCardPunch &punch) const
{
    // The punch's own five-character time text is kept as it was read. Any other length is rebuilt
    // from the minute.
    return punch.timeText.size() == 5 ? punch.timeText : MinutesToTime(punch.minute);
}

void SpecialCardPass::setEnd(const SpecialCardPunch &punch, int sira)
{
    m_dmod.exec(QStringLiteral("UPDATE OZELIZIN SET BITSAAT = ?, BITDAKIKA = ? WHERE PKNO = ? AND SIRA = ?"),
                {storedTime(punch), punch.minute, punch.previousCard, sira});
}

void SpecialCardPass::setStart(const SpecialCardPunch &punch, int sira)
{
    m_dmod.exec(QStringLiteral("UPDATE OZELIZIN SET BASSAAT = ?, BASDAKIKA = ? WHERE PKNO = ? AND SIRA = ?"),
                {storedTime(punch), punch.minute, punch.previousCard, sira});
}

void SpecialCardPass::insertRecord(const SpecialCard &card, const SpecialCardPunch &punch, bool punchIsStart)
{
    const QVariant none(QMetaType::fromType<int>());
    const QVariant noText(QMetaType::fromType<QString>());
    // The other side is the punch minute plus maxLeave, whichever side the punch fills, and it is
    // not wrapped past midnight. For example, a start at 540 with a maxLeave of 120 ends at 660. A
    // maxLeave below 1 leaves the other side null, so the row stays open.
    const bool hasOther = card.maxLeave >= 1;
    const int other = punch.minute + card.maxLeave;
    const QVariant otherTime = hasOther ? QVariant(MinutesToTime(other)) : noText;
    const QVariant otherMinute = hasOther ? QVariant(other) : none;
    const QVariant punchTime = storedTime(punch);
    const QVariant punchMinute = punch.minute;
    m_dmod.exec(
        QStringLiteral("INSERT INTO OZELIZIN (SIRA, PKNO, EBALAN, TARIH, TIP, MAZERET, BASSAAT, BASDAKIKA, "
                       "BITSAAT, BITDAKIKA, OTOCIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m_dmod.nextKey(QStringLiteral("OZELIZIN"), QStringLiteral("SIRA")), punch.previousCard, card.field,
         punch.date, card.paid, card.excuse, punchIsStart ? punchTime : otherTime,
         punchIsStart ? punchMinute : otherMinute, punchIsStart ? otherTime : punchTime,
         punchIsStart ? otherMinute : punchMinute, card.autoExit});
}
