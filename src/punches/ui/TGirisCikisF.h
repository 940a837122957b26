#pragma once

#include "punches/PunchList.h"

#include <QDialog>

class OrgFilterBar;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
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

private:
    // "Rapor": the listed rows in the preview, laid out by the layout of the order.
    void printList();
    QWidget *buildParametersPage(QWidget *parent);
    QWidget *buildOrderPage(QWidget *parent);
    QMenuBar *buildMenu();
    void buildContextMenu();
    // A command of a menu, named for tests, that runs `slot`.
    QAction *addCommand(QMenu *menu, const QString &text, const char *name, void (TGirisCikisF::*slot)());
    QStatusBar *buildStatusBar();
    void remember() const;
    void restore();
    void pairBoxes(QCheckBox *clicked, QCheckBox *partner);
    int currentIndex() const;
    void deleteCurrent();
    void deleteListed();
    void deleteAll();
    void addPunches();
    void changePunch();

    Session &m_session;
    RowsModel *m_model = nullptr;
    QList<Punches::ListRow> m_rows;

    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
    QLineEdit *m_firstName = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_missing = nullptr;
    QLineEdit *m_entryTime = nullptr;
    QCheckBox *m_entryAfter = nullptr;
    QCheckBox *m_entryBefore = nullptr;
    QLineEdit *m_exitTime = nullptr;
    QCheckBox *m_exitAfter = nullptr;
    QCheckBox *m_exitBefore = nullptr;
    OrgFilterBar *m_orgFilter = nullptr; // page "Filitreleme"
    QButtonGroup *m_orders = nullptr;    // ids in the order of Punches::ListOrder
    QTableView *m_grid = nullptr;
    QLabel *m_listedCount = nullptr;
    QLabel *m_totalCount = nullptr;
    // The commands of the "İşlemler" menu that need a listed row.
    QAction *m_deleteAction = nullptr;
    QAction *m_deleteListedAction = nullptr;
    QAction *m_changeAction = nullptr;
};
