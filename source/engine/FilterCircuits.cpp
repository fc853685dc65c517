/*
 * Runs one oversampled sample of a single filter instance at run time, dispatching on the circuit
 * number to the shared filterticks templates over the instance's own state values. The Comb also
 * reads its line at the current write position, stores the new sample there and advances.
 */
#include "engine/FilterTicks.h"

#include <algorithm>

// The run-time entry points of the circuit ticks, on one filter instance's own state.

float filterTick (FilterState& state, float x, int circuit, int type, const FilterCoeffs& c) noexcept
{
    using namespace filterticks;
    // Stride 1, so s[i] is state.state[i].
    const StateValues<1> s { state.state };
    switch (circuit)
    {
        case 0: return cleanTick (s, x, type, c);
        case 1: return ladderTick (s, x, type, c);
        case 2: return acidTick (state, x, type, c);
        case 3: return screamTick (s, x, type, c);
        case 4: return combTick (state, x, type, c);
        default: return vowelTick (s, x, c);
    }
}

float acidTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept
{
    return filterticks::acidTick (filterticks::StateValues<1> { state.state }, x, type, c);
}

float combTick (FilterState& state, float x, int type, const FilterCoeffs& c) noexcept
{
    using namespace filterticks;
    const int m = state.combMask;
    const int w = state.combWrite;
    const float out = combLoop (StateValues<1> { state.state }, combRead (state.combLine.data(), m, w, c), x, type, c);
    // The taps were read relative to the old write position, so that position is written before it
    // advances and wraps through the mask.
    state.combLine[(size_t) (w & m)] = out;
    state.combWrite = (w + 1) & m;
    return combOutput (out, c);
}

void clearFilterState (FilterState& state) noexcept
{
    std::fill (std::begin (state.state), std::end (state.state), 0.0f);
    std::fill (state.combLine.begin(), state.combLine.end(), 0.0f);
    state.combWrite = 0;
}
