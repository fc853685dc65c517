#include "engine/AudioEngine.h"
#include "engine/FilterCircuits.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float formantHz[5][3] = {
    { 300.0f, 870.0f, 2240.0f },
    { 570.0f, 840.0f, 2410.0f },
    { 730.0f, 1090.0f, 2440.0f },
    { 530.0f, 1840.0f, 2480.0f },
    { 270.0f, 2290.0f, 3010.0f },
};

constexpr float formantGains[5][3] = {
    { 1.0f, 0.35f, 0.12f },
    { 1.0f, 0.45f, 0.14f },
    { 1.0f, 0.6f, 0.22f },
    { 1.0f, 0.42f, 0.28f },
    { 1.0f, 0.3f, 0.26f },
};

constexpr float pi = juce::MathConstants<float>::pi;
} // namespace

void vowelFormants (float position, float scale, float freqs[3], float gains[3]) noexcept
{
    float x = position * 4.0f;
    x = x < 0.0f ? 0.0f : std::min (3.9999f, x);
    const int i = (int) x;
    const float t = x - (float) i;

    for (int k = 0; k < 3; ++k)
    {
        freqs[k] = (formantHz[i][k] + (formantHz[i + 1][k] - formantHz[i][k]) * t) * scale;
        gains[k] = formantGains[i][k] + (formantGains[i + 1][k] - formantGains[i][k]) * t;
    }
}

// Once per host sample; the two oversampled ticks and both channels share the result.
// Without every field, the warped cutoff g is left out where the circuit's tick does
// not read it (the Comb and the Vowel).
template <int circuit, bool everyField>
void AudioEngine::filterCoeffsOf (FilterCoeffs& out, float note, float resonance, int type) const noexcept
{
    const float rate = (float) oversampledRate;
    const float fMax = std::min ((float) sampleRate * 0.47f, 21500.0f);
    float f = 440.0f * std::exp2 ((note - 69.0f) / 12.0f);
    f = f < 16.0f ? 16.0f : std::min (fMax, f);

    if constexpr (circuit == 2)
        f *= 0.85f;

    // The Ladder warps its own, raised cutoff below.
    if constexpr (circuit != 1 && (everyField || (circuit != 4 && circuit != 5)))
        out.g = std::tan (f * pi / rate);
    out.resonance = resonance;
    out.acidDcCoef = acidDcCoef;
    out.combDampCoef = combDampCoef;
    out.combDcCoef = combDcCoef;

    const float r = resonance;
    if constexpr (circuit == 0)
    {
        out.damping = 2.0f * std::exp (-4.094f * r);
        out.gainComp = 1.0f / (1.0f + 2.0f * r * r);
    }
    else if constexpr (circuit == 1)
    {
        // Low resonance thins the ladder's passband; raising the cutoff by up
        // to 1/0.9 compensates.
        const float comp = std::clamp (1.0f - (4.0f - 4.1f * r) * 0.065f, 0.9f, 1.0f);
        out.g = std::tan (std::min (f / comp, fMax) * pi / rate);
    }
    else if constexpr (circuit == 4)
    {
        const float fc = type == 2 ? 2.0f * f : f;
        // The loop's 12 kHz one-pole adds (1 - a) / a samples of delay at low frequencies.
        out.combDelay = rate / fc - (1.0f - combDampCoef) / combDampCoef;
    }
    else if constexpr (circuit == 5)
    {
        const float scale = type == 0 ? 0.8f : (type == 2 ? 1.25f : 1.0f);
        float freqs[3], gains[3];
        vowelFormants ((note - 36.0f) / 72.0f, scale, freqs, gains);
        for (int k = 0; k < 3; ++k)
        {
            const float w = std::min (fMax, freqs[k]) * pi / rate;
            out.formantG[k] = w + w * w * w / 3.0f;
            out.formantGain[k] = gains[k];
        }
        out.formantDamping = 1.0f / (27.0f * r + 3.0f);
    }
}

void AudioEngine::computeFilterCoeffs (FilterCoeffs& out, float note, float resonance, int type, const EngineParams& params) const noexcept
{
    // The same circuit the ticks run.
    switch (std::clamp (params.circuit, 0, 5))
    {
        case 0: filterCoeffsOf<0, true> (out, note, resonance, type); break;
        case 1: filterCoeffsOf<1, true> (out, note, resonance, type); break;
        case 2: filterCoeffsOf<2, true> (out, note, resonance, type); break;
        case 3: filterCoeffsOf<3, true> (out, note, resonance, type); break;
        case 4: filterCoeffsOf<4, true> (out, note, resonance, type); break;
        default: filterCoeffsOf<5, true> (out, note, resonance, type); break;
    }
}

// The filter pass's own, one per circuit, and the Comb's and the Vowel's with g.
template void AudioEngine::filterCoeffsOf<4, true> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<5, true> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<0, false> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<1, false> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<2, false> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<3, false> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<4, false> (FilterCoeffs&, float, float, int) const noexcept;
template void AudioEngine::filterCoeffsOf<5, false> (FilterCoeffs&, float, float, int) const noexcept;
