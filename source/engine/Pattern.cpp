/*
 * Gives the layers their editor names, returns a pattern to its defaults, and turns a step's
 * RATCHET and CYCLE values into a hit count and a cycle index.
 */
#include "engine/Pattern.h"

#include <algorithm>
#include <cmath>

const char* layerName (int layer) noexcept
{
    static constexpr const char* names[numLayers] = { "VALUE", "GLIDE", "CHANCE", "RATCHET", "VELOCITY", "CYCLE" };
    return names[std::clamp (layer, 0, numLayers - 1)];
}

void resetPattern (Pattern& pattern) noexcept
{
    for (auto& lane : pattern.lanes)
    {
        for (int layer = 0; layer < numLayers; ++layer)
            for (auto& v : lane.layers[layer])
                v.exchange (layerDefaults[layer]);

        for (auto& on : lane.stepOn)
            on.exchange (true);
    }

    pattern.seed.exchange (1);
}

int ratchetHits (float ratchetValue) noexcept
{
    // A value of 0.5 gives lround(1.5) = 2, so 3 hits.
    return std::clamp ((int) std::lround (3.0f * ratchetValue), 0, 3) + 1;
}

int cycleIndex (float cycleValue) noexcept
{
    // A value of 0.5 gives lround(4.5) = 5, because lround rounds halves away from zero.
    return std::clamp ((int) std::lround (9.0f * cycleValue), 0, 9);
}
