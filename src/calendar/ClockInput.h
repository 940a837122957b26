#pragma once

#include <QString>
#include <optional>

// Reading the masked clock fields of the definition windows. The fields are read as displayed, so a
// '0'-blank duration mask gives the digits the user sees.
namespace ClockInput {

// A time of day "HH:MM": -1 for the untouched "__:__", the minutes for 00:00 to 23:59, nothing for any
// other text (a half-typed or out-of-range time).
std::optional<int> timeOfDay(const QString &text);
// A duration "H..H:MM": its minutes, nothing when the minutes exceed 59 or the text is no duration.
std::optional<int> duration(const QString &text);

// The refusal of such text, so that nothing is stored as "no time" by mistake.
inline const QString InvalidTitle = QStringLiteral("Hatalı Saat Bilgisi");
inline const QString InvalidTime =
    QStringLiteral("Girmiş olduğunuz saat geçerli değil. Lütfen saati 00:00 ile 23:59 arasında giriniz...");
inline const QString InvalidDuration =
    QStringLiteral("Girmiş olduğunuz süre geçerli değil. Dakika kısmı 59'dan büyük olamaz...");

} // namespace ClockInput
