#pragma once

#include <cstdint>

// The engine's one 32-bit integer mixer: every random choice of the engine is a
// fixed function of the pattern seed and the song position through it.
constexpr uint32_t hashMix (uint32_t h) noexcept
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A value in [0, 1) from the top 24 bits of the mixed hash.
constexpr float hashUnit (uint32_t h) noexcept
{
    return (float) (hashMix (h) >> 8) * (1.0f / 16777216.0f);
}
