#include "editor/widgets/ResponseMagnitude.h"
#include "engine/FilterCircuits.h"
#include "processor/ParameterLayout.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace ol::ui
{
namespace
{
constexpr int lowPass = 0, highPass = 2;
constexpr float pi = juce::MathConstants<float>::pi;

// Two-pole low, band or high pass at w = f / fc with damping k and make-up g.
float twoPole (int mode, float w, float k, float g) noexcept
{
    const float w2 = w * w;
    const float slope = 1.0f - w2;
    const float d = std::sqrt (k * k * w2 + slope * slope);
    if (mode == lowPass)
        return g / d;
    if (mode == highPass)
        return g * w2 / d;
    return (0.65f * std::min (k, 1.0f) + 0.35f) * w / d;
}

// Four one-pole stages in a loop with feedback k, outputs mixed for the mode, gain a.
float fourPole (int mode, float w, float k, float a) noexcept
{
    using Complex = std::complex<float>;
    const Complex one (1.0f, 0.0f);
    const Complex g = one / Complex (1.0f, w);
    const Complex g2 = g * g, g3 = g2 * g, g4 = g2 * g2;

    Complex numerator;
    if (mode == lowPass)
        numerator = a * g4;
    else if (mode == highPass)
        numerator = a * (one - 4.0f * g + 6.0f * g2 - 4.0f * g3 + g4);
    else
        numerator = 4.0f * a * (g2 - 2.0f * g3 + g4);

    const Complex h = numerator / (one + k * g4);
    return std::hypot (h.real(), h.imag());
}

// Feedback comb: peaks at whole multiples of fc, or at its odd multiples for high pass.
float comb (int mode, float w, float q) noexcept
{
    const float g = 0.985f * q;
    const float c = mode == highPass ? -std::cos (pi * w) : std::cos (2.0f * pi * w);
    return (1.0f - 0.45f * q) / std::sqrt (std::max (1.0f + g * g - 2.0f * g * c, 0.0001f));
}

// Three formant band-passes; the vowel follows the note, not the frequency ratio.
float vowel (int mode, float note, float q, float hz) noexcept
{
    const float scale = mode == lowPass ? 0.8f : mode == highPass ? 1.25f : 1.0f;
    float freqs[3], gains[3];
    vowelFormants ((note - 36.0f) / 72.0f, scale, freqs, gains);

    const float r = 1.0f / (27.0f * q + 3.0f);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float x = hz / freqs[i];
        const float slope = 1.0f - x * x;
        sum += gains[i] * x / std::sqrt (r * r * x * x + slope * slope);
    }
    return (1.1f * r + 0.45f) * sum;
}

float model (int circuit, int mode, float note, float q, float hz) noexcept
{
    const float w = hz / noteToHz (note);

    switch (circuit)
    {
        case 0: return twoPole (mode, w, 2.0f * std::exp (-4.094f * q), 1.0f / (2.0f * q * q + 1.0f));
        case 3: return twoPole (mode, w, std::max (2.0f - 2.12f * q, 0.07f), 0.8f);
        case 1:
        {
            const float k = 4.1f * q * 0.97f;
            return fourPole (mode, w, k, 1.0f + 0.4f * k);
        }
        case 2:
        {
            const float k = 4.35f * q * 0.9f;
            return fourPole (mode, w, k, 1.0f + 0.3f * k);
        }
        case 4: return comb (mode, w, q);
        default: return vowel (mode, note, q, hz);
    }
}
} // namespace

float responseMagnitude (int circuit, int mode, float note, float resonance, float hz) noexcept
{
    const float m = model (circuit, mode, note, resonance, hz);
    return std::isfinite (m) ? m : 0.0f;
}
} // namespace ol::ui
