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

    QDateEdit *sourceStart = nullptr; // "Dönem Başlangıcı" of the source period
    QDateEdit *sourceEnd = nullptr;   // "Dönem Bitişi"
    QDateEdit *targetStart = nullptr;
    QDateEdit *targetEnd = nullptr;
    QComboBox *carried = nullptr; // "Aktarılacak Alan"
    QTableView *grid = nullptr;
    QPushButton *showButton = nullptr;  // "Göster"
    QPushButton *carryButton = nullptr; // "Devret"
    QPushButton *closeButton = nullptr; // "Kapat"
    QProgressBar *progress = nullptr;

    const QList<Payments::SourceRow> &rows() const { return m_rows; }

    void showSource();
    void carryOver();

private:
    Session &m_session;
    RowsModel *m_model = nullptr;
    QList<Payments::SourceRow> m_rows;
};
