/*
 * Declares the shift definition page and its window. ShiftsPage owns a ShiftRules object and hands
 * it to the DefinitionPage base through rules(). It implements the base's hooks for grid columns,
 * loading a record into the fields, clearing them, storing them back and moving focus. The field
 * widgets are held as raw pointers, and the band and break rows are grouped into fixed arrays of
 * per-row structs.
 */
#pragma once

#include "attendance/ShiftRules.h"
#include "shell/ui/DefinitionWindow.h"

#include <array>

class ChoiceBox;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class Session;

// The page of "Günlük Çalışma Saatleri": a shift's entry and exit times, its six work bands, eight breaks,
// penalties and calculation options. A new shift starts from the fields shown, as a template.
class ShiftsPage : public DefinitionPage
{
    Q_OBJECT
public:
    ShiftsPage(Session &session, QWidget *parent = nullptr);

    QTabWidget *pages() const { return m_pages; }

protected:
    // Returns the page's own member, so the base works on the same ShiftRules object for the whole
    // lifetime of the page.
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    void beginNewEntry() override {}
    void focusField(int field) override;
    void reloadLists() override;

private:
    struct BandLine
    {
        ChoiceBox *field;
        QLineEdit *start;
        QLineEdit *end;
        QLineEdit *minimum;
        QLineEdit *maximum;
    };
    struct BreakLine
    {
        QLineEdit *name;
        QLineEdit *start;
        QLineEdit *end;
    };

    void showEntry(const ShiftEntry &entry);
    QWidget *bandsPage();
    QWidget *breaksPage();

    ShiftRules m_rules;
    const TDmod &m_dmod;
    QLineEdit *m_name;
    QLineEdit *m_entry;
    QLineEdit *m_lateEntry;
    QLineEdit *m_earlyEntry;
    QLineEdit *m_exit;
    QLineEdit *m_earlyExit;
    QLineEdit *m_lateExit;
    QLineEdit *m_turnOver;
    QLineEdit *m_dayEnd;
    // The empty braces value-initialise every pointer in each band and break row to null, as the
    // nullptr initialisers below do for the option fields; m_name through m_dayEnd and the three
    // page pointers have no initialiser.
    std::array<BandLine, 6> m_bands{};
    std::array<BreakLine, 8> m_breaks{};
    QLineEdit *m_required = nullptr;
    QLineEdit *m_absencePenalty = nullptr;
    QLineEdit *m_latePercent = nullptr;
    QLineEdit *m_missingPercent = nullptr;
    QLineEdit *m_earlyPercent = nullptr;
    ChoiceBox *m_fullDayField = nullptr;
    QLineEdit *m_fullDayThreshold = nullptr;
    QCheckBox *m_normalFirst = nullptr;
    QCheckBox *m_nextDay = nullptr;
    QTabWidget *m_pages;
    QWidget *m_bandsPage;
    QWidget *m_breaksPage;
};

class Tpuanbilgif : public DefinitionWindow
{
    Q_OBJECT
public:
    Tpuanbilgif(Session &session, QWidget *parent = nullptr);
};
