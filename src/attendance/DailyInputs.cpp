/*
 * Reads from the database what the day computation needs and writes its PUANTAJ rows back.
 * RunTables::load reads the per-run lookup tables. PersonRangeReader prepares its statements once,
 * reads a person's whole range with load and keeps a group's plan across people; day then filters
 * the loaded rows for one date. readDayInputs gives the same DayInputs for a single day through
 * per-day statements. PuantajWriter is driven per person as beginPerson, any number of write
 * calls, then endPerson: it reuses the replaced rows by day, inserts the rest and deletes what is
 * left over.
 */
#include "DailyInputs.h"

#include "attendance/DayCalculator.h"
#include "storage/DirectConnection.h"
#include "storage/TDmod.h"

#include <QVariant>

namespace {

// The positions are fixed: punchFrom reads them by index 0..7, and the range statement's ORDER BY
// 8, 2, 5, 4, 7, 1 names BOLUM, GTARIH, CTARIH, GDAKIKA, CDAKIKA, SIRA, the order of RecordOrder.
const QString RecordColumns = QStringLiteral("SIRA, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA, BOLUM");
// SIRA breaks ties between records whose dates and minutes are equal, so every reading keeps one order.
const QString RecordOrder = QStringLiteral(" ORDER BY BOLUM, GTARIH, CTARIH, GDAKIKA, CDAKIKA, SIRA");
// leaveFrom reads these columns by index, so their order must not change without it.
const QString LeaveColumns =
    QStringLiteral("SIRA, TARIH, BASDAKIKA, BITDAKIKA, SURESAAT, SUREDAKIKA, EBALAN, MAZERET, OTOCIK");
const QString LeaveOrder = QStringLiteral(" ORDER BY TARIH, BASDAKIKA, BITDAKIKA, SIRA");

// Turns NULL into an invalid QDate, which the gathering test, the clamping and isHourlyFor treat
// as no date.
QDate dateOf(const QVariant &value)
{
    return value.isNull() ? QDate() : value.toDate();
}

// hasEntry and hasExit come from the text columns and not the minutes, because a NULL minute reads
// as 0 and would look like midnight.
DayPunch punchFrom(const QSqlQuery &query)
{
    DayPunch record;
    record.sequence = query.value(0).toInt();
    record.entryDate = dateOf(query.value(1));
    record.hasEntry = !query.value(2).isNull();
    record.entryText = query.value(2).toString();
    record.entryMinute = query.value(3).toInt();
    record.exitDate = dateOf(query.value(4));
    record.hasExit = !query.value(5).isNull();
    record.exitText = query.value(5).toString();
    record.exitMinute = query.value(6).toInt();
    if (!query.value(7).isNull())
        record.department = query.value(7).toInt();
    return record;
}

DayLeave leaveFrom(const QSqlQuery &query)
{
    DayLeave leave;
    leave.sequence = query.value(0).toInt();
    leave.date = dateOf(query.value(1));
    leave.start = query.value(2).toInt();
    leave.end = query.value(3).toInt();
    // SURESAAT NULL marks an hourly leave, while SUREDAKIKA above 0 marks a full-day one (see
    // isFullDay).
    leave.hourly = query.value(4).isNull();
    leave.fullDayMinutes = query.value(5).toInt();
    leave.field = query.value(6).toInt();
    leave.reason = query.value(7).toString();
    // Only a trimmed text of exactly -1 sets it; any other value, NULL included, leaves it false.
    leave.autoExit = query.value(8).toString().trimmed() == QLatin1String("-1");
    return leave;
}

// Only the leave's own date counts, and a SUREDAKIKA of 0 or below never makes a full day.
bool isFullDay(const DayLeave &leave, const QDate &day)
{
    return leave.date == day && leave.fullDayMinutes > 0;
}

// An hourly leave of the day before, the day itself or the day after: a leave of 04.03 is offered
// to 03.03, 04.03 and 05.03. QDate::daysTo returns 0 when a date is invalid, so without the
// isValid test an undated leave would match every day.
bool isHourlyFor(const DayLeave &leave, const QDate &day)
{
    return leave.hourly && leave.date.isValid() && std::abs(day.daysTo(leave.date)) <= 1;
}

} // namespace

RunTables RunTables::load(const TDmod &dmod)
{
    RunTables tables;
    tables.shifts = loadShifts(dmod);
    // fieldCodes keeps KOD order; PuantajWriter builds its insert from that list.
    QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, BKOD, AD FROM BORDRO ORDER BY KOD"));
    while (fields.next()) {
        const int code = fields.value(0).toInt();
        tables.fieldCodes << code;
        tables.fieldKinds.insert(code, fields.value(1).toString().trimmed());
        tables.fieldNames.insert(code, fields.value(2).toString());
    }
    QSqlQuery holidays = dmod.exec(QStringLiteral("SELECT KOD, AD, HSURE, HSBALAN, HTUR FROM TATIL"));
    while (holidays.next()) {
        const HolidayDefinition holiday{holidays.value(0).toInt(), holidays.value(1).toString(),
                                        holidays.value(2).toInt(), holidays.value(3).toInt(),
                                        holidays.value(4).toString().trimmed()};
        // For a repeated KOD the first row read wins; TATIL is read without ORDER BY, so the
        // database decides which row that is.
        if (!tables.holidays.contains(holiday.code))
            tables.holidays.insert(holiday.code, holiday);
    }
    QSqlQuery rounding = dmod.exec(QStringLiteral("SELECT SAAT, SYON FROM YUVARLA"));
    // Only the first YUVARLA row is read; with none, overtimeStep stays 0 and the direction empty.
    if (rounding.next()) {
        tables.overtimeStep = rounding.value(0).toInt();
        tables.overtimeDirection = rounding.value(1).toString().trimmed();
    }
    return tables;
}

// Tests in memory what readDayInputs' statement selects. For day D, an entry-only record needs its
// entry in D-1..D+1, and an exit-only record its exit in D-1..D+1. With both dates, the pairs are
// entry D-2 with exit D-1, entry D-1 with exit D-1 or D, entry D with exit D or D+1, and entry D+1
// with exit D+1 or D+2. That makes 3+3+7 = 13 cases. A record from 02.03 to 03.03 is gathered for
// 01.03, 02.03, 03.03 and 04.03.
bool isGatheredFor(const DayPunch &record, const QDate &day)
{
    const bool hasEntryDate = record.entryDate.isValid();
    const bool hasExitDate = record.exitDate.isValid();
    if (!hasEntryDate && !hasExitDate)
        return false;
    if (!hasEntryDate) {
        const qint64 exit = day.daysTo(record.exitDate);
        return exit >= -1 && exit <= 1;
    }
    const qint64 entry = day.daysTo(record.entryDate);
    if (!hasExitDate)
        return entry >= -1 && entry <= 1;
    const qint64 exit = day.daysTo(record.exitDate);
    switch (entry) {
    case -2:
        return exit == -1;
    case -1:
        return exit == -1 || exit == 0;
    case 0:
        return exit == 0 || exit == 1;
    case 1:
        return exit == 1 || exit == 2;
    default:
        return false;
    }
}

// The group plan statements use m_runFirst and m_runLast, not a person's clamped range, so a
// cached plan serves every person of the group.
PersonRangeReader::PersonRangeReader(const TDmod &dmod, const QDate &first, const QDate &last)
    : m_runFirst(first)
    , m_runLast(last)
    // Two branches, so that each reads its own index range instead of the person's whole history; the order
    // is that of the day's statement (by column position, as a union needs). The plans name the person's
    // indexes: without index statistics the optimizer takes the date index and reads the range of every
    // person for each one.
    , m_records(dmod.prepare(
          QStringLiteral("SELECT ") + RecordColumns +
          QStringLiteral(" FROM GIRCIK WHERE PKNO = ? AND GTARIH >= ? AND GTARIH <= ? "
                         "PLAN (GIRCIK INDEX (IX_GIRCIK_PKNO_GTARIH)) UNION ALL SELECT ") +
          RecordColumns +
          QStringLiteral(" FROM GIRCIK WHERE PKNO = ? AND GTARIH IS NULL AND CTARIH >= ? AND CTARIH <= ? "
                         "PLAN (GIRCIK INDEX (IX_GIRCIK_PKNO_CTARIH)) ORDER BY 8, 2, 5, 4, 7, 1")))
    , m_leave(dmod.prepare(QStringLiteral("SELECT ") + LeaveColumns +
                           QStringLiteral(" FROM OZELIZIN WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? "
                                          "PLAN (OZELIZIN INDEX (IX_OZELIZIN_PKNO_TARIH))") +
                           LeaveOrder))
    , m_overrides(dmod.prepare(QStringLiteral(
          "SELECT 1, TARIH, MESAIKOD FROM PERPLANMES WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? "
          "AND MESAIKOD IS NOT NULL UNION ALL "
          "SELECT 2, TARIH, TATILKOD FROM PERPLANTAT WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? "
          "AND TATILKOD IS NOT NULL ORDER BY 1, 2, 3")))
    , m_planShifts(
          dmod.prepare(QStringLiteral("SELECT TARIH, AGKOD, MTKOD FROM PLANA WHERE GKOD = ? AND TARIH >= ? "
                                      "AND TARIH <= ? PLAN (PLANA INDEX (IX_PLANA_GKOD_TARIH)) "
                                      "ORDER BY TARIH, AGKOD, MTKOD")))
    , m_planHolidays(dmod.prepare(QStringLiteral("SELECT TARIH, TTKOD FROM PLANG WHERE GKOD = ? AND TARIH >= "
                                                 "? AND TARIH <= ? ORDER BY TARIH, TTKOD")))
{}

// m_loadedGroup starts at -1, so the first call always reads. For each date and sub-group (AGKOD)
// only the first MTKOD in the statement's order is kept, and for each date only the first TTKOD.
void PersonRangeReader::loadGroupPlan(int group)
{
    if (group == m_loadedGroup)
        return;
    m_planShiftRows.clear();
    m_planHolidayRows.clear();
    TDmod::execPrepared(m_planShifts, {group, m_runFirst, m_runLast});
    while (m_planShifts.next()) {
        QHash<int, int> &day = m_planShiftRows[dateOf(m_planShifts.value(0))];
        const int subGroup = m_planShifts.value(1).toInt();
        if (!day.contains(subGroup))
            day.insert(subGroup, m_planShifts.value(2).toInt());
    }
    // finish releases the result, so the prepared statement can run again for the next group.
    m_planShifts.finish();
    TDmod::execPrepared(m_planHolidays, {group, m_runFirst, m_runLast});
    while (m_planHolidays.next()) {
        const QDate date = dateOf(m_planHolidays.value(0));
        if (!m_planHolidayRows.contains(date))
            m_planHolidayRows.insert(date, m_planHolidays.value(1).toInt());
    }
    m_planHolidays.finish();
    m_loadedGroup = group;
}

void PersonRangeReader::load(const PersonInfo &person, const QDate &first, const QDate &last)
{
    loadGroupPlan(person.group);

    m_punches.clear();
    // Widened bounds give isGatheredFor every candidate: dated entries from first-2 to last+1, and
    // undated entries by exit from first-1 to last+1. With first 10.03 and last 31.03 that is
    // GTARIH 08.03..01.04 and CTARIH 09.03..01.04. Rows read here that no day gathers are simply
    // never handed out.
    TDmod::execPrepared(m_records, {person.card, first.addDays(-2), last.addDays(1), person.card,
                                    first.addDays(-1), last.addDays(1)});
    while (m_records.next())
        m_punches << punchFrom(m_records);
    m_records.finish();

    m_leaves.clear();
    // first-1..last+1 also brings in the hourly leaves of the days next to the range.
    TDmod::execPrepared(m_leave, {person.card, first.addDays(-1), last.addDays(1)});
    while (m_leave.next())
        m_leaves << leaveFrom(m_leave);
    m_leave.finish();

    m_shiftOverrides.clear();
    m_holidayOverrides.clear();
    // Overrides need only first..last. Column 1 tags the branch, 1 for PERPLANMES and 2 for
    // PERPLANTAT. Under ORDER BY 1, 2, 3 the first code of a date comes first and is the one kept.
    TDmod::execPrepared(m_overrides, {person.card, first, last, person.card, first, last});
    while (m_overrides.next()) {
        QHash<QDate, int> &target = m_overrides.value(0).toInt() == 1 ? m_shiftOverrides : m_holidayOverrides;
        const QDate date = dateOf(m_overrides.value(1));
        if (!target.contains(date))
            target.insert(date, m_overrides.value(2).toInt());
    }
    m_overrides.finish();
}

// Works only on what load and loadGroupPlan kept and runs no statement; it is meant for dates
// within the range last given to load.
DayInputs PersonRangeReader::day(const QDate &date) const
{
    DayInputs inputs;
    inputs.date = date;
    for (const DayPunch &record : m_punches) {
        if (isGatheredFor(record, date))
            inputs.records << record;
    }
    for (const DayLeave &leave : m_leaves) {
        // With several full-day leaves on a date the lowest SIRA wins, as readDayInputs takes the
        // first row under ORDER BY SIRA.
        if (isFullDay(leave, date) &&
            (!inputs.fullDayLeave || leave.sequence < inputs.fullDayLeave->sequence))
            inputs.fullDayLeave = leave;
        if (isHourlyFor(leave, date))
            inputs.hourlyLeaves << leave;
    }
    if (const auto found = m_shiftOverrides.constFind(date); found != m_shiftOverrides.cend())
        inputs.shiftOverride = *found;
    if (const auto found = m_holidayOverrides.constFind(date); found != m_holidayOverrides.cend())
        inputs.holidayOverride = *found;
    // value() gives an empty hash for a date with no plan rows.
    inputs.planShifts = m_planShiftRows.value(date);
    if (const auto found = m_planHolidayRows.constFind(date); found != m_planHolidayRows.cend())
        inputs.planHoliday = *found;
    return inputs;
}

// The bindings follow the OR terms in order. First come the seven entry/exit pairs, from (D-2,
// D-1) to (D+1, D+2). Then the three entry-only dates and the three exit-only dates follow: the
// thirteen cases isGatheredFor tests.
DayInputs readDayInputs(const TDmod &dmod, const PersonInfo &person, const QDate &date)
{
    DayInputs inputs;
    inputs.date = date;
    const QDate before2 = date.addDays(-2), before = date.addDays(-1), after = date.addDays(1),
                after2 = date.addDays(2);
    QSqlQuery records =
        dmod.exec(QStringLiteral("SELECT ") + RecordColumns +
                      QStringLiteral(" FROM GIRCIK WHERE PKNO = ? AND ((GTARIH = ? AND CTARIH = ?) OR "
                                     "(GTARIH = ? AND CTARIH = ?) OR "
                                     "(GTARIH = ? AND CTARIH = ?) OR (GTARIH = ? AND CTARIH = ?) OR (GTARIH "
                                     "= ? AND CTARIH = ?) OR "
                                     "(GTARIH = ? AND CTARIH = ?) OR (GTARIH = ? AND CTARIH = ?) OR (GTARIH "
                                     "= ? AND CTARIH IS NULL) OR "
                                     "(GTARIH = ? AND CTARIH IS NULL) OR (GTARIH = ? AND CTARIH IS NULL) OR "
                                     "(GTARIH IS NULL AND CTARIH = ?) OR (GTARIH IS NULL AND CTARIH = ?) OR "
                                     "(GTARIH IS NULL AND CTARIH = ?))") +
                      RecordOrder,
                  {person.card, before2, before, before, before, before, date,  date,   date, date, after,
                   after,       after,   after,  after2, before, date,   after, before, date, after});
    while (records.next())
        inputs.records << punchFrom(records);

    QSqlQuery fullDay =
        dmod.exec(QStringLiteral("SELECT ") + LeaveColumns +
                      QStringLiteral(" FROM OZELIZIN WHERE PKNO = ? AND TARIH = ? AND SUREDAKIKA > 0 "
                                     "ORDER BY SIRA"),
                  {person.card, date});
    if (fullDay.next())
        inputs.fullDayLeave = leaveFrom(fullDay);

    QSqlQuery hourly = dmod.exec(QStringLiteral("SELECT ") + LeaveColumns +
                                     QStringLiteral(" FROM OZELIZIN WHERE PKNO = ? AND SURESAAT IS NULL AND "
                                                    "(TARIH = ? OR TARIH = ? OR TARIH = ?)") +
                                     LeaveOrder,
                                 {person.card, before, date, after});
    while (hourly.next())
        inputs.hourlyLeaves << leaveFrom(hourly);

    const QVariant shift =
        dmod.scalar(QStringLiteral("SELECT MESAIKOD FROM PERPLANMES WHERE PKNO = ? AND TARIH = ? "
                                   "AND MESAIKOD IS NOT NULL ORDER BY MESAIKOD"),
                    {person.card, date});
    if (shift.isValid())
        inputs.shiftOverride = shift.toInt();
    QSqlQuery plan = dmod.exec(QStringLiteral("SELECT AGKOD, MTKOD FROM PLANA WHERE GKOD = ? AND TARIH = ? "
                                              "ORDER BY AGKOD, MTKOD"),
                               {person.group, date});
    // Keeps the first MTKOD of each AGKOD in the statement's order, as loadGroupPlan does.
    while (plan.next()) {
        if (!inputs.planShifts.contains(plan.value(0).toInt()))
            inputs.planShifts.insert(plan.value(0).toInt(), plan.value(1).toInt());
    }

    const QVariant holiday =
        dmod.scalar(QStringLiteral("SELECT TATILKOD FROM PERPLANTAT WHERE PKNO = ? AND TARIH = ? "
                                   "AND TATILKOD IS NOT NULL ORDER BY TATILKOD"),
                    {person.card, date});
    if (holiday.isValid())
        inputs.holidayOverride = holiday.toInt();
    QSqlQuery planHoliday =
        dmod.exec(QStringLiteral("SELECT TTKOD FROM PLANG WHERE GKOD = ? AND TARIH = ? ORDER BY TTKOD"),
                  {person.group, date});
    if (planHoliday.next())
        inputs.planHoliday = planHoliday.value(0).toInt();
    return inputs;
}

// When a card has several KIMLIK rows, the first in PS order is taken; NULL dates become invalid
// and NULL numbers 0.
std::optional<PersonInfo> readPerson(const TDmod &dmod, const QString &card)
{
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT PKNO, IGTARIH, ICTARIH, GRUP, BOLUM FROM KIMLIK WHERE PKNO = ? ORDER BY PS"),
        {card});
    if (!query.next())
        return std::nullopt;
    return PersonInfo{query.value(0).toString(), dateOf(query.value(1)), dateOf(query.value(2)),
                      query.value(3).toInt(), query.value(4).toInt()};
}

// Every statement is prepared once per run. The UPDATE assigns the insert's columns in the
// insert's order, so write can pass the insert's value list and append the key. The other stored
// columns come from the system tables, computed columns excluded.
PuantajWriter::PuantajWriter(const TDmod &dmod, const RunTables &tables)
    : m_tables(tables)
{
    const QString insert = puantajInsertStatement(tables.fieldCodes);
    // Takes the text between the first '(' and the next ')': for INSERT INTO PUANTAJ (PKNO, TARIH,
    // ...) VALUES (...) that is the column list.
    const QStringList columns =
        insert.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
    QStringList assignments;
    QStringList stored;
    for (const QString &column : columns) {
        assignments << column.trimmed() + QStringLiteral(" = ?");
        stored << column.trimmed();
    }
    // A stored column the insert leaves out is NULL in an inserted row; so it is in a row taken over.
    QStringList othersNull;
    QSqlQuery others = dmod.exec(QStringLiteral(
        "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
        "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'PUANTAJ' AND F.RDB$COMPUTED_BLR IS NULL"));
    while (others.next()) {
        const QString column = others.value(0).toString();
        if (!stored.contains(column)) {
            assignments << column + QStringLiteral(" = NULL");
            othersNull << column + QStringLiteral(" IS NULL");
        }
    }
    others.finish();
    m_insert = dmod.prepare(insert);
    m_update = dmod.prepare(QStringLiteral("UPDATE PUANTAJ SET ") + assignments.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE RDB$DB_KEY = ?"));
    m_remove = dmod.prepare(QStringLiteral("DELETE FROM PUANTAJ WHERE RDB$DB_KEY = ?"));
    // With the stored values come the columns the insert writes, in its order, and whether the columns it
    // leaves out are all NULL.
    const QString withValues =
        QStringLiteral(", ") + stored.join(QStringLiteral(", ")) + QStringLiteral(", ") +
        (othersNull.isEmpty()
             ? QStringLiteral("1")
             : QStringLiteral("IIF(%1, 1, 0)").arg(othersNull.join(QStringLiteral(" AND "))));
    // DB_KEY and TARIH take columns 0 and 1, and the stored values start at 2, so with 20 stored
    // columns the flag is column 22.
    m_othersNullColumn = StoredValuesColumn + int(stored.size());
    // Each branch names the card, so that each reads its own range of the person's index.
    for (size_t shape = 0; shape < m_replacedKeys.size(); ++shape) {
        QString condition = QStringLiteral(" FROM PUANTAJ WHERE (PKNO = ? AND TARIH >= ? AND TARIH <= ?)");
        QStringList indexes{QStringLiteral("IX_PUANTAJ_PKNO_TARIH")};
        if (shape & 1) {
            condition += QStringLiteral(" OR (PKNO = ? AND TARIH < ?)");
            indexes << indexes.first();
        }
        if (shape & 2) {
            condition += QStringLiteral(" OR (PKNO = ? AND TARIH > ?)");
            indexes << indexes.first();
        }
        condition += QStringLiteral(" PLAN (PUANTAJ INDEX (") + indexes.join(QStringLiteral(", ")) +
                     QStringLiteral("))");
        m_replacedKeys[shape] = dmod.prepare(QStringLiteral("SELECT RDB$DB_KEY, TARIH") + condition);
        m_replacedRows[shape] =
            dmod.prepare(QStringLiteral("SELECT RDB$DB_KEY, TARIH") + withValues + condition);
    }
}

// Binds card, first, last, then card and hired, then card and left, in the order the shape's
// branches take them. Rows dated outside first..last come only from the hiring or leaving branches
// and are set aside for deletion; the rest are kept per day.
void PuantajWriter::beginPerson(const QString &card, const QDate &first, const QDate &last,
                                const QDate &hired, const QDate &left)
{
    m_reusable.clear();
    m_doomed.clear();
    QVariantList values{card, first, last};
    if (hired.isValid())
        values << card << hired;
    if (left.isValid())
        values << card << left;
    const size_t shape = (hired.isValid() ? 1 : 0) | (left.isValid() ? 2 : 0);
    // m_replaced keeps the statement whose result the images belong to, since write compares
    // against that result.
    m_replaced = m_compare ? &m_replacedRows[shape] : &m_replacedKeys[shape];
    QSqlQuery &replaced = *m_replaced;
    TDmod::execPrepared(replaced, values);
    while (replaced.next()) {
        const QByteArray key = replaced.value(0).toByteArray();
        const QDate date = dateOf(replaced.value(1));
        if (date < first || date > last) {
            m_doomed.append(key);
            continue;
        }
        // A row with a value in a column the run leaves out is rewritten whatever the others hold.
        const bool comparable = m_compare && replaced.value(m_othersNullColumn).toInt() == 1;
        // A day with several old rows keeps them in the order read, and write takes them from the
        // front.
        m_reusable[date].append({key, comparable ? DirectConnection::rowImage(replaced) : QByteArray()});
    }
    replaced.finish();
}

// Each new row of a day takes over one old row of that day. With two old rows and three new ones,
// two rows are updated or left as they are and one is inserted. With three old rows and one new
// one, two are left for endPerson to delete.
void PuantajWriter::write(const DayRow &row)
{
    QVariantList values = puantajRowValues(row, m_tables);
    const auto found = m_reusable.find(row.date);
    if (found == m_reusable.end() || found->isEmpty()) {
        TDmod::execPrepared(m_insert, values);
        return;
    }
    const StoredRow taken = found->takeFirst();
    ++m_takenOver;
    // An empty image, when comparison is off or the left-out columns held a value, always leads to
    // the update.
    if (!taken.image.isEmpty() &&
        DirectConnection::imageHolds(*m_replaced, taken.image, StoredValuesColumn, m_insert, values)) {
        ++m_unchanged;
        return;
    }
    // The key goes last, for the WHERE RDB$DB_KEY = ? that follows the assignments.
    values << taken.key;
    TDmod::execPrepared(m_update, values);
}

void PuantajWriter::endPerson()
{
    // Leftover reusable rows join the doomed keys, and each is deleted by its own execution; both
    // containers are cleared for the next person.
    for (const QList<StoredRow> &rows : std::as_const(m_reusable)) {
        for (const StoredRow &row : rows)
            m_doomed << row.key;
    }
    for (const QByteArray &key : std::as_const(m_doomed))
        TDmod::execPrepared(m_remove, {key});
    m_reusable.clear();
    m_doomed.clear();
    // Reading a stored row's values costs about a third of what rewriting it costs: once the run has seen
    // that most rows it takes over change, it stops reading them.
    if (m_compare && m_takenOver >= CompareTrialRows && m_unchanged * 3 < m_takenOver)
        m_compare = false;
}
