#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>

class HomeScreenView;
class QAction;
class QLabel;
class Session;

// The main window: menu, tool bar, function keys and status bar. Every command runs its rights check
// and then opens its registered window, or does its own small job.
class TAnaf : public QMainWindow
{
    Q_OBJECT

public:
    // Also reports an abnormal end of the previous run and marks this one as running.
    explicit TAnaf(Session &session, QWidget *parent = nullptr);
    // Marks a normal end.
    ~TAnaf() override;

    // The login window; false when the program should end.
    bool login();
    // After a successful login: the current user, the activity log, the status bar and the commands
    // only "ADMIN" may use.
    void signedIn(const QString &user);
    // The "Bugün", "Firma", "Kullanıcı" and database panels (windows that change them call this).
    void refreshStatusBar();
    void runCommand(const QString &command);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void updateCommandStates();
    void showWorkspace();
    void runOwnCommand(const QString &command);
    QAction *addCommandAction(QWidget *owner, const QString &text, const QString &command);

    Session &m_session;
    QHash<QString, QList<QAction *>> m_actions; // menu item and tool button of each command
    QAction *m_autoBackup = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_today = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_user = nullptr;
    QLabel *m_database = nullptr;
    bool m_signedIn = false;
    HomeScreenView *m_home = nullptr; // the workspace of a user with the attendance right
};

// Refreshes the status bar of the program's main window, if there is one (after the active company or
// the current user's name changed).
void refreshMainWindowStatus();
