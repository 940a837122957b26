#pragma once

#include <QLocale>
#include <QString>

class QApplication;
class QDate;
class QDateEdit;
class QLineEdit;
class QWidget;

// Small pieces every window uses: clock fields, Enter as "next field", the Turkish locale.
namespace Fields {

// A clock field "HH:MM" with the mask 99:99 and '_' blanks; the untouched text "__:__" means no time.
QLineEdit *clockEdit(QWidget *parent = nullptr);
// Minutes of a clock field (TimeToMinutes of its text): -1 when untouched.
int clockMinutes(const QLineEdit *edit);
// Shows minutes as "HH:MM" (MinutesToTime); -1 clears the field to "__:__".
void setClockMinutes(QLineEdit *edit, int minutes);
// A duration field with more hour digits ("999:99"), blanks as '0'.
QLineEdit *durationEdit(QWidget *parent = nullptr);
void setDurationMinutes(QLineEdit *edit, int minutes);

// A date field "dd.MM.yyyy" with a Turkish calendar to drop down; today unless a date is given.
QDateEdit *dateEdit(QWidget *parent, const QDate &date);
QDateEdit *dateEdit(QWidget *parent);

// A password field of at most maxLength characters that shows each character as '*'.
QLineEdit *passwordEdit(int maxLength, QWidget *parent = nullptr);

// Typing a double quote into this field does nothing (names that the system keeps quote-free).
void discardDoubleQuotes(QLineEdit *edit);

// Enter and Return move the focus to the next field in every window of the program (buttons still
// react to Enter as usual; multi-line editors keep their line breaks).
void installEnterNavigation(QApplication &app);

// Rows of lists and grids as high as the Turkish capitals need with their marks (Ö, Ü, İ, Ş, Ç, Ğ): the
// font's line height alone cuts the dots of Ö and İ in some fonts. One style for the whole program.
void installRowHeights(QApplication &app);

QLocale turkish();

} // namespace Fields
