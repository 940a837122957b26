#pragma once

#include "attendance/AttendanceReview.h"

#include <QDialog>

class OrgFilterBar;
class DayTimelinePanel;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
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
    // "&Rapor" and F2: the listed rows in the preview, laid out by the layout of the order and the "Durum"
    // choice.
    void printList();
    // Shows the explanation of the selected row's day in a read-only window.
    void explainSelected();
    // The selected row's person and month as a calendar.
    void calendarOfSelected();

    QLineEdit *cardEdit = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *surnameEdit = nullptr;
    QDateEdit *firstDate = nullptr;
    QDateEdit *lastDate = nullptr;
    QComboBox *deviationBox = nullptr;
    OrgFilterBar *orgFilter = nullptr; // page "Filitreler"
    QButtonGroup *orderButtons = nullptr;
    QTableView *grid = nullptr;
    QPushButton *reportButton = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *explainButton = nullptr;
    QPushButton *calendarButton = nullptr;
    QPushButton *closeButton = nullptr;
    DayTimelinePanel *dayPanel = nullptr; // the selected row's day; absent without the attendance right

private:
    void reload();
    void showSelectedDay();

    Session &m_session;
    AttendanceReview m_review;
    RowsModel *m_model = nullptr;
    QList<ReviewRow> m_rows;
};
