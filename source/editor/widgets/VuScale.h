#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

// The VU meter's scale law and needle ballistics. Plain functions, no JUCE types: the
// panel's timer moves the needle with them and the art generator prints the scale marks
// where the same law puts them.

namespace ol::ui
{
// Needle position 0..1 of a level in dB: the printed scale runs from -20 dB at 0 to +3 dB
// at 1; below it the needle sinks to -0.04 (at -30 dB), above it it rests at 1.03.
inline float vuPosition (float db) noexcept
{
    struct Breakpoint
    {
        float db, position;
    };
    static constexpr Breakpoint scale[] = { { -20.0f, 0.0f }, { -10.0f, 0.22f }, { -7.0f, 0.33f }, { -5.0f, 0.43f },
                                            { -3.0f, 0.55f }, { 0.0f, 0.74f },   { 3.0f, 1.0f } };

    if (std::isnan (db))
        return -0.04f;  // not a level: the floor
    if (db <= -20.0f)
        return std::max ((db + 20.0f) * 0.004f, -0.04f);

    for (size_t i = 1; i < std::size (scale); ++i)
    {
        if (scale[i].db >= db)
        {
            const auto& a = scale[i - 1];
            const auto& b = scale[i];
            return a.position + (db - a.db) / (b.db - a.db) * (b.position - a.position);
        }
    }
    return 1.03f;
}

// The output level in dB as the meter reads it: -60 for silence and for anything that is
// not a finite level.
inline float vuLevelDb (float level) noexcept
{
    if (! (level > 0.0f) || ! std::isfinite (level))
        return -60.0f;
    return std::max (20.0f * std::log10 (level), -60.0f);
}

// Where the needle comes to rest for a steady output level.
inline float vuNeedleTarget (float level) noexcept
{
    return vuPosition (vuLevelDb (level) + 12.0f);
}

// One 33 ms tick of the needle towards a level: it rises fast and falls slower, and a
// move of 0.002 or less is not worth a repaint. Gives the new position when it moved.
inline std::optional<float> vuNeedleMove (float position, float level) noexcept
{
    const float target = vuNeedleTarget (level);
    const float next = position + (target - position) * (target > position ? 0.45f : 0.22f);
    if (! (std::abs (next - position) > 0.002f))
        return std::nullopt;
    return next;
}
} // namespace ol::ui
