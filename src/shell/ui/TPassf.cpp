/*
 * Shows a frameless login dialog that draws its own caption, reads a user name and password and
 * passes them to Login::attempt. Each outcome handled in confirm either closes the dialog
 * (accepted after a login, rejected to quit) or keeps it open for another try.
 */
#include "TPassf.h"

#include "Fields.h"
#include "TVTPathF.h"
#include "shell/Login.h"
#include "shell/Platform.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/UserAccounts.h"

#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TPassf::TPassf(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));

    // Without a frame the caption is not drawn by the window manager: the window shows it itself.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *caption = new QLabel(windowTitle(), frame);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    caption->setFont(font);

    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("userName"));
    m_name->setMaxLength(10);
    // The name field starts with the name remembered in the temp folder, so only the password
    // needs typing.
    m_name->setText(UserAccounts::rememberedName(session.settings().tempFolder()));
    m_password = Fields::passwordEdit(10, frame);
    m_password->setObjectName(QStringLiteral("password"));
    // Enter in the password presses "&Tamam" (the default button) instead of moving on.
    m_password->setProperty("pdksKeepsEnter", true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_name);
    form->addRow(QStringLiteral("Kullanıcı Parolası"), m_password);

    auto *ok = new QPushButton(QStringLiteral("&Tamam"), frame);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İ&ptal"), frame);
    connect(ok, &QPushButton::clicked, this, &TPassf::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(caption);
    inner->addLayout(form);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(340);

    m_name->setFocus();
}

QString TPassf::userName() const
{
    return m_name->text();
}

void TPassf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred on each show, once its frame geometry is known; with no primary screen
    // it stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = frameGeometry();
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
    m_name->setFocus();
}

void TPassf::confirm()
{
    switch (Login::attempt(m_session, m_name->text(), m_password->text())) {
    case Login::Outcome::LoggedIn:
        accept();
        break;
    case Login::Outcome::Refused:
        m_name->setFocus();
        // A refused login leaves the dialog open with the name selected for retyping.
        m_name->selectAll();
        break;
    case Login::Outcome::SetDatabasePath:
        // The configured path tool is started if it can be; otherwise the built-in path window
        // opens modally. Either way the dialog stays open, so the login can be tried again with
        // the new path.
        if (!Platform::startDetached(m_session.settings().databasePathTool())) {
            TVTPathF path(m_session, this);
            path.exec();
        }
        break;
    case Login::Outcome::Quit:
        // Quit rejects the dialog, which login() in the main window reports as false so the
        // program ends.
        reject();
        break;
    }
}
