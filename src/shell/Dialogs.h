#pragma once

#include <QString>

// How rules talk to the user. Windows answer with message boxes; tests answer from a script.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void error(const QString &title, const QString &text) = 0;
    virtual void information(const QString &title, const QString &text) = 0;
    virtual void warning(const QString &title, const QString &text) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
};

// Answers nothing and shows nothing: for the command line, which prints errors itself.
class SilentDialogs : public Dialogs
{
public:
    void error(const QString &title, const QString &text) override
    {
        lastTitle = title;
        lastText = text;
    }
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }

    QString lastTitle;
    QString lastText;
};
