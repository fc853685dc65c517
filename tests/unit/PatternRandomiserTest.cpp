/*
 * Tests the pattern dice, both randomiseLayer on the processor and rollLayer on a single lane.
 * referenceRoll restates each layer's rules draw by draw, so matching it pins both the value rules
 * and the order in which a seed's numbers are used. The processor tests check which lane and layer
 * a roll may touch, that out-of-range lanes clamp and out-of-range layers do nothing. They also
 * check that each roll replays from diceSeed of its roll number and the millisecond counter. A
 * large seeded run checks that each rule's odds come out as stated.
 */
#include "processor/OrluneProcessor.h"
#include "processor/PatternRandomiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// A value no rule can produce, to see which steps a roll wrote.
constexpr float marker = 0.3f;

std::vector<float> layerValues (const PatternLane& lane, int layer)
{
    std::vector<float> values;
    for (const auto& v : lane.layers[layer])
        values.push_back (v.load());
    return values;
}

void fill (PatternLane& lane, int layer, float value)
{
    for (auto& v : lane.layers[layer])
        v.store (value);
}

bool near (float a, float b)
{
    // Absolute tolerance of 1e-6, enough for thirds and ninths computed two different ways.
    return std::abs (a - b) < 1.0e-6f;
}

bool isOneOf (float v, std::initializer_list<float> set)
{
    return std::any_of (set.begin(), set.end(), [v] (float s) { return near (v, s); });
}

// The layer rules written out from their description, one draw at a time, to pin the
// order in which a seed's numbers are used.
std::vector<float> referenceRoll (int layer, juce::int64 seed)
{
    const float dice[] = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f };
    juce::Random r (seed);
    std::vector<float> out;

    float motif[8] = {};
    int motifLength = 0;
    if (layer == PatternLayer::value)
    {
        // The first draw picks a motif length of 4 or 8; all eight slots are filled either way, so
        // the draw count does not depend on the length.
        motifLength = r.nextBool() ? 4 : 8;
        for (auto& m : motif)
            m = dice[r.nextInt (6)];
        // Slot 0 is redrawn from the three lowest faces, 0, 0.2 and 0.4, so the motif always
        // starts low.
        motif[0] = dice[r.nextInt (3)];
    }

    for (int s = 0; s < numSteps; ++s)
    {
        // Steps 0, 4, 8 and so on are the sure steps for chance and velocity.
        const bool sure = s % 4 == 0;
        float v = 0.0f;
        switch (layer)
        {
            case PatternLayer::value:
                // A quarter of steps draw a fresh die face and the rest repeat the motif; for
                // example, step 5 of a 4-step motif takes motif[1].
                v = r.nextFloat() < 0.25f ? dice[r.nextInt (6)] : motif[s % motifLength];
                break;
            case PatternLayer::glide:
                if (r.nextFloat() < 0.18f)
                    v = r.nextFloat() * 0.4f + 0.6f;
                break;
            case PatternLayer::chance:
                v = 1.0f;
                // The && skips the draw on a sure step, so sure steps use no random numbers. Off
                // steps stay at 1 with odds 0.6, otherwise they take 0.35..0.85.
                if (! sure && r.nextFloat() >= 0.6f)
                    v = r.nextFloat() * 0.5f + 0.35f;
                break;
            case PatternLayer::ratchet:
                if (r.nextFloat() >= 0.8f)
                {
                    // k = 3, drawn one time in five, lets the value reach 1 (three thirds);
                    // otherwise only 1/3 or 2/3 is possible.
                    const int k = r.nextFloat() < 0.2f ? 3 : 2;
                    v = (float) (r.nextInt (k) + 1) / 3.0f;
                }
                break;
            case PatternLayer::velocity:
                v = 1.0f;
                // On off steps, a quarter become the 0.95 accent and the rest take 0.35..0.75.
                if (! sure)
                    v = r.nextFloat() < 0.25f ? 0.95f : r.nextFloat() * 0.4f + 0.35f;
                break;
            case PatternLayer::cycle:
                // 28 % of steps get a ninth from 1/9 to 9/9; the rest stay 0.
                if (r.nextFloat() >= 0.72f)
                    v = (float) (r.nextInt (9) + 1) / 9.0f;
                break;
            default:
                break;
        }
        out.push_back (v);
    }
    return out;
}
} // namespace

TEST (PatternRandomiser, EveryLayerWritesAllStepsWithinItsValueSet)
{
    struct Case
    {
        int layer;
        std::function<bool (float, int)> allowed;
    };
    const Case cases[] = {
        { PatternLayer::value, [] (float v, int) { return isOneOf (v, { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f }); } },
        { PatternLayer::glide, [] (float v, int) { return v == 0.0f || (v >= 0.6f && v <= 1.0f); } },
        { PatternLayer::chance,
          [] (float v, int s) { return s % 4 == 0 ? v == 1.0f : v == 1.0f || (v >= 0.35f && v <= 0.85f); } },
        { PatternLayer::ratchet, [] (float v, int) { return isOneOf (v, { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f }); } },
        { PatternLayer::velocity,
          [] (float v, int s) { return s % 4 == 0 ? v == 1.0f : near (v, 0.95f) || (v >= 0.35f && v <= 0.75f); } },
        { PatternLayer::cycle,
          [] (float v, int) { return v == 0.0f || std::abs (v * 9.0f - std::round (v * 9.0f)) < 1.0e-5f; } },
    };

    OrluneProcessor processor;
    auto& lane = processor.pattern.lanes[1];
    // Step 20 is switched off, so the check also proves that off steps are written.
    lane.stepOn[20].store (false);

    for (const auto& c : cases)
        for (int roll = 0; roll < 40; ++roll)
        {
            // 0.3 is no die face, lies outside the glide, chance, velocity and ratchet ranges and
            // is not a ninth (0.3 × 9 = 2.7). Refilling with it before every roll therefore
            // exposes any step the roll skipped.
            fill (lane, c.layer, marker);
            processor.randomiseLayer (1, c.layer);
            const auto values = layerValues (lane, c.layer);
            for (int s = 0; s < numSteps; ++s)
                EXPECT_TRUE (c.allowed (values[(size_t) s], s))
                    << layerName (c.layer) << " step " << s << " = " << values[(size_t) s];
        }
}

TEST (PatternRandomiser, TouchesNothingButTheRolledLayer)
{
    OrluneProcessor processor;
    processor.applyPreset (26); // lanes, layers and step flags away from their defaults
    processor.pattern.seed.store (42);
    const auto name = processor.presetName;
    const int changes = processor.stateChangeCount.load();
    std::vector<float> params;
    for (auto* p : processor.getParameters())
        params.push_back (p->getValue());

    // before is filled lane, then layer, then step; the check below walks the same order with one
    // running index.
    std::vector<float> before;
    for (const auto& lane : processor.pattern.lanes)
        for (int layer = 0; layer < numLayers; ++layer)
            for (const auto& v : lane.layers[layer])
                before.push_back (v.load());
    std::vector<bool> stepsBefore;
    for (const auto& lane : processor.pattern.lanes)
        for (const auto& on : lane.stepOn)
            stepsBefore.push_back (on.load());

    processor.randomiseLayer (0, PatternLayer::chance);

    size_t i = 0;
    for (int lane = 0; lane < numLanes; ++lane)
        for (int layer = 0; layer < numLayers; ++layer)
            for (int s = 0; s < numSteps; ++s, ++i)
                if (lane != 0 || layer != PatternLayer::chance)
                    EXPECT_EQ (processor.pattern.lanes[lane].layers[layer][s].load(), before[i])
                        << "lane " << lane << " " << layerName (layer) << " step " << s;
    i = 0;
    for (const auto& lane : processor.pattern.lanes)
        for (const auto& on : lane.stepOn)
            EXPECT_EQ (on.load(), stepsBefore[i++]);

    EXPECT_EQ (processor.pattern.seed.load(), 42);
    // A roll marks the program as edited with index -1 but keeps its name. It does not bump the
    // state-change count, and it leaves the seed and every parameter unchanged.
    EXPECT_EQ (processor.presetIndex, -1);
    EXPECT_EQ (processor.presetName, name);
    EXPECT_EQ (processor.stateChangeCount.load(), changes);
    for (size_t p = 0; p < params.size(); ++p)
        EXPECT_EQ (processor.getParameters()[(int) p]->getValue(), params[p]) << p;
}

TEST (PatternRandomiser, LaneIsLimitedToTheFourLanes)
{
    struct Case
    {
        int requested, rolled;
    };
    OrluneProcessor processor;

    // Lane -1 clamps to the first lane and 7 to the last; exactly one lane is rolled each time.
    for (const auto c : { Case { -1, 0 }, Case { 7, 3 }, Case { 2, 2 } })
    {
        for (auto& lane : processor.pattern.lanes)
            fill (lane, PatternLayer::value, marker);

        processor.randomiseLayer (c.requested, PatternLayer::value);

        for (int lane = 0; lane < numLanes; ++lane)
        {
            const auto values = layerValues (processor.pattern.lanes[lane], PatternLayer::value);
            const bool untouched = std::all_of (values.begin(), values.end(), [] (float v) { return v == marker; });
            EXPECT_EQ (untouched, lane != c.rolled) << "asked for " << c.requested << ", lane " << lane;
        }
    }
}

TEST (PatternRandomiser, LayerOutsideTheSixRollsNothing)
{
    OrluneProcessor processor;
    for (int layer : { -1, 6 })
    {
        processor.randomiseLayer (0, layer);
        // An ignored roll leaves presetIndex at 0, whereas a real roll sets it to -1.
        EXPECT_EQ (processor.presetIndex, 0);
        // Step 5 of lane 0 keeps its starting pattern: 0.9 on layer 0 and the stored default on
        // every other layer.
        for (int l = 0; l < numLayers; ++l)
            EXPECT_EQ (processor.pattern.lanes[0].layers[l][5].load(), l == 0 ? 0.9f : layerDefaults[l]);
    }
}

TEST (PatternRandomiser, SeedIsRollNumberTimes7919PlusTheMillisecondCounter)
{
    EXPECT_EQ (diceSeed (1, 0), 7919);
    EXPECT_EQ (diceSeed (2, 1000), 2 * 7919 + 1000);
    // The counter is unsigned: a high value must not turn the seed negative.
    EXPECT_EQ (diceSeed (3, 0xffffffffu), (juce::int64) 3 * 7919 + 4294967295LL);
}

TEST (PatternRandomiser, EqualSeedsGiveEqualLayersInTheDocumentedDrawOrder)
{
    // The third seed uses a counter near the top of the unsigned range, so 5 × 7919 pushes it past
    // the 32-bit unsigned maximum.
    for (int layer = 0; layer < numLayers; ++layer)
        for (juce::int64 seed : { (juce::int64) 7919, (juce::int64) 123456789, diceSeed (5, 0xfffffff0u) })
        {
            // Two fresh lanes with generators on the same seed must come out equal, and both must
            // match the reference draw by draw.
            PatternLane a, b;
            juce::Random ra (seed), rb (seed);
            rollLayer (a, layer, ra);
            rollLayer (b, layer, rb);
            EXPECT_EQ (layerValues (a, layer), layerValues (b, layer)) << layerName (layer);

            const auto reference = referenceRoll (layer, seed);
            const auto values = layerValues (a, layer);
            for (int s = 0; s < numSteps; ++s)
                EXPECT_FLOAT_EQ (values[(size_t) s], reference[(size_t) s]) << layerName (layer) << " step " << s;
        }
}

// Each roll must be the one its number and the clock at the call give, so two rolls
// in the same millisecond still differ.
TEST (PatternRandomiser, ProcessorRollsReplayFromTheirSeed)
{
    OrluneProcessor processor;

    // Rolls every layer twice, numbered from 1, so the processor's nth call must seed with n.
    for (int roll = 1; roll <= numLayers * 2; ++roll)
    {
        const int layer = (roll - 1) % numLayers;
        const auto first = juce::Time::getMillisecondCounter();
        processor.randomiseLayer (3, layer);
        const auto last = juce::Time::getMillisecondCounter();
        const auto values = layerValues (processor.pattern.lanes[3], layer);

        bool replayed = false;
        // The clock can tick during a roll, so every millisecond between the two readings is tried
        // as the counter part of the seed.
        for (auto ms = first; ms <= last && ! replayed; ++ms)
            replayed = referenceRoll (layer, (juce::int64) roll * 7919 + ms) == values;
        EXPECT_TRUE (replayed) << "roll " << roll << " " << layerName (layer);
    }
}

TEST (PatternRandomiser, OddsOverManyRollsMatchTheRules)
{
    constexpr int rolls = 1000;
    int steps = 0, offSureSteps = 0, valueStartsHigh = 0, glides = 0, chanceSure = 0, ratchets = 0,
        fourHits = 0, velocityAccents = 0, cycles = 0;
    int cycleRules[10] = {};
    PatternLane lane;

    for (int n = 1; n <= rolls; ++n)
    {
        // Each roll number gets its own counter value, 5000 + 37n, so no two seeds repeat.
        const auto seed = diceSeed (n, 5000u + (juce::uint32) n * 37u);
        for (int layer = 0; layer < numLayers; ++layer)
        {
            // Each layer gets its own generator on the same seed and is rolled into one lane that
            // is overwritten on every pass.
            juce::Random r (seed);
            rollLayer (lane, layer, r);
        }

        valueStartsHigh += lane.layers[PatternLayer::value][0].load() > 0.5f ? 1 : 0;
        for (int s = 0; s < numSteps; ++s)
        {
            ++steps;
            glides += lane.layers[PatternLayer::glide][s].load() > 0.0f ? 1 : 0;
            const float ratchet = lane.layers[PatternLayer::ratchet][s].load();
            ratchets += ratchet > 0.0f ? 1 : 0;
            fourHits += ratchet == 1.0f ? 1 : 0;
            const float cycle = lane.layers[PatternLayer::cycle][s].load();
            cycles += cycle > 0.0f ? 1 : 0;
            // lround(cycle × 9) maps 0 to slot 0 and n/9 to slot n, counting how often each rule
            // from 1 to 9 came up.
            ++cycleRules[(int) std::lround (cycle * 9.0f)];
            // Chance and velocity are counted only on off steps, since sure steps are fixed at 1.
            if (s % 4 != 0)
            {
                ++offSureSteps;
                chanceSure += lane.layers[PatternLayer::chance][s].load() == 1.0f ? 1 : 0;
                velocityAccents += near (lane.layers[PatternLayer::velocity][s].load(), 0.95f) ? 1 : 0;
            }
        }
    }

    const auto share = [] (int count, int total) { return (double) count / total; };
    // Each share must lie within 1.5 points of its rule: 18 % glides, 60 % of off steps kept sure,
    // 20 % ratchets, 25 % accents and 28 % cycles.
    EXPECT_NEAR (share (glides, steps), 0.18, 0.015);
    EXPECT_NEAR (share (chanceSure, offSureSteps), 0.6, 0.015);
    EXPECT_NEAR (share (ratchets, steps), 0.2, 0.015);
    EXPECT_NEAR (share (fourHits, ratchets), 0.2 / 3.0, 0.015);  // a fifth may reach four, a third of those do
    EXPECT_NEAR (share (velocityAccents, offSureSteps), 0.25, 0.015);
    EXPECT_NEAR (share (cycles, steps), 0.28, 0.015);
    // Each of the nine rules should take an even 0.28 / 9, about 3.1 % of steps.
    for (int rule = 1; rule <= 9; ++rule)
        EXPECT_NEAR (share (cycleRules[rule], steps), 0.28 / 9.0, 0.008) << "rule " << rule;
    // The motif starts low; only a fresh value (a quarter of steps, half of them high) starts high.
    EXPECT_NEAR (share (valueStartsHigh, rolls), 0.125, 0.035);
}
