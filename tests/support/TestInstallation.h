#pragma once

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QList>
#include <QTemporaryDir>

// Dialogs that record what was shown and answer questions from a script (No once the script runs out).
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind; // "error", "information", "warning", "question"
        QString title;
        QString text;
    };

    void error(const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("error"), title, text});
    }
    void information(const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("information"), title, text});
    }
    void warning(const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("warning"), title, text});
    }
    bool question(const QString &title, const QString &text) override
    {
        shown.append({QStringLiteral("question"), title, text});
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    QList<bool> answers;
    QList<Shown> shown;
};

// A fresh installation folder in a temporary directory with a new database made from schema.sql,
// connected and logged in as "ADMIN" (password "admin").
class TestInstallation
{
public:
    explicit TestInstallation(bool demo = false);

    QString home() const { return m_dir.path(); }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    QTemporaryDir m_dir;
    Settings settings;
    TDmod dmod;
    ScriptedDialogs dialogs;
    Session session;

private:
    bool m_ok = false;
    QString m_error;
};

// Adds a user with the given rights column values (column name -> stored value); others are 0.
void addTestUser(const TDmod &dmod, const QString &name, const QString &password,
                 const QMap<QString, int> &rights = {});

// What one pdks-cli run in this process printed and returned.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs pdks-cli's command line against the installation in `home`, logged in as `user`.
CliRun runCli(const QString &home, const QString &user, const QString &password,
              const QStringList &arguments);

// Records the database engine has read so far, over every attachment of the module's database (a run reads
// through an attachment of its own): the difference around a run shows what it read.
qint64 recordsRead(const TDmod &dmod);

// The text layer of a PDF as pdftotext reads it, white space simplified; empty when it cannot be read.
QString pdfText(const QString &path);

// A window's child of the given type and object name; null (and a test failure when compared) without one.
template <typename T> T *namedChild(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}
