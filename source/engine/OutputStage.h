#pragma once

#include <cmath>

// The wet signal's soft limiter: values up to 0.9 pass unchanged, the excess
// above is squeezed into the last 0.1 by a tanh, so the wet path never leaves
// -1..1 however hot the filters run.
inline float softLimit (float w) noexcept
{
    const float a = std::abs (w);
    if (a <= 0.9f)
        return w;
    return std::copysign (0.9f + 0.1f * std::tanh ((a - 0.9f) * 10.0f), w);
}

// Linear output gain of the output level in dB; -100 dB and below mute.
inline float outputGainTarget (float outputDb) noexcept
{
    return outputDb > -100.0f ? std::pow (10.0f, outputDb * 0.05f) : 0.0f;
}
