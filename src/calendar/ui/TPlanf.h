#pragma once

#include "calendar/YearlyPlan.h"

#include <QDialog>

class ChoiceBox;
class QComboBox;
class QDateEdit;
class QLayout;
class QProgressBar;
class QPushButton;
class QTableView;
class RowsModel;
class Session;

// One page of the plan windows: seven weekday lists, a date range, "&Aktar" with its progress bar and the
// grid of the plan; the person plan adds "&Sil" and "Tü&münü Sil".
class PlanPage : public QWidget
{
    Q_OBJECT

public:
    PlanPage(const QString &codeHeader, bool withDeletes, QWidget *parent = nullptr);

    void setChoices(const QList<NamedCode> &choices);
    WeekPattern pattern() const;
    QDate from() const;
    QDate to() const;
    void setDays(const QList<PlanDay> &days, int current);
    // The date of the selected grid row; invalid without one.
    QDate selectedDate() const;
    // Shows the bar from the first day on and keeps the window painting; finish() hides it again.
    PlanProgress progress();
    void finish();

signals:
    void transferRequested();  // "&Aktar"
    void deleteRequested();    // "&Sil"
    void deleteAllRequested(); // "Tü&münü Sil"

private:
    ChoiceBox *m_weekdays[7] = {}; // "Pazartesi" to "Pazar"
    QDateEdit *m_fromEdit = nullptr;
    QDateEdit *m_toEdit = nullptr;
    QPushButton *m_transferButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_deleteAllButton = nullptr;

    RowsModel *m_model = nullptr;
    QList<PlanDay> m_days;
};

// The body of both plan windows: the window's own header above the holiday and shift pages in their tabs,
// "Kapa&t" below them.
struct PlanPages
{
    PlanPage *holidays;
    PlanPage *shifts;
};
PlanPages layOutPlanWindow(QDialog *window, QLayout *header, const QString &holidayTab, bool withDeletes);

// "Yıllık Çalışma Planı": the holiday plan of a group and the shift plan of its sub-groups.
class TPlanf : public QDialog
{
    Q_OBJECT

public:
    explicit TPlanf(Session &session, QWidget *parent = nullptr);

    int groupCode() const;
    int subGroup() const; // PLANA.AGKOD of the chosen sub-group; 0 without one

private:
    void transferHolidays();
    void transferShifts();
    void groupChanged();
    void loadHolidays();
    void loadShifts();

    Session &m_session;
    QComboBox *m_groupBox = nullptr;    // "Ana Grup"
    QComboBox *m_subGroupBox = nullptr; // "Alt Grup"
    PlanPage *m_holidayPage = nullptr;
    PlanPage *m_shiftPage = nullptr;
};
