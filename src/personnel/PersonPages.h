#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Session;
class TDmod;

// The per-person pages of the personnel window: each lists the person's rows of a date range, chosen by a
// period of the person's group, and some delete them.
namespace PersonPages {

struct PayPeriod
{
    int code = 0;
    QString name;
    QDate start;
    QDate end;
};

struct PunchRecord
{
    int sequence = 0; // SIRA
    QDate entryDate;
    QString entryTime; // empty for an exit without entry
    int entryMinute = 0;
    QString entryKind;
    QString entryKey;
    QDate exitDate;
    QString exitTime;
    int exitMinute = 0;
    QString exitKind;
    QString exitKey;
};

struct LeaveRecord
{
    int sequence = 0; // SIRA
    QDate date;
    QString kind;   // TIP
    QString reason; // MAZERET
    QString start;
    QString end;
    QString duration;
};

struct ExtraRecord
{
    int code = 0; // AVANS.KOD
    QDate date;
    QString typeName;
    QString sign; // AVTUR.ISARET
    double amount = 0;
    QDate dueDate;
};

// A grid whose columns depend on the payroll fields.
struct Table
{
    QStringList headers;
    QList<QVariantList> rows;
};

// The choices of the "Bilgi" page.
enum class AttendanceDays { All, Absent, Late, LeftEarly, Attended };

// The periods of a group in start order, and the one that contains a day (-1 when none does).
QList<PayPeriod> periods(const TDmod &dmod, int group);
int periodContaining(const QList<PayPeriod> &periods, const QDate &day);

// Throws DbError.
QList<PunchRecord> punches(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to);
QList<LeaveRecord> leave(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to);
QList<ExtraRecord> extras(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to);
// Daily attendance rows: date, entry, exit, status, lateness, early leave, missing time, absence, then time
// and days of each payroll field.
Table attendance(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to,
                 AttendanceDays days);
// The wage row of a period: one line per payroll field with days, time and wage.
Table wages(const TDmod &dmod, const QString &card, const QDate &periodStart, const QDate &periodEnd);

// The delete commands: each checks its right, asks, deletes in one transaction and logs where the register
// logs. False when refused or not confirmed. Throw DbError.
bool deletePunch(const Session &session, const QString &card, const QString &name, const PunchRecord &record);
bool deletePunches(const Session &session, const QString &card, const QString &name, const QDate &from,
                   const QDate &to);
bool deleteLeave(const Session &session, const QString &card, int sequence);
bool deleteAllLeave(const Session &session, const QString &card, const QDate &from, const QDate &to);
bool deleteExtra(const Session &session, int code);
bool deleteAllExtras(const Session &session, const QString &card, const QDate &from, const QDate &to);

} // namespace PersonPages
