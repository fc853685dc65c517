#include "engine/AudioEngine.h"
#include "engine/FilterCircuits.h"

#include <algorithm>
#include <cmath>

// Placeholder circuits: every filter passes its input through until the six
// circuits are in.

void AudioEngine::computeFilterCoeffs (FilterCoeffs& out, float note, float resonance, int, const EngineParams&) const noexcept
{
    const float fMax = std::min ((float) sampleRate * 0.47f, 21500.0f);
    float f = 440.0f * std::exp2 ((note - 69.0f) / 12.0f);
    f = f < 16.0f ? 16.0f : std::min (fMax, f);
    out.g = std::tan (f * juce::MathConstants<float>::pi / (float) oversampledRate);
    out.resonance = resonance;
    out.acidDcCoef = acidDcCoef;
    out.combDampCoef = combDampCoef;
    out.combDcCoef = combDcCoef;
}

float filterTick (FilterState&, float x, int, int, const FilterCoeffs&) noexcept
{
    return x;
}

float acidTick (FilterState&, float x, int, const FilterCoeffs&) noexcept
{
    return x;
}

float combTick (FilterState&, float x, int, const FilterCoeffs&) noexcept
{
    return x;
}

void clearFilterState (FilterState& state) noexcept
{
    std::fill (std::begin (state.state), std::end (state.state), 0.0f);
    std::fill (state.combLine.begin(), state.combLine.end(), 0.0f);
    state.combWrite = 0;
}

void vowelFormants (float, float, float freqs[3], float gains[3]) noexcept
{
    for (int k = 0; k < 3; ++k)
    {
        freqs[k] = 0.0f;
        gains[k] = 0.0f;
    }
}
