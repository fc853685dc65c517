#include "engine/FilterTicks.h"

#include <algorithm>

// The run-time dispatch over the circuit ticks; Acid and Comb live in their own files.
float filterTick (FilterState& state, float x, int circuit, int type, const FilterCoeffs& c) noexcept
{
    using namespace filterticks;
    switch (circuit)
    {
        case 0: return cleanTick (state.state, x, type, c);
        case 1: return ladderTick (state.state, x, type, c);
        case 2: return acidTick (state, x, type, c);
        case 3: return screamTick (state.state, x, type, c);
        case 4: return combTick (state, x, type, c);
        default: return vowelTick (state.state, x, c);
    }
}

void clearFilterState (FilterState& state) noexcept
{
    std::fill (std::begin (state.state), std::end (state.state), 0.0f);
    std::fill (state.combLine.begin(), state.combLine.end(), 0.0f);
    state.combWrite = 0;
}
