/*
 * Declares the terminal import dialog. Besides its widgets it keeps the chosen terminal layout,
 * the resolved transfer file and a running flag, which together decide what a run reads and
 * whether the dialog may close.
 */
#pragma once

#include "import/TerminalImport.h"

#include <QDialog>
#include <array>
#include <optional>

class Session;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Terminalden Gelen Bilgileri Aktar": runs the terminal import for the chosen terminal type and shows its
// counters and lists while it goes.
class Taktarf : public QDialog
{
    Q_OBJECT
public:
    Taktarf(Session &session, QWidget *parent = nullptr);

    // "Programa KAYDET".
    void runImport();

protected:
    void done(int result) override;

private:
    void loadTypes();
    void chooseType(const QString &name);
    void showCounters(const ImportCounters &counters);
    void clearRun();
    void openInEditor(const QString &path);
    void openSettings();
    void setRunning(bool running);

    Session &m_session;
    // Empty when no type is chosen, when the chosen name finds no layout, or after a database
    // error.
    std::optional<TerminalLayout> m_layout;
    // The resolved transfer file path, which a file picked after a missing-file run may replace.
    QString m_file;
    // Set only for the length of runImport's run.
    bool m_running = false;

    QComboBox *m_type;
    QLabel *m_fileName;
    QLineEdit *m_tolerance;
    QLabel *m_loadedDate;
    // Indexed in the same order as the counter labels and as the values in showCounters.
    std::array<QLabel *, 6> m_counters{};
    QTableWidget *m_errors;
    QListWidget *m_imported;
    QProgressBar *m_progress;
    QPushButton *m_fetch;
    QPushButton *m_run;
    QPushButton *m_openFile;
    QPushButton *m_openErrors;
    QPushButton *m_settings;
    QPushButton *m_help;
    QPushButton *m_close;
};
