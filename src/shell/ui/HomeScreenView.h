#pragma once

#include "shell/HomeScreen.h"

#include <QWidget>

class QChartView;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class Session;

// The main window's workspace for a user with the attendance right: the last import, today's punches by
// the plan, this month's overtime by department and the open work, each a click away from its window.
class HomeScreenView : public QWidget
{
    Q_OBJECT

public:
    explicit HomeScreenView(Session &session, QWidget *parent = nullptr);

    // Reads everything again (after a command that may have changed it); a database error leaves the
    // previous figures and says so in the header.
    void refresh();
    void setData(const HomeData &data);

signals:
    // A window to open, by its main-window command (the open work's items ask for one).
    void commandRequested(const QString &command);

private:
    QHBoxLayout *buildTop();
    QWidget *buildToday();
    void fillList(QTreeWidget *list, const QList<HomePerson> &people);

    Session &m_session;
    QTreeWidget *m_lists[4] = {};
    QString m_errorFile;
    QLabel *m_header = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QLabel *m_importText = nullptr;
    QLabel *m_todaySummary = nullptr;
    QTabWidget *m_todayLists = nullptr;
    QChartView *m_overtimeChart = nullptr;
    QListWidget *m_tasks = nullptr;
};

// The workspace of a user without the attendance right.
QWidget *welcomeView(const QString &user, QWidget *parent);
