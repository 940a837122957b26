#pragma once

#include <QString>
#include <optional>

class TDmod;

// The jobs that write many rows. Jobs of one family never run at the same time over a database, from
// whichever workstation: the attendance computations replace result rows (the period run sums the days a
// daily run is rewriting), and the punch writers (the terminal import, manual entry and correction) read
// and complete the same entry/exit rows.
enum class RunKind { Daily, Period, Import, PunchEntry };

// Claims the database for one job while it lives.
//
// The claim is a session context variable of the run's own database attachment. The server keeps it with
// the attachment, so every workstation's program can see it in the monitoring tables, and it vanishes with
// the attachment when a program ends without releasing it (a crash, a lost network). A claim is made by
// setting the variable first and looking for any other claim afterwards: of two programs starting together
// at least one sees the other and gives way, so two runs never overlap. One that gave way tries again a few
// times after short pauses of random length, so that two programs that gave way to each other do not both
// stay refused while nothing runs.
//
// The monitoring tables show every attachment to the database owner and to SYSDBA, and a user's own
// attachments to other users: workstations must reach the database with the same user (as the settings'
// built-in user and the user made by `init --server` are), which is how the program is installed.
class RunGuard
{
public:
    RunGuard(const TDmod &dmod, RunKind run); // throws DbError
    ~RunGuard();
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    bool acquired() const { return !m_busyWith; }
    // The job of the same family that holds the database when the claim failed.
    std::optional<RunKind> busyWith() const { return m_busyWith; }

    static QString busyTitle();
    QString busyText() const;

private:
    const TDmod &m_dmod;
    QString m_claim;
    std::optional<RunKind> m_busyWith;
};
