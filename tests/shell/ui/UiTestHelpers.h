#pragma once

#include <QAbstractButton>
#include <QWidget>

// A window's button by its caption (accelerator marker included).
inline QAbstractButton *buttonNamed(const QWidget &window, const QString &text)
{
    const QList<QAbstractButton *> buttons = window.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
