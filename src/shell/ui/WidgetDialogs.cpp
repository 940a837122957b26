/*
 * Implements the Dialogs interface with modal QMessageBox calls over m_parent, normalising line
 * breaks in the text first.
 */
#include "WidgetDialogs.h"

#include <QMessageBox>

namespace {

// Turns CRLF and lone CR into LF; CRLF is replaced first, else "a\r\nb" would become "a\n\nb".
QString lineBreaks(const QString &text)
{
    QString copy = text;
    copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return copy;
}

} // namespace

void WidgetDialogs::error(const QString &title, const QString &text)
{
    QMessageBox::critical(m_parent, title, lineBreaks(text));
}

void WidgetDialogs::information(const QString &title, const QString &text)
{
    QMessageBox::information(m_parent, title, lineBreaks(text));
}

void WidgetDialogs::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, lineBreaks(text));
}

bool WidgetDialogs::question(const QString &title, const QString &text)
{
    // Only Yes returns true; No is the default button, and any other outcome, including closing
    // the box, returns false.
    return QMessageBox::question(m_parent, title, lineBreaks(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
