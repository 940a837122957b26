#pragma once

#include <QHash>
#include <QString>
#include <array>

class TDmod;

// A row of GRUP: a work group with up to five sub-groups (crews), each with a name, an entry window and a
// day turn-over time. Window bounds and turn-over times are minutes; -1 means not set.
struct WorkGroup
{
    int code = 0;
    QString name;
    std::array<QString, 5> subGroupNames;
    std::array<int, 5> windowStart{-1, -1, -1, -1, -1};
    std::array<int, 5> windowEnd{-1, -1, -1, -1, -1}; // 1440 added when the window runs past midnight
    std::array<int, 5> turnOver{-1, -1, -1, -1, -1};
    int periodMinutes = 0; // TSAAT
    int dailyMinutes = 0;  // GSAAT
    QString terminalCode;  // MKOD

    // Sub-group n (1 to 5) is defined when its name is not blank; a group whose names 2 to 5 are all blank
    // has exactly one sub-group, number 1.
    bool hasSingleSubGroup() const;
    bool isDefined(int subGroup) const;
    // Whether clock minute m falls into sub-group n's entry window (m or m + 1440, both bounds inclusive).
    bool windowHolds(int subGroup, int minute) const;

    // The import's reading: the first of all five windows that holds the minute; 0 when none does.
    int importSubGroup(int minute) const;
    // The import's day turn-over time of a minute: that sub-group's GDSAAT, 0 when no window holds it.
    int importTurnOver(int minute) const;

    // The daily computation's reading: 1 for a single-crew group, else the first defined sub-group whose
    // window holds the minute; 0 when none does (the day then finds no plan row).
    int planSubGroup(int minute) const;

    // The sub-group numbers that the yearly plan keys its rows by (PLANA.AGKOD): the number n of each
    // defined sub-group, and 1 alone for a single-crew group (with or without a name). The plan window
    // lists these, so the plan it writes is the plan the daily computation finds.
    QList<int> planSubGroups() const;
};

// Every group by code; throws DbError.
QHash<int, WorkGroup> loadWorkGroups(const TDmod &dmod);
