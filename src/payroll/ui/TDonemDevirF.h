#pragma once

#include "payroll/Payments.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class RowsModel;
class Session;

// "Dönem Devir İşlemi": carries a remaining amount of every person's wage row of one period into the wage
// row of a later period.
class TDonemDevirF : public QDialog
{
    Q_OBJECT

public:
    // today: the day the window takes as today (the source is the period of the day 30 days before it, the
    // target its calendar month).
    TDonemDevirF(Session &session, const QDate &today, QWidget *parent = nullptr);

    const QList<Payments::SourceRow> &rows() const { return m_rows; }

private:
    void showSource();
    void carryOver();

    Session &m_session;
    RowsModel *m_model = nullptr;
    QList<Payments::SourceRow> m_rows;
    QDateEdit *m_sourceStart = nullptr; // "Dönem Başlangıcı" of the source period
    QDateEdit *m_sourceEnd = nullptr;   // "Dönem Bitişi"
    QDateEdit *m_targetStart = nullptr;
    QDateEdit *m_targetEnd = nullptr;
    QComboBox *m_carried = nullptr; // "Aktarılacak Alan"
    QTableView *m_grid = nullptr;
    QPushButton *m_showButton = nullptr;  // "Göster"
    QPushButton *m_carryButton = nullptr; // "Devret"
    QPushButton *m_closeButton = nullptr; // "Kapat"
    QProgressBar *m_progress = nullptr;
};
