/*
 * Drives the engine through EngineRig with the first LFO routed to a destination, and checks the
 * modulation rows it records per sample. With cutoff at 0.5 the cutoff row sits at note 76, and a
 * full-depth LFO moves it by 36 times the LFO's output. The tests cover cycle lengths for synced
 * and free rates, the slowest free rate, and shape values read from the song position. They also
 * cover sample-and-hold levels fixed by seed and cycle, each destination with positive and
 * negative depth, and the second LFO adding to the first.
 */
#include "unit/EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float baseNote = 76.0f; // cutoff 0.5
constexpr double samplesPerBeat = 24000.0; // 120 BPM at 48 kHz

// Clears every destination of the first LFO and enables only cutoff; callers switch to another
// destination afterwards.
void routeLfoToCutoff (EngineRig& rig, int shape, float rate, bool sync, float depth = 1.0f)
{
    rig.params.cutoff = 0.5f;
    auto& lfo = rig.params.lfo[0];
    lfo.shape = shape;
    lfo.rate = rate;
    lfo.sync = sync;
    lfo.depth = depth;
    for (bool& d : lfo.destinations)
        d = false;
    lfo.destinations[(int) ModDestination::cutoff] = true;
}

// Sample distances between upward crossings of the cutoff through its base note,
// skipping the start-up.
std::vector<int> crossingPeriods (const std::vector<float>& noteA)
{
    // A crossing is the first sample at or above the base note after one below it.
    std::vector<int> crossings;
    for (size_t i = 1; i < noteA.size(); ++i)
        if (noteA[i - 1] < baseNote && noteA[i] >= baseNote)
            crossings.push_back ((int) i);
    std::vector<int> periods;
    // Starting at k = 2 drops the gap between the first two crossings along with everything before
    // them.
    for (size_t k = 2; k < crossings.size(); ++k)
        periods.push_back (crossings[k] - crossings[k - 1]);
    return periods;
}

// Renders so that the last sample sits at the given beat, and returns the LFO's cutoff offset there.
float cutoffOffsetAtBeat (EngineRig& rig, double beat, int samples = 2400)
{
    // Starts far enough back that the last sample falls on beat; beat 4 with 2400 samples starts
    // 2399 / 24000, about 0.1 beat, earlier.
    rig.jumpTo (beat - (samples - 1) / samplesPerBeat);
    rig.render (samples);
    return rig.lastRow (ModRow::noteA) - baseNote;
}
} // namespace

TEST (Lfo, CycleLengths)
{
    struct Case
    {
        bool sync;
        float rate;
        double periodSamples;
    };
    // Synced rates pick a note length. Free rates give 0.03 Hz at 0, about 0.949 Hz at 0.5 and 30
    // Hz at 1, each step a factor of √1000, so 1.0 is a period of 1600 samples.
    const Case cases[] = {
        { true, 0.5f, 0.5 * samplesPerBeat },   // 9 x 0.5 rounds away from zero to index 5
        { true, 0.45f, 1.0 * samplesPerBeat },  // index 4
        { true, 1.0f, 0.125 * samplesPerBeat }, // "1/32"
        { true, 0.7f, samplesPerBeat / 3.0 },   // index 6, "1/8T"
        { true, 0.9f, samplesPerBeat / 6.0 },   // index 8, "1/16T"
        { false, 1.0f, 48000.0 / 30.0 },
        { false, 0.5f, 48000.0 / (0.03 * std::sqrt (1000.0)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.sync ? "synced " : "free ") << c.rate);
        EngineRig rig;
        routeLfoToCutoff (rig, (int) LfoShape::square, c.rate, c.sync);
        // 5.5 periods leave several whole periods after the first two crossings are dropped, and
        // each must match within one sample.
        rig.render ((int) (c.periodSamples * 5.5));
        const auto periods = crossingPeriods (rig.rows[ModRow::noteA]);
        ASSERT_GE (periods.size(), 2u);
        for (int p : periods)
            EXPECT_NEAR (p, c.periodSamples, 1.0);
    }
}

TEST (Lfo, SlowestFreeRateIsThreeHundredthsOfAHertz)
{
    EngineRig rig;
    routeLfoToCutoff (rig, (int) LfoShape::saw, 0.0f, false);
    rig.render (48000);
    // A falling saw starts at +1: one second at 0.03 Hz is 3 % of the way down.
    EXPECT_NEAR (rig.lastRow (ModRow::noteA) - baseNote, 36.0f * (1.0f - 2.0f * 0.03f), 0.05f);
}

TEST (Lfo, ShapeValuesFollowTheSongPosition)
{
    struct Case
    {
        LfoShape shape;
        double phase;
        float value;
    };
    // Values trace each shape. Triangle rises from -1 at phase 0 to +1 at 0.5, saw falls from +1
    // (0.8 at 0.1), and square is +1 at 0.25 and -1 at 0.75. Sine at phase 0.125 lands on beat 34
    // and expects 36 × 0.7071 ≈ 25.46.
    const Case cases[] = {
        { LfoShape::sine, 0.125, 0.70710678f },
        { LfoShape::sine, 0.25, 1.0f },
        { LfoShape::sine, 0.75, -1.0f },
        { LfoShape::triangle, 0.1, -0.6f },
        { LfoShape::triangle, 0.5, 1.0f },
        { LfoShape::triangle, 0.75, 0.0f },
        { LfoShape::saw, 0.1, 0.8f },
        { LfoShape::saw, 0.75, -0.5f },
        { LfoShape::square, 0.25, 1.0f },
        { LfoShape::square, 0.75, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shape " << (int) c.shape << " phase " << c.phase);
        EngineRig rig;
        routeLfoToCutoff (rig, (int) c.shape, 0.0f, true); // 16 beats per cycle
        // Start in the third cycle, so the phase comes from the song position and not from a counter.
        EXPECT_NEAR (cutoffOffsetAtBeat (rig, 32.0 + 16.0 * c.phase), 36.0f * c.value, 0.1f);
    }
}

TEST (Lfo, SampleAndHoldIsAFunctionOfSeedAndCycle)
{
    auto render = [] (int seed)
    {
        auto rig = std::make_unique<EngineRig>();
        rig->pattern.seed = seed;
        routeLfoToCutoff (*rig, (int) LfoShape::sampleAndHold, 1.0f, true); // 3000 samples per cycle
        // Sixteen cycles of 3000 samples each, a 1/32 note being 0.125 beat × 24000.
        rig->render (16 * 3000);
        return rig;
    };
    const auto a = render (7), b = render (7), c = render (8);
    // The same seed gives the same row, sample for sample.
    EXPECT_EQ (a->rows[ModRow::noteA], b->rows[ModRow::noteA]);

    // One level per cycle, settled long before the cycle ends; the levels differ from cycle to cycle.
    const auto& noteA = a->rows[ModRow::noteA];
    std::vector<float> held;
    for (int cycle = 0; cycle < 16; ++cycle)
    {
        // Compares the level 1000 samples into each cycle with the level 10 samples before the
        // cycle ends.
        const size_t settled = (size_t) cycle * 3000 + 1000;
        EXPECT_NEAR (noteA[settled], noteA[settled + 1990], 1.0e-4f);
        held.push_back (noteA[settled]);
    }
    // Across the 16 levels, the spread is over 10 notes.
    EXPECT_GT (*std::max_element (held.begin(), held.end()) - *std::min_element (held.begin(), held.end()), 10.0f);

    float largestSeedDifference = 0.0f;
    for (size_t i = 0; i < noteA.size(); ++i)
        largestSeedDifference = std::max (largestSeedDifference, std::abs (noteA[i] - c->rows[ModRow::noteA][i]));
    // Seed 8 moves the row by more than 5 somewhere.
    EXPECT_GT (largestSeedDifference, 5.0f);

    // Coming back to a cycle after a jump brings back its level.
    EngineRig rig;
    routeLfoToCutoff (rig, (int) LfoShape::sampleAndHold, 0.45f, true); // one beat per cycle
    // Beat 5.5 lies in cycle 5; rendering at 20.5 in between moves the LFO through other cycles
    // before it returns.
    const float first = cutoffOffsetAtBeat (rig, 5.5);
    cutoffOffsetAtBeat (rig, 20.5);
    EXPECT_NEAR (cutoffOffsetAtBeat (rig, 5.5), first, 1.0e-4f);
}

TEST (Lfo, DestinationsWithPositiveAndNegativeDepth)
{
    using Reader = float (*) (const EngineRig&);
    // Each reader picks one recorded row at the last sample; spacing is noteB minus noteA.
    const Reader noteA = [] (const EngineRig& r) { return r.lastRow (ModRow::noteA); };
    const Reader spacing = [] (const EngineRig& r) { return r.lastRow (ModRow::noteB) - r.lastRow (ModRow::noteA); };
    const Reader resA = [] (const EngineRig& r) { return r.lastRow (ModRow::resonanceA); };
    const Reader resB = [] (const EngineRig& r) { return r.lastRow (ModRow::resonanceB); };
    const Reader drive = [] (const EngineRig& r) { return r.lastRow (ModRow::drive); };
    const Reader gainL = [] (const EngineRig& r) { return r.lastRow (ModRow::gainL); };
    const Reader gainR = [] (const EngineRig& r) { return r.lastRow (ModRow::gainR); };

    struct Case
    {
        ModDestination destination;
        float depth;
        float lfoOutput; // square at a phase of 0.25 (+1) or 0.75 (-1)
        Reader read;
        float expected;
    };
    // Expected values are the base plus depth × output × a scale: 36 for cutoff, 24 around a
    // spacing of 12, and 0.5 for resonance A and B from 0.5 and 0.3 and for drive from 0.5,
    // clamped to 0 to 1. For level, a product of -1 silences the channel read, +1 leaves it at 1
    // and -0.5 gives 0.5. For pan, +1 gives gainL 0 and gainR 1, while -0.5 halves gainR and keeps
    // gainL at 1.
    const Case cases[] = {
        { ModDestination::cutoff, 1.0f, 1.0f, noteA, baseNote + 36.0f },
        { ModDestination::cutoff, -1.0f, 1.0f, noteA, baseNote - 36.0f },
        { ModDestination::cutoff, 0.5f, -1.0f, noteA, baseNote - 18.0f },
        { ModDestination::spacing, 1.0f, 1.0f, spacing, 12.0f + 24.0f },
        { ModDestination::spacing, -1.0f, 1.0f, spacing, 12.0f - 24.0f },
        { ModDestination::resonance, 0.5f, 1.0f, resA, 0.5f + 0.25f },
        { ModDestination::resonance, 0.5f, -1.0f, resB, 0.3f - 0.25f },
        { ModDestination::resonance, 1.0f, 1.0f, resA, 1.0f }, // clamped
        { ModDestination::drive, -0.5f, 1.0f, drive, 0.5f - 0.25f },
        { ModDestination::drive, 1.0f, -1.0f, drive, 0.0f }, // clamped
        { ModDestination::level, 1.0f, 1.0f, gainL, 1.0f },
        { ModDestination::level, 1.0f, -1.0f, gainL, 0.0f },
        { ModDestination::level, -1.0f, 1.0f, gainR, 0.0f },
        { ModDestination::level, -1.0f, -1.0f, gainR, 1.0f },
        { ModDestination::level, 0.5f, -1.0f, gainL, 0.5f },
        { ModDestination::pan, 1.0f, 1.0f, gainL, 0.0f },
        { ModDestination::pan, 1.0f, 1.0f, gainR, 1.0f },
        { ModDestination::pan, -0.5f, 1.0f, gainR, 0.5f },
        { ModDestination::pan, -0.5f, 1.0f, gainL, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "destination " << (int) c.destination << " depth " << c.depth
                                         << " output " << c.lfoOutput);
        EngineRig rig;
        rig.params.resonance = 0.5f;
        rig.params.resonanceB = 0.3f;
        rig.params.drive = 0.5f;
        routeLfoToCutoff (rig, (int) LfoShape::square, 0.0f, true, c.depth);
        auto& dest = rig.params.lfo[0].destinations;
        dest[(int) ModDestination::cutoff] = false;
        dest[(int) c.destination] = true;
        // Phase 0.25 of the 16-beat cycle is beat 4 and 0.75 is beat 12; only the render matters,
        // not the return value.
        cutoffOffsetAtBeat (rig, c.lfoOutput > 0.0f ? 4.0 : 12.0);
        EXPECT_NEAR (c.read (rig), c.expected, 1.0e-3f);
    }
}

TEST (Lfo, SecondLfoAddsToTheFirst)
{
    EngineRig rig;
    routeLfoToCutoff (rig, (int) LfoShape::square, 0.0f, true, 0.5f);
    // Copying the first LFO carries over its depth of 0.5 and its cutoff routing, so only the
    // shape changes.
    rig.params.lfo[1] = rig.params.lfo[0];
    rig.params.lfo[1].shape = (int) LfoShape::saw;
    // Phase 0.25: square +1, saw +0.5.
    EXPECT_NEAR (cutoffOffsetAtBeat (rig, 4.0), 36.0f * (0.5f + 0.25f), 0.05f);
}
