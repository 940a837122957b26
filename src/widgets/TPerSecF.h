#pragma once

#include "personnel/PersonnelRegister.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableView;
class RowsModel;
class Session;

// "Personel Seçimi": picks one person and returns the card number.
class TPerSecF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerSecF(Session &session, QWidget *parent = nullptr);

    // The card number picked; empty when cancelled.
    static QString pick(Session &session, QWidget *parent);
    // Puts the picked card number into a card field; a cancel leaves the field as it was.
    static void pickInto(Session &session, QLineEdit *cardField);

    QString selectedCard() const;

private:
    void reload();

    Session &m_session;
    RowsModel *m_model = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QRadioButton *m_orderButtons[4] = {};
    QTableView *m_grid = nullptr;
};
