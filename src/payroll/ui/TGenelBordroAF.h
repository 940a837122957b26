#pragma once

#include "payroll/GeneralPayroll.h"

#include <QDialog>

class ChoiceBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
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

    GeneralPayroll::Filter filter() const;
    GeneralPayroll::Options options() const;
    // "Ayarları Kaydet": writes the settings and reads everything back.
    void saveSettings();
    // Writes the sheet to the file and offers to open it; false when nothing was written.
    bool exportTo(const QString &path);
    // "Önizleme" and "Yazdır" through the report engine; false when nothing was shown or printed.
    bool printSheet(bool preview);

private:
    QGroupBox *buildTitle();
    QWidget *buildFilterPage();
    QWidget *buildChoicePage();
    QWidget *buildPaperPage();
    QHBoxLayout *buildButtons();
    void fillLists();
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

    // Title group
    QLineEdit *m_captionEdit = nullptr; // "Rapor Başlığı"
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_colorButton = nullptr;
    // "Filitreler"
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
    QComboBox *m_periodBox = nullptr;
    QDateEdit *m_startDate = nullptr;
    QDateEdit *m_endDate = nullptr;
    ChoiceBox *m_groupBox = nullptr;
    ChoiceBox *m_departmentBox = nullptr;
    ChoiceBox *m_serviceBox = nullptr;
    ChoiceBox *m_jobBox = nullptr;
    ChoiceBox *m_statusBox = nullptr;
    ChoiceBox *m_companyBox = nullptr;
    QRadioButton *m_orderButtons[5] = {};
    QCheckBox *m_departmentCost = nullptr;
    // "Rapor Seçenekleri"
    QComboBox *m_reportType = nullptr;
    QListWidget *m_fixedList = nullptr;
    QListWidget *m_extrasList = nullptr;
    QListWidget *m_paymentsList = nullptr;
    QTableWidget *m_quantityGrid = nullptr;
    // "Kağıt Ayarları"
    QList<QLineEdit *> m_widthEdits; // in GeneralPayroll::widthKeys() order
    QLineEdit *m_lineHeightEdit = nullptr;
    QLineEdit *m_fontSizeEdit = nullptr;
    QLineEdit *m_leftMarginEdit = nullptr;
    QLineEdit *m_rightMarginEdit = nullptr;
    QCheckBox *m_rowLineCheck = nullptr;
    QCheckBox *m_colLineCheck = nullptr;
    QComboBox *m_paperBox = nullptr;
    QRadioButton *m_portraitButton = nullptr;
    QRadioButton *m_landscapeButton = nullptr;
    // Commands
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
