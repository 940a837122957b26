/*
 * Declares the two pages of the rounding window and the window that holds them. RoundingStepsPage
 * is a plain widget that loads and saves its own stored values. RoundingWindowsPage is a
 * DefinitionPage whose overridden hooks fill and read its fields, and it hands back its
 * RoundingWindowRules member as its rules.
 */
#pragma once

#include "attendance/RoundingRules.h"
#include "shell/ui/DefinitionWindow.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class Session;

// Page "Puantaj Sonuçları": the rounding steps of overtime minutes and wage amounts (the single YUVARLA row).
class RoundingStepsPage : public QWidget
{
    Q_OBJECT
public:
    RoundingStepsPage(Session &session, QWidget *parent = nullptr);

    void load();
    void save();

private:
    // Held as a reference, so the TDmod it refers to must outlive the page.
    const TDmod &m_dmod;
    Dialogs &m_dialogs;
    QLineEdit *m_amountStep;
    QComboBox *m_amountDirection;
    QLineEdit *m_minuteStep;
    QComboBox *m_minuteDirection;
};

// Page "Giriş Çıkış Saatleri": the punch-time rounding windows (SAATYUV).
class RoundingWindowsPage : public DefinitionPage
{
    Q_OBJECT
public:
    RoundingWindowsPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    void focusField(int field) override;

private:
    RoundingWindowRules m_rules;
    QLineEdit *m_start;
    QLineEdit *m_end;
    QLineEdit *m_targetStart;
    QLineEdit *m_targetEnd;
    QRadioButton *m_entryKind;
    QRadioButton *m_exitKind;
};

class TYuvarlaF : public DefinitionWindow
{
    Q_OBJECT
public:
    TYuvarlaF(Session &session, QWidget *parent = nullptr);
};
