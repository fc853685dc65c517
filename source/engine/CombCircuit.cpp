#include "engine/FilterCircuits.h"
#include "engine/Saturator.h"

#include <algorithm>
#include <cmath>

// Feedback comb on the state's delay line: a Catmull-Rom fractional read, a
// 12 kHz loop low-pass (state 6) and a 60 Hz DC tracker (state 7).
float combTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept
{
    float* s = state.state;
    float* L = state.combLine.data();
    const int m = state.combMask;
    const int w = state.combWrite;

    // Three samples keep the four interpolation taps behind the write position.
    const float D = c.combDelay < 3.0f ? 3.0f : std::min (c.combDelay, (float) (m - 4));
    const float p = (float) w - D;
    const int i = (int) std::floor (p);
    const float t = p - (float) i;

    const float a = L[(i - 1) & m], b = L[i & m], cc = L[(i + 1) & m], d = L[(i + 2) & m];
    const float y = b + 0.5f * t * ((cc - a) + t * ((2.0f * a - 5.0f * b + 4.0f * cc - d) + t * (3.0f * (b - cc) + d - a)));

    s[6] += (y - s[6]) * c.combDampCoef;
    s[7] += (s[6] - s[7]) * c.combDcCoef;

    float fb = 0.985f * c.resonance;
    float signal = s[6];
    if (type == 1)
        signal = s[6] - s[7];
    else if (type == 2)
        fb = -fb;

    const float out = saturate (std::clamp (fb * signal + x, -3.0f, 3.0f));
    L[w & m] = out;
    state.combWrite = (w + 1) & m;
    return out * (1.0f - 0.45f * c.resonance);
}
