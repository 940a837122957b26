/*
 * Builds each window's clock, duration, date and password fields with fixed masks, formats and the
 * Turkish locale. Two application-wide hooks change every window at once. installEnterNavigation
 * puts an event filter on the application so that Enter in an ordinary field moves the focus along
 * the focus chain. installRowHeights replaces the application style with a proxy that makes
 * item-view rows tall enough for the marked capitals.
 */
#include "Fields.h"

#include "convert/Conversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextEdit>

namespace Fields {
namespace {

class EnterNavigation : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter sees the key presses of every object in the program. It returns true only for an
    // ordinary field, and then the key is swallowed even when no other widget can take the focus,
    // so it never reaches a default button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that bit is masked off; Shift+Enter or
        // Ctrl+Enter pass through untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->isWindow())
            return false;
        // These widgets give Enter a meaning of their own: pressing a button, breaking a line,
        // editing a cell.
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QTextEdit *>(widget) ||
            qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTableView *>(widget))
            return false;
        // Only fields inside a window; a field that handles Enter itself opts out with this property.
        if (widget->property("pdksKeepsEnter").toBool() || widget->focusPolicy() == Qt::NoFocus)
            return false;
        // focusNextPrevChild is protected; the window moves the focus on our behalf.
        QWidget *next = widget->nextInFocusChain();
        // Hidden, disabled and click-only widgets are skipped. The loop stops when it comes back
        // to the widget, so a window with one focusable field keeps its focus there.
        while (next && next != widget &&
               (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        if (next && next != widget)
            next->setFocus(Qt::TabFocusReason);
        return true;
    }
};

// The height a row needs for one line of text: the ink of the marked capitals and the cedillas, with a pixel
// of air above and below.
int rowHeight(const QFontMetrics &metrics)
{
    return metrics.boundingRect(QStringLiteral("ÖÜİŞÇĞ")).height() + 2;
}

class RowHeightStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Only item-view rows are changed, and only raised, never lowered; the option pointer is
        // checked before its font metrics are read.
        if (type == CT_ItemViewItem && option)
            result.setHeight(std::max(result.height(), rowHeight(option->fontMetrics)));
        return result;
    }
};

} // namespace

QDateEdit *dateEdit(QWidget *parent, const QDate &date)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    edit->setLocale(turkish());
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QDateEdit *dateEdit(QWidget *parent)
{
    return dateEdit(parent, QDate::currentDate());
}

QLineEdit *clockEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(QStringLiteral("99:99;_"));
    edit->setMaximumWidth(60);
    return edit;
}

int clockMinutes(const QLineEdit *edit)
{
    return TimeToMinutes(edit->text());
}

void setClockMinutes(QLineEdit *edit, int minutes)
{
    if (minutes < 0)
        edit->clear();
    else
        edit->setText(MinutesToTime(minutes));
}

QLineEdit *durationEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // With '0' as the blank character, an empty field reads as zeros instead of underscores.
    edit->setInputMask(QStringLiteral("999:99;0"));
    edit->setMaximumWidth(70);
    return edit;
}

void setDurationMinutes(QLineEdit *edit, int minutes)
{
    // Negative minutes show as zero, and hours are padded to three digits: 135 minutes gives
    // "002:15" and 1500 gives "025:00".
    edit->setText(QStringLiteral("%1:%2")
                      .arg(qMax(minutes, 0) / 60, 3, 10, QLatin1Char('0'))
                      .arg(qMax(minutes, 0) % 60, 2, 10, QLatin1Char('0')));
}

QLineEdit *passwordEdit(int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return edit;
}

void discardDoubleQuotes(QLineEdit *edit)
{
    // The pattern matches only text without a quote, so any edit that would add one is refused;
    // the validator is a child of the field.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), edit));
}

void installEnterNavigation(QApplication &app)
{
    app.installEventFilter(new EnterNavigation(&app));
}

void installRowHeights(QApplication &app)
{
    // The proxy wraps a fresh instance of the current style, found by its name, so the look stays
    // the same.
    app.setStyle(new RowHeightStyle(app.style()->name()));
}

QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace Fields
