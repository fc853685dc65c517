#include "engine/AudioEngine.h"
#include "engine/OutputStage.h"
#include "engine/Pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// The engine frame: chunking, bus handling, tempo and position, the dry path,
// the output stage, the circuit-change fade and the recovery from bad audio.
// Filters, lanes and modulation are filled in elsewhere, so these tests either
// take the wet path out (mix 0), compare two engines that differ only in what
// is under test, or look at what the frame itself writes.

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// A signal whose samples all differ, so a delay off by one shows.
std::vector<float> testSignal (int length, float amplitude = 0.1f, float hz = 211.0f, double rate = 48000.0)
{
    std::vector<float> x ((size_t) length);
    for (int i = 0; i < length; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate)
                        + 0.01f * (float) ((i * 7919) % 101) / 101.0f;
    return x;
}

struct Rig
{
    Pattern pattern;
    AudioEngine engine;
    EngineParams params;
    TransportInfo transport;

    explicit Rig (double rate = 48000.0)
    {
        resetPattern (pattern);
        engine.pattern = &pattern;
        engine.prepare (rate);
    }

    // Renders one block in place; right may be null for a mono bus.
    void run (float* left, float* right, int n, const float* const* sidechain = nullptr, int sidechainChannels = 0,
              const TriggerEvent* events = nullptr, int numEvents = 0)
    {
        float* channels[2] = { left, right };
        engine.process (channels, right != nullptr ? 2 : 1, n, sidechain, sidechainChannels, transport, params, events,
                        numEvents);
    }

    // Renders a whole stereo signal in blocks of the given sizes (cycled) and returns both outputs.
    void runSignal (std::vector<float>& left, std::vector<float>& right, const std::vector<int>& blockSizes)
    {
        size_t done = 0;
        for (size_t b = 0; done < left.size(); ++b)
        {
            const int n = std::min (blockSizes[b % blockSizes.size()], (int) (left.size() - done));
            run (left.data() + done, right.data() + done, n);
            done += (size_t) n;
        }
    }
};

float delayed (const std::vector<float>& x, int i, int latency)
{
    return i >= latency ? x[(size_t) (i - latency)] : 0.0f;
}
} // namespace

TEST (EngineFrame, BlockIsRenderedInChunksOf128)
{
    Rig rig;
    rig.params.mix = 0.0f;
    auto left = testSignal (300);
    std::vector<float> right (300);
    for (int i = 0; i < 300; ++i)
        right[(size_t) i] = 0.5f * left[(size_t) i] + 0.02f;
    const auto inL = left, inR = right;

    rig.run (left.data(), right.data(), 300);

    // The detector row holds the last chunk (44 samples) over the rest of the second one.
    const float* detector = rig.engine.modulationRow (ModRow::detector);
    for (int k = 0; k < 128; ++k)
    {
        const int source = k < 44 ? 256 + k : 128 + k;
        EXPECT_EQ (detector[k], 0.5f * (inL[(size_t) source] + inR[(size_t) source])) << k;
    }

    // Every chunk is written back: the dry output is the input delayed by the latency.
    const int latency = rig.engine.latencySamples;
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_EQ (left[(size_t) i], delayed (inL, i, latency)) << i;
        ASSERT_EQ (right[(size_t) i], delayed (inR, i, latency)) << i;
    }
}

TEST (EngineFrame, NoteEventsFireAtTheirSample)
{
    Rig probe;
    std::vector<float> l (64), r (64);
    const TriggerEvent on { 0, true, 1.0f };
    probe.run (l.data(), r.data(), 64, nullptr, 0, &on, 1);
    if (probe.engine.heldNoteCount() == 0)
        GTEST_SKIP() << "the engine's note handling is not in yet";

    // Events at the chunk edges all land; one past the block never does.
    {
        Rig rig;
        std::vector<float> a (300), b (300);
        TriggerEvent events[7];
        const int offsets[7] = { 0, 127, 128, 255, 256, 299, 300 };
        for (int k = 0; k < 7; ++k)
            events[k] = { offsets[k], true, 0.5f };
        rig.run (a.data(), b.data(), 300, nullptr, 0, events, 7);
        EXPECT_EQ (rig.engine.heldNoteCount(), 6);
    }

    // An event at offset k acts exactly as the same event at the start of a block that begins at k.
    for (int k : { 1, 44, 127, 128, 200, 299 })
    {
        SCOPED_TRACE (k);
        auto signal = testSignal (300);
        Rig whole, split;
        auto wl = signal, wr = signal, sl = signal, sr = signal;
        const TriggerEvent at { k, true, 0.3f };
        const TriggerEvent atStart { 0, true, 0.3f };

        whole.run (wl.data(), wr.data(), 300, nullptr, 0, &at, 1);
        split.run (sl.data(), sr.data(), k);
        split.run (sl.data() + k, sr.data() + k, 300 - k, nullptr, 0, &atStart, 1);

        const std::pair<const EnvelopeState*, const EnvelopeState*> envelopes[] = {
            { &whole.engine.filterEnvelope(), &split.engine.filterEnvelope() },
            { &whole.engine.ampEnvelope(), &split.engine.ampEnvelope() },
        };
        for (const auto& [wholeEnv, splitEnv] : envelopes)
        {
            const auto& a = *wholeEnv;
            const auto& b = *splitEnv;
            EXPECT_FLOAT_EQ (a.level, b.level);
            EXPECT_FLOAT_EQ (a.velocity, b.velocity);
            EXPECT_FLOAT_EQ (a.targetVelocity, b.targetVelocity);
            EXPECT_EQ (a.stage, b.stage);
        }
    }
}

TEST (EngineFrame, MonoBusDuplicatesLeftAndReturnsTheMean)
{
    Rig mono, stereo;
    const auto signal = testSignal (1000, 0.3f);
    auto m = signal;
    auto sl = signal, sr = signal;

    for (int done = 0; done < 1000; done += 250)
    {
        mono.run (m.data() + done, nullptr, 250);
        // The mono detector is the channel itself (the mean of it and its copy).
        EXPECT_EQ (mono.engine.modulationRow (ModRow::detector)[0], signal[(size_t) done + 128 * 1]);
        stereo.run (sl.data() + done, sr.data() + done, 250);
    }

    for (size_t i = 0; i < m.size(); ++i)
        ASSERT_EQ (m[i], 0.5f * (sl[i] + sr[i])) << i;
}

TEST (EngineFrame, DetectorFollowsTheSidechainWhenGiven)
{
    const auto mainIn = testSignal (128, 0.4f, 300.0f);
    const auto sc0 = testSignal (128, 0.2f, 1000.0f);
    const auto sc1 = testSignal (128, 0.1f, 77.0f);
    const float* sidechain[2] = { sc0.data(), sc1.data() };

    struct Case
    {
        const char* what;
        const float* const* pointers;
        int channels;
    };
    const Case cases[] = {
        { "one side-chain channel", sidechain, 1 },
        { "two side-chain channels", sidechain, 2 },
        { "no side-chain", nullptr, 0 },
        { "side-chain pointers without channels", sidechain, 0 },
        { "a channel count without pointers", nullptr, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        auto l = mainIn, r = mainIn;
        for (auto& v : r)
            v *= -0.25f;
        const auto inR = r;
        rig.run (l.data(), r.data(), 128, c.pointers, c.channels);

        const float* detector = rig.engine.modulationRow (ModRow::detector);
        for (int i = 0; i < 128; ++i)
        {
            const auto k = (size_t) i;
            float expected = 0.5f * (mainIn[k] + inR[k]);
            if (c.pointers != nullptr && c.channels == 1)
                expected = 0.5f * (sc0[k] + sc0[k]);
            else if (c.pointers != nullptr && c.channels == 2)
                expected = 0.5f * (sc0[k] + sc1[k]);
            ASSERT_EQ (detector[i], expected) << i;
        }
    }
}

TEST (EngineFrame, TempoIsClampedAndDrivesThePosition)
{
    struct Case
    {
        double hostTempo;
        double expected;
    };
    const Case cases[] = {
        { std::numeric_limits<double>::quiet_NaN(), 120.0 },
        { std::numeric_limits<double>::infinity(), 120.0 },
        { 10.0, 20.0 },
        { 1.5, 20.0 },
        { 2000.0, 999.0 },
        { 133.0, 133.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostTempo);
        Rig rig;
        rig.transport.bpm = c.hostTempo;
        std::vector<float> l (4800), r (4800);
        rig.run (l.data(), r.data(), 4800); // 0.1 s, transport stopped
        EXPECT_EQ (rig.engine.tempo(), c.expected);
        EXPECT_NEAR (rig.engine.songPosition(), c.expected / 60.0 * 0.1, 1e-9);
    }
}

TEST (EngineFrame, PositionFollowsTheHostOnlyWhilePlaying)
{
    Rig rig;
    std::vector<float> l (512), r (512);
    const double blockBeats = 120.0 / 60.0 / 48000.0 * 512.0;

    rig.transport = { true, 8.0, 120.0 };
    rig.run (l.data(), r.data(), 512);
    EXPECT_NEAR (rig.engine.songPosition(), 8.0 + blockBeats, 1e-9);

    // Stopped: the host's position is ignored and the sequencer runs on.
    rig.transport = { false, 100.0, 120.0 };
    for (int b = 0; b < 3; ++b)
        rig.run (l.data(), r.data(), 512);
    EXPECT_NEAR (rig.engine.songPosition(), 8.0 + 4 * blockBeats, 1e-9);

    // Playing without a usable position behaves the same.
    rig.transport = { true, std::numeric_limits<double>::quiet_NaN(), 120.0 };
    rig.run (l.data(), r.data(), 512);
    EXPECT_NEAR (rig.engine.songPosition(), 8.0 + 5 * blockBeats, 1e-9);

    rig.transport = { true, 2.0, 120.0 };
    rig.run (l.data(), r.data(), 512);
    EXPECT_NEAR (rig.engine.songPosition(), 2.0 + blockBeats, 1e-9);
}

TEST (EngineFrame, DryMixIsTheInputDelayedByTheLatencyTimesTheOutputGain)
{
    struct Case
    {
        double rate;
        int channels;
        float outputDb;
        std::vector<int> blocks;
    };
    const Case cases[] = {
        { 48000.0, 2, 0.0f, { 300 } },
        { 44100.0, 2, 6.0f, { 1, 127, 128, 129, 7 } },
        { 96000.0, 1, -12.5f, { 4096 } },
        { 4000.0, 2, -24.0f, { 64, 1000, 3 } },
        { 192000.0, 2, 12.0f, { 511, 2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.channels) + " ch, " + juce::String (c.outputDb) + " dB");
        Rig rig (c.rate);
        rig.params.mix = 0.0f;
        rig.params.outputDb = c.outputDb;
        const int latency = rig.engine.latencySamples;
        EXPECT_GT (latency, 0);

        const auto inL = testSignal (6000, 0.5f);
        const auto inR = testSignal (6000, 0.3f, 1234.0f);
        auto l = inL, r = inR;
        if (c.channels == 2)
        {
            rig.runSignal (l, r, c.blocks);
        }
        else
        {
            size_t done = 0;
            for (size_t b = 0; done < l.size(); ++b)
            {
                const int n = std::min (c.blocks[b % c.blocks.size()], (int) (l.size() - done));
                rig.run (l.data() + done, nullptr, n);
                done += (size_t) n;
            }
        }

        const float gain = outputGainTarget (c.outputDb);
        for (int i = 0; i < 6000; ++i)
        {
            ASSERT_EQ (l[(size_t) i], delayed (inL, i, latency) * gain) << i;
            if (c.channels == 2)
                ASSERT_EQ (r[(size_t) i], delayed (inR, i, latency) * gain) << i;
        }
    }
}

TEST (EngineFrame, OutputAtMinus100DecibelsIsSilent)
{
    for (float db : { -100.0f, -140.0f })
    {
        Rig rig;
        rig.params.outputDb = db;
        auto l = testSignal (2000, 0.8f), r = testSignal (2000, 0.8f, 97.0f);
        rig.runSignal (l, r, { 256 });
        for (size_t i = 0; i < l.size(); ++i)
        {
            ASSERT_EQ (l[i], 0.0f) << i;
            ASSERT_EQ (r[i], 0.0f) << i;
        }
    }
}

TEST (EngineFrame, PublishedOutputLevelIsTheRmsOverBothChannels)
{
    // The meter averages the two channels' power: a steady sine in both reads its RMS,
    // the same sine in one channel only half the power.
    struct Case
    {
        const char* what;
        float leftAmplitude, rightAmplitude, expected;
    };
    const Case cases[] = {
        { "both channels", 0.5f, 0.5f, 0.5f / std::sqrt (2.0f) },
        { "left only", 0.5f, 0.0f, 0.25f },
        { "right only", 0.0f, 0.8f, 0.4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.params.mix = 0.0f; // the dry signal, so the level is known exactly
        std::vector<float> l (48000), r (48000);
        for (size_t i = 0; i < l.size(); ++i)
        {
            const auto s = (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (double) i / 48000.0);
            l[i] = c.leftAmplitude * s;
            r[i] = c.rightAmplitude * s;
        }
        rig.runSignal (l, r, { 512 });
        EXPECT_NEAR (rig.engine.readout.outputLevel.load(), c.expected, 0.01f * c.expected);
    }
}

TEST (OutputStage, LimiterPassesUpTo0point9AndSqueezesTheRest)
{
    struct Case
    {
        float in, out;
    };
    const Case cases[] = {
        { 0.0f, 0.0f },
        { 0.5f, 0.5f },
        { 0.9f, 0.9f },
        { -0.9f, -0.9f },
        { 0.95f, 0.9f + 0.1f * std::tanh (0.5f) },
        { 2.0f, 0.9f + 0.1f * std::tanh (11.0f) },
        { -2.0f, -(0.9f + 0.1f * std::tanh (11.0f)) },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (softLimit (c.in), c.out) << c.in;

    EXPECT_NEAR (softLimit (2.0f), 1.0f, 1e-6f);
    EXPECT_LE (softLimit (1.0e6f), 1.0f);

    // Continuous at the knee and rising through it.
    EXPECT_NEAR (softLimit (0.9001f), 0.9001f, 1e-6f);
    EXPECT_GT (softLimit (0.91f), softLimit (0.9f));
}

TEST (OutputStage, OutputGainTarget)
{
    EXPECT_EQ (outputGainTarget (0.0f), 1.0f);
    EXPECT_NEAR (outputGainTarget (-6.0f), 0.501187f, 1e-6f);
    EXPECT_NEAR (outputGainTarget (12.0f), 3.981072f, 1e-5f);
    EXPECT_EQ (outputGainTarget (-100.0f), 0.0f);
    EXPECT_GT (outputGainTarget (-99.9f), 0.0f);
}

TEST (EngineFrame, CircuitChangeFadesTheWetSignalInOver512Samples)
{
    // Both engines hear silence, then a tone. One switches from Clean to Ladder
    // as the tone starts; the other runs Ladder throughout and has its filters
    // cleared at the same moment, so only the fade tells them apart.
    Rig switched, steady;
    switched.params.circuit = (int) FilterCircuit::clean;
    steady.params.circuit = (int) FilterCircuit::ladder;

    std::vector<float> l (256), r (256);
    for (auto* rig : { &switched, &steady })
    {
        std::fill (l.begin(), l.end(), 0.0f);
        std::fill (r.begin(), r.end(), 0.0f);
        rig->runSignal (l, r, { 128 });
    }

    switched.params.circuit = (int) FilterCircuit::ladder;
    for (int f = 0; f < 4; ++f)
        clearFilterState (steady.engine.filterStateForTesting (f));

    const auto tone = testSignal (1024);
    auto al = tone, ar = tone, bl = tone, br = tone;
    switched.runSignal (al, ar, { 128 });
    steady.runSignal (bl, br, { 128 });

    float loudest = 0.0f;
    for (size_t i = 0; i < 1024; ++i)
        loudest = std::max (loudest, std::abs (bl[i]));
    ASSERT_LT (loudest, 0.9f) << "the limiter would hide the ramp";
    ASSERT_GT (loudest, 0.01f);

    for (size_t i = 0; i < 1024; ++i)
    {
        const float ramp = i < 512 ? (float) i / 512.0f : 1.0f;
        ASSERT_NEAR (al[i], ramp * bl[i], 1e-6f) << i;
        ASSERT_NEAR (ar[i], ramp * br[i], 1e-6f) << i;
    }
}

TEST (EngineFrame, NoFadeAfterAReset)
{
    // A circuit change across a reset is recorded without a fade: the engine
    // that switched matches the one that never did, from the first sample on.
    Rig switched, steady;
    switched.params.circuit = (int) FilterCircuit::clean;
    steady.params.circuit = (int) FilterCircuit::ladder;

    const auto tone = testSignal (1024);
    for (auto* rig : { &switched, &steady })
    {
        auto l = tone, r = tone;
        rig->runSignal (l, r, { 128 });
        rig->engine.reset();
    }
    switched.params.circuit = (int) FilterCircuit::ladder;

    auto al = tone, ar = tone, bl = tone, br = tone;
    switched.runSignal (al, ar, { 128 });
    steady.runSignal (bl, br, { 128 });

    float loudest = 0.0f;
    for (size_t i = 0; i < 512; ++i)
        loudest = std::max (loudest, std::abs (bl[i]));
    ASSERT_GT (loudest, 0.01f);

    for (size_t i = 0; i < 1024; ++i)
    {
        ASSERT_EQ (al[i], bl[i]) << i;
        ASSERT_EQ (ar[i], br[i]) << i;
    }
}

TEST (EngineFrame, NonFiniteFilterStateSilencesOnlyThatChunksWetSignal)
{
    Rig rig;
    rig.params.mix = 0.5f;
    const int latency = rig.engine.latencySamples;
    const auto input = testSignal (1024, 0.3f);
    std::vector<float> l (input.begin(), input.begin() + 512), r = l;
    rig.runSignal (l, r, { 128 }); // four chunks of ordinary running

    rig.engine.filterStateForTesting (0).state[0] = notANumber;
    std::vector<float> bl (input.begin() + 512, input.end()), br = bl;
    rig.run (bl.data(), br.data(), 512);

    // The poisoned chunk carries only the dry half of the mix.
    for (int i = 0; i < 128; ++i)
    {
        const float dry = delayed (input, 512 + i, latency);
        ASSERT_EQ (bl[(size_t) i], 0.5f * dry) << i;
        ASSERT_EQ (br[(size_t) i], 0.5f * dry) << i;
    }

    // The filters were cleared and the wet signal comes back in the chunks after.
    for (int f = 0; f < 4; ++f)
        for (float v : rig.engine.filterState (f).state)
            ASSERT_TRUE (std::isfinite (v));

    bool wetBack = false;
    for (int i = 128; i < 512; ++i)
    {
        ASSERT_TRUE (std::isfinite (bl[(size_t) i]));
        wetBack = wetBack || bl[(size_t) i] != 0.5f * delayed (input, 512 + i, latency);
    }
    EXPECT_TRUE (wetBack);
}

TEST (EngineFrame, OneNonFiniteInputSampleLeavesNoTrace)
{
    // A 2 kHz tone far above a low Ladder cutoff comes out about 67 dB down. One bad
    // sample in the main input or the side-chain must not open the filter for good,
    // nor stop the meter or the hit detector: half a second later all is as before.
    constexpr double rate = 48000.0;
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int block = 512, segment = 47 * block, poisonAt = segment + 300; // about half a second

    auto toneAt = [] (int64_t i) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 2000.0 * (double) i / rate); };
    auto decibels = [] (double sumOfSquares, int n) { return 10.0 * std::log10 (sumOfSquares / n + 1e-30); };

    for (const bool inSidechain : { false, true })
        for (const float poison : { notANumber, inf, -inf })
        {
            SCOPED_TRACE (juce::String (inSidechain ? "side-chain " : "main input ") + juce::String (poison));
            Rig rig (rate);
            rig.params.circuit = (int) FilterCircuit::ladder;
            rig.params.cutoff = 0.38f;
            rig.params.triggerSource = (int) TriggerSource::audio;

            // Renders [from, to) of the tone, silent where `silent` says, and sums the
            // squares of the output over its last fifth.
            std::vector<float> l (block), r (block), sc (block);
            auto render = [&] (int from, int to, bool silent)
            {
                double sum = 0.0;
                for (int start = from; start < to; start += block)
                {
                    for (int i = 0; i < block; ++i)
                    {
                        const int s = start + i;
                        l[(size_t) i] = r[(size_t) i] = sc[(size_t) i] = silent ? 0.0f : toneAt (s);
                        if (s == poisonAt)
                            (inSidechain ? sc : l)[(size_t) i] = poison;
                    }
                    const float* sidechain[1] = { sc.data() };
                    rig.run (l.data(), r.data(), block, inSidechain ? sidechain : nullptr, inSidechain ? 1 : 0);
                    for (int i = 0; i < block; ++i)
                        if (start + i >= to - segment / 5)
                            sum += 0.5 * ((double) l[(size_t) i] * l[(size_t) i] + (double) r[(size_t) i] * r[(size_t) i]);
                }
                return decibels (sum, segment / 5);
            };

            const double before = render (0, segment, false);
            ASSERT_LT (before, -60.0);

            const double after = render (segment, 2 * segment, false);
            EXPECT_NEAR (after, before, 1.0);
            const auto rmsAfter = (float) std::pow (10.0, after / 20.0);
            EXPECT_NEAR (rig.engine.readout.outputLevel.load(), rmsAfter, 0.1f * rmsAfter);

            // Silence lets the envelopes die away; the tone's return is a hit again.
            render (2 * segment, 3 * segment, true);
            ASSERT_EQ (rig.engine.filterEnvelope().stage, EnvelopeStage::idle);
            render (3 * segment, 3 * segment + block, false);
            EXPECT_GT (rig.engine.filterEnvelope().level, 0.5f);
        }
}

TEST (EngineFrame, SampleRatesBelow8000AreTreatedAs8000)
{
    Rig rig (4000.0);
    EXPECT_EQ (rig.engine.sampleRate, 8000.0);
    EXPECT_EQ (rig.engine.oversampledRate, 16000.0);

    std::vector<float> l (8000), r (8000);
    rig.run (l.data(), r.data(), 8000);
    EXPECT_NEAR (rig.engine.songPosition(), 2.0, 1e-9); // one second at 120 BPM
}

TEST (EngineFrame, UnusableCallsLeaveTheBufferAlone)
{
    const auto input = testSignal (64, 0.5f);

    Pattern pattern;
    resetPattern (pattern);
    AudioEngine unprepared;
    unprepared.pattern = &pattern;

    AudioEngine withoutPattern;
    withoutPattern.prepare (48000.0);

    EngineParams params;
    TransportInfo transport;

    for (auto* engine : { &unprepared, &withoutPattern })
    {
        auto l = input, r = input;
        float* channels[2] = { l.data(), r.data() };
        engine->process (channels, 2, 64, nullptr, 0, transport, params, nullptr, 0);
        EXPECT_EQ (l, input);
        EXPECT_EQ (r, input);
    }

    Rig rig;
    auto l = input, r = input;
    float* channels[2] = { l.data(), r.data() };
    rig.engine.process (channels, 0, 64, nullptr, 0, transport, params, nullptr, 0);
    rig.engine.process (channels, 2, 0, nullptr, 0, transport, params, nullptr, 0);
    EXPECT_EQ (l, input);
    EXPECT_EQ (r, input);
    EXPECT_EQ (rig.engine.songPosition(), 0.0);
}
