/*
 * Checks how OrluneProcessor applies factory programs and how the builder functions that programs
 * are written with behave. The processor tests call applyPreset and then read values back.
 * Parameters are read in plain units through param and plain, and the pattern, seed and selection
 * atomics are read directly. The builder tests give setLane, setLfoDestinations, setLaneTriggers
 * and the layer and step writers a RecordingTarget instead of a processor. That target keeps every
 * setParameter call in order and gives the builders a freshly reset Pattern of their own, so
 * parameter calls and pattern writes are checked separately.
 */
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"
#include "processor/ProgramApplication.h"
#include "processor/ProgramBuilders.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Looks a parameter up by its id and reports the id if the lookup fails.
juce::RangedAudioParameter& param (OrluneProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    EXPECT_NE (p, nullptr) << id;
    return *p;
}

// Converts the stored 0..1 value back into the parameter's plain range. For "out", -12 is read
// back as -12, not as its normalized position.
float plain (OrluneProcessor& processor, const char* id)
{
    auto& p = param (processor, id);
    return p.convertFrom0to1 (p.getValue());
}

// Goes through the host-notifying setter, as a user edit would, so applyPreset sees the same state
// a real change leaves.
void setPlain (OrluneProcessor& processor, const char* id, float value)
{
    auto& p = param (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

// Records the builder functions' parameter calls and gives them a pattern of their own.
struct RecordingTarget final : ol::PresetTarget
{
    // The store is reset before pattern points at it, so the builders write into a known default
    // pattern that belongs to this target alone.
    RecordingTarget()
    {
        resetPattern (store);
        pattern = &store;
    }

    // Only records the call. No parameter exists here, so tests compare the ids and plain values
    // exactly as the builder passed them.
    void setParameter (const juce::String& id, float plainValue) override { calls.emplace_back (id, plainValue); }

    // Copies one layer's atomics into a vector so that EXPECT_EQ can compare whole layers.
    std::vector<float> layer (int lane, int layer) const
    {
        std::vector<float> values;
        for (const auto& v : store.lanes[lane].layers[layer])
            values.push_back (v.load());
        return values;
    }

    std::vector<std::pair<juce::String, float>> calls;
    Pattern store;
};

using Calls = std::vector<std::pair<juce::String, float>>;

// Tiles the cycle across all numSteps steps. For example, {1, 0} gives 1, 0, 1, 0 and so on.
std::vector<float> repeated (std::vector<float> cycle)
{
    std::vector<float> values;
    for (int s = 0; s < numSteps; ++s)
        values.push_back (cycle[(size_t) s % cycle.size()]);
    return values;
}
} // namespace

TEST (ProgramApplication, OutOfRangeIndicesClamp)
{
    struct Case
    {
        int requested, applied;
    };
    OrluneProcessor processor;

    // presetIndex is set to 17 before each request, so a call that left the index alone would
    // fail. Below 0 lands on 0 and above 36 lands on 36.
    for (const auto c : { Case { -1, 0 }, Case { 37, 36 }, Case { 1000, 36 }, Case { -1000, 0 } })
    {
        processor.presetIndex = 17;
        processor.applyPreset (c.requested);
        EXPECT_EQ (processor.presetIndex, c.applied) << c.requested;
        EXPECT_EQ (processor.presetName, juce::String (factoryPrograms()[c.applied].name)) << c.requested;
    }
}

TEST (ProgramApplication, ConstructionLeavesInitApplied)
{
    OrluneProcessor processor;
    EXPECT_EQ (processor.presetIndex, 0);
    EXPECT_EQ (processor.presetName, "Init");
    // Construction applies Init exactly once, so the change count starts at 1.
    EXPECT_EQ (processor.stateChangeCount.load(), 1);
    // Init sets fAmt itself, which is why the default check in the next test skips fAmt.
    EXPECT_FLOAT_EQ (plain (processor, "fAmt"), 0.15f);
}

// Whatever the previous program or the user changed comes back to its default when
// the next program does not set it.
TEST (ProgramApplication, EverythingTheProgramDoesNotSetReturnsToDefault)
{
    OrluneProcessor processor;
    processor.applyPreset (36); // Random Voltage: LFO depths, shapes, extra destinations
    setPlain (processor, "l3_swing", 0.5f);
    setPlain (processor, "out", -12.0f);
    processor.pattern.lanes[2].stepOn[7].store (false);
    processor.pattern.lanes[1].layers[PatternLayer::ratchet][4].store (1.0f);
    processor.pattern.seed.store (99);

    // Init must undo the LFO switches, the swing, the output level, the step gate, the ratchet and
    // the seed set above.
    processor.applyPreset (0);

    EXPECT_FLOAT_EQ (plain (processor, "lfoDepth"), 0.0f);
    EXPECT_FLOAT_EQ (plain (processor, "lfo2_res"), 0.0f);
    EXPECT_FLOAT_EQ (plain (processor, "lfo2_pan"), 1.0f);
    // Compares normalized values, so parameters with different units are all checked against their
    // own defaults.
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (ranged->getParameterID() != "fAmt")
            EXPECT_FLOAT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->getParameterID();
    }
    EXPECT_TRUE (processor.pattern.lanes[2].stepOn[7].load());
    EXPECT_FLOAT_EQ (processor.pattern.lanes[1].layers[PatternLayer::ratchet][4].load(), 0.0f);
    EXPECT_EQ (processor.pattern.seed.load(), 1);
}

TEST (ProgramApplication, ResetsSeedAndSelectionsAndCountsTheChange)
{
    OrluneProcessor processor;

    // Index 5 is applied twice, to show that reapplying the current program still resets the state
    // and counts a change.
    for (int index : { 5, 5, 26 })
    {
        processor.pattern.seed.store (1234);
        processor.selectedLane.store (3);
        processor.editLayer.store (5);
        processor.stepPage.store (1);
        const int countBefore = processor.stateChangeCount.load();

        processor.applyPreset (index);

        EXPECT_EQ (processor.pattern.seed.load(), 1);
        EXPECT_EQ (processor.selectedLane.load(), 0);
        EXPECT_EQ (processor.editLayer.load(), 0);
        EXPECT_EQ (processor.stepPage.load(), 0);
        EXPECT_EQ (processor.stateChangeCount.load(), countBefore + 1);
        EXPECT_EQ (processor.presetIndex, index);
    }
}

TEST (ProgramApplication, PlainValuesSnapToTheParameterRange)
{
    struct Case
    {
        const char* id;
        float given, stored;
    };
    // Integer parameters round and then clamp: 6.4 gives 6, 6.6 gives 7, and 40 gives the maximum
    // of 32. Continuous parameters clamp to their range, so an l1_gate of 0 becomes its floor of
    // 0.05.
    const Case cases[] = {
        { "l1_steps", 6.4f, 6.0f },  { "l1_steps", 6.6f, 7.0f },  { "l2_steps", 40.0f, 32.0f },
        { "l2_steps", 0.0f, 1.0f },  { "circuit", 2.7f, 3.0f },   { "circuit", 9.0f, 5.0f },
        { "spacing", -19.0f, -19.0f }, { "out", 30.0f, 12.0f },   { "l1_depth", -3.0f, -1.0f },
        { "l1_gate", 0.0f, 0.05f },  { "bOn", 1.0f, 1.0f },       { "lfo1_cut", 0.0f, 0.0f },
    };

    OrluneProcessor processor;
    for (const auto& c : cases)
    {
        setParameterFromPlainValue (processor.parameters, c.id, c.given);
        EXPECT_NEAR (plain (processor, c.id), c.stored, 1.0e-5f) << c.id << " given " << c.given;
    }
}

TEST (ProgramApplication, UnknownParameterIdsAreIgnored)
{
    OrluneProcessor processor;
    std::vector<float> before;
    for (auto* p : processor.getParameters())
        before.push_back (p->getValue());

    // Includes an empty id, an index past the last lane or LFO, and near-misses in case and
    // trailing space. All of them must leave every parameter's normalized value bit-identical.
    for (auto* id : { "", "l5_steps", "lfo3_cut", "Cutoff", "cutoff " })
        setParameterFromPlainValue (processor.parameters, id, 0.9f);

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (processor.getParameters()[(int) i]->getValue(), before[i]) << i;
}

TEST (ProgramBuilders, SetLaneMakesFiveCallsInOrder)
{
    RecordingTarget target;
    // The lane index is zero-based but the id prefix is one-based, so lane 2 writes l3_*. The
    // calls come in the order dest, depth, rate, steps, dir.
    setLane (target, 2, 5, -0.4f, 6, 11, 3);
    EXPECT_EQ (target.calls, (Calls { { "l3_dest", 5.0f }, { "l3_depth", -0.4f }, { "l3_rate", 6.0f },
                                      { "l3_steps", 11.0f }, { "l3_dir", 3.0f } }));
}

TEST (ProgramBuilders, LfoDestinationsClearAllSixThenSwitchOnTheList)
{
    struct Case
    {
        std::initializer_list<int> list;
        Calls switchedOn;
    };
    // The destination switches are cut, spc, res, drv, lvl, pan, at indices 0 to 5. So {5, 2}
    // turns on pan then res in the listed order, 9 clamps to pan, and -1 clamps to cut.
    const Case cases[] = {
        { { 5, 2 }, { { "lfo2_pan", 1.0f }, { "lfo2_res", 1.0f } } },
        { { 9 }, { { "lfo2_pan", 1.0f } } },
        { { -1 }, { { "lfo2_cut", 1.0f } } },
    };

    for (const auto& c : cases)
    {
        RecordingTarget target;
        // All six switches are cleared first, so a destination a previous program turned on cannot
        // survive.
        setLfoDestinations (target, 1, c.list);

        Calls expected = { { "lfo2_cut", 0.0f }, { "lfo2_spc", 0.0f }, { "lfo2_res", 0.0f },
                           { "lfo2_drv", 0.0f }, { "lfo2_lvl", 0.0f }, { "lfo2_pan", 0.0f } };
        expected.insert (expected.end(), c.switchedOn.begin(), c.switchedOn.end());
        EXPECT_EQ (target.calls, expected);
    }

    // Through the processor: only the listed switches of LFO 2 stay on, LFO 1 untouched.
    OrluneProcessor processor;
    // Program 36 routes LFO 2 to pan and resonance and LFO 1 to cutoff only.
    processor.applyPreset (36);
    for (auto* id : { "lfo2_cut", "lfo2_spc", "lfo2_drv", "lfo2_lvl", "lfo1_spc", "lfo1_res", "lfo1_drv",
                      "lfo1_lvl", "lfo1_pan" })
        EXPECT_FLOAT_EQ (plain (processor, id), 0.0f) << id;
    for (auto* id : { "lfo2_pan", "lfo2_res", "lfo1_cut" })
        EXPECT_FLOAT_EQ (plain (processor, id), 1.0f) << id;
}

TEST (ProgramBuilders, LaneTriggersAlwaysLaneOneAmpOff)
{
    for (bool filterEnvelope : { true, false })
    {
        RecordingTarget target;
        setLaneTriggers (target, filterEnvelope);
        // l1_trigF follows the flag and l1_trigA is always 0.
        EXPECT_EQ (target.calls, (Calls { { "l1_trigF", filterEnvelope ? 1.0f : 0.0f }, { "l1_trigA", 0.0f } }));
    }
}

TEST (ProgramBuilders, LayerListsRepeatOverAllStepsAndOnlyTouchTheirLayer)
{
    RecordingTarget target;
    // Values clamp into 0..1, so 1.5 is stored as 1 and -0.2 as 0.
    setLaneLayer (target, 2, { 1.5f, -0.2f }, PatternLayer::velocity);
    EXPECT_EQ (target.layer (2, PatternLayer::velocity), repeated ({ 1.0f, 0.0f }));

    // Ratchet counts 1 to 4 are stored as (count - 1) / 3. For example, 3 becomes 2/3.
    setRatchets (target, { 1, 1, 2, 1, 1, 3, 1, 4 });
    EXPECT_EQ (target.layer (0, PatternLayer::ratchet),
               repeated ({ 0.0f, 0.0f, 1.0f / 3.0f, 0.0f, 0.0f, 2.0f / 3.0f, 0.0f, 1.0f }));

    // A cycle value is stored divided by 9, so 2 becomes 2/9.
    setCycles (target, 3, { 0, 2, 0 });
    const auto cycles = target.layer (3, PatternLayer::cycle);
    EXPECT_EQ (cycles, repeated ({ 0.0f, 2.0f / 9.0f, 0.0f }));
    // Step 30 is at position 30 % 3 = 0 of the cycle and step 31 at position 1, showing the tiling
    // holds at high step indices.
    EXPECT_EQ (cycles[30], 0.0f);
    EXPECT_EQ (cycles[31], 2.0f / 9.0f);

    // The layer writers touch only the pattern and make no parameter calls.
    EXPECT_TRUE (target.calls.empty());
    for (int lane = 0; lane < numLanes; ++lane)
        for (int layer = 0; layer < numLayers; ++layer)
        {
            const bool written = (lane == 2 && layer == PatternLayer::velocity)
                                 || (lane == 0 && layer == PatternLayer::ratchet)
                                 || (lane == 3 && layer == PatternLayer::cycle);
            if (! written)
                EXPECT_EQ (target.layer (lane, layer), repeated ({ layerDefaults[layer] })) << lane << " " << layer;
        }
}

TEST (ProgramBuilders, StepStringsRepeatOverLaneOne)
{
    RecordingTarget target;
    // The string repeats every 6 steps, on at positions 0, 3 and 5. Step 30 is at position 0 and
    // so is on; step 31 is at position 1 and so is off.
    setStepsOn (target, "x..x.x");

    for (int s = 0; s < numSteps; ++s)
    {
        const int c = s % 6;
        EXPECT_EQ (target.store.lanes[0].stepOn[s].load(), c == 0 || c == 3 || c == 5) << s;
        for (int lane = 1; lane < numLanes; ++lane)
            EXPECT_TRUE (target.store.lanes[lane].stepOn[s].load());
    }
    EXPECT_TRUE (target.store.lanes[0].stepOn[30].load());
    EXPECT_FALSE (target.store.lanes[0].stepOn[31].load());

    // Anything but 'x' is off, and a step switched off comes back on where the string says so.
    setStepsOn (target, "xX");
    for (int s = 0; s < numSteps; ++s)
        EXPECT_EQ (target.store.lanes[0].stepOn[s].load(), s % 2 == 0) << s;
}
