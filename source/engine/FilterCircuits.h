#pragma once

#include <vector>

// Running state of one filter instance. Which state values a circuit uses:
// Clean 0-1, Ladder 0-3, Acid 0-4, Scream 0-1 and 5, Comb 6-7 plus the line,
// Vowel 8-13.
struct FilterState
{
    float state[14] {};
    std::vector<float> combLine;
    int combMask = 1023;
    int combWrite = 0;
};

// Coefficients of one filter for one host sample.
struct FilterCoeffs
{
    float g = 0.1f;
    float resonance = 0.0f;
    float damping = 1.0f;
    float gainComp = 1.0f;
    float combDelay = 100.0f;
    float acidDcCoef = 0.0035f;
    float combDampCoef = 0.55f;
    float combDcCoef = 0.004f;
    float formantG[3] { 0.02f, 0.04f, 0.08f };
    float formantGain[3] { 1.0f, 0.5f, 0.25f };
    float formantDamping = 0.2f;
};

// One oversampled sample of one filter instance; circuit 0..5, type 0..2.
float filterTick (FilterState& state, float x, int circuit, int type, const FilterCoeffs& c) noexcept;
float acidTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept;
float combTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept;

// Zeroes the state values and the comb line; the line keeps its size.
void clearFilterState (FilterState& state) noexcept;

// Formant frequencies (Hz) and gains of a vowel position 0..1; frequencies times scale.
void vowelFormants (float position, float scale, float freqs[3], float gains[3]) noexcept;
