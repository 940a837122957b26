#pragma once

#include "payroll/GeneralPayroll.h"

#include <QDialog>

class ChoiceBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// "Genel Maaş Bordrosu Ayarları": the period, filters, order, columns and page settings of the general
// payroll, and its export to a spreadsheet file.
class TGenelBordroAF : public QDialog
{
    Q_OBJECT

public:
    explicit TGenelBordroAF(Session &session, QWidget *parent = nullptr);

    // Title group
    QLineEdit *captionEdit = nullptr; // "Rapor Başlığı"
    QPushButton *fontButton = nullptr;
    QPushButton *colorButton = nullptr;
    // "Filitreler"
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    QComboBox *periodBox = nullptr;
    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    ChoiceBox *groupBox = nullptr;
    ChoiceBox *departmentBox = nullptr;
    ChoiceBox *serviceBox = nullptr;
    ChoiceBox *jobBox = nullptr;
    ChoiceBox *statusBox = nullptr;
    ChoiceBox *companyBox = nullptr;
    QRadioButton *orderButtons[5] = {};
    QCheckBox *departmentCost = nullptr;
    // "Rapor Seçenekleri"
    QComboBox *reportType = nullptr;
    QListWidget *fixedList = nullptr;
    QListWidget *extrasList = nullptr;
    QListWidget *paymentsList = nullptr;
    QTableWidget *quantityGrid = nullptr;
    // "Kağıt Ayarları"
    QList<QLineEdit *> widthEdits; // in GeneralPayroll::widthKeys() order
    QLineEdit *lineHeightEdit = nullptr;
    QLineEdit *fontSizeEdit = nullptr;
    QLineEdit *leftMarginEdit = nullptr;
    QLineEdit *rightMarginEdit = nullptr;
    QCheckBox *rowLineCheck = nullptr;
    QCheckBox *colLineCheck = nullptr;
    QComboBox *paperBox = nullptr;
    QRadioButton *portraitButton = nullptr;
    QRadioButton *landscapeButton = nullptr;
    // Commands
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

    GeneralPayroll::Filter filter() const;
    GeneralPayroll::Options options() const;
    // "Ayarları Kaydet": writes the settings and reads everything back.
    void saveSettings();
    // Writes the sheet to the file and offers to open it; false when nothing was written.
    bool exportTo(const QString &path);
    // "Önizleme" and "Yazdır" through the report engine; false when nothing was shown or printed.
    bool printSheet(bool preview);

private:
    void load();
    void applyOptions(const GeneralPayroll::Options &options);
    void exportSheet();
    void periodChosen(int index);

    Session &m_session;
    GeneralPayroll::Catalogue m_catalogue;
    QList<GeneralPayroll::Period> m_periods;
    int m_captionFontSize = 1;
    int m_captionFontColor = 1;
    int m_captionColor = 1;
    QString m_captionFontName;
};
