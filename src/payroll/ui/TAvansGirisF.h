#pragma once

#include "payroll/LeaveRecords.h"

#include <QDialog>

class ChoiceBox;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class RowsModel;
class Session;

// "Ek Kesinti  ve Kazanç Girişleri": books extra earnings and deductions for many people at once, either
// one amount or rate for the chosen people ("Toplu Giriş") or an amount typed per person ("Seçili Kişi
// Girişi", the page shown first).
class TAvansGirisF : public QDialog
{
    Q_OBJECT

public:
    explicit TAvansGirisF(Session &session, QWidget *parent = nullptr);

    QTabWidget *pages = nullptr;

    // "Toplu Giriş". Filter lookups in the order "Grup", "Bölüm", "Servis", "Durum", "Görev", "Firma".
    ChoiceBox *lists[6] = {};
    QCheckBox *hiredOnly = nullptr; // "Tarihinden Sonra İşe Girenleri Gösterme"
    QDateEdit *hiredDate = nullptr;
    QTableView *persons = nullptr;
    QListWidget *chosenCards = nullptr;
    QListWidget *chosenNames = nullptr;
    QPushButton *addOne = nullptr;    // ">"
    QPushButton *addAll = nullptr;    // ">>"
    QPushButton *removeOne = nullptr; // "<"
    QPushButton *removeAll = nullptr; // "<<"
    QDateEdit *bulkDate = nullptr;    // "İşlem Tarihi"
    QDateEdit *bulkHanded = nullptr;  // "Veriliş Tarihi"
    ChoiceBox *bulkType = nullptr;    // "Türü"
    QLineEdit *amountEdit = nullptr;  // "Verilecek Miktar"
    QCheckBox *byRate = nullptr;      // "Oran Olarak Ver"
    QLineEdit *rateEdit = nullptr;    // "Verilecek Oran"
    QProgressBar *progress = nullptr;
    QPushButton *bulkAdd = nullptr; // "Ekle"

    // "Seçili Kişi Girişi".
    QRadioButton *employment[3] = {}; // "Tümü", "Aktif Çalışanlar", "İşten Ayrılanlar"
    QRadioButton *order[3] = {};      // "Kart No", "Ad", "Soyad"
    QTableWidget *amounts = nullptr; // "Kart No", "Adı", "Soyadı", "İşe Giriş Tarihi", "Maaşı", "Miktar"
    QDateEdit *amountDate = nullptr;
    QDateEdit *amountHanded = nullptr;
    ChoiceBox *amountType = nullptr;
    QPushButton *amountAdd = nullptr;   // "Ekle"
    QPushButton *clearButton = nullptr; // "Temizle"

    const ChosenPersons &chosen() const { return m_chosen; }

    void reloadPersons();
    void addCurrentPerson();
    void addEveryPerson();
    void removeSelected();
    void removeEveryone();
    void addBulk();

    void reloadAmounts();
    void clearAmounts();
    void addAmounts();

private:
    void showChosen();
    void mirrorSelection(QListWidget *from, QListWidget *to);
    void updateRateMode();

    Session &m_session;
    RowsModel *m_model = nullptr;
    ChosenPersons m_chosen;
    bool m_mirroring = false;
};
