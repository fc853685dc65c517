#pragma once

#include "editor/PanelLayout.h"
#include "editor/widgets/WidgetRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The step editor's numbers: which column and row a mouse position is in, the value a
// slider position draws, and which columns two views draw differently. Plain functions of panel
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

// What two views draw differently, as column bits (bit k for column k of the page): the
// columns to draw whole, for the step a column shows and whether it is in the lane, its
// slider's value to 1/4096 and its key, and the columns of which only the LED changed, so
// that a playing lane redraws two LEDs rather than two columns. A lane or layer switch
// redraws only the columns whose values differ.
struct ColumnChanges
{
    uint32_t columns = 0;
    uint32_t leds = 0;

    bool operator== (const ColumnChanges& o) const noexcept { return columns == o.columns && leds == o.leds; }
};

inline ColumnChanges changedColumns (const View& shown, const View& now) noexcept
{
    // Stored values are 0..1; anything else still compares without an undefined conversion.
    const auto quantised = [] (float value) { return rules::truncateToInt (value * 4096.0f); };

    ColumnChanges changed;
    for (int k = 0; k < stepColumns; ++k)
    {
        const int was = shown.page * stepColumns + k, is = now.page * stepColumns + k;
        const bool sameColumn = was == is
                                && (was < shown.length) == (is < now.length)
                                && quantised (shown.values[k]) == quantised (now.values[k])
                                && (shown.pressedKey == k) == (now.pressedKey == k);
        const bool sameLed = ledOpacity (was, shown.playing, shown.length, shown.on[k]) == ledOpacity (is, now.playing, now.length, now.on[k]);
        if (! sameColumn)
            changed.columns |= 1u << k;
        else if (! sameLed)
            changed.leds |= 1u << k;
    }
    return changed;
}
} // namespace ol::ui::steps
