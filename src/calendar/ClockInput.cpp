/*
 * Reads clock text through TimeToMinutes and treats a negative result as unreadable; timeOfDay
 * also refuses anything past 23:59 (1439) and maps the blank mask to -1.
 */
#include "ClockInput.h"

#include "convert/Conversions.h"

namespace ClockInput {

std::optional<int> timeOfDay(const QString &text)
{
    if (text == QStringLiteral("__:__"))
        return -1;
    const int minutes = TimeToMinutes(text);
    if (minutes < 0 || minutes > 1439)
        return std::nullopt;
    return minutes;
}

std::optional<int> duration(const QString &text)
{
    const int minutes = TimeToMinutes(text);
    if (minutes < 0)
        return std::nullopt;
    return minutes;
}

} // namespace ClockInput
