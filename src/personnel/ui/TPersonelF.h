#pragma once

#include "personnel/PersonPages.h"
#include "personnel/PersonnelRegister.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableView;
class RowsModel;
class Session;

// "Dönem Adı" with the date range it sets, on each per-person page of the personnel window. Its fields are
// named periodBox, fromEdit, toEdit and showButton.
class PeriodBar : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodBar(QWidget *parent = nullptr);

    // The periods of the person's group; the one containing today is chosen. Without one, the range is
    // today's month.
    void setPeriods(const QList<PersonPages::PayPeriod> &periods, const QDate &today);
    QDate from() const;
    QDate to() const;
    // The chosen period, or the range itself when none is chosen.
    PersonPages::PayPeriod period() const;

signals:
    void showRequested();

private:
    QComboBox *m_periodBox = nullptr;
    QDateEdit *m_fromEdit = nullptr;
    QDateEdit *m_toEdit = nullptr;
    QList<PersonPages::PayPeriod> m_periods;
};

// "Personel Bilgileri": the personnel list with the selected person's details and per-person pages. The
// pages are named listPage, punchPage, leavePage, extrasPage and infoPage.
class TPersonelF : public QDialog
{
    Q_OBJECT

public:
    explicit TPersonelF(Session &session, QWidget *parent = nullptr);

    // Reloads the list, keeping the person with that card selected (else the first).
    void reload(const QString &selectCard = {});
    // Replaces the filter of the list ("Personel Listesi Filitreleme") and reloads it.
    void setFilter(const PersonnelFilter &filter);
    QString currentCard() const;
    QStringList listedCards() const;
    // The shown value of a detail field (a KIMLIK column) of the selected person.
    QString detailText(const QString &column) const;

private:
    // A per-person page: entries and exits, leave or extras.
    struct RecordsPage
    {
        PeriodBar *period = nullptr;
        RowsModel *model = nullptr;
        QTableView *grid = nullptr;
        QPushButton *add = nullptr;
        QPushButton *change = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *removeAll = nullptr;
    };

    QMenuBar *buildMenus();
    QWidget *buildListPage();
    QWidget *buildDetails(QWidget *page);
    QWidget *buildRecordsPage(RecordsPage &page, const char *name, const QStringList &headers);
    QWidget *buildInfoPage();
    QHBoxLayout *buildStatusRow();
    void connectRecordCommands();
    void addPerson();
    void changePerson();
    void deletePerson();
    void openFilter();
    void openPlanShifting();
    void openPayment(); // "Maaş ve Mesai Ödemesi" of the chosen period
    // Menu "Raporlar": a form of PersonReports::entries() for the selected person, previewed.
    void printForm(int index);
    // "Ayrıntılı Kişisel Bordro Yazdır (Toplu)": the payroll of every listed person, printed.
    void printPayrollForAll();
    void personChanged();
    void showDetails();
    void loadCurrentPage();
    void runRecordCommand(const RecordsPage &page, const QString &command, bool chosenRow);
    void loadPunches();
    void loadLeave();
    void loadExtras();
    void loadInfo();
    void deleteRecord(const RecordsPage &page, bool all);
    QString personName() const;

    Session &m_session;
    PersonnelFilter m_filter;
    RowsModel *m_listModel = nullptr;
    QList<PersonSummary> m_people;
    PersonnelRegister::Person m_person;
    QString m_searchText;
    QList<PersonPages::PunchRecord> m_punches;
    QList<PersonPages::LeaveRecord> m_leave;
    QList<PersonPages::ExtraRecord> m_extras;
    QHash<QString, QLabel *> m_detailLabels;
    QHash<int, QHash<int, QString>> m_orgNames; // by OrgList, then code

    QTabWidget *m_pages = nullptr;
    QTableView *m_list = nullptr;
    QComboBox *m_searchField = nullptr; // "Ad", "Soyad", "Kart No"
    QLineEdit *m_searchEdit = nullptr;
    QButtonGroup *m_orderButtons = nullptr;
    QLabel *m_statusLabels[4] = {}; // active, left, total, listed
    QLabel *m_photoLabel = nullptr;
    RecordsPage m_punchPage;
    RecordsPage m_leavePage;
    RecordsPage m_extrasPage;
    PeriodBar *m_infoPeriod = nullptr;
    QComboBox *m_infoDays = nullptr;
    RowsModel *m_attendanceModel = nullptr;
    RowsModel *m_wagesModel = nullptr;
};
