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
class QTabWidget;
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

    // "Toplu Giriş".
    OrgFilterBar *filters = nullptr;
    QCheckBox *hiredOnly = nullptr; // "Tarihinden Sonra İşe Girenleri Gösterme"
    QDateEdit *hiredDate = nullptr;
    PersonChooser *chooser = nullptr;
    QDateEdit *bulkDate = nullptr;   // "İşlem Tarihi"
    QDateEdit *bulkHanded = nullptr; // "Veriliş Tarihi"
    ChoiceBox *bulkType = nullptr;   // "Türü"
    QLineEdit *amountEdit = nullptr; // "Verilecek Miktar"
    QCheckBox *byRate = nullptr;     // "Oran Olarak Ver"
    QLineEdit *rateEdit = nullptr;   // "Verilecek Oran"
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

    void reloadPersons();
    void addBulk();

    void reloadAmounts();
    void clearAmounts();
    void addAmounts();

private:
    void updateRateMode();

    Session &m_session;
};
