#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The numbers behind the panel's knobs, selectors, toggles and faders: which frame or
// image shows a value, and how far a drag, a wheel turn or a click moves it. Plain
// functions of plain numbers, so every rule can be checked without a component.

namespace ol::ui::rules
{
inline constexpr int numFilmFrames = 61;   // frame k points at -150 + 5k degrees
inline constexpr int maxSteppedSteps = 1000;  // above this a parameter counts as continuous

// A float truncated toward zero into an int range; NaN gives the lower end. Clamping
// first keeps an out-of-range conversion, which is undefined, from ever happening.
inline int truncateClamped (float v, int lowest, int highest) noexcept
{
    if (! (v >= (float) lowest))
        return lowest;
    if (v >= (float) highest)
        return highest;
    return (int) v;
}

// A float truncated toward zero to an int, held inside the int range first.
inline int truncateToInt (float v) noexcept
{
    // 2147483520 is the largest float below 2^31.
    return truncateClamped (v, std::numeric_limits<int>::min(), 2147483520);
}

// Film-strip frame for a pointer angle in degrees (0 straight up, clockwise positive).
inline int frameForAngle (float degrees) noexcept
{
    return std::clamp ((int) std::lround ((degrees + 150.0f) / 5.0f), 0, numFilmFrames - 1);
}

// Pointer angle of a continuous knob at a normalised value: 300 degrees of travel.
inline float continuousAngle (float value) noexcept
{
    return value * 300.0f - 150.0f;
}

// Pointer angle of a selector showing index of numSteps positions over sweep degrees.
inline float steppedAngle (int index, int numSteps, int sweep) noexcept
{
    if (numSteps <= 1)
        return 0.0f;
    return (float) index * (float) sweep / (float) (numSteps - 1) - (float) sweep * 0.5f;
}

// Step index of a stepped parameter at a normalised value; 0 for a continuous one.
inline int indexFromValue (float value, int numSteps) noexcept
{
    if (numSteps > maxSteppedSteps || numSteps < 1)
        return 0;
    return std::clamp ((int) std::lround ((float) (numSteps - 1) * value), 0, numSteps - 1);
}

// How far a knob drag has gone: right and up increase, vertical movement counts double.
inline float knobDragDistance (int dx, int dy) noexcept
{
    return (float) dx * 0.5f - (float) dy;
}

// Continuous knob: 220 units of drag cover the range, 900 with shift held.
inline float knobDragValue (float startValue, int dx, int dy, bool fine) noexcept
{
    return startValue + knobDragDistance (dx, dy) / (fine ? 900.0f : 220.0f);
}

// Selector: one step per 16 units of drag, the first after 8.
inline int knobDragIndex (int startIndex, int dx, int dy) noexcept
{
    return startIndex + (int) std::lround (knobDragDistance (dx, dy) * 0.0625f);
}

// Continuous knob wheel: a quarter of the range per unit of wheel movement.
inline float wheelValue (float value, float deltaY) noexcept
{
    return value + deltaY * 0.25f;
}

// Selector wheel: movement gathers in the accumulator until it reaches one step; the
// result is the step to take (-1, 0 or +1), at most one per event.
inline int wheelStep (float& accumulator, float deltaY) noexcept
{
    accumulator += deltaY * 6.0f;
    if (std::abs (accumulator) < 1.0f)
        return 0;
    const int step = accumulator > 0.0f ? 1 : -1;
    accumulator = 0.0f;
    return step;
}

// Toggle image number ("toggle_0" lever up, 1 centred, 2 down) for an index: the highest
// index has the lever up; a two-position switch has no centre.
inline int toggleImageNumber (int index, int positions) noexcept
{
    const int i = std::clamp (index, 0, std::max (positions - 1, 0));
    const int fromTop = positions - 1 - i;
    if (positions == 2)
        return fromTop != 0 ? 2 : 0;
    return std::clamp (fromTop, 0, 2);
}

// Index a click asks for: a two-position switch flips; a three-position one steps up for
// a press above the middle row and down otherwise.
inline int toggleClickIndex (int index, int positions, int y, int height) noexcept
{
    if (positions == 2)
        return 1 - index;
    return y < height / 2 ? index + 1 : index - 1;
}

// Index a toggle drag asks for, or nothing while the drag is under 10 units.
inline std::optional<int> toggleDragIndex (int startIndex, int dy) noexcept
{
    if (std::abs (dy) < 10)
        return std::nullopt;
    return startIndex + (int) std::lround ((float) -dy * 0.0625f);
}

// Fader cap: its centre lies 22 units inside either end of a travel + 44 high widget.
inline constexpr float faderCapInset = 22.0f;

inline float faderCapCentreY (float value, int travel) noexcept
{
    return faderCapInset + (1.0f - value) * (float) travel;
}

// A press more than 14 units from the cap centre jumps the cap there.
inline std::optional<float> faderJumpValue (int y, float value, int travel) noexcept
{
    if (std::abs ((float) y - faderCapCentreY (value, travel)) <= 14.0f)
        return std::nullopt;
    return 1.0f - ((float) y - faderCapInset) / (float) travel;
}

// Fader drag: the cap follows the mouse, a quarter as fast with shift held.
inline float faderDragValue (float startValue, int dy, int travel, bool fine) noexcept
{
    return startValue - (float) dy / (fine ? 4.0f * (float) travel : (float) travel);
}
} // namespace ol::ui::rules
