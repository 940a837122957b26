#pragma once

#include <QDialog>

class ChoiceBox;
class DailyComputation;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class Session;

// "Günlük ve Aylık Puantaj İşlemleri": page "Günlük Puantaj" runs the daily computation; page "Aylık Puantaj"
// belongs to the period computation.
class THesapF : public QDialog
{
    Q_OBJECT

public:
    explicit THesapF(Session &session, QWidget *parent = nullptr);

    bool isRunning() const { return m_running != nullptr; }

    QTabWidget *pages = nullptr;
    QWidget *dailyPage = nullptr;
    QWidget *periodPage = nullptr;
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
    QPlainTextEdit *logBox = nullptr;
    QProgressBar *personBar = nullptr;
    QProgressBar *dayBar = nullptr;
    QPushButton *runButton = nullptr;
    QPushButton *resultsButton = nullptr;

public slots:
    void reject() override;

private:
    void startOrStop();
    void runDaily();

    Session &m_session;
    DailyComputation *m_running = nullptr;
};
