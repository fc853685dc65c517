#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace ol::ui
{
// The VU meter's scale law: a level in dB to a needle position, 0 at -20 dB, 0.74 at 0 dB
// and 1 at +3 dB. Below -20 dB the needle sinks to -0.04 (at -30 dB); above +3 it rests
// at 1.03, just past full scale. A NaN level reads as the floor.
inline float vuPosition (float dB) noexcept
{
    struct Breakpoint
    {
        float dB, position;
    };

    static constexpr std::array<Breakpoint, 7> breakpoints { { { -20.0f, 0.0f }, { -10.0f, 0.22f }, { -7.0f, 0.33f },
                                                                { -5.0f, 0.43f }, { -3.0f, 0.55f }, { 0.0f, 0.74f },
                                                                { 3.0f, 1.0f } } };

    if (! (dB > -20.0f))
        return std::isnan (dB) ? -0.04f : std::max ((dB + 20.0f) * 0.004f, -0.04f);

    for (size_t i = 1; i < breakpoints.size(); ++i)
    {
        const auto lo = breakpoints[i - 1], hi = breakpoints[i];
        if (hi.dB >= dB)
            return lo.position + (dB - lo.dB) / (hi.dB - lo.dB) * (hi.position - lo.position);
    }

    return 1.03f;
}
} // namespace ol::ui
