#pragma once

#include "punches/PunchList.h"

#include <QDialog>

class DayTimelinePanel;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class RowsModel;
class Session;

// "Giriş ve Çıkışlar": the entry and exit records by filters, with their deletions and the manual windows.
// The filter fields keep their values from one opening to the next during the run; the six lists start
// on "Tümü" every time.
class TGirisCikisF : public QDialog
{
    Q_OBJECT

public:
    explicit TGirisCikisF(Session &session, QWidget *parent = nullptr);
    ~TGirisCikisF() override;

    // The filter the fields describe.
    Punches::ListFilter filter() const;
    const QList<Punches::ListRow> &rows() const { return m_rows; }
    // Rebuilds the list ("Göster"); the list opens on its first row.
    void reload();

    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    QLineEdit *firstName = nullptr;
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    QComboBox *missing = nullptr;
    QLineEdit *entryTime = nullptr;
    QCheckBox *entryAfter = nullptr;
    QCheckBox *entryBefore = nullptr;
    QLineEdit *exitTime = nullptr;
    QCheckBox *exitAfter = nullptr;
    QCheckBox *exitBefore = nullptr;
    // In the order of the window: company, group, department, service, status, job.
    QComboBox *lists[6] = {};
    QRadioButton *orders[4] = {};
    QTableView *grid = nullptr;
    QLabel *listedCount = nullptr;
    QLabel *totalCount = nullptr;
    DayTimelinePanel *dayPanel = nullptr; // the selected record's day; absent without the attendance right

    // The commands of the "İşlemler" menu, in its order.
    QAction *deleteAction = nullptr;
    QAction *deleteAllAction = nullptr;
    QAction *deleteListedAction = nullptr;
    QAction *addAction = nullptr;
    QAction *changeAction = nullptr;
    QAction *reportAction = nullptr;
    QAction *exportAction = nullptr;
    // The context menu's "Tümünü Sil"; its other items are those of "İşlemler" or always enabled.
    QAction *contextDeleteAllAction = nullptr;

    // "Rapor": the listed rows in the preview, laid out by the layout of the order.
    void printList();

private:
    void remember() const;
    void restore();
    void pairBoxes(QCheckBox *clicked, QCheckBox *partner);
    int currentIndex() const;
    void deleteCurrent();
    void deleteListed();
    void deleteAll();
    void addPunches();
    void changePunch();
    void showSelectedDay();

    Session &m_session;
    RowsModel *m_model = nullptr;
    QList<Punches::ListRow> m_rows;
};
