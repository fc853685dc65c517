#include "engine/FilterCircuits.h"
#include "engine/Saturator.h"

#include <algorithm>

namespace
{
// The saturator is biased by 0.18 for its even harmonics; subtracting P(0.18)
// keeps silence silent.
const float biasOffset = saturate (0.18f);
} // namespace

// Ladder variant on state values 0..4: a faster first stage (twice the cutoff),
// a biased saturator and a 53 Hz tracker (state 4) that keeps the bias's DC out
// of the resonance loop.
float acidTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept
{
    float* s = state.state;
    const float kf = 4.35f * c.resonance;
    const float G = c.g / (1.0f + c.g);
    const float g1 = std::min (20.0f, 2.0f * c.g);
    const float G1 = g1 / (1.0f + g1);
    const float G2 = G * G, G3 = G2 * G;

    const float S = (G2 * s[1] + G * s[2] + s[3]) * (1.0f - G) + G3 * (1.0f - G1) * s[0] - s[4];
    const float u = (x * (1.0f + 0.3f * kf) - kf * S) / (1.0f + kf * G1 * G3);
    const float a = (saturate (std::clamp (1.2f * u + 0.18f, -3.0f, 3.0f)) - biasOffset) * 0.862f;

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
