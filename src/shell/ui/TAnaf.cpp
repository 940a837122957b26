/*
 * Builds the main window's menus and tool bar from the MainMenu tables, and every action sends its
 * command name to runCommand. runCommand checks the command's right, then either does the job
 * itself in runOwnCommand or calls the opener registered for it. The constructor only builds the
 * window and records this run as started. Login must succeed and call signedIn before the
 * workspace, the activity log entry and the admin-only commands are set up; closeEvent ends that
 * sign-in with an exit log entry and an optional background backup.
 */
#include "TAnaf.h"

#include "Desktop.h"
#include "Fields.h"
#include "HomeScreenView.h"
#include "MainMenu.h"
#include "TPassf.h"
#include "WindowRegistry.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/ExitBackup.h"
#include "shell/MainWindowStatus.h"
#include "shell/Platform.h"
#include "shell/Rights.h"
#include "shell/RunMarker.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

TAnaf::TAnaf(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
{
    // Dates read and shown by every window use the Turkish locale, whose date separator is ".".
    QLocale::setDefault(Fields::turkish());
    setWindowTitle(MainMenu::ApplicationTitle);
    resize(1000, 680);

    auto *title = new QLabel(MainMenu::ApplicationTitle, this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);
    title->setEnabled(false);
    setCentralWidget(title);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    // This must follow buildMenus, which is where m_autoBackup gets its action.
    m_autoBackup->setChecked(session.settings().autoBackup());
    // signedIn runs this again once the current user is set, since the terminal settings check
    // depends on who that is.
    updateCommandStates();
    refreshStatusBar();

    const QString temp = session.settings().tempFolder();
    // The previous run is checked before markRunning records this one; the destructor's markEnded
    // closes that record.
    if (RunMarker::previousRunAbnormal(temp))
        session.dialogs().error(QStringLiteral("Uyarı"), RunMarker::warningText());
    RunMarker::markRunning(temp);
}

TAnaf::~TAnaf()
{
    RunMarker::markEnded(m_session.settings().tempFolder());
}

QAction *TAnaf::addCommandAction(QWidget *owner, const QString &text, const QString &command)
{
    auto *action = new QAction(text, owner);
    // The hint panel shows the menu text of the command, also for its tool button.
    for (const MainMenu::Item &item : MainMenu::items()) {
        if (item.command == command)
            action->setStatusTip(item.text);
    }
    owner->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    // Every action of a command is kept under its name, so updateCommandStates enables or disables
    // the menu item and the tool button together.
    m_actions[command] << action;
    return action;
}

void TAnaf::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MainMenu::Item &item : MainMenu::items()) {
        // The reference points into the hash, whose operator[] inserts a null entry the first time
        // a menu title is seen. That is when the menu is added, so menus appear in the order their
        // first item comes in items().
        QMenu *&menu = menus[item.menu];
        if (!menu)
            menu = menuBar()->addMenu(item.menu);
        QAction *action = addCommandAction(menu, item.text, item.command);
        QList<QKeySequence> keys;
        for (const QString &key : item.keys)
            keys << QKeySequence::fromString(key);
        // Each key string is parsed on its own; one that QKeySequence cannot read becomes an empty
        // sequence.
        action->setShortcuts(keys);
        if (item.command == MainMenu::Own::AutoBackup) {
            action->setCheckable(true);
            m_autoBackup = action;
        }
    }
}

void TAnaf::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Araç Çubuğu"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const MainMenu::ToolButton &button : MainMenu::toolButtons())
        addCommandAction(bar, button.caption, button.command);
}

void TAnaf::buildStatusBar()
{
    const auto panel = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    m_hint = panel("hintPanel");
    m_today = panel("todayPanel");
    m_company = panel("companyPanel");
    m_user = panel("userPanel");
    m_database = panel("databasePanel");
    statusBar()->setSizeGripEnabled(false);
    // The hint panel takes a stretch of 2 and the four information panels 1 each, so it gets about
    // a third of the width.
    statusBar()->addWidget(m_hint, 2);
    for (QLabel *label : {m_today, m_company, m_user, m_database})
        statusBar()->addWidget(label, 1);
}

void TAnaf::refreshStatusBar()
{
    const MainWindowStatus status = mainWindowStatus(m_session, QDate::currentDate());
    m_today->setText(status.today);
    m_company->setText(status.company);
    m_user->setText(status.user);
    m_database->setText(status.database);
}

void TAnaf::updateCommandStates()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        // A command is usable only when the main window handles it itself or a window is
        // registered for it; anything else stays greyed out. Terminal settings also need the admin
        // user.
        bool enabled = MainMenu::isOwn(it.key()) || windowOpeners().contains(it.key());
        if (it.key() == Commands::TerminalSettings)
            enabled = enabled && m_session.isAdmin();
        for (QAction *action : it.value())
            action->setEnabled(enabled);
    }
}

bool TAnaf::login()
{
    TPassf login(m_session, this);
    if (login.exec() != QDialog::Accepted)
        return false;
    signedIn(login.userName());
    return true;
}

void TAnaf::signedIn(const QString &user)
{
    m_session.setCurrentUser(user);
    m_signedIn = true;
    LogActivity(m_session, ActivityLog::ProgramStartEnd, QStringLiteral("Programa Girdi..."));
    refreshStatusBar();
    updateCommandStates();
    showWorkspace();
}

// The home screen for those who may see attendance, a plain welcome for the others.
void TAnaf::showWorkspace()
{
    bool home = false;
    // A database error while reading the right is treated as not having it, so the welcome view is
    // shown.
    try {
        home = HasRight(m_session, QStringLiteral("PUANTAJ"));
    } catch (const DbError &) {
        home = false;
    }
    // setCentralWidget deletes the previous central widget, so the old home screen pointer is
    // cleared before either branch replaces it.
    m_home = nullptr;
    if (!home) {
        setCentralWidget(welcomeView(m_session.currentUser(), this));
        return;
    }
    m_home = new HomeScreenView(m_session, this);
    connect(m_home, &HomeScreenView::commandRequested, this, &TAnaf::runCommand);
    setCentralWidget(m_home);
    m_home->refresh();
}

void TAnaf::runCommand(const QString &command)
{
    const QString right = MainMenu::rightOf(command);
    // An empty right means no check; a failed CheckRight ends the command here.
    if (!right.isEmpty() && !CheckRight(m_session, right))
        return;
    if (MainMenu::isOwn(command)) {
        runOwnCommand(command);
        return;
    }
    const auto opener = windowOpeners().constFind(command);
    // A command with neither its own handling nor a registered opener does nothing.
    if (opener == windowOpeners().cend())
        return;
    try {
        (*opener)(m_session, this);
    } catch (const DbError &failure) {
        // Database errors from the opened window are caught here and shown in an error dialog; the
        // home screen is refreshed in either case.
        m_session.dialogs().error(QStringLiteral("Veri Tabanı Hatası"), failure.message());
    }
    // The window may have changed what the home screen shows.
    if (m_home)
        m_home->refresh();
}

void TAnaf::runOwnCommand(const QString &command)
{
    using namespace MainMenu::Own;
    Settings &settings = m_session.settings();
    Dialogs &dialogs = m_session.dialogs();
    const auto toolKey = [](const char *key) {
        return Platform::settingsKey(QStringLiteral("Tools"), QString::fromLatin1(key));
    };
    if (command == AutoBackup) {
        // The action is checkable, so Qt has already toggled it when triggered fires; isChecked
        // holds the new choice, which is saved at once.
        settings.setAutoBackup(m_autoBackup->isChecked());
        if (!settings.save())
            dialogs.error(QStringLiteral("Dosya Hatası"),
                          QStringLiteral("Ayar dosyası yazılamadı: ") + settings.filePath());
    } else if (command == PrinterSetup) {
        Desktop::printerSetup(this, dialogs);
    } else if (command == DateTimeSettings) {
        Platform::startConfigured(dialogs, settings.dateTimeTool(), toolKey("DateTime"));
    } else if (command == RegionalSettings) {
        Platform::startConfigured(dialogs, settings.regionalTool(), toolKey("Regional"));
    } else if (command == DatabaseManager) {
        Platform::startConfigured(dialogs, settings.databaseManagerTool(), toolKey("DatabaseManager"));
    } else if (command == Calculator) {
        Platform::startConfigured(dialogs, settings.calculator(), toolKey("Calculator"));
    } else if (command == Editor) {
        Platform::startConfigured(dialogs, settings.editor(), toolKey("Editor"));
    } else if (command == Backup) {
        // A configured backup tool takes precedence. Otherwise the companion pdks-cli program is
        // started through ExitBackup, and the message about the backup folder appears only when
        // that start succeeds.
        if (!settings.backupTool().isEmpty()) {
            Platform::startDetached(settings.backupTool());
        } else if (ExitBackup::startDetached(m_session,
                                             Platform::companionProgram(QStringLiteral("pdks-cli")))) {
            dialogs.information(
                QStringLiteral("İşlem Sonucu"),
                QStringLiteral("Veri tabanının yedeği arka planda alınıyor.\nYedek klasörü: ") +
                    settings.tempFolder());
        }
    } else if (command == About) {
        dialogs.information(
            QStringLiteral("Hakkında"),
            MainMenu::ApplicationTitle +
                QStringLiteral("\n\nKartlı geçiş terminallerinden gelen giriş ve çıkış "
                               "bilgileriyle personelin devamını izler; günlük puantajı ve "
                               "dönem ücretlerini hesaplar, bordro, maaş pusulası ve raporları "
                               "hazırlar, ücret bilgilerini Logo bordro programına aktarır."));
    } else if (command == Help) {
        Desktop::showHelp(this, settings.home(), Platform::HelpMenu);
    }
}

bool TAnaf::event(QEvent *event)
{
    // The first panel of the status bar shows the hint of what is under the mouse.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from also showing the tip as a temporary status bar
        // message.
        m_hint->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TAnaf::closeEvent(QCloseEvent *event)
{
    // The flag limits the exit log entry and the automatic backup to a signed-in session; clearing
    // it keeps a second close from repeating them.
    if (m_signedIn) {
        if (m_autoBackup->isChecked()) {
            // The window is minimised while the backup starts in the background; the close is
            // accepted either way.
            showMinimized();
            ExitBackup::startDetached(m_session, Platform::companionProgram(QStringLiteral("pdks-cli")));
        }
        LogActivity(m_session, ActivityLog::ProgramStartEnd, QStringLiteral("Programdan Çıktı..."));
        m_signedIn = false;
    }
    event->accept();
}

void refreshMainWindowStatus()
{
    // Every top-level widget is checked, so this does nothing when no main window exists and
    // refreshes each one if there are several.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<TAnaf *>(window))
            main->refreshStatusBar();
    }
}
