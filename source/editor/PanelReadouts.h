#pragma once

#include <algorithm>

// What the panel's timer shows for the processor's values: the lane lamps' flash and
// brightness, and the program number. Plain functions of plain numbers.

namespace ol::ui::readouts
{
// A lane's flash: full on the tick its step counter moved, decaying by 0.55 a tick after.
inline float nextLaneFlash (float flash, bool stepped) noexcept
{
    return stepped ? 1.0f : flash * 0.55f;
}

// The selected lane's lamp never falls below half; the others show 80 % of their flash.
inline float laneLampBrightness (float flash, bool selected) noexcept
{
    return selected ? std::max (flash, 0.5f) : flash * 0.8f;
}

// The program display: programs count from 1; a user preset or an edited program blanks it.
inline int programNumber (int presetIndex) noexcept
{
    return presetIndex < 0 ? -1 : presetIndex + 1;
}
} // namespace ol::ui::readouts
