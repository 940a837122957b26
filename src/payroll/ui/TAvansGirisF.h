#pragma once

#include <QDialog>

class ChoiceBox;
class OrgFilterBar;
class PersonChooser;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// "Ek Kesinti  ve Kazanç Girişleri": books extra earnings and deductions for many people at once, either
// one amount or rate for the chosen people ("Toplu Giriş") or an amount typed per person ("Seçili Kişi
// Girişi", the page shown first).
class TAvansGirisF : public QDialog
{
    Q_OBJECT

public:
    explicit TAvansGirisF(Session &session, QWidget *parent = nullptr);

private:
    QWidget *buildBulkPage();
    QWidget *buildAmountPage();
    void reloadPersons();
    void addBulk();

    void reloadAmounts();
    void clearAmounts();
    void addAmounts();
    void updateRateMode();

    Session &m_session;

    // "Toplu Giriş".
    OrgFilterBar *m_filters = nullptr;
    QCheckBox *m_hiredOnly = nullptr; // "Tarihinden Sonra İşe Girenleri Gösterme"
    QDateEdit *m_hiredDate = nullptr;
    PersonChooser *m_chooser = nullptr;
    QDateEdit *m_bulkDate = nullptr;   // "İşlem Tarihi"
    QDateEdit *m_bulkHanded = nullptr; // "Veriliş Tarihi"
    ChoiceBox *m_bulkType = nullptr;   // "Türü"
    QLineEdit *m_amountEdit = nullptr; // "Verilecek Miktar"
    QCheckBox *m_byRate = nullptr;     // "Oran Olarak Ver"
    QLineEdit *m_rateEdit = nullptr;   // "Verilecek Oran"
    QProgressBar *m_progress = nullptr;
    QPushButton *m_bulkAdd = nullptr; // "Ekle"

    // "Seçili Kişi Girişi".
    QRadioButton *m_employment[3] = {}; // "Tümü", "Aktif Çalışanlar", "İşten Ayrılanlar"
    QRadioButton *m_order[3] = {};      // "Kart No", "Ad", "Soyad"
    QTableWidget *m_amounts = nullptr; // "Kart No", "Adı", "Soyadı", "İşe Giriş Tarihi", "Maaşı", "Miktar"
    QDateEdit *m_amountDate = nullptr;
    QDateEdit *m_amountHanded = nullptr;
    ChoiceBox *m_amountType = nullptr;
    QPushButton *m_amountAdd = nullptr;   // "Ekle"
    QPushButton *m_clearButton = nullptr; // "Temizle"
};
