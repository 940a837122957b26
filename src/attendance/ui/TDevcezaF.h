#pragma once

#include <QDialog>
#include <array>

class ChoiceBox;
class Dialogs;
class Session;
class TDmod;

// "Ceza Kesintileri": the payroll fields that penalties and absence are deducted from and penalties are
// added to (the single GCEZA row).
class TDevcezaF : public QDialog
{
    Q_OBJECT
public:
    TDevcezaF(Session &session, QWidget *parent = nullptr);

    void load();
    void save();

private:
    const TDmod &m_dmod;
    Dialogs &m_dialogs;
    // KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL
    std::array<ChoiceBox *, 5> m_fields{};
};
