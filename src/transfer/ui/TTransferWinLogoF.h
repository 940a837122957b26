#pragma once

#include "transfer/LogoTransfer.h"

#include <QDialog>

class ChoiceBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// "Kestrin Bordro Transfer Modülü (Logo Windows)": writes the period's quantities for the Logo payroll
// program.
class TTransferWinLogoF : public QDialog
{
    Q_OBJECT

public:
    explicit TTransferWinLogoF(Session &session, QWidget *parent = nullptr);

    // The grid's quantity rows with the marks and codes as shown.
    QList<LogoQuantity> shownQuantities() const;
    LogoTransferInput input() const;

    void chooseFile();
    void transfer();
    void saveSettings();

    QTableWidget *grid = nullptr;
    QLineEdit *fileEdit = nullptr;
    QPushButton *fileButton = nullptr;
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    QDateEdit *firstDate = nullptr;
    QDateEdit *lastDate = nullptr;
    ChoiceBox *group = nullptr;
    ChoiceBox *department = nullptr;
    ChoiceBox *service = nullptr;
    ChoiceBox *job = nullptr;
    ChoiceBox *status = nullptr;
    ChoiceBox *company = nullptr;
    QRadioButton *classicTime = nullptr;
    QRadioButton *decimalTime = nullptr;
    QLineEdit *timeFormat = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *transferButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

private:
    void toggleMark(int row, int column);

    Session &m_session;
    LogoSettings m_settings;
};
