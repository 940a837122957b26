/*
 * Declares the message-box implementation of Dialogs, whose parent window is given at construction
 * or changed later.
 */
#pragma once

#include "shell/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Dialogs shown as message boxes over a parent window.
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr)
        : m_parent(parent)
    {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void error(const QString &title, const QString &text) override;
    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;

private:
    // A QPointer, so a deleted parent reads as null and the boxes then open without a parent.
    QPointer<QWidget> m_parent;
};
