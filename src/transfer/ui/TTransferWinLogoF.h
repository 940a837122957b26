/*
 * Declares the Logo transfer dialog. Its builders and slots are private, while shownQuantities,
 * input, transfer and saveSettings can also be called from outside.
 */
#pragma once

#include "transfer/LogoTransfer.h"

#include <QDialog>

class ChoiceBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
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
    // Collects the current widget values into a LogoTransferInput, resolving the file name through
    // the session settings.
    LogoTransferInput input() const;

    // Asks before going on if the missing-code warning is not empty, then runs the transfer.
    void transfer();
    void saveSettings();

private:
    QTableWidget *buildGrid();
    QHBoxLayout *buildFileRow();
    QGroupBox *buildFilters();
    QGroupBox *buildTimeBox();
    QHBoxLayout *buildButtons();
    void chooseFile();
    void toggleMark(int row, int column);

    // This is a reference, so the Session must outlive the dialog.
    Session &m_session;
    // Loaded in the constructor and changed only by saveSettings; the grid rows mirror its
    // quantities in order.
    LogoSettings m_settings;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QPushButton *m_fileButton = nullptr;
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
    QDateEdit *m_firstDate = nullptr;
    QDateEdit *m_lastDate = nullptr;
    // These six are set through the references held in buildFilters' lookups table.
    ChoiceBox *m_group = nullptr;
    ChoiceBox *m_department = nullptr;
    ChoiceBox *m_service = nullptr;
    ChoiceBox *m_job = nullptr;
    ChoiceBox *m_status = nullptr;
    ChoiceBox *m_company = nullptr;
    QRadioButton *m_classicTime = nullptr;
    QRadioButton *m_decimalTime = nullptr;
    QLineEdit *m_timeFormat = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_transferButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
