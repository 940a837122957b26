#pragma once

#include <QString>
#include <optional>

class TDmod;

// The attendance computations that replace result rows: only one of them may run over a database at a
// time, from whichever workstation, since the period run sums the days that a daily run is rewriting.
enum class AttendanceRun { Daily, Period };

// Claims the database for one attendance computation while it lives.
//
// The claim is a session context variable of the run's own database attachment. The server keeps it with
// the attachment, so every workstation's program can see it in the monitoring tables, and it vanishes with
// the attachment when a program ends without releasing it (a crash, a lost network). A claim is made by
// setting the variable first and looking for any other claim afterwards: of two programs starting together
// at least one sees the other and gives way, so two runs never overlap.
//
// The monitoring tables show every attachment to the database owner and to SYSDBA, and a user's own
// attachments to other users: workstations must reach the database with the same user (as the settings'
// built-in user does), which is how the program is installed.
class RunGuard
{
public:
    RunGuard(const TDmod &dmod, AttendanceRun run); // throws DbError
    ~RunGuard();
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    bool acquired() const { return !m_busyWith; }
    // The run that holds the database when the claim failed.
    std::optional<AttendanceRun> busyWith() const { return m_busyWith; }

    static QString busyTitle();
    QString busyText() const;

private:
    const TDmod &m_dmod;
    std::optional<AttendanceRun> m_busyWith;
};
