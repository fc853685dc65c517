#pragma once

#include "engine/FilterCircuits.h"
#include "engine/Saturator.h"

#include <algorithm>
#include <cmath>

// The circuit ticks as inline functions, so the engine's filter pass can
// instantiate one loop per circuit with the ticks of both channels inlined
// side by side. filterTick() dispatches to the same functions at run time.
// Every saturator input is clamped to -3..3 so P stays within -1..1 and the
// feedback loops stay bounded.

namespace filterticks
{
inline float clampedSaturate (float v) noexcept
{
    return saturate (std::clamp (v, -3.0f, 3.0f));
}

// Topology-preserving state-variable filter on state values 0 and 1.
inline float cleanTick (float* s, float x, int type, const FilterCoeffs& c) noexcept
{
    const float g = c.g, k = c.damping;
    const float h = 1.0f / (1.0f + g * (g + k));
    const float band = h * (s[0] + g * (x - s[1]));
    const float low = s[1] + g * band;
    s[0] = 2.0f * band - s[0];
    s[1] = 2.0f * low - s[1];

    if (type == 0)
        return low * c.gainComp;
    if (type == 2)
        return (x - k * band - low) * c.gainComp;
    return band * (0.35f + 0.65f * std::min (k, 1.0f));
}

// Four trapezoidal one-pole stages on state values 0..3 with a zero-delay
// resonance loop around a saturated input.
inline float ladderTick (float* s, float x, int type, const FilterCoeffs& c) noexcept
{
    const float G = c.g / (1.0f + c.g);
    const float kf = 4.1f * c.resonance;
    const float G2 = G * G, G3 = G2 * G;
    const float S = (G3 * s[0] + G2 * s[1] + G * s[2] + s[3]) * (1.0f - G);
    const float u = (x * (1.0f + 0.4f * kf) - kf * S) / (1.0f + kf * G3 * G);
    const float sat = clampedSaturate (u);

    float y[5];
    y[0] = sat;
    for (int i = 0; i < 4; ++i)
    {
        const float d = (y[i] - s[i]) * G;
        y[i + 1] = d + s[i];
        s[i] = y[i + 1] + d;
    }

    if (type == 0)
        return y[4];
    if (type == 1)
        return 4.0f * (y[2] - 2.0f * y[3] + y[4]);
    return sat - 4.0f * y[1] + 6.0f * y[2] - 4.0f * y[3] + y[4];
}

// State-variable filter with a driven input and damping that opens as the band
// output grows; states 0, 1 and 5, the integrators clamped to -8..8.
inline float screamTick (float* s, float x, int type, const FilterCoeffs& c) noexcept
{
    const float sat = clampedSaturate (1.4f * x);
    const float kb = 2.12f * c.resonance;
    const float k = 2.0f - kb / (1.0f + 1.7f * std::abs (kb * s[5]));
    const float g = c.g;
    const float h = 1.0f / (1.0f + g * (g + k));
    const float band = h * (s[0] + g * (sat - s[1]));
    const float low = s[1] + g * band;
    s[0] = std::clamp (2.0f * band - s[0], -8.0f, 8.0f);
    s[1] = std::clamp (2.0f * low - s[1], -8.0f, 8.0f);
    s[5] = band;

    if (type == 0)
        return 0.8f * low;
    if (type == 1)
        return 0.9f * band;
    return 0.8f * (sat - k * band - low);
}

// Three parallel band-passes on state pairs 8/9, 10/11, 12/13; the mode only
// moves the formants, so it does not enter here.
inline float vowelTick (float* s, float x, const FilterCoeffs& c) noexcept
{
    const float R = c.formantDamping;
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        float& a = s[8 + 2 * k];
        float& b = s[9 + 2 * k];
        const float gk = c.formantG[k];
        const float h = 1.0f / (1.0f + gk * (gk + R));
        const float band = h * (a + gk * (x - b));
        const float low = b + gk * band;
        a = 2.0f * band - a;
        b = 2.0f * low - b;
        sum += band * c.formantGain[k];
    }
    return sum * (1.1f * R + 0.45f);
}

// The tick of one circuit chosen at compile time; Acid and Comb stay out of line.
template <int circuit>
inline float tick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept
{
    if constexpr (circuit == 0)
        return cleanTick (state.state, x, type, c);
    else if constexpr (circuit == 1)
        return ladderTick (state.state, x, type, c);
    else if constexpr (circuit == 2)
        return acidTick (state, x, type, c);
    else if constexpr (circuit == 3)
        return screamTick (state.state, x, type, c);
    else if constexpr (circuit == 4)
        return combTick (state, x, type, c);
    else
        return vowelTick (state.state, x, c);
}
} // namespace filterticks
