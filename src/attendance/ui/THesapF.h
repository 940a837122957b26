#pragma once

#include <QDialog>

class ChoiceBox;
class ComputationRun;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class Session;

// "Günlük ve Aylık Puantaj İşlemleri": page "Günlük Puantaj" runs the daily computation, page "Aylık Puantaj"
// the period computation of totals and wages.
class THesapF : public QDialog
{
    Q_OBJECT

public:
    explicit THesapF(Session &session, QWidget *parent = nullptr);

    bool isRunning() const { return m_running != nullptr; }

    // The dates, card range and filters that choose the people of a run; each page has its own.
    struct Selection
    {
        QDateEdit *firstDate = nullptr;
        QDateEdit *lastDate = nullptr;
        QLineEdit *cardFrom = nullptr;
        QLineEdit *cardTo = nullptr;
        QPushButton *pickFrom = nullptr;
        QPushButton *pickTo = nullptr;
        ChoiceBox *group = nullptr;
        ChoiceBox *department = nullptr;
        ChoiceBox *service = nullptr;
        ChoiceBox *status = nullptr;
        ChoiceBox *job = nullptr;
        ChoiceBox *company = nullptr;
    };

    QTabWidget *pages = nullptr;
    QWidget *dailyPage = nullptr;
    QWidget *periodPage = nullptr;

    Selection daily;
    QPlainTextEdit *logBox = nullptr;
    QProgressBar *personBar = nullptr;
    QProgressBar *dayBar = nullptr;
    QPushButton *runButton = nullptr;
    QPushButton *resultsButton = nullptr;

    Selection period;
    QPlainTextEdit *periodLogBox = nullptr;
    QProgressBar *periodBar = nullptr;
    QPushButton *periodRunButton = nullptr;
    QPushButton *payrollButton = nullptr;
    QPushButton *closeButton = nullptr; // "Kapa&t": refused while a run is going

public slots:
    void reject() override;

private:
    // Builds the page's date, card and filter fields into `fields` and returns their layouts.
    std::pair<QGridLayout *, QGroupBox *> buildSelection(QWidget *page, Selection &fields,
                                                         const QString &firstLabel, const QString &lastLabel);
    // A page's run: the fields that choose it and the widgets that show it.
    struct RunPage
    {
        bool period = false;
        const Selection &fields;
        QPlainTextEdit *log = nullptr;
        QProgressBar *persons = nullptr;
        QProgressBar *days = nullptr; // none on the period page
        QPushButton *command = nullptr;
    };
    RunPage dailyRun() const;
    RunPage periodRun() const;
    void startOrStop(const RunPage &page);
    void run(const RunPage &page);
    void openPayroll();

    Session &m_session;
    ComputationRun *m_running = nullptr;
    QPushButton *m_runningCommand = nullptr; // the command of the page whose run is going
};
