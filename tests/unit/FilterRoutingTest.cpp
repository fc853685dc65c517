#include "engine/AudioEngine.h"
#include "engine/Pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// Filters A and B through the whole engine: Clean circuit, A low-pass at 698 Hz,
// B high-pass an octave above. Left carries 100 Hz and 10 kHz, right 150 Hz and
// 9 kHz, so each channel's low and high tone show which filters it went through.

namespace
{
constexpr double rate = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double toneAmp = 0.25;
constexpr double leftLow = 100.0, leftHigh = 10000.0, rightLow = 150.0, rightHigh = 9000.0;

struct RoutingRig
{
    Pattern pattern;
    AudioEngine engine;
    EngineParams params;
    std::vector<float> left, right;
    double amplitude = toneAmp; // of each tone

    RoutingRig()
    {
        resetPattern (pattern);
        engine.pattern = &pattern;
        engine.prepare (rate);
        params.circuit = 0;
        params.cutoff = 61.0f / 120.0f; // note 77
        params.resonance = 0.0f;
        params.resonanceB = 0.0f;
        params.spacing = 12.0f;
        params.typeA = 0;
        params.typeB = 2;
    }

    void render (double seconds)
    {
        const int total = (int) (seconds * rate);
        left.resize ((size_t) total);
        right.resize ((size_t) total);
        for (int n = 0; n < total; ++n)
        {
            const double t = n / rate;
            left[(size_t) n] = (float) (amplitude * (std::sin (2 * pi * leftLow * t) + std::sin (2 * pi * leftHigh * t)));
            right[(size_t) n] = (float) (amplitude * (std::sin (2 * pi * rightLow * t) + std::sin (2 * pi * rightHigh * t)));
        }

        TransportInfo transport;
        constexpr int block = 512;
        for (int start = 0; start < total; start += block)
        {
            float* chans[2] = { left.data() + start, right.data() + start };
            engine.process (chans, 2, std::min (block, total - start), nullptr, 0, transport, params, nullptr, 0);
        }
    }

    // Level of one tone over the last 0.2 s, in dB relative to its input level.
    double toneDb (const std::vector<float>& x, double hz) const
    {
        const int measure = (int) (0.2 * rate);
        const int start = (int) x.size() - measure;
        const double w = 2.0 * pi * hz / rate;
        std::complex<double> acc;
        for (int n = start; n < (int) x.size(); ++n)
            acc += (double) x[(size_t) n] * std::exp (std::complex<double> (0.0, -w * n));
        return 20.0 * std::log10 (2.0 * std::abs (acc) / measure / amplitude);
    }

    bool stateUntouched (int index)
    {
        const auto& s = engine.filterStateForTesting (index).state;
        return std::all_of (std::begin (s), std::end (s), [] (float v) { return v == 0.0f; });
    }
};

constexpr double passed = 0.0, parallelSum = -4.437; // 20 log10 0.6
constexpr double blocked = -1000.0;

struct RoutingCase
{
    const char* name;
    bool bOn;
    int routing;
    double leftLowDb, leftHighDb, rightLowDb, rightHighDb; // blocked = below -30 dB
    int untouchedA, untouchedB;                            // filter states never ticked, -1 = none
};

const RoutingCase routingCases[] = {
    { "B off: A low-pass on both", false, 0, passed, blocked, passed, blocked, 2, 3 },
    { "serial: low-pass then high-pass", true, 0, blocked, blocked, blocked, blocked, -1, -1 },
    { "parallel: sum times 0.6", true, 1, parallelSum, parallelSum, parallelSum, parallelSum, -1, -1 },
    { "split: A left, B right", true, 2, passed, blocked, blocked, passed, 1, 2 },
    { "unknown routing plays split", true, 7, passed, blocked, blocked, passed, 1, 2 },
};
} // namespace

TEST (FilterRouting, EachRoutingShapesTheChannelsAsWired)
{
    for (const auto& rc : routingCases)
    {
        SCOPED_TRACE (rc.name);
        RoutingRig rig;
        rig.params.filterBOn = rc.bOn;
        rig.params.routing = rc.routing;
        rig.render (0.6);

        const double measured[4] = { rig.toneDb (rig.left, leftLow), rig.toneDb (rig.left, leftHigh),
                                     rig.toneDb (rig.right, rightLow), rig.toneDb (rig.right, rightHigh) };
        const double expected[4] = { rc.leftLowDb, rc.leftHighDb, rc.rightLowDb, rc.rightHighDb };
        const char* tone[4] = { "left low", "left high", "right low", "right high" };
        for (int k = 0; k < 4; ++k)
        {
            if (expected[k] == blocked)
                EXPECT_LT (measured[k], -30.0) << tone[k];
            else
                EXPECT_NEAR (measured[k], expected[k], 0.6) << tone[k];
        }

        for (int index : { rc.untouchedA, rc.untouchedB })
            if (index >= 0)
                EXPECT_TRUE (rig.stateUntouched (index)) << "filter state " << index << " was ticked";
    }
}

TEST (FilterRouting, DriveRaisesTheLevelByThreeTenthsOfItsInputGainInDecibels)
{
    // Drive d sets p = 15 d^2 + 1: the circuits hear p / 2 times the input and the
    // make-up gain 2 p^-0.7 follows, so a quiet tone in the pass band comes out
    // p^0.3 louder than undriven, 6 log10 p dB.
    RoutingRig undriven;
    undriven.amplitude = 0.002;
    undriven.render (0.6);
    const double reference = undriven.toneDb (undriven.left, leftLow);

    for (const float d : { 0.25f, 0.5f, 0.75f, 1.0f })
    {
        RoutingRig rig;
        rig.amplitude = 0.002;
        rig.params.drive = d;
        rig.render (0.6);
        const double p = 15.0 * d * d + 1.0;
        EXPECT_NEAR (rig.toneDb (rig.left, leftLow) - reference, 6.0 * std::log10 (p), 0.1) << "drive " << d;
    }
}
