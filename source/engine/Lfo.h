#pragma once

#include "engine/HashMix.h"

#include <cmath>
#include <cstdint>

// Synced cycle lengths in beats, in the order of the rate's sync names ("4 bars" .. "1/32").
inline constexpr double lfoSyncBeats[10] = { 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 1.0 / 3.0, 0.25, 1.0 / 6.0, 0.125 };

// Per-LFO constants that keep the two sample-and-hold sequences apart.
inline constexpr uint32_t lfoHoldMix[2] = { 0xCA3A6FDFu, 0xD6254824u };

// Raw LFO value -1..1 at a phase 0..1 of a cycle. Sample-and-hold (shape 4 and
// anything unknown) draws one value per cycle from the seed, so it repeats exactly
// whenever the same cycle comes round again.
inline float lfoShapeValue (int shape, double phase, uint32_t cycle, uint32_t seed, int lfoIndex) noexcept
{
    switch (shape)
    {
        case 0: return std::sin (6.283185307179586f * (float) phase);
        case 1: return 1.0f - 4.0f * std::abs ((float) phase - 0.5f);
        case 2: return 1.0f - 2.0f * (float) phase;
        case 3: return phase < 0.5 ? 1.0f : -1.0f;
        default: break;
    }
    const uint32_t h = ((seed + 0x7F4A7C15u) * 0x85EBCA6Bu) ^ (cycle * 0x9E3779B1u) ^ lfoHoldMix[lfoIndex & 1];
    return 2.0f * hashUnit (h) - 1.0f;
}
