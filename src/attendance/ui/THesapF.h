#pragma once

#include <QDialog>

class ComputationRun;
class OrgFilterBar;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Session;

// "Günlük ve Aylık Puantaj İşlemleri": page "Günlük Puantaj" runs the daily computation, page "Aylık Puantaj"
// the period computation of totals and wages.
class THesapF : public QDialog
{
    Q_OBJECT

public:
    explicit THesapF(Session &session, QWidget *parent = nullptr);

    bool isRunning() const { return m_running != nullptr; }

public slots:
    void reject() override;

private:
    // The dates, card range and filters that choose the people of a run; each page has its own, named
    // firstDate, lastDate, cardFrom, cardTo, pickFrom, pickTo and the filter bar's lists.
    struct Selection
    {
        QDateEdit *firstDate = nullptr;
        QDateEdit *lastDate = nullptr;
        QLineEdit *cardFrom = nullptr;
        QLineEdit *cardTo = nullptr;
        OrgFilterBar *filters = nullptr;
    };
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

    QWidget *buildDailyPage(QWidget *parent);
    QWidget *buildPeriodPage(QWidget *parent);
    // Builds the page's date, card and filter fields into `fields` and returns the layout of the dates and
    // cards.
    QGridLayout *buildSelection(QWidget *page, Selection &fields, const QString &firstLabel,
                                const QString &lastLabel);
    RunPage dailyRun() const;
    RunPage periodRun() const;
    void startOrStop(const RunPage &page);
    void run(const RunPage &page);
    void openPayroll();

    Session &m_session;
    ComputationRun *m_running = nullptr;
    QPushButton *m_runningCommand = nullptr; // the command of the page whose run is going

    Selection m_daily;
    QPlainTextEdit *m_logBox = nullptr;
    QProgressBar *m_personBar = nullptr;
    QProgressBar *m_dayBar = nullptr;
    QPushButton *m_runButton = nullptr;

    Selection m_period;
    QPlainTextEdit *m_periodLogBox = nullptr;
    QProgressBar *m_periodBar = nullptr;
    QPushButton *m_periodRunButton = nullptr;
};
