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

private:
    // "K&aydet": checks, stores and closes.
    void store();

    Session &m_session;
    Punches::PunchIdentity m_row;
    QLineEdit *m_card = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QDateEdit *m_entryDate = nullptr;
    QLineEdit *m_entryTime = nullptr;
    QDateEdit *m_exitDate = nullptr;
    QLineEdit *m_exitTime = nullptr;
};
