#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Dialogs;
class Session;
class TDmod;

namespace Punches {

// The dates and times typed into the add or correction window; -1 minutes: no time given.
struct ManualTimes
{
    QDate entryDate;
    int entryMinute = -1;
    QDate exitDate;
    int exitMinute = -1;
};

// The field a failed check sends the focus to.
enum class CheckFocus { None, EntryDate, EntryTime, Persons };

// The checks of both windows in their order; the failure is reported through dialogs. personCount is the
// number of chosen persons in the add window, -1 in the correction window (no person check there).
CheckFocus checkManualTimes(Dialogs &dialogs, const ManualTimes &times, int personCount);

// The manual punch character: the first character of the setting, null when it is blank.
QVariant manualCharacter(const Session &session);

// A draw from 0 to bound - 1 that spreads the added times of a crew around the given time.
struct ToleranceDraw
{
    std::function<int(int bound)> draw;
    // Draws from the program's shared generator, seeded by the system once: persons stored within the same
    // clock tick still get times of their own.
    static ToleranceDraw systemRandom();
};

struct ManualAddition
{
    ManualTimes times;
    int entryTolerance = 0; // minutes either side
    int exitTolerance = 0;
    QStringList cards; // in list order; blank lines are skipped
};

// Stores the manual punches of every chosen card: completes the card's half pair of the day when there is
// one, else inserts a new row. Each card is committed on its own; a database error (DbError) ends the run
// with the cards before it stored. progress is called after each card with the number done. While an
// import or another entry holds the punch records, nothing is stored: the refusal is reported through the
// session's dialogs and the result is false.
bool addManualPunches(const Session &session, const ManualAddition &addition, const ToleranceDraw &random,
                      const std::function<void(int done)> &progress = {});

// The identity of the row to correct and its former entry and exit, as the list shows it.
struct PunchIdentity
{
    QString card;
    int sequence = 0;
    QDate entryDate, exitDate;
    QVariant entryMinute, exitMinute; // null for a missing half
    QVariant entryKind, exitKind;
};

// Rewrites both halves of the row in one committed statement and logs the change; refused (false, reported)
// as addManualPunches is. Throws DbError.
bool correctPunch(const Session &session, const PunchIdentity &row, const ManualTimes &times);

} // namespace Punches
