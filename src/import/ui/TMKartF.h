/*
 * Declares the special cards page and the window that hosts it. The page owns its SpecialCardRules
 * by value and hands it to the base through rules(), so the entry storeFields fills is the one the
 * base then uses. Every widget pointer is a Qt child created in the page's constructor.
 */
#pragma once

#include "import/SpecialCardRules.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The page of "Özel Kart Tanımları": leave cards and department transfer cards.
class SpecialCardsPage : public DefinitionPage
{
    Q_OBJECT
public:
    SpecialCardsPage(Session &session, QWidget *parent = nullptr);

protected:
    // Returns the member itself, not a copy, so writes to m_rules.entry reach the rules the base
    // calls.
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    // A new card starts from the fields as they are.
    void beginNewEntry() override {}
    void focusField(int field) override;
    void reloadLists() override;

private:
    void enableKindFields();

    // Declared before the widgets, so it is constructed first in the member initializer order.
    SpecialCardRules m_rules;
    QLineEdit *m_card;
    // Built by Fields::durationEdit and read through displayText (see durationMinutes); m_maxLeave
    // works the same way.
    QLineEdit *m_tolerance;
    QRadioButton *m_leaveKind;
    QRadioButton *m_departmentKind;
    QGroupBox *m_leaveFields;
    QComboBox *m_payrollField;
    QComboBox *m_excuse;
    QLineEdit *m_maxLeave;
    QRadioButton *m_paid;
    QRadioButton *m_unpaid;
    QRadioButton *m_wholeDay;
    QRadioButton *m_hourly;
    QCheckBox *m_autoExit;
    QGroupBox *m_departmentFields;
    QComboBox *m_department;
};

class TMKartF : public DefinitionWindow
{
    Q_OBJECT
public:
    TMKartF(Session &session, QWidget *parent = nullptr);
};
