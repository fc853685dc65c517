/*
 * Runs EngineRig through short renders and reads the last value of a modulation row, to check how
 * each source adds into the filter notes and the channel gains. Each case builds a fresh rig, so
 * no envelope or LFO state carries over between cases. RowsAreClamped is the exception: it renders
 * twice on one rig, and the note from the first render is still held during the second.
 */
#include "unit/EngineRig.h"

#include <gtest/gtest.h>

namespace
{
// Each expected note below is this base plus the offset of the source under test.
constexpr float baseNote = 76.0f; // cutoff 0.5
}

TEST (ModulationSum, InputFollowerMovesTheCutoff)
{
    struct Case
    {
        float follow, inputLevel, expectedOffset;
    };
    // The cases fit an offset of follow × 48 × (input level × 4, capped at 1). Level 0.5 caps at
    // the full 48. Level 0.05 gives 0.2 of the swing. Follow 0.5 at level 0.1 gives 0.5 × 48 ×
    // 0.4, written as 0.4 × 24.
    const Case cases[] = {
        { 1.0f, 0.5f, 48.0f },   // a quarter of full scale already gives the whole swing
        { -1.0f, 0.5f, -48.0f },
        { 1.0f, 0.05f, 0.2f * 48.0f },
        { 0.5f, 0.1f, 0.4f * 24.0f },
        { 0.0f, 0.5f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "follow " << c.follow << " level " << c.inputLevel);
        EngineRig rig;
        rig.params.follow = c.follow;
        // The callback ignores the sample index, so the follower sees one steady level for the
        // whole render.
        rig.input = [c] (int64_t) { return c.inputLevel; };
        rig.render (24000);
        EXPECT_NEAR (rig.lastRow (ModRow::noteA), baseNote + c.expectedOffset, 1.0e-2f);
    }
}

TEST (ModulationSum, FilterEnvelopeAmountSpansFiveOctaves)
{
    for (float amount : { 1.0f, -1.0f, 0.5f })
    {
        SCOPED_TRACE (amount);
        EngineRig rig;
        rig.params.filterEnvAmount = amount;
        rig.params.filterAttack = 0.0f;
        rig.params.filterSustain = 1.0f;
        // Attack 0 and sustain 1 hold the envelope at full while the note is on. The row then sits
        // 60 semitones times the amount from the base, for example -60 for amount -1.
        rig.render (4800, { EngineRig::noteOn (0) });
        EXPECT_NEAR (rig.lastRow (ModRow::noteA), baseNote + 60.0f * amount, 1.0e-2f);
        // After the note-off, the release must have finished within 48000 samples, bringing the
        // row back to the base note.
        rig.render (48000, { EngineRig::noteOff (0) });
        EXPECT_NEAR (rig.lastRow (ModRow::noteA), baseNote, 1.0e-2f);
    }
}

TEST (ModulationSum, VcaDepthGatesTheFilteredSignalWithTheAmpEnvelope)
{
    struct Case
    {
        float vca;
        bool noteHeld;
        float gain;
    };
    // With no note, the amp envelope is 0 and the gain is 1 - vca: depth 1 silences, 0.5 halves
    // and 0 leaves full gain. Holding the note at sustain 1 gives full gain even at depth 1.
    const Case cases[] = {
        { 1.0f, false, 0.0f },
        { 1.0f, true, 1.0f },
        { 0.5f, false, 0.5f },
        { 0.0f, false, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "vca " << c.vca << (c.noteHeld ? " held" : ""));
        EngineRig rig;
        rig.params.vcaDepth = c.vca;
        rig.params.ampAttack = 0.0f;
        rig.params.ampSustain = 1.0f;
        std::vector<TriggerEvent> events;
        if (c.noteHeld)
            events.push_back (EngineRig::noteOn (0));
        rig.render (4800, events);
        EXPECT_NEAR (rig.lastRow (ModRow::gainL), c.gain, 1.0e-3f);
        EXPECT_NEAR (rig.lastRow (ModRow::gainR), c.gain, 1.0e-3f);
    }
}

TEST (ModulationSum, RowsAreClamped)
{
    EngineRig rig;
    rig.params.cutoff = 1.0f; // note 136
    rig.params.spacing = 48.0f;
    rig.params.filterEnvAmount = 1.0f;
    rig.params.filterAttack = 0.0f;
    rig.params.filterSustain = 1.0f;
    rig.render (4800, { EngineRig::noteOn (0) });
    // Cutoff 1 (note 136) plus the full 60-semitone envelope overshoots, and B sits 48 above that,
    // so both rows stop at the ceiling of 138.
    EXPECT_EQ (rig.lastRow (ModRow::noteA), 138.0f);
    EXPECT_EQ (rig.lastRow (ModRow::noteB), 138.0f);

    // No note-off was sent, so the envelope still holds at sustain, now with amount -1. With
    // cutoff 0 and B 48 below, both rows are pulled down to the floor of 4.
    rig.params.cutoff = 0.0f;
    rig.params.filterEnvAmount = -1.0f;
    rig.params.spacing = -48.0f;
    rig.render (9600);
    EXPECT_EQ (rig.lastRow (ModRow::noteA), 4.0f);
    EXPECT_EQ (rig.lastRow (ModRow::noteB), 4.0f);
}

TEST (ModulationSum, PanSourcesSumToAtMostFullyOneSide)
{
    // A pan lane at full depth and an LFO on pan at full depth together ask for twice
    // the swing; the far channel goes silent, it does not come back inverted.
    struct Case
    {
        float depth, gainL, gainR;
    };
    const Case cases[] = {
        { 1.0f, 0.0f, 1.0f },
        { -1.0f, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        EngineRig rig;
        // With every step of lane 0's value layer at 1, the lane sends its full value whichever
        // step plays.
        for (auto& value : rig.pattern.lanes[0].layers[PatternLayer::value])
            value.store (1.0f);
        rig.params.lanes[0].destination = (int) ModDestination::pan;
        rig.params.lanes[0].depth = c.depth;

        // A square LFO at its slowest holds +1 for the first 16 seconds.
        auto& lfo = rig.params.lfo[0];
        lfo.sync = false;
        lfo.rate = 0.0f;
        lfo.shape = (int) LfoShape::square;
        lfo.depth = c.depth;
        // Clearing every destination first keeps the LFO off all targets but pan, so pan receives
        // both sources and nothing else moves.
        std::fill (std::begin (lfo.destinations), std::end (lfo.destinations), false);
        lfo.destinations[(int) ModDestination::pan] = true;

        rig.render (4800);
        EXPECT_NEAR (rig.lastRow (ModRow::gainL), c.gainL, 1.0e-3f);
        EXPECT_NEAR (rig.lastRow (ModRow::gainR), c.gainR, 1.0e-3f);
    }
}
