#include "engine/AudioEngine.h"
#include "engine/FilterLanes.h"
#include "engine/FloatBits.h"
#include "engine/Saturator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
namespace fl = filterlanes;

// The note and resonance the coefficients of one filter were last computed from,
// compared bit for bit, so a held value reuses them.
struct CoeffInputs
{
    float note = 0.0f, resonance = 0.0f;
    bool valid = false;

    bool update (float newNote, float newResonance) noexcept
    {
        if (valid && sameBits (newNote, note) && sameBits (newResonance, resonance))
            return false;
        note = newNote;
        resonance = newResonance;
        valid = true;
        return true;
    }
};

enum class Route
{
    aOnly,    // filter B off
    serial,   // B after A
    parallel, // B beside A, summed
    split     // A on the left, B on the right
};

Route routeOf (const EngineParams& params) noexcept
{
    if (! params.filterBOn)
        return Route::aOnly;
    return params.routing == 0 ? Route::serial : (params.routing == 1 ? Route::parallel : Route::split);
}

template <Route route>
using RouteTag = std::integral_constant<Route, route>;

// The lanes a route ticks for real; in series all four, B one sample behind.
constexpr unsigned liveLanes (Route route) noexcept
{
    return route == Route::aOnly ? fl::pairA : (route == Route::split ? fl::splitPair : fl::allLanes);
}

// The Comb and the Vowel have no use for the warped cutoff g.
constexpr bool usesG (int circuit) noexcept
{
    return circuit != 4 && circuit != 5;
}
} // namespace

void AudioEngine::runFilterPass (int n, const EngineParams& params) noexcept
{
    float* chans[2] = { workBuffer.getWritePointer (0), workBuffer.getWritePointer (1) };
    juce::dsp::AudioBlock<const float> input (chans, 2, (size_t) n);
    auto up = oversampler->processSamplesUp (input);
    float* upL = up.getChannelPointer (0);
    float* upR = up.getChannelPointer (1);

    const int typeA = std::clamp (params.typeA, 0, 2);
    const int typeB = std::clamp (params.typeB, 0, 2);

    // One loop per circuit and route, so the tests of both leave the sample loop and
    // the four lanes' ticks are inlined into one vectorised loop.
    auto run = [&] (auto circuitTag, auto routeTag) noexcept
    {
        constexpr int c = decltype (circuitTag)::value;
        constexpr Route route = decltype (routeTag)::value;
        constexpr unsigned live = liveLanes (route);

        fl::Lanes filterLanes;
        filterLanes.load (filters);
        const int type[fl::width] = { typeA, typeA, typeB, typeB };

        // A chunk starts from the default coefficients; without B, B's stay so.
        FilterCoeffs coefA, coefB;
        fl::Coeffs coeffs;
        coeffs.setFilter<c> (0, coefA);
        coeffs.setFilter<c> (1, coefB);
        float gA = coefA.g, gB = coefB.g;
        CoeffInputs lastA, lastB;

        // The drive row often holds still, so the make-up gain's pow is only
        // recomputed when it moves.
        float lastDrive = -1.0f, makeUp = 1.0f;

        // In series, B runs one oversampled sample behind A, so both filters of both
        // channels tick side by side: B takes A's output of the previous sample with
        // that sample's coefficients and gains, and writes that sample's output.
        struct Behind
        {
            float a[2] = { 0.0f, 0.0f }; // A's outputs
            float g = 0.1f, makeUp = 1.0f, gainL = 1.0f, gainR = 1.0f;
        } behind;
        behind.g = gB;

        float x[fl::width], y[fl::width];

        for (int j = 0; j < n; ++j)
        {
            if (lastA.update (modRows[ModRow::noteA][j], modRows[ModRow::resonanceA][j]))
            {
                filterCoeffsOf<c, false> (coefA, lastA.note, lastA.resonance, typeA);
                gA = coefA.g;
                coeffs.setFilter<c> (0, coefA);
            }
            bool freshB = false;
            if (route != Route::aOnly && lastB.update (modRows[ModRow::noteB][j], modRows[ModRow::resonanceB][j]))
            {
                filterCoeffsOf<c, false> (coefB, lastB.note, lastB.resonance, typeB);
                gB = coefB.g;
                freshB = true;
                if constexpr (route != Route::serial)
                    coeffs.setFilter<c> (1, coefB);
            }

            const float gainLj = modRows[ModRow::gainL][j], gainRj = modRows[ModRow::gainR][j];

            const float d = modRows[ModRow::drive][j];
            const float p = 15.0f * d * d + 1.0f;
            const float inputGain = p * 0.5f;
            if (d != lastDrive)
            {
                lastDrive = d;
                makeUp = 2.0f * std::pow (p, -0.7f);
            }
            const float clipAmount = std::min (8.0f * d, 1.0f);

            // The first oversampled sample takes g and the gains halfway from the previous host sample.
            const float gAs[2] = { prevGA + (gA - prevGA) * 0.5f, gA };
            const float gBs[2] = { prevGB + (gB - prevGB) * 0.5f, gB };
            const float gLs[2] = { prevGainL + (gainLj - prevGainL) * 0.5f, gainLj };
            const float gRs[2] = { prevGainR + (gainRj - prevGainR) * 0.5f, gainRj };

            for (int sub = 0; sub < 2; ++sub)
            {
                const int k = 2 * j + sub;
                float xL = inputGain * upL[k];
                float xR = inputGain * upR[k];

                if constexpr (c == 0)
                {
                    xL += (saturate (std::clamp (xL, -3.0f, 3.0f)) - xL) * clipAmount;
                    xR += (saturate (std::clamp (xR, -3.0f, 3.0f)) - xR) * clipAmount;
                }

                if constexpr (usesG (c))
                    coeffs.setG (0, gAs[sub]);
                x[0] = xL;
                x[1] = xR;

                if constexpr (route != Route::serial)
                {
                    if constexpr (usesG (c) && route != Route::aOnly)
                        coeffs.setG (1, gBs[sub]);
                    x[2] = xL;
                    x[3] = xR;
                    // Without B, the dead lanes may run A's mode too.
                    fl::tick<c, live, route == Route::aOnly> (filterLanes, coeffs, type, x, y);

                    float yL = y[0], yR = y[1];
                    if constexpr (route == Route::parallel)
                    {
                        yL = (y[2] + y[0]) * 0.6f;
                        yR = (y[3] + y[1]) * 0.6f;
                    }
                    else if constexpr (route == Route::split)
                    {
                        yR = y[3];
                    }
                    upL[k] = yL * makeUp * gLs[sub];
                    upR[k] = yR * makeUp * gRs[sub];
                }
                else
                {
                    if constexpr (usesG (c))
                        coeffs.setG (1, behind.g);
                    x[2] = behind.a[0];
                    x[3] = behind.a[1];

                    if (k == 0)
                    {
                        // B has no sample before the first: it ticks on a copy that is put back.
                        fl::Lanes kept = filterLanes;
                        fl::tick<c, fl::pairA> (filterLanes, coeffs, type, x, y);
                        for (int i = 0; i < fl::numStateValues; ++i)
                            for (int l = 2; l < fl::width; ++l)
                                filterLanes.state[i][l] = kept.state[i][l];
                    }
                    else
                    {
                        fl::tick<c, fl::allLanes> (filterLanes, coeffs, type, x, y);
                        upL[k - 1] = y[2] * behind.makeUp * behind.gainL;
                        upR[k - 1] = y[3] * behind.makeUp * behind.gainR;
                    }

                    behind = { { y[0], y[1] }, gBs[sub], makeUp, gLs[sub], gRs[sub] };

                    // B's other coefficients change with the sample it reaches next.
                    if (sub == 0 && freshB)
                        coeffs.setFilter<c> (1, coefB);
                }
            }

            prevGA = gA;
            prevGB = gB;
            prevGainL = gainLj;
            prevGainR = gainRj;
        }

        // A circuit without g still hands its last g on: a change to one that uses it
        // starts its first oversampled sample halfway from there.
        if constexpr (! usesG (c))
        {
            FilterCoeffs last;
            filterCoeffsOf<c, true> (last, lastA.note, lastA.resonance, typeA);
            prevGA = last.g;
            if (lastB.valid)
            {
                filterCoeffsOf<c, true> (last, lastB.note, lastB.resonance, typeB);
                prevGB = last.g;
            }
        }

        if constexpr (route != Route::serial)
        {
            filterLanes.store (filters, live);
        }
        else
        {
            // B's last sample of the chunk; A is done and stored first.
            filterLanes.store (filters, fl::pairA);
            if constexpr (usesG (c))
                coeffs.setG (1, behind.g);
            x[2] = behind.a[0];
            x[3] = behind.a[1];
            fl::tick<c, fl::pairB> (filterLanes, coeffs, type, x, y);
            upL[2 * n - 1] = y[2] * behind.makeUp * behind.gainL;
            upR[2 * n - 1] = y[3] * behind.makeUp * behind.gainR;
            filterLanes.store (filters, fl::pairB);
        }
    };

    auto runRoute = [&] (auto circuitTag) noexcept
    {
        switch (routeOf (params))
        {
            case Route::aOnly: run (circuitTag, RouteTag<Route::aOnly> {}); break;
            case Route::serial: run (circuitTag, RouteTag<Route::serial> {}); break;
            case Route::parallel: run (circuitTag, RouteTag<Route::parallel> {}); break;
            case Route::split: run (circuitTag, RouteTag<Route::split> {}); break;
        }
    };

    switch (std::clamp (params.circuit, 0, 5))
    {
        case 0: runRoute (std::integral_constant<int, 0> {}); break;
        case 1: runRoute (std::integral_constant<int, 1> {}); break;
        case 2: runRoute (std::integral_constant<int, 2> {}); break;
        case 3: runRoute (std::integral_constant<int, 3> {}); break;
        case 4: runRoute (std::integral_constant<int, 4> {}); break;
        default: runRoute (std::integral_constant<int, 5> {}); break;
    }

    juce::dsp::AudioBlock<float> output (chans, 2, (size_t) n);
    oversampler->processSamplesDown (output);
}
