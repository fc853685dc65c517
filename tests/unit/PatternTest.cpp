/*
 * Unit tests for the sequencer pattern model. They check what a freshly built Pattern holds and
 * what resetPattern restores. They also check the free functions that turn a layer's stored float
 * into ratchet hits, a cycle table index or a layer's display name. The table-driven cases include
 * values outside 0..1 that must be clamped.
 */
#include "engine/Pattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST (Pattern, ResetRestoresEveryDefaultAfterAScribbledPattern)
{
    auto pattern = std::make_unique<Pattern>();

    // Writes a non-default value into every cell and turns every step off, so each field has
    // something for resetPattern to undo.
    for (auto& lane : pattern->lanes)
    {
        for (auto& layer : lane.layers)
            for (auto& v : layer)
                v.store (0.123f);

        for (auto& on : lane.stepOn)
            on.store (false);
    }

    pattern->seed.store (77);
    resetPattern (*pattern);

    // The expected defaults, in layer order: value, glide, chance, ratchet, velocity, cycle;
    // ratchet 0 gives one hit and cycle 0 gives index 0, a length of one.
    const float expected[numLayers] = { 0.5f, 0.0f, 1.0f, 0.0f, 0.75f, 0.0f };

    for (int lane = 0; lane < numLanes; ++lane)
    {
        for (int layer = 0; layer < numLayers; ++layer)
            for (int step = 0; step < numSteps; ++step)
                ASSERT_EQ (pattern->lanes[lane].layers[layer][step].load(), expected[layer])
                    << "lane " << lane << " layer " << layer << " step " << step;

        for (int step = 0; step < numSteps; ++step)
            ASSERT_TRUE (pattern->lanes[lane].stepOn[step].load()) << "lane " << lane << " step " << step;
    }

    EXPECT_EQ (pattern->seed.load(), 1);
}

TEST (Pattern, FreshPatternIsZeroWithSeedOne)
{
    auto pattern = std::make_unique<Pattern>();
    // Construction alone leaves the layers at zero and the steps off; the defaults checked above
    // come only from resetPattern.
    EXPECT_EQ (pattern->lanes[3].layers[PatternLayer::velocity][31].load(), 0.0f);
    EXPECT_FALSE (pattern->lanes[2].stepOn[5].load());
    EXPECT_EQ (pattern->seed.load(), 1);
}

TEST (Pattern, RatchetValueMapsToHits)
{
    // The cases put the boundaries between hit counts at exactly 1/6, 1/2 and 5/6, each boundary
    // giving the higher count. Values below 0 give one hit and values above 1 give four.
    const struct { float value; int hits; } cases[] = {
        { 0.0f, 1 }, { 0.16f, 1 }, { 1.0f / 6.0f, 2 }, { 0.17f, 2 }, { 1.0f / 3.0f, 2 },
        { 0.49f, 2 }, { 0.5f, 3 }, { 2.0f / 3.0f, 3 }, { 0.8f, 3 }, { 5.0f / 6.0f, 4 }, { 1.0f, 4 },
        { -0.5f, 1 }, { 3.0f, 4 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ratchetHits (c.value), c.hits) << "ratchet " << c.value;
}

TEST (Pattern, CycleValueMapsToIndexLengthAndPass)
{
    // Index 6 is the first pass of length four and index 9 its last. Values below 0 or above 1
    // clamp to indices 0 and 9.
    const struct { float value; int index, length, pass; } cases[] = {
        { 0.0f, 0, 1, 1 }, { 0.05f, 0, 1, 1 }, { 1.0f / 9.0f, 1, 2, 1 }, { 2.0f / 9.0f, 2, 2, 2 },
        { 5.0f / 9.0f, 5, 3, 3 }, { 6.0f / 9.0f, 6, 4, 1 }, { 1.0f, 9, 4, 4 }, { -1.0f, 0, 1, 1 }, { 2.0f, 9, 4, 4 },
    };

    for (const auto& c : cases)
    {
        const int i = cycleIndex (c.value);
        EXPECT_EQ (i, c.index) << "cycle " << c.value;
        EXPECT_EQ (cycleLengths[i], c.length) << "cycle " << c.value;
        EXPECT_EQ (cyclePasses[i], c.pass) << "cycle " << c.value;
    }
}

TEST (Pattern, LayerNamesClampTheIndex)
{
    // Any index below 0 names the first layer and any index above 5 names the last.
    const struct { int layer; const char* name; } cases[] = {
        { -1, "VALUE" }, { -100, "VALUE" }, { 0, "VALUE" }, { 1, "GLIDE" }, { 2, "CHANCE" },
        { 3, "RATCHET" }, { 4, "VELOCITY" }, { 5, "CYCLE" }, { 9, "CYCLE" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (std::string (layerName (c.layer)), c.name) << "layer " << c.layer;
}
