#pragma once

// The penalty of a lateness, early leave or missing time: value * percent / 100 + value, in integer
// arithmetic, truncating.
inline int penaltyMinutes(int value, int percent)
{
    return value * percent / 100 + value;
}
