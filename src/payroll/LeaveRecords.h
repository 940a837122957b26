#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;
class Session;
class TDmod;

// What the leave windows hold: the texts as the fields display them ("__:__" is an untouched clock,
// "00:00" an untouched credited time).
struct LeaveForm
{
    bool paid = false;    // "Ücretli" / "Ücretsiz"
    bool fullDay = false; // "Tam Günlük İzin" / "Saatlik İzin"
    QDate startDate;
    QDate endDate; // full-day leave only: the last day of the range
    QString startTime = QStringLiteral("__:__");
    QString endTime = QStringLiteral("__:__");
    QString credited = QStringLiteral("00:00"); // "Hakedilen Süre"
    QString reason = QStringLiteral("Belirtin");
    QString fieldName;     // BORDRO.AD of "Ekleneceği Alan"
    bool autoExit = false; // correction window only: "Otomatik Çıkış Tamamlama"
};

// Leave records (OZELIZIN): one row per person and day, hourly (a start and an end time) or full-day (a
// credited duration), paid or unpaid, with a reason and the payroll field the time is credited to.
namespace LeaveRecords {

inline const QString Right = QStringLiteral("IZIN");
inline const QString Paid = QStringLiteral("Ücretli");
inline const QString Unpaid = QStringLiteral("Ücretsiz");
inline const int ReasonLength = 15;
QStringList reasons(); // the offered reasons of the "Mazeret" box

enum class Input { None, Credited, StartTime, EndTime, Field };

// The checks of "Ekle" and "Kaydet" in their order; the first failure is reported and names the field that
// gets the focus. A clock text that is not a time counts as not given, so nothing unreadable is stored.
// The end time is not asked for while automatic exit completion is set.
Input check(Dialogs &dialogs, const LeaveForm &form);

// The days that get a row: the start date for hourly leave; the start to the end date for full-day leave,
// or the start date alone when the end lies before it.
QList<QDate> days(const LeaveForm &form);

// Names of the payroll fields, in code order. Throws DbError.
QStringList fieldNames(const TDmod &dmod);

// Writes a row for every chosen card (empty ones skipped) and day, person by person, each row committed on
// its own with the next SIRA. progress gets the number of rows written so far. Returns the rows written; a
// database error throws DbError and keeps the rows already committed.
int add(const TDmod &dmod, const QStringList &cards, const LeaveForm &form,
        const std::function<void(int)> &progress = {});

// The same rows inside the caller's transaction (the demo installation). Throws DbError.
int insertRows(const TDmod &dmod, const QStringList &cards, const LeaveForm &form);

// One stored record as the correction window shows it.
struct StoredLeave
{
    QString card;
    int sequence = 0;
    LeaveForm form;
};
// The record of card and sequence; an empty card when there is none. Throws DbError.
StoredLeave load(const TDmod &dmod, const QString &card, int sequence);

// Rewrites every column of the record but its card and sequence. Throws DbError.
void correct(const TDmod &dmod, const QString &card, int sequence, const LeaveForm &form);

} // namespace LeaveRecords
