#pragma once

#include "engine/FilterCircuits.h"
#include "engine/Saturator.h"

#include <algorithm>
#include <cmath>

// The circuit ticks as inline templates over where a filter instance keeps its state
// values: its own FilterState, or one lane of a group of instances stored side by
// side, which the engine's filter pass ticks in one loop the compiler vectorises.
// filterTick() dispatches to the same functions at run time, so every path runs the
// same arithmetic. Every saturator input is clamped to -3..3 so P stays within -1..1
// and the feedback loops stay bounded.

namespace filterticks
{
// State value i of one instance at p[i * stride].
template <int stride>
struct StateValues
{
    float* p;
    float& operator[] (int i) const noexcept { return p[i * stride]; }
};

inline float clampedSaturate (float v) noexcept
{
    return saturate (std::clamp (v, -3.0f, 3.0f));
}

// Topology-preserving state-variable filter on state values 0 and 1.
template <typename State>
inline float cleanTick (State s, float x, int type, const FilterCoeffs& c) noexcept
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
template <typename State>
inline float ladderTick (State s, float x, int type, const FilterCoeffs& c) noexcept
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

// The saturator is biased by 0.18 for its even harmonics; subtracting P(0.18)
// keeps silence silent.
inline constexpr float acidBiasOffset = saturate (0.18f);

// Ladder variant on state values 0..4: a faster first stage (twice the cutoff),
// a biased saturator and a 53 Hz tracker (state 4) that keeps the bias's DC out
// of the resonance loop.
template <typename State>
inline float acidTick (State s, float x, int type, const FilterCoeffs& c) noexcept
{
    const float kf = 4.35f * c.resonance;
    const float G = c.g / (1.0f + c.g);
    const float g1 = std::min (20.0f, 2.0f * c.g);
    const float G1 = g1 / (1.0f + g1);
    const float G2 = G * G, G3 = G2 * G;

    const float S = (G2 * s[1] + G * s[2] + s[3]) * (1.0f - G) + G3 * (1.0f - G1) * s[0] - s[4];
    const float u = (x * (1.0f + 0.3f * kf) - kf * S) / (1.0f + kf * G1 * G3);
    const float a = (saturate (std::clamp (1.2f * u + 0.18f, -3.0f, 3.0f)) - acidBiasOffset) * 0.862f;

    float d = (a - s[0]) * G1;
    const float y1 = d + s[0];
    s[0] = y1 + d;

    d = (y1 - s[1]) * G;
    const float y2 = d + s[1];
    s[1] = y2 + d;

    d = (y2 - s[2]) * G;
    const float y3 = d + s[2];
    s[2] = y3 + d;

    d = (y3 - s[3]) * G;
    const float y4 = d + s[3];
    s[3] = y4 + d;

    s[4] += (y4 - s[4]) * c.acidDcCoef;

    if (type == 0)
        return 1.25f * y4;
    if (type == 1)
        return 4.0f * (y2 - 2.0f * y3 + y4);
    return 0.9f * (a - 4.0f * y1 + 6.0f * y2 - 4.0f * y3 + y4);
}

// State-variable filter with a driven input and damping that opens as the band
// output grows; states 0, 1 and 5, the integrators clamped to -8..8.
template <typename State>
inline float screamTick (State s, float x, int type, const FilterCoeffs& c) noexcept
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

// The comb's loop in three parts, so a group of instances can read their lines one by
// one, run the arithmetic side by side and write back one by one. The read position
// stays three samples behind the write position for the four interpolation taps.
struct CombTaps
{
    float a, b, c, d; // line samples around the read position
    float t;          // fraction of the read position
};

inline CombTaps combRead (const float* line, int mask, int write, const FilterCoeffs& c) noexcept
{
    const float D = c.combDelay < 3.0f ? 3.0f : std::min (c.combDelay, (float) (mask - 4));
    const float p = (float) write - D;
    // floor (p): the read position is well inside int's range.
    const int truncated = (int) p;
    const int i = (float) truncated > p ? truncated - 1 : truncated;
    return { line[(i - 1) & mask], line[i & mask], line[(i + 1) & mask], line[(i + 2) & mask], p - (float) i };
}

// A Catmull-Rom read, a 12 kHz loop low-pass (state 6) and a 60 Hz DC tracker
// (state 7); returns the sample to write into the line.
template <typename State>
inline float combLoop (State s, const CombTaps& r, float x, int type, const FilterCoeffs& c) noexcept
{
    const float a = r.a, b = r.b, cc = r.c, d = r.d, t = r.t;
    const float y = b + 0.5f * t * ((cc - a) + t * ((2.0f * a - 5.0f * b + 4.0f * cc - d) + t * (3.0f * (b - cc) + d - a)));

    s[6] += (y - s[6]) * c.combDampCoef;
    s[7] += (s[6] - s[7]) * c.combDcCoef;

    float fb = 0.985f * c.resonance;
    float signal = s[6];
    if (type == 1)
        signal = s[6] - s[7];
    else if (type == 2)
        fb = -fb;

    return saturate (std::clamp (fb * signal + x, -3.0f, 3.0f));
}

inline float combOutput (float written, const FilterCoeffs& c) noexcept
{
    return written * (1.0f - 0.45f * c.resonance);
}

// Three parallel band-passes on state pairs 8/9, 10/11, 12/13; the mode only
// moves the formants, so it does not enter here.
template <typename State>
inline float vowelTick (State s, float x, const FilterCoeffs& c) noexcept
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

// The tick of one circuit chosen at compile time, on state values without a line
// (every circuit but the Comb).
template <int circuit, typename State>
inline float tick (State s, float x, int type, const FilterCoeffs& c) noexcept
{
    static_assert (circuit != 4, "the Comb has a line: combRead, combLoop, combOutput");
    if constexpr (circuit == 0)
        return cleanTick (s, x, type, c);
    else if constexpr (circuit == 1)
        return ladderTick (s, x, type, c);
    else if constexpr (circuit == 2)
        return acidTick (s, x, type, c);
    else if constexpr (circuit == 3)
        return screamTick (s, x, type, c);
    else
        return vowelTick (s, x, c);
}
} // namespace filterticks
