#pragma once

#include "editor/PanelLayout.h"
#include "editor/widgets/WidgetRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The step editor's numbers: which column and row a mouse position is in, the value a
// slider position draws, and the hash of what the bank shows. Plain functions of panel
// coordinates and plain numbers, so each rule can be checked without a component.

namespace ol::ui::steps
{
inline constexpr int ratchetLayer = 3, cycleLayer = 5;

// Column under a panel x: the columns are 28 wide from x 504, the outer ones extend to
// the bank's edges.
inline int columnAt (int panelX) noexcept
{
    return std::clamp ((panelX - 504) / 28, 0, stepColumns - 1);
}

// The key row starts below the gap under the sliders.
inline bool isOnKeyRow (int panelY) noexcept
{
    return (float) panelY > (float) stepKeyRowTop;
}

// Value a press at a panel y draws: 1 at the top of the slider travel, 0 at its bottom,
// clamped outside. RATCHET snaps to its four repeat counts, CYCLE to its ten patterns.
inline float valueAt (int panelY, int layer) noexcept
{
    const float v = std::clamp (1.0f - ((float) panelY - (float) stepSliderTop) / (float) stepSliderTravel, 0.0f, 1.0f);
    const int positions = layer == ratchetLayer ? 4 : layer == cycleLayer ? 10 : 0;
    if (positions == 0)
        return v;
    const float last = (float) (positions - 1);
    return std::round (last * v) / last;
}

// Centre y of a slider cap showing a value.
inline float capCentreY (float value) noexcept
{
    return (float) stepSliderTop + (1.0f - value) * (float) stepSliderTravel;
}

// LED opacity: dark beyond the lane's length, full on the playing step whether or not it
// is switched on, dim on a switched-on step.
inline float ledOpacity (int step, int playing, int length, bool on) noexcept
{
    if (step >= length)
        return 0.0f;
    if (step == playing)
        return 1.0f;
    return on ? 0.3f : 0.0f;
}

// Everything the bank draws, read once.
struct View
{
    int lane = 0, layer = 0, page = 0, playing = 0, length = 1, pressedKey = -1;
    float values[stepColumns] {};
    bool on[stepColumns] {};
};

// Hash of a view: the values to 1/4096, the flags, the pressed key, the playing step,
// the length, the page, the layer and the lane. All arithmetic wraps at 32 bits.
inline uint32_t contentHash (const View& v) noexcept
{
    constexpr uint32_t fnvPrime = 16777619u;
    const auto u = [] (int x) { return static_cast<uint32_t> (x); };

    uint32_t h = u (v.pressedKey) * 17u + u (v.length) * 8191u + u (v.playing) * 1009u
               + u (v.page) * 131u + u (v.layer) * 31u + u (v.lane) * 7u;

    for (int k = 0; k < stepColumns; ++k)
    {
        // Stored values are 0..1; anything else still hashes without an undefined conversion.
        const auto q = static_cast<uint32_t> (rules::truncateToInt (v.values[k] * 4096.0f));
        h = (((h * fnvPrime) ^ q) * fnvPrime) ^ (v.on[k] ? 1u : 0u);
    }
    return h;
}
} // namespace ol::ui::steps
