#pragma once

#include <QDate>
#include <QHash>
#include <QString>

class QSqlRecord;
class TDmod;
struct TerminalLayout;
struct WorkGroup;

// A special pass card (MKART): a card of no person, punched right after a person's own card to turn the
// punch into a leave record (OZELIZIN) or to put a department on the entry/exit record just created.
struct SpecialCard
{
    QString card;        // KART
    int tolerance = 0;   // TOLERANS: most minutes after the person's punch; 0 accepts any delay
    QString kind;        // KTUR: LeaveKind or DepartmentKind
    int maxLeave = 0;    // MAK: the automatic other end lies this many minutes away; below 1 none
    int field = 0;       // ALAN: payroll field of a leave card, department of a department card
    QString paid;        // ITUR "Ücretli" / "Ücretsiz"
    QString excuse;      // MAZERET
    int leaveLength = 0; // ISURE: length of a whole-day leave
    QString lengthKind;  // ITIP "T" whole day, "S" hourly
    QString autoExit;    // CIKIS "-1" / "0"

    static inline const QString LeaveKind = QStringLiteral("İzin Kartı");
    static inline const QString DepartmentKind = QStringLiteral("Bölüm Değiştirme");

    bool isLeave() const { return kind == LeaveKind; }
    bool isWholeDay() const { return lengthKind == QLatin1String("T"); }

    static SpecialCard fromRecord(const QSqlRecord &record);
};

// Every card by its number as stored (the first row of a number wins); throws DbError.
QHash<QString, SpecialCard> loadSpecialCards(const TDmod &dmod);
// Stores a new card, or the card numbered oldCard under the values given. A department card stores its
// leave columns as null. Throw DbError.
void insertSpecialCard(const TDmod &dmod, const SpecialCard &card);
void updateSpecialCard(const TDmod &dmod, const QString &oldCard, const SpecialCard &card);

// One special-card punch of the import, following a stored punch of a person.
struct SpecialCardPunch
{
    QString previousCard;   // the person's PKNO
    int previousMinute = 0; // the stored (rounded) minute of the person's punch
    QDate date;
    int minute = 0;   // not rounded
    QString timeText; // as cut from the line
    QString key;
    const WorkGroup *group = nullptr; // the person's group, for day turn-over times
    // The person's punch was already on file (a re-read file): the card was applied when it was first read.
    bool repeatedPunch = false;
};

enum class SpecialCardOutcome {
    Applied,    // a leave record was written: the line counts as imported
    TimedOut,   // "M. Kartı Süre Aşımı"
    Repeat,     // "Kart Tekrarı (M)": also any card after a repeated punch that finds its own effect on file
    Invalid,    // "Geçersiz M. Kartı": a department card with no new record to mark
    Department, // the new record takes the card's department (ALAN); the line is neither counted nor listed
};

// Applies special cards during one import run, inside the run's transaction.
class SpecialCardPass
{
public:
    SpecialCardPass(const TDmod &dmod, const TerminalLayout &layout, int tolerance, bool keyOption);

    // newRow is the SIRA of the entry/exit record the person's punch created, or -1; a department card
    // uses it up, and the caller, who keeps the run's entry/exit records, marks that record. Throws DbError.
    SpecialCardOutcome apply(const SpecialCard &card, const SpecialCardPunch &punch, int &newRow);

private:
    SpecialCardOutcome applyHourly(const SpecialCard &card, const SpecialCardPunch &punch);
    bool isRepeat(const SpecialCardPunch &punch) const;
    bool hasWholeDayLeave(const SpecialCard &card, const SpecialCardPunch &punch) const;
    int turnOver(const SpecialCardPunch &punch, int minute) const;
    // The time text as stored: the punch's own text, or its clock form when it would not fit the column.
    QString storedTime(const SpecialCardPunch &punch) const;
    void setEnd(const SpecialCardPunch &punch, int sira);
    void setStart(const SpecialCardPunch &punch, int sira);
    // A new hourly record: one end at the punch, the other at the automatic end (or open).
    void insertRecord(const SpecialCard &card, const SpecialCardPunch &punch, bool punchIsStart);

    const TDmod &m_dmod;
    const TerminalLayout &m_layout;
    int m_tolerance;
    bool m_keyOption;
};
