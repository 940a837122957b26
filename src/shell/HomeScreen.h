#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDmod;

// The last terminal import, from the activity logs of every user.
struct HomeImport
{
    bool found = false;
    QDateTime when;
    QString user;
    int imported = 0;  // lines stored
    int errors = 0;    // lines rejected
    QString errorFile; // the month's error list, when the run rejected lines and the file is there
};

struct HomePerson
{
    QString card;
    QString name;
    QString department;
    QString detail; // first entry ("08:12"), lateness ("+0:25") or the leave's reason
};

// Today so far, by the plan: who is expected, who came, who is late, who has not come, who is on leave.
struct HomeToday
{
    int expected = 0;
    QList<HomePerson> came;
    QList<HomePerson> late;
    QList<HomePerson> absent; // expected, not come although the late-entry tolerance has passed, no leave
    QList<HomePerson> onLeave;
};

struct DepartmentOvertime
{
    QString department;
    int minutes = 0;
};

// Work a clerk tends to forget, with how many there are.
struct HomeTask
{
    enum class Kind { MissingExit, NoGroup, NoShift, DayNotComputed, PeriodNotComputed };
    Kind kind;
    int count = 0;
    QString text;
};

struct HomeData
{
    QDateTime now;
    HomeImport lastImport;
    HomeToday today;
    QList<DepartmentOvertime> overtime; // this month, by department, largest first
    QList<HomeTask> tasks;              // only those with something to do
};

// Everything the home screen shows, read in a few bulk statements. Throws DbError.
HomeData loadHomeData(const TDmod &dmod, const QString &tempFolder, const QDateTime &now);

// "Saatten Bilgi Aktarma. Aktarılan Kayıt : 120 Tanımsız Kart : 2 ..." -> imported 120, errors = the sum of
// the other counters; false for any other text.
bool readImportLogText(const QString &text, int &imported, int &errors);
