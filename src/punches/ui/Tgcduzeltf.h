#pragma once

#include "punches/ManualPunches.h"
#include "punches/PunchList.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class Session;

// "Giriş Çıkış Düzeltme": rewrites the entry and exit of one row.
class Tgcduzeltf : public QDialog
{
    Q_OBJECT

public:
    Tgcduzeltf(Session &session, const Punches::ListRow &row, QWidget *parent = nullptr);

    QLineEdit *card = nullptr;
    QLineEdit *firstName = nullptr;
    QLineEdit *lastName = nullptr;
    QDateEdit *entryDate = nullptr;
    QLineEdit *entryTime = nullptr;
    QDateEdit *exitDate = nullptr;
    QLineEdit *exitTime = nullptr;

    // "K&aydet": checks, stores and closes.
    void store();

private:
    Session &m_session;
    Punches::PunchIdentity m_row;
};
