#pragma once

#include "widgets/TRPreviewF.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// What the report preview showed when an action opened it; the preview is closed as soon as it is up.
struct PreviewCapture
{
    bool shown = false;
    QString title;
    int pages = 0;
    QStringList lines; // every page's lines of text, cells joined by " | "
};

inline PreviewCapture capturePreview(const std::function<void()> &action)
{
    PreviewCapture capture;
    QTimer::singleShot(0, [&capture] {
        auto *preview = qobject_cast<TRPreviewF *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        capture.shown = true;
        capture.title = preview->document().title;
        capture.pages = int(preview->document().pages.size());
        for (const Report::Page &page : preview->document().pages)
            for (const QStringList &cells : Report::textLines(page))
                capture.lines << cells.join(QStringLiteral(" | "));
        preview->reject();
    });
    action();
    // A timer the action left unused (no preview) must not close a later one.
    QCoreApplication::processEvents();
    return capture;
}
