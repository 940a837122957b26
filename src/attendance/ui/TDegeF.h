#pragma once

#include "attendance/AttendanceReview.h"

#include <QDialog>

class OrgFilterBar;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QTableView;
class RowsModel;
class Session;

// "Puantaj Bilgileri": the daily attendance rows of a date range, narrowed by person, organisation and kind
// of deviation, in one of four orders. Changes no data.
class TDegeF : public QDialog
{
    Q_OBJECT

public:
    explicit TDegeF(Session &session, QWidget *parent = nullptr);

    // The choices of the three pages as the controller takes them.
    ReviewFilter filter() const;
    const QList<ReviewRow> &listed() const { return m_rows; }

private:
    // "&Rapor" and F2: the listed rows in the preview, laid out by the layout of the order and the "Durum"
    // choice.
    void printList();
    // Shows the explanation of the selected row's day in a read-only window.
    void explainSelected();
    // The selected row's person and month as a calendar.
    void calendarOfSelected();
    QWidget *buildOptionsPage(QWidget *parent);
    QWidget *buildOrderPage(QWidget *parent);
    QHBoxLayout *buildButtons();
    void reload();

    Session &m_session;
    AttendanceReview m_review;
    QLineEdit *m_cardEdit = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_surnameEdit = nullptr;
    QDateEdit *m_firstDate = nullptr;
    QDateEdit *m_lastDate = nullptr;
    QComboBox *m_deviationBox = nullptr;
    OrgFilterBar *m_orgFilter = nullptr; // page "Filitreler"
    QButtonGroup *m_orderButtons = nullptr;
    QTableView *m_grid = nullptr;
    RowsModel *m_model = nullptr;
    QList<ReviewRow> m_rows;
};
