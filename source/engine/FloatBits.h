#pragma once

#include <cstdint>
#include <cstring>

// Equality of the bit patterns, for caches keyed by a float: a changed sign of zero or
// a NaN never reuses another value's result.
inline bool sameBits (float a, float b) noexcept
{
    uint32_t x, y;
    std::memcpy (&x, &a, sizeof (x));
    std::memcpy (&y, &b, sizeof (y));
    return x == y;
}
