#pragma once

#include "engine/FloatBits.h"

#include <cmath>

// One-pole coefficient 1 - exp(-1 / (rate x time)) for a time constant in seconds,
// the form every smoother and follower of the engine uses.
inline float smoothingCoef (double sampleRate, float seconds) noexcept
{
    return 1.0f - std::exp (-1.0f / ((float) sampleRate * seconds));
}

// Whether a one-pole step towards target leaves the value as it is, bit for bit; then
// every later step with the same target and coefficient does too, and can be skipped.
inline bool holdsStill (float value, float target, float coef) noexcept
{
    return sameBits (value + (target - value) * coef, value);
}
