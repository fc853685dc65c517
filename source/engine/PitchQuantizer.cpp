#include "engine/Envelope.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bit k set when the note k semitones above the key belongs to the scale, in ScaleKind order.
constexpr unsigned scaleMasks[5] = { 0xAB5u, 0x5ADu, 0x6ADu, 0x5ABu, 0x4A9u };

bool inScale (int note, int key, unsigned mask) noexcept
{
    int pitchClass = (note - key) % 12;
    if (pitchClass < 0)
        pitchClass += 12;
    return (mask >> pitchClass) & 1u;
}
} // namespace

float quantizePitch (float note, int mode, int key, int scale) noexcept
{
    if (mode == 0)
        return note;

    const float rounded = std::round (note);
    if (mode == 1)
        return rounded;

    const unsigned mask = scaleMasks[std::clamp (scale, 0, 4)];
    const int r = (int) rounded;
    const int dir = note >= rounded ? 1 : -1; // try the neighbour on the note's side first

    for (int d = 0; d <= 6; ++d)
    {
        if (inScale (r + dir * d, key, mask))
            return (float) (r + dir * d);
        if (inScale (r - dir * d, key, mask))
            return (float) (r - dir * d);
    }
    return rounded;
}
