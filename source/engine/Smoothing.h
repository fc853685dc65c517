#pragma once

#include <cmath>

// One-pole coefficient 1 - exp(-1 / (rate x time)) for a time constant in seconds,
// the form every smoother and follower of the engine uses.
inline float smoothingCoef (double sampleRate, float seconds) noexcept
{
    return 1.0f - std::exp (-1.0f / ((float) sampleRate * seconds));
}
