#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDmod;

// The service-length list: for every person in the register, left or not, the time from the hire date to
// a chosen day as years.months.days, written to Temp/Kıdem.txt for the text editor.
namespace ServiceLength {

// Whole days from hire to the day as years of 365 days, months of 30 days and days: "2.2.9" for 799 days.
QString length(const QDate &hired, const QDate &at);

inline const QString Heading =
    QStringLiteral("Kart No   Ad Soyad                           İşe Gir. Tar.  Çalışma Süresi");

// The lines of the list: heading, a rule of 76 "-", and one line per person by person number. A person
// without a hire date gets neither date nor length. progress gets the people done and their count.
// Throws DbError.
QStringList lines(const TDmod &dmod, const QDate &at, const std::function<void(int, int)> &progress = {});

// Writes the list to Temp/Kıdem.txt of the installation folder (UTF-8, replacing an older list) and
// returns its path; an empty path when the file cannot be written. Throws DbError.
QString write(const TDmod &dmod, const QString &home, const QDate &at,
              const std::function<void(int, int)> &progress = {});

} // namespace ServiceLength
