#pragma once

#include "reports/PersonnelListPrint.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class Session;

// "Personel Listesi Düzenleme": the printed list's settings, its preview and print over the list's rows, and
// the export of the list's shown columns.
class TPLDuzenleF : public QDialog
{
    Q_OBJECT

public:
    TPLDuzenleF(Session &session, const QList<QVariantList> &rows, const QList<bool> &shown,
                PersonnelList::Grouping grouping, QWidget *parent = nullptr);

    // The settings as the fields show them.
    PersonnelListPrint::ListSettings settings() const;
    void showSettings(const PersonnelListPrint::ListSettings &settings);
    // The printed list of the fields' settings.
    Report::Prepared prepared() const;

    void saveSettings(); // "Ayarları Kaydet"
    void preview();      // "Önizleme"
    void print();        // "Yazdır"
    void exportList();   // "Aktar"

private:
    QGroupBox *buildTitleGroup();
    QGroupBox *buildColumnsGroup();
    QVBoxLayout *buildPageChoices();
    QHBoxLayout *buildCommands();
    void checkRow(int index);
    void showColors();

    Session &m_session;
    QList<QVariantList> m_rows;
    QList<bool> m_shown;
    PersonnelList::Grouping m_grouping;
    QString m_iniPath;
    QStringList m_captions;
    int m_fontColor = 0;
    int m_backColor = 0;

    struct ColumnRow
    {
        QCheckBox *checked = nullptr;
        QComboBox *item = nullptr;
        QSpinBox *left = nullptr;
        QSpinBox *width = nullptr;
        QComboBox *alignment = nullptr;
    };
    QComboBox *m_titleBox = nullptr;
    QFontComboBox *m_fontBox = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QPushButton *m_fontColorButton = nullptr;
    QPushButton *m_backColorButton = nullptr;
    ColumnRow m_columnRows[10];
    QRadioButton *m_portraitButton = nullptr;
    QRadioButton *m_landscapeButton = nullptr;
    QCheckBox *m_rowLines = nullptr;
    QCheckBox *m_colLines = nullptr;
};
