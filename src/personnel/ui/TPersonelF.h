#pragma once

#include "personnel/PersonPages.h"
#include "personnel/PersonnelRegister.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class RowsModel;
class Session;

// "Dönem Adı" with the date range it sets, on each per-person page of the personnel window.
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

    QComboBox *periodBox = nullptr;
    QDateEdit *fromEdit = nullptr;
    QDateEdit *toEdit = nullptr;
    QPushButton *showButton = nullptr;

signals:
    void showRequested();

private:
    QList<PersonPages::PayPeriod> m_periods;
};

// "Personel Bilgileri": the personnel list with the selected person's details and per-person pages.
class TPersonelF : public QDialog
{
    Q_OBJECT

public:
    explicit TPersonelF(Session &session, QWidget *parent = nullptr);

    // Reloads the list, keeping the person with that card selected (else the first).
    void reload(const QString &selectCard = {});
    QString currentCard() const;
    QStringList listedCards() const;
    // The shown value of a detail field (a KIMLIK column) of the selected person.
    QString detailText(const QString &column) const;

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

    PersonnelFilter filter;

    QTabWidget *pages = nullptr;
    QTableView *list = nullptr;
    QComboBox *searchField = nullptr; // "Ad", "Soyad", "Kart No"
    QLineEdit *searchEdit = nullptr;
    QRadioButton *orderButtons[4] = {};
    QPushButton *addButton = nullptr;
    QPushButton *changeButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QLabel *statusLabels[4] = {};
    QLabel *photoLabel = nullptr;
    QAction *filterAction = nullptr;
    QAction *planAction = nullptr;
    QList<QAction *> reportActions; // in menu order

    // The per-person pages, in tab order: entries and exits, leave, extras.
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
    RecordsPage punchPage;
    RecordsPage leavePage;
    RecordsPage extrasPage;
    PeriodBar *infoPeriod = nullptr;
    QPushButton *paymentButton = nullptr;
    QComboBox *infoDays = nullptr;
    RowsModel *attendanceModel = nullptr;
    RowsModel *wagesModel = nullptr;

private:
    QWidget *buildListPage();
    QWidget *buildRecordsPage(RecordsPage &page, const QStringList &headers);
    QWidget *buildInfoPage();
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
    RowsModel *m_listModel = nullptr;
    QList<PersonSummary> m_people;
    PersonnelRegister::Person m_person;
    QString m_searchText;
    QList<PersonPages::PunchRecord> m_punches;
    QList<PersonPages::LeaveRecord> m_leave;
    QList<PersonPages::ExtraRecord> m_extras;
    QHash<QString, QLabel *> m_detailLabels;
    QHash<int, QHash<int, QString>> m_orgNames; // by OrgList, then code
};
