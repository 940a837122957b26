#pragma once

#include "attendance/Shift.h"
#include "calendar/WorkGroup.h"

#include <QByteArray>

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <optional>

class TDmod;
struct DayRow;

// One GIRCIK row. A NULL date is an invalid QDate (it sorts before every day); NULL minutes read as 0.
struct DayPunch
{
    int sequence = 0;              // SIRA
    QDate entryDate;               // GTARIH
    bool hasEntry = false;         // GSAAT is not NULL
    QString entryText;             // GSAAT
    int entryMinute = 0;           // GDAKIKA
    QDate exitDate;                // CTARIH
    bool hasExit = false;          // CSAAT is not NULL
    QString exitText;              // CSAAT
    int exitMinute = 0;            // CDAKIKA
    std::optional<int> department; // BOLUM
};

// One OZELIZIN row; NULL minutes read as 0.
struct DayLeave
{
    int sequence = 0; // SIRA
    QDate date;
    int start = 0;          // BASDAKIKA
    int end = 0;            // BITDAKIKA
    bool hourly = false;    // SURESAAT IS NULL
    int fullDayMinutes = 0; // SUREDAKIKA
    int field = 0;          // EBALAN
    QString reason;         // MAZERET
    bool autoExit = false;  // OTOCIK "-1": the leave lasts until the shift's exit time
};

// One TATIL row.
struct HolidayDefinition
{
    int code = 0;
    QString name;
    int minutes = 0; // HSURE
    int field = 0;   // HSBALAN
    QString kind;    // HTUR
};

// What the day computation needs of the run: read once per run.
struct RunTables
{
    QHash<int, Shift> shifts;
    QList<int> fieldCodes;          // BORDRO.KOD in code order: the payroll columns of PUANTAJ
    QHash<int, QString> fieldKinds; // BORDRO.KOD -> BKOD
    QHash<int, QString> fieldNames; // BORDRO.KOD -> AD, for the explanation of a day
    QHash<int, HolidayDefinition> holidays;
    QString overtimeDirection; // YUVARLA.SYON
    int overtimeStep = 0;      // YUVARLA.SAAT

    static RunTables load(const TDmod &dmod); // throws DbError
};

// The person as the run reads him from KIMLIK. NULL numbers read as 0.
struct PersonInfo
{
    QString card;       // PKNO
    QDate hired;        // IGTARIH
    QDate left;         // ICTARIH
    int group = 0;      // GRUP
    int department = 0; // BOLUM
};

// Everything the database says about one person and day.
struct DayInputs
{
    QDate date;
    QList<DayPunch> records; // the gathered records, in the order of the gathering statement
    std::optional<DayLeave> fullDayLeave;
    QList<DayLeave> hourlyLeaves;       // hourly leave of D-1, D and D+1, in gathering order
    std::optional<int> shiftOverride;   // PERPLANMES.MESAIKOD
    QHash<int, int> planShifts;         // PLANA of the group and day: sub-group -> MTKOD
    std::optional<int> holidayOverride; // PERPLANTAT.TATILKOD
    std::optional<int> planHoliday;     // PLANG.TTKOD of the group and day (0 for a NULL code)
};

// Whether a record belongs to the records gathered for day: its dates lie at most two days around the day
// in one of the thirteen date combinations of the gathering statement.
bool isGatheredFor(const DayPunch &record, const QDate &day);

// Reads a person's whole day range in a few statements and hands out the inputs of each day.
// Plan rows are kept per group, so a run ordered by group reads each group's plan once.
class PersonRangeReader
{
public:
    PersonRangeReader(const TDmod &dmod, const QDate &first, const QDate &last);

    // Reads the person's records, leave and overrides for days first..last (within the run's range).
    void load(const PersonInfo &person, const QDate &first, const QDate &last);
    DayInputs day(const QDate &date) const;

private:
    void loadGroupPlan(int group);

    QDate m_runFirst;
    QDate m_runLast;
    QSqlQuery m_records;
    QSqlQuery m_leave;
    QSqlQuery m_overrides;
    QSqlQuery m_planShifts;
    QSqlQuery m_planHolidays;
    int m_loadedGroup = -1;
    QList<DayPunch> m_punches;
    QList<DayLeave> m_leaves;
    QHash<QDate, int> m_shiftOverrides;
    QHash<QDate, int> m_holidayOverrides;
    QHash<QDate, QHash<int, int>> m_planShiftRows;
    QHash<QDate, int> m_planHolidayRows;
};

// Writes a person's PUANTAJ rows of a run in place of the ones the run replaces: the rows of the person's
// days first..last, and those before hiring or after leaving. A new row of a day takes over a replaced row
// of the same day (one UPDATE that sets every stored column), others are inserted, and the replaced rows
// left over are deleted when the person is done. A replaced row that already holds exactly what would be
// written is left untouched: a rerun over unchanged inputs writes only the days that changed. The table ends
// up holding exactly what deleting the replaced rows and inserting the new ones gives, without the index
// entries of a deleted and an inserted row for every day the run writes again.
class PuantajWriter
{
public:
    PuantajWriter(const TDmod &dmod, const RunTables &tables); // throws DbError

    // The rows to be replaced: PKNO = card and TARIH in first..last, before hired or after left (an
    // invalid date stands for none).
    void beginPerson(const QString &card, const QDate &first, const QDate &last, const QDate &hired,
                     const QDate &left);
    void write(const DayRow &row);
    // Deletes the replaced rows that no new row took over.
    void endPerson();

private:
    const RunTables &m_tables;
    // One statement for each combination of a hiring and a leaving date (bit 0 hired, bit 1 left): a branch
    // comparing TARIH with a missing date would walk the person's whole history in the index to match
    // nothing.
    std::array<QSqlQuery, 4> m_replacedKeys; // RDB$DB_KEY, TARIH
    std::array<QSqlQuery, 4> m_replacedRows; // and the stored values
    static constexpr int StoredValuesColumn = 2;
    int m_othersNullColumn = 0;      // 1 when the columns the run leaves out are all NULL
    QSqlQuery *m_replaced = nullptr; // the current person's, which the row images belong to
    bool m_compare = true;           // whether stored values are read and compared
    static constexpr int CompareTrialRows = 300;
    int m_takenOver = 0; // rows taken over so far in the run
    int m_unchanged = 0; // and of those, rows that already held the new values
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_remove;
    struct StoredRow
    {
        QByteArray key;   // RDB$DB_KEY
        QByteArray image; // the stored values as the engine hands them over; empty: rewrite regardless
    };
    QHash<QDate, QList<StoredRow>> m_reusable; // the replaced rows in first..last, by day
    QList<QByteArray> m_doomed;                // RDB$DB_KEY of those outside it
};

// The same inputs read with the day's own statements, one day at a time (the explanation of a day uses it).
DayInputs readDayInputs(const TDmod &dmod, const PersonInfo &person, const QDate &date); // throws DbError

// The KIMLIK row of a card; std::nullopt when there is none. Throws DbError.
std::optional<PersonInfo> readPerson(const TDmod &dmod, const QString &card);
