#pragma once

#include "engine/FilterTicks.h"

// The engine's four filter instances side by side, in the engine's order: filter A
// left, A right, B left, B right. Their state values and coefficients are kept lane
// by lane, so one loop over the lanes runs the same scalar tick on all four and the
// compiler turns it into vector arithmetic with the same result in every lane. A
// lane that is not live (filter B off, the unused pair of the split routing) is
// ticked too, on throwaway state that is never stored back.

namespace filterlanes
{
constexpr int width = 4;
constexpr int numStateValues = 14;

// Which lanes are live, one bit per lane: their state is stored back and their comb
// line read and written.
constexpr unsigned allLanes = 0xFu, pairA = 0x3u, pairB = 0xCu, splitPair = 0x9u;

constexpr bool isLive (unsigned live, int lane) noexcept
{
    return ((live >> lane) & 1u) != 0;
}

struct Lanes
{
    float state[numStateValues][width] {}; // state value i of lane l at state[i][l]
    float* line[width] {};
    int mask[width] {}, write[width] {};

    void load (FilterState* filters) noexcept
    {
        for (int l = 0; l < width; ++l)
        {
            for (int i = 0; i < numStateValues; ++i)
                state[i][l] = filters[l].state[i];
            // The line's storage is the filter's own; only its write position is copied.
            line[l] = filters[l].combLine.data();
            mask[l] = filters[l].combMask;
            write[l] = filters[l].combWrite;
        }
    }

    void store (FilterState* filters, unsigned live) const noexcept
    {
        for (int l = 0; l < width; ++l)
        {
            if (! isLive (live, l))
                continue;
            for (int i = 0; i < numStateValues; ++i)
                filters[l].state[i] = state[i][l];
            filters[l].combWrite = write[l];
        }
    }

    filterticks::StateValues<width> values (int l) noexcept { return { &state[0][l] }; }
};

// The coefficient fields the ticks read, lane by lane: filter A's in lanes 0 and 1,
// filter B's in lanes 2 and 3. Each circuit's fields are copied only when its
// coefficients change, the warped cutoff g on every oversampled sample.
struct Coeffs
{
    float g[width] {}, resonance[width] {}, damping[width] {}, gainComp[width] {};
    float combDelay[width] {}, acidDcCoef[width] {}, combDampCoef[width] {}, combDcCoef[width] {};
    float formantG[3][width] {}, formantGain[3][width] {}, formantDamping[width] {};

    // filter 0 is A (lanes 0 and 1), 1 is B (lanes 2 and 3).
    template <int circuit>
    void setFilter (int filter, const FilterCoeffs& c) noexcept
    {
        for (int l = 2 * filter; l < 2 * filter + 2; ++l)
        {
            if constexpr (circuit == 0)
            {
                damping[l] = c.damping;
                gainComp[l] = c.gainComp;
            }
            else if constexpr (circuit == 4)
            {
                combDelay[l] = c.combDelay;
                resonance[l] = c.resonance;
                combDampCoef[l] = c.combDampCoef;
                combDcCoef[l] = c.combDcCoef;
            }
            else if constexpr (circuit == 5)
            {
                for (int k = 0; k < 3; ++k)
                {
                    formantG[k][l] = c.formantG[k];
                    formantGain[k][l] = c.formantGain[k];
                }
                formantDamping[l] = c.formantDamping;
            }
            else
            {
                resonance[l] = c.resonance;
                acidDcCoef[l] = c.acidDcCoef;
            }
        }
    }

    void setG (int filter, float value) noexcept
    {
        g[2 * filter] = g[2 * filter + 1] = value;
    }

    FilterCoeffs lane (int l) const noexcept
    {
        FilterCoeffs c;
        c.g = g[l];
        c.resonance = resonance[l];
        c.damping = damping[l];
        c.gainComp = gainComp[l];
        c.combDelay = combDelay[l];
        c.acidDcCoef = acidDcCoef[l];
        c.combDampCoef = combDampCoef[l];
        c.combDcCoef = combDcCoef[l];
        for (int k = 0; k < 3; ++k)
        {
            c.formantG[k] = formantG[k][l];
            c.formantGain[k] = formantGain[k][l];
        }
        c.formantDamping = formantDamping[l];
        return c;
    }
};

// One oversampled sample of all four lanes of one circuit. With sameType, every lane
// runs lane 0's mode, so the loop computes that mode's output alone.
template <int circuit, unsigned live, bool sameType = false>
inline void tick (Lanes& lanes, const Coeffs& coeffs, const int (&type)[width], const float (&x)[width],
                  float (&y)[width]) noexcept
{
    using namespace filterticks;

    if constexpr (circuit == 4)
    {
        // The live lanes read and write their lines one by one; the loop between is vectorised.
        float a[width] {}, b[width] {}, cc[width] {}, d[width] {}, t[width] {};
        for (int l = 0; l < width; ++l)
        {
            if (! isLive (live, l))
                continue;
            const auto taps = combRead (lanes.line[l], lanes.mask[l], lanes.write[l], coeffs.lane (l));
            a[l] = taps.a;
            b[l] = taps.b;
            cc[l] = taps.c;
            d[l] = taps.d;
            t[l] = taps.t;
        }

        float written[width];
        for (int l = 0; l < width; ++l)
        {
            const FilterCoeffs c = coeffs.lane (l);
            written[l] = combLoop (lanes.values (l), { a[l], b[l], cc[l], d[l], t[l] }, x[l], sameType ? type[0] : type[l], c);
            y[l] = combOutput (written[l], c);
        }

        for (int l = 0; l < width; ++l)
        {
            if (! isLive (live, l))
                continue;
            lanes.line[l][lanes.write[l] & lanes.mask[l]] = written[l];
            lanes.write[l] = (lanes.write[l] + 1) & lanes.mask[l];
        }
    }
    else
    {
        auto laneLoop = [&] (auto laneType) noexcept
        {
            for (int l = 0; l < width; ++l)
                y[l] = filterticks::tick<circuit> (lanes.values (l), x[l], laneType (l), coeffs.lane (l));
        };

        if constexpr (sameType)
        {
            // The mode as a constant, so only its output is computed.
            switch (type[0])
            {
                case 0: laneLoop ([] (int) { return 0; }); break;
                case 1: laneLoop ([] (int) { return 1; }); break;
                default: laneLoop ([] (int) { return 2; }); break;
            }
        }
        else
        {
            laneLoop ([&type] (int l) { return type[l]; });
        }
    }
}
} // namespace filterlanes
