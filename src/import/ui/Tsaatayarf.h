#pragma once

#include "import/TerminalLayoutRules.h"
#include "shell/ui/DefinitionWindow.h"

#include <array>

class Session;
class QCheckBox;
class QLineEdit;

// The page of "Terminal Aktarım Ayarları": where each item stands in a terminal file line, the entry and
// exit keys, the default mark, the fetch program and the terminal file of each terminal type.
class TerminalLayoutPage : public DefinitionPage
{
    Q_OBJECT
public:
    TerminalLayoutPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    void beginNewEntry() override;
    void focusField(int field) override;
    void showEvent(QShowEvent *event) override;

private:
    // Start and length fields of the eight items, in the order of the rows shown.
    enum ItemRow { Card, Year, Month, Day, Key, Hour, Minute, Terminal, ItemCount };
    std::array<TerminalLayout::Item *, ItemCount> items(TerminalLayout &layout) const;
    void showLayout(const TerminalLayout &layout);
    TerminalLayout layoutFromFields() const;
    void pickFile(QLineEdit *edit, const QString &filter, bool installationRelative);

    Session &m_session;
    TerminalLayoutRules m_rules;
    QLineEdit *m_name;
    std::array<QLineEdit *, ItemCount> m_start{};
    std::array<QLineEdit *, ItemCount> m_length{};
    QLineEdit *m_entryKey;
    QLineEdit *m_exitKey;
    std::array<QLineEdit *, 3> m_moreEntryKeys{};
    std::array<QLineEdit *, 3> m_moreExitKeys{};
    QCheckBox *m_default;
    QLineEdit *m_program;
    QLineEdit *m_transferFile;
};

class Tsaatayarf : public DefinitionWindow
{
    Q_OBJECT
public:
    Tsaatayarf(Session &session, QWidget *parent = nullptr);
};
