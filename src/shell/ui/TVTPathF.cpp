/*
 * Lets the user edit where the database lies, either as a file path or as a server:path text, with
 * a browse button for local files. The field starts from the Database/Path entry of the settings.
 * When that entry is empty, it falls back to the settings' database path. The OK button hands the
 * text to Login::setDatabasePath and closes the dialog only when that call returns true; otherwise
 * the dialog stays open with focus back in the field.
 */
#include "TVTPathF.h"

#include "shell/Login.h"
#include "shell/Session.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TVTPathF::TVTPathF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Veri Tabanı Yolu"));
    auto *label = new QLabel(QStringLiteral("Veri tabanı dosyası (.gdb) ya da sunucu:yol"), this);
    m_path = new QLineEdit(session.settings().text(QStringLiteral("Database"), QStringLiteral("Path")), this);
    if (m_path->text().isEmpty())
        m_path->setText(session.settings().databasePath());
    label->setBuddy(m_path);
    auto *browse = new QPushButton(QStringLiteral("&Gözat..."), this);
    connect(browse, &QPushButton::clicked, this, &TVTPathF::browse);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);

    auto *ok = new QPushButton(QStringLiteral("&Tamam"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İ&ptal"), this);
    connect(ok, &QPushButton::clicked, this, &TVTPathF::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    m_path->setProperty("pdksKeepsEnter", true);
}

void TVTPathF::browse()
{
    const QString current = m_path->text();
    // A server:path text has no local folder to start in, so the file dialog opens in the
    // settings' home folder. Otherwise it opens in the folder of the current text, e.g.
    // C:\Data\main.gdb opens in C:\Data.
    const QString folder =
        Settings::isServerPath(current) ? m_session.settings().home() : QFileInfo(current).absolutePath();
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Veri Tabanı Seç"), folder,
                                     QStringLiteral("Veri Tabanı (*.gdb *.fdb);;Tüm Dosyalar (*)"));
    // A cancelled file dialog returns an empty name and leaves the field as it was; a chosen file
    // is shown with the platform's separators.
    if (!file.isEmpty())
        m_path->setText(QDir::toNativeSeparators(file));
}

void TVTPathF::save()
{
    if (Login::setDatabasePath(m_session, m_path->text()))
        accept();
    else
        m_path->setFocus();
}
