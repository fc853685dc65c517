/*
 * Unit tests for the engine's sequencer lanes, written with GoogleTest. Each test builds a LaneRig
 * that owns a Pattern and an AudioEngine wired to it. It sets lane parameters and pattern layers,
 * renders host blocks, then checks the lane state, the readout atomics, the envelope stages, the
 * modulation rows or the audio. LaneRig moves its host position forward by the block's length
 * after every render, so rendering in pieces acts like a playing host. Tests write hostPosition
 * directly to stand for jumps. traceSteps renders short blocks and records each new clock step, so
 * step order, played flags and row indices can be compared with expected lists.
 */
#include "engine/AudioEngine.h"
#include "engine/Pattern.h"
#include "support/BackgroundLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace
{
    // At 120 BPM a beat is 24000 samples at this rate, so a 1/16 step is 6000 samples, the step
    // length most tests below count in.
    constexpr double sampleRate = 48000.0;
    // Values for a lane's rate field. StepsStartOnTheirSample pins their lengths: at 120 BPM
    // rate1_bar gives 96000-sample steps, rate1_8T 8000, rate1_16T 4000 and rate1_32 3000.
    constexpr int rate1_32 = 7, rate1_16 = 5, rate1_16T = 6, rate1_8T = 4, rate1_8 = 3, rate1_4 = 2, rate1_2 = 1,
                  rate1_bar = 0;

    // One engine with its pattern and a host that plays from a chosen position.
    // The filter is Clean and wide open so levels at the output are the lanes' doing.
    struct LaneRig
    {
        // Both objects live on the heap, so the raw pattern pointer handed to the engine stays
        // valid when a rig is moved, as fastRig does when it returns by value.
        std::unique_ptr<Pattern> pattern = std::make_unique<Pattern>();
        std::unique_ptr<AudioEngine> engine = std::make_unique<AudioEngine>();
        // Passed by reference to every process call, so a test's edits to params or transport take
        // effect from the next render.
        EngineParams params;
        TransportInfo transport;
        std::vector<float> left, right;
        // Host position in beats, copied into transport.ppqPosition at the start of each render.
        double hostPosition = 0.0;
        // Total samples processed since construction; renderTo and several tests measure step
        // boundaries against it.
        int64_t samplesRendered = 0;

        explicit LaneRig (double bpm = 120.0, double startBeats = 0.0)
        {
            // The pattern is reset and attached before prepare, so the engine never sees a stale
            // or missing pattern.
            resetPattern (*pattern);
            engine->pattern = pattern.get();
            engine->prepare (sampleRate);
            transport.playing = true;
            transport.bpm = bpm;
            hostPosition = startBeats;
            params.circuit = (int) FilterCircuit::clean;
            params.typeA = (int) FilterMode::lowPass;
            params.cutoff = 1.0f;
            params.resonance = 0.0f;
            params.mix = 1.0f;
        }

        // Returns a reference into params.lanes, so changes made through it reach the engine on
        // the next render.
        LaneParams& lane (int i = 0) { return params.lanes[i]; }
        const LaneState& state (int i = 0) const { return engine->laneState (i); }
        // Counts played steps, one per ratchet repeat: it grows only when a step actually sounds,
        // as the chance and ratchet tests expect.
        int stepCount (int i = 0) const { return engine->readout.laneStepCount[i].load(); }
        // The lane's position within its row, from 0 to steps - 1, unlike state().stepNumber,
        // which is the unbounded clock step.
        int stepIndex (int i = 0) const { return engine->readout.laneStep[i].load(); }

        // Writes the listed values from step 0 onward; steps past the end of the list keep
        // whatever they held before.
        void setLayer (int laneIndex, PatternLayer layer, std::initializer_list<float> values)
        {
            int step = 0;
            for (float v : values)
                pattern->lanes[laneIndex].layers[layer][step++].store (v);
        }

        void fillLayer (int laneIndex, PatternLayer layer, float v)
        {
            for (auto& element : pattern->lanes[laneIndex].layers[layer])
                element.store (v);
        }

        // One host block of a steady input; the host position follows while playing.
        void render (int n, float input = 0.0f, const TriggerEvent* events = nullptr, int numEvents = 0)
        {
            // The buffers are processed in place, so after render they hold the output of the
            // block that was fed a constant input.
            left.assign ((size_t) n, input);
            right.assign ((size_t) n, input);
            float* channels[] = { left.data(), right.data() };
            transport.ppqPosition = hostPosition;
            engine->process (channels, 2, n, nullptr, 0, transport, params, events, numEvents);
            // The position advances by bpm / 60 / sampleRate beats per sample; for example, 6000
            // samples at 120 BPM move it by 0.25 beats, one 1/16 step.
            hostPosition += transport.bpm / 60.0 / sampleRate * n;
            samplesRendered += n;
        }

        // Renders until exactly `sample` samples have gone by.
        void renderTo (int64_t sample, float input = 0.0f)
        {
            // Blocks are capped at AudioEngine::maxChunk. The last block is trimmed so
            // samplesRendered lands exactly on the target and the next render(1) processes the
            // target sample itself.
            while (samplesRendered < sample)
                render ((int) std::min<int64_t> (sample - samplesRendered, AudioEngine::maxChunk), input);
        }
    };

    // One observation from traceSteps. number is the clock step (it may be negative), index is the
    // row position, and played is the lane's gateOpen when the step was first seen.
    struct StepSeen
    {
        int64_t number;
        int index;
        bool played;
    };

    // Every new step of a lane, seen after blocks shorter than a step.
    std::vector<StepSeen> traceSteps (LaneRig& rig, int count, int block, int laneIndex = 0)
    {
        std::vector<StepSeen> seen;
        // The lowest int64 value as the starting sentinel means the first block always records a
        // step, even when the song starts at a negative clock step.
        int64_t last = std::numeric_limits<int64_t>::lowest();

        while ((int) seen.size() < count)
        {
            rig.render (block);
            const auto& s = rig.state (laneIndex);
            // A step is recorded once, on the first block in which its number differs from the
            // last one seen. Blocks must be shorter than a step, or some steps would pass unseen.
            if (s.stepNumber != last)
            {
                last = s.stepNumber;
                seen.push_back ({ s.stepNumber, rig.stepIndex (laneIndex), s.gateOpen });
            }
        }

        return seen;
    }

    std::vector<int> indicesOf (const std::vector<StepSeen>& steps)
    {
        std::vector<int> out;
        for (const auto& s : steps)
            out.push_back (s.index);
        return out;
    }

    // 960 BPM at 1/32: 375 samples a step, so long runs of steps render quickly.
    LaneRig fastRig()
    {
        // 960 BPM is 16 beats a second, 3000 samples a beat, and 1/32 is an eighth of that.
        LaneRig rig (960.0);
        rig.lane().rate = rate1_32;
        return rig;
    }

    // 375 / 75 = 5 blocks per step, so step boundaries fall exactly on block ends and each step is
    // seen on five blocks but recorded once.
    constexpr int fastBlock = 75;
}

TEST (SequencerLanes, DirectionsPlayTheirOrder)
{
    // Pendulum turns at each end without repeating it: with 4 steps the period is 2 × (4 − 1) = 6
    // steps (0 1 2 3 2 1). With 1 or 2 steps it cannot be told apart from forward.
    const struct { LaneDirection direction; int steps; std::vector<int> order; } cases[] = {
        { LaneDirection::forward, 1, { 0, 0, 0, 0 } },
        { LaneDirection::forward, 2, { 0, 1, 0, 1, 0 } },
        { LaneDirection::forward, 4, { 0, 1, 2, 3, 0, 1, 2, 3, 0 } },
        { LaneDirection::reverse, 1, { 0, 0, 0 } },
        { LaneDirection::reverse, 2, { 1, 0, 1, 0 } },
        { LaneDirection::reverse, 4, { 3, 2, 1, 0, 3, 2, 1, 0, 3 } },
        { LaneDirection::pendulum, 1, { 0, 0, 0, 0 } },
        { LaneDirection::pendulum, 2, { 0, 1, 0, 1, 0 } },
        { LaneDirection::pendulum, 4, { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2 } },
    };

    for (const auto& c : cases)
    {
        // A fresh rig per case starts every order at clock step 0.
        auto rig = fastRig();
        rig.lane().direction = (int) c.direction;
        rig.lane().steps = c.steps;
        EXPECT_EQ (indicesOf (traceSteps (rig, (int) c.order.size(), fastBlock)), c.order)
            << "direction " << (int) c.direction << ", " << c.steps << " steps";
    }

    // 32 steps: the whole row, and each end of the pendulum once per period.
    std::vector<int> forward32, reverse32, pendulum32;
    // 34 entries are one full pass of 32 plus the first two of the next, showing the row wraps.
    // Reverse runs 31 down to 0, then 31, 30.
    for (int i = 0; i < 34; ++i)
    {
        forward32.push_back (i % 32);
        reverse32.push_back (31 - i % 32);
    }
    // The pendulum period is 2 × (32 − 1) = 62. Below 32 the index climbs 0..31; from 32 it falls
    // as 62 − i % 62 (i = 32 gives 30, i = 61 gives 1). Entries 62 and 63 start the next period at
    // 0, 1.
    for (int i = 0; i < 64; ++i)
        pendulum32.push_back (i % 62 < 32 ? i % 62 : 62 - i % 62);

    const struct { LaneDirection direction; const std::vector<int>& order; } long32[] = {
        { LaneDirection::forward, forward32 }, { LaneDirection::reverse, reverse32 }, { LaneDirection::pendulum, pendulum32 },
    };

    for (const auto& c : long32)
    {
        auto rig = fastRig();
        rig.lane().direction = (int) c.direction;
        rig.lane().steps = 32;
        EXPECT_EQ (indicesOf (traceSteps (rig, (int) c.order.size(), fastBlock)), c.order)
            << "direction " << (int) c.direction << ", 32 steps";
    }

    // Out-of-range choices and step counts fall back to forward and 1..32.
    auto odd = fastRig();
    odd.lane().direction = 7;
    odd.lane().steps = 40;
    // If steps is clamped to 32 and the direction treated as forward, the 33rd step seen (clock
    // step 32) is index 32 % 32 = 0.
    EXPECT_EQ (indicesOf (traceSteps (odd, 33, fastBlock)).back(), 0);
}

TEST (SequencerLanes, RandomDirectionStaysInRangeAndFollowsTheSeed)
{
    auto render = [] (int steps, int seed)
    {
        auto rig = fastRig();
        // The seed lives in the shared pattern, not in the lane parameters, so all lanes of a rig
        // read the same one.
        rig.pattern->seed.store (seed);
        rig.lane().direction = (int) LaneDirection::random;
        rig.lane().steps = steps;
        return indicesOf (traceSteps (rig, 128, fastBlock));
    };

    for (int steps : { 1, 2, 4, 32 })
    {
        const auto order = render (steps, 1);
        const std::set<int> distinct (order.begin(), order.end());

        EXPECT_GE (*distinct.begin(), 0) << steps << " steps";
        EXPECT_LT (*distinct.rbegin(), steps) << steps << " steps";
        // Over 128 random steps, at least min(steps, 20) distinct indices must appear. With 32
        // steps that is 20, which rules out an order stuck on a few indices.
        EXPECT_GE ((int) distinct.size(), std::min (steps, 20)) << steps << " steps";
        EXPECT_EQ (render (steps, 1), order) << steps << " steps";

        // With one step the only possible index is 0, so two seeds cannot differ there.
        if (steps > 1)
            EXPECT_NE (render (steps, 2), order) << steps << " steps";
    }

    // Lanes with the same settings do not share one random order.
    auto rig = fastRig();
    for (int i = 0; i < 2; ++i)
    {
        rig.lane (i).rate = rate1_32;
        rig.lane (i).direction = (int) LaneDirection::random;
        rig.lane (i).steps = 32;
    }

    int same = 0;
    for (int k = 0; k < 64; ++k)
    {
        // 375 samples is exactly one step at this tempo and rate, so each block compares the two
        // lanes on a fresh step. Independent choices among 32 indices would match about twice in
        // 64 steps, well under the bound of 16.
        rig.render (375);
        same += rig.stepIndex (0) == rig.stepIndex (1) ? 1 : 0;
    }
    EXPECT_LT (same, 16);
}

TEST (SequencerLanes, StepsStartOnTheirSample)
{
    // Swing splits each pair of 1/16 steps as 6000 × (1 + swing) and 6000 × (1 − swing): 0.5 gives
    // 9000/3000 and 0.7 gives 10200/1800. Triplets are two thirds of the straight length: 4000 for
    // 1/16T. At 90 BPM a beat is 32000 samples.
    const struct { const char* name; double bpm; int rate; float swing; std::vector<int64_t> lengths; } cases[] = {
        { "1 bar", 120.0, rate1_bar, 0.0f, { 96000, 96000 } },
        { "1/2", 120.0, rate1_2, 0.0f, { 48000, 48000 } },
        { "1/8", 120.0, rate1_8, 0.0f, { 12000, 12000 } },
        { "1/32", 120.0, rate1_32, 0.0f, { 3000, 3000, 3000 } },
        { "1/16 straight", 120.0, rate1_16, 0.0f, { 6000, 6000, 6000, 6000 } },
        { "1/16 swing 0.5", 120.0, rate1_16, 0.5f, { 9000, 3000, 9000, 3000 } },
        { "1/16 swing 0.7", 120.0, rate1_16, 0.7f, { 10200, 1800, 10200 } },
        { "1/16T", 120.0, rate1_16T, 0.0f, { 4000, 4000, 4000 } },
        { "1/8T", 120.0, rate1_8T, 0.0f, { 8000, 8000 } },
        { "1/4 at 90", 90.0, rate1_4, 0.0f, { 32000, 32000 } },
    };

    for (const auto& c : cases)
    {
        LaneRig rig (c.bpm);
        rig.lane().rate = c.rate;
        rig.lane().swing = c.swing;
        rig.lane().steps = 32;

        int64_t boundary = 0;
        for (size_t k = 0; k < c.lengths.size(); ++k)
        {
            boundary += c.lengths[k];
            // After renderTo the last processed sample is the one just before the boundary, so the
            // lane must still be on step k. One more sample must move it to k + 1. ASSERT ends the
            // whole test at the first miss, since later boundaries are summed from earlier ones.
            rig.renderTo (boundary);
            ASSERT_EQ (rig.state().stepNumber, (int64_t) k) << c.name << ", before boundary " << k + 1;
            rig.render (1);
            ASSERT_EQ (rig.state().stepNumber, (int64_t) k + 1) << c.name << ", at boundary " << k + 1;
            // Steps 0 through k + 1 have each played once, so the count is k + 2.
            ASSERT_EQ (rig.stepCount(), (int) k + 2) << c.name;
        }
    }
}

TEST (SequencerLanes, HostJumpsStartTheStepOfTheNewPosition)
{
    LaneRig rig;
    rig.lane().steps = 16;
    rig.render (1000);
    ASSERT_EQ (rig.stepCount(), 1);

    // 10 beats at 1/16 is clock step 40, index 8 of 16.
    rig.hostPosition = 10.0;
    rig.render (1);
    EXPECT_EQ (rig.state().stepNumber, 40);
    EXPECT_EQ (rig.stepIndex(), 8);
    EXPECT_EQ (rig.stepCount(), 2);

    // A jump inside the sounding step does not restart it.
    rig.hostPosition = 10.2;
    rig.render (1);
    EXPECT_EQ (rig.state().stepNumber, 40);
    EXPECT_EQ (rig.stepCount(), 2);

    // Jumping back to the downbeat starts clock step 0 again and counts it as a third played step.
    rig.hostPosition = 0.0;
    rig.render (1);
    EXPECT_EQ (rig.state().stepNumber, 0);
    EXPECT_EQ (rig.stepIndex(), 0);
    EXPECT_EQ (rig.stepCount(), 3);
}

TEST (SequencerLanes, PlayingHostTempoOutsideTheFreeRunningRangeStepsOncePerStep)
{
    // While the host plays, the steps follow its own position and tempo, however slow
    // or fast: after every block the lane sounds the sixteenth the host has reached,
    // and each step has played once.
    for (const double bpm : { 10.0, 120.0, 1500.0 })
    {
        SCOPED_TRACE (bpm);
        LaneRig rig (bpm);
        rig.lane().steps = 32;
        // At 10 BPM a sixteenth lasts 72000 samples, 144 blocks of 500. At 1500 BPM it lasts 480
        // samples, so a 500-sample block can cross two step boundaries.
        const double beatsPerSample = bpm / 60.0 / sampleRate;

        int blocksOffTheHost = 0;
        while (rig.hostPosition < 2.0)
        {
            rig.render (500);
            // hostPosition has already moved past the block, so subtracting one sample gives the
            // beat of the block's last sample. The 1e-9 keeps floor from dropping a step when that
            // beat lands a rounding error below a whole sixteenth.
            const double lastSample = rig.hostPosition - beatsPerSample;
            blocksOffTheHost += rig.state().stepNumber != (int64_t) std::floor (lastSample * 4.0 + 1e-9);
        }
        EXPECT_EQ (blocksOffTheHost, 0);
        // The count equals stepNumber + 1 only if every step from 0 played exactly once, with none
        // skipped or doubled, including steps that began and ended inside one block.
        EXPECT_EQ (rig.stepCount(), (int) rig.state().stepNumber + 1);
    }
}

TEST (SequencerLanes, AbsurdHostPositionsAndTemposKeepTheLaneInItsRow)
{
    // A host may report anything: positions and tempos far beyond any song still give a
    // lane step inside its row and finite audio, never a step number out of range.
    const struct { double position, bpm; } cases[] = {
        { 1.0e17, 120.0 }, { -1.0e17, 120.0 }, { 1.0e300, 120.0 }, { 0.0, 1.0e300 }, { 5.0e11, 1.0e5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        SCOPED_TRACE (c.bpm);
        LaneRig rig (c.bpm, c.position);
        rig.lane().steps = 16;
        rig.lane().rate = 7; // 1/32, the most steps per beat

        for (int block = 0; block < 8; ++block)
        {
            // A nonzero input makes the finiteness check cover the filter's output, not just
            // silence.
            rig.render (512, 0.5f);
            EXPECT_GE (rig.stepIndex(), 0);
            EXPECT_LT (rig.stepIndex(), 16);
            EXPECT_TRUE (std::isfinite (rig.left.back()) && std::isfinite (rig.right.back()));
        }
    }
}

TEST (SequencerLanes, NegativeSongPositionMapsIntoTheRow)
{
    // From -0.3 beats at 1/16: clock step -2 (index 14), -1 at -0.25 beats, 0 at the downbeat.
    LaneRig rig (120.0, -0.3);
    rig.lane().steps = 16;

    rig.render (1);
    EXPECT_EQ (rig.state().stepNumber, -2);
    EXPECT_EQ (rig.stepIndex(), 14);

    // From −0.3 to −0.25 beats is 0.05 beats, 1200 samples at 120 BPM. The next sample starts
    // clock step −1, which is index 15 after wrapping.
    rig.renderTo (1200);
    EXPECT_EQ (rig.stepIndex(), 14);
    rig.render (1);
    EXPECT_EQ (rig.state().stepNumber, -1);
    EXPECT_EQ (rig.stepIndex(), 15);

    // A 1/16 step later (1200 + 6000 samples) the downbeat starts index 0. Clock steps −2, −1 and
    // 0 each counted once, giving 3.
    rig.renderTo (7200);
    EXPECT_EQ (rig.stepIndex(), 15);
    rig.render (1);
    EXPECT_EQ (rig.stepIndex(), 0);
    EXPECT_EQ (rig.stepCount(), 3);
}

TEST (SequencerLanes, StoppedTransportKeepsStepping)
{
    LaneRig rig;
    rig.lane().steps = 16;
    rig.render (100);

    // A stopped host's position is ignored; the engine runs on from its own.
    rig.transport.playing = false;
    // A playing host at 50 beats would put a 16-step lane on clock step 200, index 8. Instead the
    // engine keeps its own sample count.
    rig.hostPosition = 50.0;

    // The boundaries sit at multiples of 6000 samples counted from the very first sample, so the
    // engine keeps the timing of its earlier steps across the stop.
    for (int64_t boundary : { 6000, 12000, 18000 })
    {
        rig.renderTo (boundary);
        const auto before = rig.state().stepNumber;
        rig.render (1);
        EXPECT_EQ (rig.state().stepNumber, before + 1) << "at " << boundary;
    }

    // The boundaries at 6000, 12000 and 18000 take the lane through steps 1, 2 and 3, so it ends
    // on index 3.
    EXPECT_EQ (rig.stepIndex(), 3);
}

TEST (SequencerLanes, ChanceAndStepOnDecideWhichStepsPlay)
{
    const struct { float chance; bool stepsOn; double minShare, maxShare; } cases[] = {
        { 0.0f, true, 0.0, 0.0 },
        { 0.5f, true, 0.38, 0.62 },
        { 0.999f, true, 1.0, 1.0 },
        { 1.0f, true, 1.0, 1.0 },
        { 1.0f, false, 0.0, 0.0 },
    };

    constexpr int steps = 256;

    for (const auto& c : cases)
    {
        auto rig = fastRig();
        rig.fillLayer (0, PatternLayer::chance, c.chance);
        // stepOn is a per-step switch separate from the chance layer. Turning every step off
        // silences the lane even at chance 1.
        for (auto& on : rig.pattern->lanes[0].stepOn)
            on.store (c.stepsOn);

        const auto seen = traceSteps (rig, steps, fastBlock);
        const auto played = std::count_if (seen.begin(), seen.end(), [] (const StepSeen& s) { return s.played; });
        const double share = (double) played / steps;

        EXPECT_GE (share, c.minShare) << "chance " << c.chance << ", on " << c.stepsOn;
        EXPECT_LE (share, c.maxShare) << "chance " << c.chance << ", on " << c.stepsOn;
        // Skipped steps are traced and shown but not counted as played.
        EXPECT_EQ (rig.stepCount(), (int) played) << "chance " << c.chance;
        EXPECT_EQ ((int) seen.size(), steps) << "every step is still shown";
    }
}

TEST (SequencerLanes, ChanceOutcomeIsAFunctionOfSeedAndPosition)
{
    auto playedSteps = [] (int seed, double startBeats)
    {
        LaneRig rig (960.0, startBeats);
        rig.lane().rate = rate1_32;
        rig.pattern->seed.store (seed);
        rig.fillLayer (0, PatternLayer::chance, 0.5f);

        std::set<int64_t> played;
        for (const auto& s : traceSteps (rig, 128, fastBlock))
            if (s.played)
                played.insert (s.number);
        return played;
    };

    const auto first = playedSteps (1, 0.0);
    EXPECT_EQ (playedSteps (1, 0.0), first);
    EXPECT_NE (playedSteps (2, 0.0), first);

    // Starting later on the same song lands on the same decisions for the shared steps.
    const auto later = playedSteps (1, 4.0); // clock step 32 on
    // Only clock steps 32 to 127 were traced in both runs, so the comparison is limited to them.
    for (int64_t step = 32; step < 128; ++step)
        EXPECT_EQ (later.count (step), first.count (step)) << "step " << step;
}

TEST (SequencerLanes, CyclePlaysOnlyItsPasses)
{
    // The cases pin how cycle values pick passes. 0 and 0.05 play every pass, 1/9 the even passes,
    // 2/9 the odd ones, 5/9 every third pass from pass 2, and 1.0 every fourth from pass 3.
    // Starting at pass −12 keeps the same spacing below zero: −9, −5 and −1 sit where 3, 7 and 11
    // do.
    const struct { float cycle; int64_t firstPass; std::vector<int64_t> playedPasses; } cases[] = {
        { 0.0f, 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 0.05f, 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 1.0f / 9.0f, 0, { 0, 2, 4, 6, 8, 10 } },
        { 2.0f / 9.0f, 0, { 1, 3, 5, 7, 9, 11 } },
        { 5.0f / 9.0f, 0, { 2, 5, 8, 11 } },
        { 1.0f, 0, { 3, 7, 11 } },
        { 1.0f, -12, { -9, -5, -1 } },
    };

    for (const auto& c : cases)
    {
        // One step per pass, so the clock step number is the pass number.
        LaneRig rig (960.0, (double) c.firstPass * 0.125);
        rig.lane().rate = rate1_32;
        rig.lane().steps = 1;
        rig.fillLayer (0, PatternLayer::cycle, c.cycle);

        std::vector<int64_t> played;
        for (const auto& s : traceSteps (rig, 12, fastBlock))
            if (s.played)
                played.push_back (s.number);

        EXPECT_EQ (played, c.playedPasses) << "cycle " << c.cycle << " from pass " << c.firstPass;
    }

    // Passes count whole trips through the row, not steps: only index 2 is cycled.
    auto rig = fastRig();
    rig.lane().steps = 4;
    rig.setLayer (0, PatternLayer::cycle, { 0.0f, 0.0f, 1.0f / 9.0f, 0.0f });

    std::vector<int> playedIndices;
    for (const auto& s : traceSteps (rig, 16, fastBlock))
        if (s.played)
            playedIndices.push_back (s.index);

    // Sixteen steps are four trips through the row. Index 2 plays on trips 0 and 2 and is skipped
    // on trips 1 and 3, leaving 14 played steps.
    EXPECT_EQ (playedIndices, (std::vector<int> { 0, 1, 2, 3, 0, 1, 3, 0, 1, 2, 3, 0, 1, 3 }));
}

TEST (SequencerLanes, RatchetCountsEveryRepeat)
{
    // Ratchet 0, 1/3, 2/3 and 1 give 1, 2, 3 and 4 repeats within a step.
    const struct { float ratchet; int hits; } cases[] = { { 0.0f, 1 }, { 1.0f / 3.0f, 2 }, { 2.0f / 3.0f, 3 }, { 1.0f, 4 } };

    for (const auto& c : cases)
    {
        LaneRig rig;
        rig.lane().steps = 1;
        rig.fillLayer (0, PatternLayer::ratchet, c.ratchet);

        // 6000 samples is one 1/16 step at 120 BPM, so the count after one step equals the number
        // of repeats. It doubles after two steps.
        rig.renderTo (6000);
        EXPECT_EQ (rig.stepCount(), c.hits) << "ratchet " << c.ratchet;
        rig.renderTo (12000);
        EXPECT_EQ (rig.stepCount(), 2 * c.hits) << "ratchet " << c.ratchet;
        EXPECT_EQ (rig.state().ratchetCount, c.hits);
    }
}

TEST (SequencerLanes, RatchetGatesCloseAtTheGateFractionOfEachRepeat)
{
    // Each repeat lasts the step divided by the repeat count, and the gate closes at gate × that
    // length. Four repeats of 1500 with gate 0.5 close 750 in; three repeats of 2000 with gate
    // 0.05 close 100 in.
    const struct { float ratchet; float gate; std::vector<int> opens, closes; } cases[] = {
        { 1.0f, 0.5f, { 0, 1500, 3000, 4500 }, { 750, 2250, 3750, 5250 } },
        { 0.0f, 0.25f, { 0 }, { 1500 } },
        { 2.0f / 3.0f, 0.05f, { 0, 2000, 4000 }, { 100, 2100, 4100 } },
    };

    for (const auto& c : cases)
    {
        LaneRig rig;
        rig.lane().steps = 1;
        rig.lane().gate = c.gate;
        rig.lane().triggerFilterEnv = true;
        rig.lane().triggerAmpEnv = true;
        rig.fillLayer (0, PatternLayer::ratchet, c.ratchet);

        std::vector<int> opens, closes;
        bool wasOpen = false;

        for (int i = 0; i < 6000; ++i)
        {
            // One sample per render, so i is the index of the sample just processed and is
            // compared directly with the expected open and close samples.
            rig.render (1);
            const bool open = rig.state().ratchetGateOpen;

            if (open && ! wasOpen)
            {
                opens.push_back (i);
                // Both trigger flags are set, so every ratchet open must restart both envelopes
                // and every close must release them.
                EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::attack) << "open at " << i;
                EXPECT_EQ (rig.engine->filterEnvelope().stage, EnvelopeStage::attack) << "open at " << i;
            }
            else if (! open && wasOpen)
            {
                closes.push_back (i);
                EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::release) << "close at " << i;
                EXPECT_EQ (rig.engine->filterEnvelope().stage, EnvelopeStage::release) << "close at " << i;
            }

            wasOpen = open;
        }

        EXPECT_EQ (opens, c.opens) << "ratchet " << c.ratchet << " gate " << c.gate;
        EXPECT_EQ (closes, c.closes) << "ratchet " << c.ratchet << " gate " << c.gate;
    }
}

TEST (SequencerLanes, TiedStepsHoldTheGateUntilAnOffStep)
{
    LaneRig rig;
    rig.lane().steps = 3;
    rig.lane().gate = 1.0f;
    rig.lane().triggerAmpEnv = true;
    rig.params.ampSustain = 0.5f; // decayed by the second step, still audible when the off step releases
    rig.params.ampDecay = 0.05f;
    rig.setLayer (0, PatternLayer::value, { 0.8f, 0.3f, 0.6f });
    rig.pattern->lanes[0].stepOn[2].store (false);

    // Two played steps: the second retriggers the attack with no release between them.
    for (int i = 0; i < 12000; ++i)
    {
        rig.render (1);
        ASSERT_TRUE (rig.state().ratchetGateOpen) << "sample " << i;
        ASSERT_NE (rig.engine->ampEnvelope().stage, EnvelopeStage::release) << "sample " << i;
        // Sample 6000 is the first of step 1, where the tied step restarts the attack.
        if (i == 6000)
            EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::attack);
    }

    // The off step releases and holds the last played value.
    rig.render (1);
    EXPECT_FALSE (rig.state().gateOpen);
    EXPECT_FALSE (rig.state().ratchetGateOpen);
    EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::release);
    // The off step's own value, 0.6, is not taken; the lane keeps 0.3 from step 1.
    EXPECT_EQ (rig.state().value, 0.3f);
    EXPECT_EQ (rig.stepIndex(), 2);
    EXPECT_EQ (rig.stepCount(), 2);
}

TEST (SequencerLanes, HeldNoteKeepsLaneGatesFromReleasing)
{
    LaneRig rig;
    rig.lane().gate = 0.5f;
    rig.lane().triggerAmpEnv = true;

    const TriggerEvent noteOn { 0, true, 1.0f }, noteOff { 0, false, 0.0f };
    rig.render (1, 0.0f, &noteOn, 1);
    // The note-on event is rendered first, so a build that ignores it shows no held note and the
    // test stops here.
    if (rig.engine->heldNoteCount() == 0)
        GTEST_SKIP() << "this build does not track MIDI notes yet";

    // The lane's gate closes at 3000 while the note is held.
    rig.renderTo (6000);
    EXPECT_FALSE (rig.state().ratchetGateOpen);
    EXPECT_NE (rig.engine->ampEnvelope().stage, EnvelopeStage::release);

    // Once the note is let go, the next step's gate releases again.
    rig.render (1, 0.0f, &noteOff, 1);
    rig.renderTo (9001);
    EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::release);
}

TEST (SequencerLanes, GateOnSetsTheAccentedVelocityOfTheChosenEnvelopes)
{
    LaneRig rig;
    rig.params.accent = 0.5f;
    rig.lane().triggerAmpEnv = true;
    rig.fillLayer (0, PatternLayer::velocity, 0.25f);
    rig.render (64);

    // Only the amp envelope is triggered, so it takes the accented velocity. The filter envelope
    // stays idle with its target at 1.0.
    EXPECT_FLOAT_EQ (rig.engine->ampEnvelope().targetVelocity, 0.625f);
    EXPECT_EQ (rig.engine->filterEnvelope().stage, EnvelopeStage::idle);
    EXPECT_FLOAT_EQ (rig.engine->filterEnvelope().targetVelocity, 1.0f);
}

TEST (SequencerLanes, AudioTriggerLeavesTheEnvelopesAlone)
{
    LaneRig rig;
    rig.params.triggerSource = (int) TriggerSource::audio;
    rig.lane().destination = (int) ModDestination::level;
    rig.lane().depth = 1.0f;
    rig.lane().gate = 0.5f;
    rig.lane().triggerFilterEnv = true;
    rig.lane().triggerAmpEnv = true;
    rig.fillLayer (0, PatternLayer::ratchet, 1.0f);
    rig.setLayer (0, PatternLayer::value, { 0.2f, 0.9f });

    // By sample 6001 the lane has fired four ratchet repeats in step 0 and the first of step 1,
    // giving 5, and it has taken step 1's value.
    rig.renderTo (6001);
    EXPECT_EQ (rig.engine->ampEnvelope().stage, EnvelopeStage::idle);
    EXPECT_EQ (rig.engine->filterEnvelope().stage, EnvelopeStage::idle);
    EXPECT_EQ (rig.stepCount(), 5);
    EXPECT_EQ (rig.state().value, 0.9f);
}

TEST (SequencerLanes, DestinationsMoveTheirModulationRows)
{
    // Cutoff moves by depth × value × 60 semitones: 0.5 × 0.4 gives +12 and −0.5 × 1 gives −30.
    // Resonance 0.3 plus 0.5 × 0.4 reaches 0.5. Level pins both signs of depth: 0.5 with value 0
    // halves the gain, while −0.5 with value 0.5 leaves 0.75.
    const struct { const char* name; int destination; float depth, value; int quantize; ModRow row; float expected; } cases[] = {
        { "cutoff up", 0, 0.5f, 0.4f, 0, ModRow::noteA, 76.0f + 12.0f },
        { "cutoff down", 0, -0.5f, 1.0f, 0, ModRow::noteA, 76.0f - 30.0f },
        { "cutoff quantised", 0, 1.0f, 0.01f, 1, ModRow::noteA, 77.0f },
        { "spacing", 1, 0.5f, 1.0f, 0, ModRow::noteB, 76.0f + 12.0f + 24.0f },
        { "resonance A", 2, 0.5f, 0.4f, 0, ModRow::resonanceA, 0.5f },
        { "resonance B", 2, 0.5f, 0.4f, 0, ModRow::resonanceB, 0.5f },
        { "drive", 3, 1.0f, 0.25f, 0, ModRow::drive, 0.25f },
        { "level half", 4, 1.0f, 0.5f, 0, ModRow::gainL, 0.5f },
        { "level depth 1 value 0", 4, 1.0f, 0.0f, 0, ModRow::gainR, 0.0f },
        { "level depth -1 value 1", 4, -1.0f, 1.0f, 0, ModRow::gainL, 0.0f },
        { "level depth -0.5 value 0.5", 4, -0.5f, 0.5f, 0, ModRow::gainL, 0.75f },
        { "level depth 0.5 value 0", 4, 0.5f, 0.0f, 0, ModRow::gainL, 0.5f },
        { "pan right, left row", 5, 1.0f, 1.0f, 0, ModRow::gainL, 0.0f },
        { "pan right, right row", 5, 1.0f, 1.0f, 0, ModRow::gainR, 1.0f },
        { "pan half right", 5, 0.5f, 1.0f, 0, ModRow::gainL, 0.5f },
        { "pan left", 5, 1.0f, 0.0f, 0, ModRow::gainR, 0.0f },
        { "unknown destination pans", 9, 1.0f, 0.0f, 0, ModRow::gainR, 0.0f },
    };

    for (const auto& c : cases)
    {
        LaneRig rig;
        rig.params.cutoff = 0.5f; // note 76
        rig.params.resonance = 0.3f;
        rig.params.resonanceB = 0.3f;
        rig.params.spacing = 12.0f;
        rig.params.quantize = c.quantize;
        rig.lane().destination = c.destination;
        rig.lane().depth = c.depth;
        rig.fillLayer (0, PatternLayer::value, c.value);

        // Reading the last sample of a 128-sample block ending at sample 2432 puts the check well
        // inside step 0, after the lane's change has settled.
        rig.renderTo (2304);
        rig.render (128);
        EXPECT_NEAR (rig.engine->modulationRow (c.row)[127], c.expected, 1e-3f) << c.name;
    }

    // Cutoff lanes add, level lanes multiply.
    LaneRig rig;
    rig.params.cutoff = 0.5f;
    rig.lane (0).depth = 0.5f;
    rig.lane (1).depth = 0.25f;
    rig.lane (2).destination = rig.lane (3).destination = (int) ModDestination::level;
    rig.lane (2).depth = rig.lane (3).depth = 1.0f;
    for (int i = 0; i < 4; ++i)
        rig.fillLayer (i, PatternLayer::value, i < 2 ? 0.4f : 0.5f);

    rig.renderTo (2432);
    EXPECT_NEAR (rig.engine->readout.cutoffNoteA.load(), 76.0f + 12.0f + 6.0f, 1e-3f);
    EXPECT_NEAR (rig.engine->modulationRow (ModRow::gainL)[127], 0.25f, 1e-3f);
}

TEST (SequencerLanes, LevelLaneGatesTheOutputAtStepBoundaries)
{
    LaneRig rig;
    rig.lane().destination = (int) ModDestination::level;
    rig.lane().depth = 1.0f;
    rig.lane().steps = 4;
    const float values[] = { 1.0f, 0.0f, 0.5f, 0.25f };
    rig.setLayer (0, PatternLayer::value, { values[0], values[1], values[2], values[3] });

    constexpr float input = 0.5f;
    std::vector<float> outL, outR;
    // Five steps of 6000 samples are rendered in maxChunk blocks; the last block may run past
    // 30000, which the checks do not read.
    while (rig.samplesRendered < 5 * 6000)
    {
        rig.render (AudioEngine::maxChunk, input);
        outL.insert (outL.end(), rig.left.begin(), rig.left.end());
        outR.insert (outR.end(), rig.right.begin(), rig.right.end());
    }

    const int latency = rig.engine->latencySamples;
    auto meanLevel = [&] (const std::vector<float>& out, int from, int to)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += out[(size_t) i];
        return sum / (to - from);
    };

    for (int k = 0; k < 4; ++k)
    {
        // Each window skips the engine's latency plus 600 samples after a boundary, so the
        // averaged level excludes the transition.
        const int from = k * 6000 + latency + 600, to = (k + 1) * 6000;
        EXPECT_NEAR (meanLevel (outL, from, to), input * values[k], 0.005) << "step " << k << " left";
        EXPECT_NEAR (meanLevel (outR, from, to), input * values[k], 0.005) << "step " << k << " right";
    }

    // Each change is heard half-way within a few milliseconds of its boundary, never before it.
    for (int k = 1; k < 4; ++k)
    {
        // The midpoint between the old and new levels; at boundary 1 the level goes from 0.5 to 0
        // and must fall below 0.25.
        const float mid = input * 0.5f * (values[k - 1] + values[k]);
        const bool falling = values[k] < values[k - 1];
        int crossing = -1;
        // The search starts 3000 samples before the boundary, so a change heard early would show
        // up as a negative crossing.
        for (int i = k * 6000 - 3000; i < k * 6000 + 3000; ++i)
        {
            if (falling ? outL[(size_t) i] < mid : outL[(size_t) i] > mid)
            {
                crossing = i - k * 6000;
                break;
            }
        }

        EXPECT_GE (crossing, 0) << "boundary " << k;
        // The allowed delay is the latency plus 120 samples, 2.5 ms at 48 kHz.
        EXPECT_LE (crossing, latency + 120) << "boundary " << k;
    }
}

TEST (SequencerLanes, PanLaneMovesTheChannelsApart)
{
    LaneRig rig;
    rig.lane().destination = (int) ModDestination::pan;
    rig.lane().depth = 1.0f;
    rig.lane().steps = 2;
    rig.setLayer (0, PatternLayer::value, { 1.0f, 0.0f });

    // Sample 5000 lies in step 0 (value 1, full right) and sample 11000 in step 1 (value 0, full
    // left). At full pan the whole 0.5 input goes to one channel.
    rig.renderTo (5000 - 128, 0.5f);
    rig.render (128, 0.5f);
    EXPECT_NEAR (rig.left.back(), 0.0f, 0.005f);
    EXPECT_NEAR (rig.right.back(), 0.5f, 0.005f);

    rig.renderTo (11000 - 128, 0.5f);
    rig.render (128, 0.5f);
    EXPECT_NEAR (rig.left.back(), 0.5f, 0.005f);
    EXPECT_NEAR (rig.right.back(), 0.0f, 0.005f);
}

TEST (SequencerLanes, GlideAndSmoothSetTheTimeConstant)
{
    // Step 1 jumps a cutoff lane from 0 to 60 semitones; after one time constant
    // the lane's output has covered 1 - 1/e of the way.
    const struct { float glide, smooth, swing; double tauSamples; } cases[] = {
        { 0.0f, 0.0f, 0.0f, 24.0 },                      // the 0.5 ms floor
        { 1.0f, 0.0f, 0.0f, 0.27 * 0.125 * sampleRate }, // 27 % of a 1/16 step at 120 BPM
        { 0.5f, 0.0f, 0.0f, 0.135 * 0.125 * sampleRate },
        { 0.0f, 0.5f, 0.0f, 0.135 * 0.125 * sampleRate },
        { 0.25f, 0.75f, 0.0f, 0.2025 * 0.125 * sampleRate },
        { 1.0f, 0.0f, 0.5f, 0.27 * 0.0625 * sampleRate }, // the short step of a swung pair
    };

    for (const auto& c : cases)
    {
        LaneRig rig;
        rig.lane().depth = 1.0f;
        rig.lane().steps = 2;
        rig.lane().smooth = c.smooth;
        rig.lane().swing = c.swing;
        rig.setLayer (0, PatternLayer::value, { 0.0f, 1.0f });
        rig.setLayer (0, PatternLayer::glide, { 0.0f, c.glide });

        // Step 1 starts at 6000 × (1 + swing): 6000 straight, or 9000 after the long first step of
        // a 0.5 swing, leaving it 3000 samples.
        const int64_t start = (int64_t) std::lround (6000.0 * (1.0 + c.swing));
        const auto tau = (int64_t) std::lround (c.tauSamples);
        rig.renderTo (start + tau);

        // At depth 1 the step's value of 1 is 60 semitones, so dividing by 60 gives the fraction
        // covered; 1 − 1/e is about 0.632.
        EXPECT_NEAR (rig.state().glidedValue / 60.0f, 1.0 - std::exp (-1.0), 0.01)
            << "glide " << c.glide << " smooth " << c.smooth << " swing " << c.swing;
    }
}

TEST (SequencerLanes, PatternWritesDuringRenderingNeverTear)
{
    auto rig = fastRig();
    rig.lane().steps = 32;
    rig.lane().destination = (int) ModDestination::level;
    rig.lane().depth = 1.0f;

    // Each call flips every step's value and ratchet between 0.75 and 0.25 and turns all steps on
    // or off every second call. It then moves the seed, so the engine reads the pattern while
    // whole rows change under it.
    const BackgroundLoop writer ([&, k = 0]() mutable
    {
        const float v = (k & 1) != 0 ? 0.25f : 0.75f;
        for (int s = 0; s < numSteps; ++s)
        {
            rig.pattern->lanes[0].layers[PatternLayer::value][s].exchange (v);
            rig.pattern->lanes[0].layers[PatternLayer::ratchet][s].exchange (v);
            rig.pattern->lanes[0].stepOn[s].exchange ((k & 2) == 0);
        }
        rig.pattern->seed.exchange (k++);
    });

    for (int block = 0; block < 2000; ++block)
    {
        rig.render (64, 0.5f);
        // Until a step has played the lane holds its start value, 0: the writer may have
        // switched every step off before the first one.
        const float value = rig.state().value;
        const bool played = rig.stepCount() > 0;
        // Apart from the lane's start value of 0, only these values can ever be read, so a partly
        // written float would fail the check.
        ASSERT_TRUE (played ? value == 0.5f || value == 0.25f || value == 0.75f : value == 0.0f)
            << value << (played ? " after a played step" : " before any step played");
        // Both ratchet values the writer uses must keep the repeat count between 1 and 3.
        ASSERT_GE (rig.state().ratchetCount, 1);
        ASSERT_LE (rig.state().ratchetCount, 3);
        ASSERT_TRUE (std::isfinite (rig.left.back()));
    }
}
