/*
 * Declares GroupsPage and Tgrupf, a DefinitionWindow subclass. GroupsPage plugs a GroupRules
 * object into DefinitionPage through the rules() override and edits a group's name, period time,
 * daily time and terminal code in single line edits. Each sub-group field is kept as an array of
 * five line edits.
 */
#pragma once

#include "calendar/GroupRules.h"
#include "shell/ui/DefinitionWindow.h"

#include <array>

class Session;
class QLineEdit;

// The page of "Çalışma Grupları": a group's working times and its five sub-group rows.
class GroupsPage : public DefinitionPage
{
    Q_OBJECT
public:
    GroupsPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    void focusField(int field) override;

private:
    GroupRules m_rules;
    QLineEdit *m_name;
    QLineEdit *m_periodTime;
    QLineEdit *m_dailyTime;
    QLineEdit *m_terminalCode;
    // Index i of m_turnOver, m_start, m_end and m_subGroupName together makes up sub-group row i.
    // The empty braces start every pointer as null.
    std::array<QLineEdit *, 5> m_turnOver{};
    std::array<QLineEdit *, 5> m_start{};
    std::array<QLineEdit *, 5> m_end{};
    std::array<QLineEdit *, 5> m_subGroupName{};
};

class Tgrupf : public DefinitionWindow
{
    Q_OBJECT
public:
    Tgrupf(Session &session, QWidget *parent = nullptr);
};
