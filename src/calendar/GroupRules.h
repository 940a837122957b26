#pragma once

#include "WorkGroup.h"
#include "shell/DefinitionRules.h"

#include <QString>
#include <array>
#include <utility>

// The group window's own reading of an entry-window time "hh:mm" with '_' blanks: "__:__" is -1;
// otherwise each two-character part reads "__", "00", "0_", "_0" as 0, two digits as their value,
// "_d" as d and "d_" as d * 10; the value is hours * 60 + minutes.
int entryWindowMinutes(const QString &text);
// The stored window: the start as read; the end as read, plus 1440 when it is smaller than the start
// (so a blank end after a start gives 1439, and 22:00-06:00 gives 1320-1800).
std::pair<int, int> storedEntryWindow(const QString &start, const QString &end);

// Rules of the "Çalışma Grupları" window (GRUP).
class GroupRules : public DefinitionRules
{
public:
    // The fields as displayed: clock texts with '_' blanks ("__:__" = no time), the two working times with
    // '0' blanks.
    struct Entry
    {
        QString name;
        QString periodTime; // "999:99"
        QString dailyTime;  // "99:99"
        QString terminalCode;
        std::array<QString, 5> subGroupNames;
        std::array<QString, 5> turnOverTimes;
        std::array<QString, 5> windowStarts;
        std::array<QString, 5> windowEnds;
    };

    // Fields a refusal sends the focus to; the fields of a sub-group row add its number 1 to 5.
    enum Field { Name = 0, PeriodTime = 1, DailyTime = 2, TurnOver = 10, WindowStart = 20, WindowEnd = 30 };

    GroupRules(const TDmod &dmod, Dialogs &dialogs);

    Entry entry;

    // The fields showing a row of the list.
    static Entry entryOf(const QSqlRecord &record);

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    // A deleted group takes its yearly plan with it, and its members are left without a group.
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;

private:
    ColumnValues columnValues() const;

    WorkGroup m_checked; // what validate() accepted, as stored
};
