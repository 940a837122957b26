#pragma once

#include "TestInstallation.h"
#include "shell/DefinitionRules.h"

#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

// What the tests of a definition window's rules share: one installation for the test case (made by its
// initTestCase) and the rows of the window's table found by name.
class DefinitionFixture : public QObject
{
public:
    explicit DefinitionFixture(const QString &table, const QString &nameColumn = QStringLiteral("AD"));

protected:
    const TDmod &dmod() const { return m_install->dmod; }
    ScriptedDialogs &dialogs() const { return m_install->dialogs; }
    // Before each test: empties the tables and forgets what the dialogs showed and their script of answers.
    void emptyTables(const QStringList &tables) const;
    // The stored row with this name; empty when there is none.
    QSqlRecord stored(const QString &name) const;
    // The row of the rules' list with this name; empty when there is none.
    QSqlRecord listed(const DefinitionRules &rules, const QString &name) const;

    std::unique_ptr<TestInstallation> m_install;

private:
    QString m_table;
    QString m_nameColumn;
};
