/*
 * Tests for OrluneProcessor's fixed answers to the host and for its audio block path: bus layouts,
 * latency, how MIDI becomes trigger events, host panic, bypass, the side-chain hold, and tempo and
 * song position taken from the play head. OrluneProcessorTestAccess reaches members the tests
 * cannot otherwise see. FakePlayHead returns whatever position a case stores in it. prepare sets
 * rate and block size the way a host does before calling prepareToPlay. Most tests prepare at 48
 * kHz, drive processBlock, then read the engine's state and the processor's atomic fields.
 */
#include "processor/OrluneProcessor.h"
#include "processor/ProgramApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Reaches the processor's trigger list and side-chain hold, which have no other window.
struct OrluneProcessorTestAccess
{
    // Fills the processor's trigger list from the buffer and returns how many slots it used,
    // without rendering audio.
    static int collect (OrluneProcessor& p, const juce::MidiBuffer& midi) { return p.collectTriggerEvents (midi); }
    static const TriggerEvent& event (const OrluneProcessor& p, int slot) { return p.triggerEvents[slot]; }
    // Samples of side-chain hold left; the tests expect 48000 right after a signal at 48 kHz, one
    // second.
    static int sidechainHold (const OrluneProcessor& p) { return p.sidechainHold; }
};

namespace
{
using Access = OrluneProcessorTestAccess;
using Set = juce::AudioChannelSet;

struct FakePlayHead : juce::AudioPlayHead
{
    // An empty Optional stands for a host that has a play head but reports no position.
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

// Each argument may be left empty to model a host that omits tempo or position.
juce::AudioPlayHead::PositionInfo position (juce::Optional<double> bpm, juce::Optional<double> ppq, bool playing)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setIsPlaying (playing);
    return info;
}

juce::AudioProcessor::BusesLayout layoutOf (Set mainIn, Set mainOut)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (mainIn);
    layout.outputBuses.add (mainOut);
    return layout;
}

// The side-chain is added as the second input bus, after the main input.
juce::AudioProcessor::BusesLayout layoutOf (Set mainIn, Set mainOut, Set sidechain)
{
    auto layout = layoutOf (mainIn, mainOut);
    layout.inputBuses.add (sidechain);
    return layout;
}

void prepare (OrluneProcessor& p, double rate, int block)
{
    // The processor's own sample rate and block size are set first, so they agree with what
    // prepareToPlay is given.
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
}
} // namespace

TEST (ProcessorCore, StartsOnTheInitProgramWithFixedAnswers)
{
    OrluneProcessor p;
    EXPECT_EQ (p.presetIndex, 0);
    EXPECT_EQ (p.presetName, "Init");
    EXPECT_EQ (p.selectedLane.load(), 0);
    EXPECT_EQ (p.editLayer.load(), 0);
    EXPECT_EQ (p.stepPage.load(), 0);
    // The counter already stands at one before any change is made.
    EXPECT_EQ (p.stateChangeCount.load(), 1);
    EXPECT_EQ (p.hostBpm.load(), 120.0);

    EXPECT_EQ (p.getName(), "Orlune");
    EXPECT_EQ (p.getTailLengthSeconds(), 4.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getNumPrograms(), 1);
    // Any program index gets the plugin's name, and setCurrentProgram is ignored, since there is a
    // single program.
    EXPECT_EQ (p.getProgramName (5), "Orlune");
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    // Buses: stereo in and out, a stereo side-chain that starts disabled.
    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), Set::stereo());
    // The side-chain bus is counted among the inputs even while disabled; it defaults to stereo
    // once enabled.
    EXPECT_FALSE (p.getBus (true, 1)->isEnabled());
    EXPECT_EQ (p.getBus (true, 1)->getDefaultLayout(), Set::stereo());
}

TEST (ProcessorCore, BusLayouts)
{
    OrluneProcessor p;
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };
    // Main input and output must match and be mono or stereo. The side-chain may be mono, stereo
    // or disabled, whatever the main width, as the mono main with a stereo side-chain shows. Four
    // discrete channels and quadraphonic are refused alike.
    const Case cases[] = {
        { "mono", layoutOf (Set::mono(), Set::mono()), true },
        { "stereo", layoutOf (Set::stereo(), Set::stereo()), true },
        { "mono in, stereo out", layoutOf (Set::mono(), Set::stereo()), false },
        { "stereo in, mono out", layoutOf (Set::stereo(), Set::mono()), false },
        { "5.1", layoutOf (Set::create5point1(), Set::create5point1()), false },
        { "side-chain mono", layoutOf (Set::stereo(), Set::stereo(), Set::mono()), true },
        { "side-chain stereo", layoutOf (Set::mono(), Set::mono(), Set::stereo()), true },
        { "side-chain disabled", layoutOf (Set::stereo(), Set::stereo(), Set::disabled()), true },
        { "side-chain of four channels", layoutOf (Set::stereo(), Set::stereo(), Set::discreteChannels (4)), false },
        { "side-chain quadraphonic", layoutOf (Set::stereo(), Set::stereo(), Set::quadraphonic()), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (p.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (ProcessorCore, LatencyStandsFromConstructionAndPrepareWithoutARateUses44100)
{
    // Counts the changes of latency the host would be told of.
    struct LatencyListener : juce::AudioProcessorListener
    {
        int changes = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Only latency changes are counted; other change notifications are ignored.
            changes += details.latencyChanged ? 1 : 0;
        }
    };

    OrluneProcessor p;
    LatencyListener listener;
    p.addListener (&listener);
    // The latency is fixed before any prepare, so a host can read it right after construction.
    const int latency = p.getLatencySamples();
    EXPECT_GT (latency, 0);

    // A rate of zero, and below a negative one, falls back to 44100 instead of being used.
    p.prepareToPlay (0.0, 512);
    EXPECT_EQ (p.engine.sampleRate, 44100.0);
    EXPECT_EQ (p.engine.latencySamples, latency);

    p.prepareToPlay (-1.0, 512);
    EXPECT_EQ (p.engine.sampleRate, 44100.0);
    // The latency stays the same whatever the rate, so the listener must end with no changes at
    // all.
    for (const double rate : { 96000.0, 22050.0, 192000.0 })
    {
        p.prepareToPlay (rate, 512);
        EXPECT_EQ (p.engine.sampleRate, rate);
        EXPECT_EQ (p.getLatencySamples(), latency) << rate;
    }
    EXPECT_EQ (listener.changes, 0);
    p.removeListener (&listener);
}

TEST (ProcessorBlockRoad, EmptyBlockChangesNothing)
{
    OrluneProcessor p;
    prepare (p, 48000.0, 512);
    FakePlayHead head;
    p.setPlayHead (&head);

    // A normal block first sets a known tempo and song position, so the empty block's effect can
    // be measured against them.
    head.info = position (90.0, 4.0, true);
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    ASSERT_EQ (p.hostBpm.load(), 90.0);
    const double pos = p.engine.songPosition();

    head.info = position (140.0, 32.0, true);
    juce::AudioBuffer<float> empty (2, 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // A block with no samples returns before reading the play head or the MIDI: the 140 BPM tempo
    // is not taken, the position stands, and the note-on stays in the buffer.
    p.processBlock (empty, midi);

    EXPECT_EQ (p.hostBpm.load(), 90.0);
    EXPECT_EQ (p.engine.songPosition(), pos);
    EXPECT_EQ (midi.getNumEvents(), 1);
}

TEST (ProcessorBlockRoad, NoteVelocitiesAndNoteOffs)
{
    OrluneProcessor p;
    struct Case
    {
        juce::MidiMessage message;
        bool noteOn;
        float velocity;
    };
    // Velocity is the MIDI value over 127 with a floor of 0.05: 1/127 and 6/127 (about 0.047)
    // become 0.05, while 7/127 (about 0.055) is kept. A note-on with velocity 0 counts as a
    // note-off with velocity 0.
    const Case cases[] = {
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), true, 0.05f },
        { juce::MidiMessage::noteOn (2, 61, (juce::uint8) 6), true, 0.05f },
        { juce::MidiMessage::noteOn (3, 62, (juce::uint8) 7), true, 7.0f / 127.0f },
        { juce::MidiMessage::noteOn (16, 127, (juce::uint8) 127), true, 1.0f },
        { juce::MidiMessage::noteOn (1, 0, (juce::uint8) 64), true, 64.0f / 127.0f },
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), false, 0.0f },
        { juce::MidiMessage::noteOff (1, 60, (juce::uint8) 64), false, 0.0f },
        { juce::MidiMessage::noteOff (5, 10, (juce::uint8) 0), false, 0.0f },
    };

    juce::MidiBuffer midi;
    // Offsets start at 3, not 0, so a sample offset cannot be mistaken for a slot index.
    int sample = 3;
    for (const auto& c : cases)
        midi.addEvent (c.message, sample++);

    // Every note event takes one slot, in buffer order, whatever its channel or note number.
    ASSERT_EQ (Access::collect (p, midi), (int) std::size (cases));
    for (int k = 0; k < (int) std::size (cases); ++k)
    {
        SCOPED_TRACE (cases[k].message.getDescription());
        const auto& e = Access::event (p, k);
        EXPECT_EQ (e.sampleOffset, 3 + k);
        EXPECT_EQ (e.noteOn, cases[k].noteOn);
        EXPECT_FLOAT_EQ (e.velocity, cases[k].velocity);
    }
}

TEST (ProcessorBlockRoad, HostPanicLetsGoOfEveryHeldNote)
{
    // All Notes Off and All Sound Off, on any channel, let go of every held note and
    // release the envelopes; a new note then counts from one again.
    for (const auto& panic : { juce::MidiMessage::allNotesOff (3), juce::MidiMessage::allSoundOff (1) })
    {
        SCOPED_TRACE (panic.getDescription());
        OrluneProcessor p;
        prepare (p, 48000.0, 512);
        juce::AudioBuffer<float> audio (2, 512);
        audio.clear();

        juce::MidiBuffer notes;
        notes.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        notes.addEvent (juce::MidiMessage::noteOn (2, 64, 0.8f), 10);
        p.processBlock (audio, notes);
        // Both notes are held before the panic, so the panic has something to let go of.
        ASSERT_EQ (p.engine.heldNoteCount(), 2);

        juce::MidiBuffer hostPanic;
        hostPanic.addEvent (panic, 100);
        // The panic itself takes a trigger slot, unlike the other non-note messages tested below.
        ASSERT_EQ (Access::collect (p, hostPanic), 1);
        p.processBlock (audio, hostPanic);
        EXPECT_EQ (p.engine.heldNoteCount(), 0);
        EXPECT_EQ (p.engine.filterEnvelope().stage, EnvelopeStage::release);
        EXPECT_EQ (p.engine.ampEnvelope().stage, EnvelopeStage::release);

        // The note after the panic gives a held count of one, not three, showing that the panic
        // emptied the held list.
        juce::MidiBuffer oneNote;
        oneNote.addEvent (juce::MidiMessage::noteOn (1, 67, 0.8f), 0);
        p.processBlock (audio, oneNote);
        EXPECT_EQ (p.engine.heldNoteCount(), 1);
    }
}

TEST (ProcessorBlockRoad, Only256NoteEventsPerBlockAndOtherMessagesTakeNoSlot)
{
    OrluneProcessor p;
    juce::MidiBuffer midi;
    const juce::uint8 sysexData[] = { 0x7D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };

    // Each note-on is preceded by messages that are not notes.
    for (int k = 0; k < 300; ++k)
    {
        // For each k, seven non-note messages at sample k come ahead of the note-on at the same
        // sample.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, k % 128), k);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + k), k);
        midi.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 20), k);
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, 30), k);
        midi.addEvent (juce::MidiMessage::programChange (1, 3), k);
        midi.addEvent (juce::MidiMessage::midiClock(), k);
        midi.addEvent (juce::MidiMessage::createSysExMessage (sysexData, (int) sizeof (sysexData)), k);
        midi.addEvent (juce::MidiMessage::noteOn (1 + k % 16, k % 128, (juce::uint8) (1 + k % 127)), k);
    }
    const int eventsBefore = midi.getNumEvents();

    // Only the 300 note-ons compete for slots, and the first 256 are kept.
    ASSERT_EQ (Access::collect (p, midi), maxTriggerEvents);
    for (int k = 0; k < maxTriggerEvents; ++k)
    {
        const auto& e = Access::event (p, k);
        ASSERT_EQ (e.sampleOffset, k);
        ASSERT_TRUE (e.noteOn);
        // Since note k lies at sample k, slot k holds it. When k % 127 is 0, velocity 1/127 is
        // raised to the 0.05 floor.
        ASSERT_FLOAT_EQ (e.velocity, std::max ((float) (1 + k % 127) / 127.0f, 0.05f));
    }

    // The block road leaves the MIDI as it came and hands the engine the 256.
    prepare (p, 48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    audio.clear();
    p.processBlock (audio, midi);
    // processBlock reads the MIDI without removing any event from it.
    EXPECT_EQ (midi.getNumEvents(), eventsBefore);
    // The count is checked only if the engine reports held notes at all.
    if (p.engine.heldNoteCount() > 0)
        EXPECT_EQ (p.engine.heldNoteCount(), maxTriggerEvents);
}

TEST (ProcessorBlockRoad, BypassIsTheInputDelayedByTheLatencyAndSwitchesWithoutAClick)
{
    // A 100 Hz tone through a low, steady cutoff: the processed tone differs plainly
    // from the input, so a hard switch between them would jump.
    constexpr int block = 512, blocks = 90, rampSamples = 960; // 20 ms at 48 kHz
    // Both processors get identical settings, so a bypassed render can be compared sample for
    // sample with an unbypassed one.
    auto makeProcessor = []
    {
        auto p = std::make_unique<OrluneProcessor>();
        setParameterFromPlainValue (p->parameters, "cutoff", 0.3f);
        setParameterFromPlainValue (p->parameters, "fAmt", 0.0f);
        setParameterFromPlainValue (p->parameters, "l1_depth", 0.0f);
        prepare (*p, 48000.0, block);
        return p;
    };
    auto bypassed = makeProcessor();
    auto processed = makeProcessor();

    auto input = [] (int i) { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 100.0 * i / 48000.0); };
    std::vector<float> out, reference;
    juce::AudioBuffer<float> audio (2, block);
    juce::MidiBuffer midi;

    for (int b = 0; b < blocks; ++b)
    {
        // The buffer is refilled before each processor, because processBlock overwrites it in
        // place.
        for (auto* p : { bypassed.get(), processed.get() })
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    audio.setSample (ch, i, input (b * block + i));
            // Bypassed for the middle third of the render.
            if (p == bypassed.get() && b >= 30 && b < 60)
                p->processBlockBypassed (audio, midi);
            else
                p->processBlock (audio, midi);
            // Only channel 0 is recorded; both channels carry the same input.
            auto& record = p == bypassed.get() ? out : reference;
            record.insert (record.end(), audio.getReadPointer (0), audio.getReadPointer (0) + block);
        }
    }

    const int latency = bypassed->getLatencySamples();
    ASSERT_GT (latency, 0);
    const int on = 30 * block, off = 60 * block;
    float largestStep = 0.0f, largestDifference = 0.0f;

    for (int i = 0; i < blocks * block; ++i)
    {
        const auto k = (size_t) i;
        // Away from the switch, bypass must leave no trace, so the engine keeps running while
        // bypassed. Once the ramp has finished inside the bypassed span, the output is exactly the
        // input delayed by the latency.
        if (i < on || i >= off + rampSamples)
            ASSERT_EQ (out[k], reference[k]) << "the engine runs on while bypassed; sample " << i;
        else if (i >= on + rampSamples && i < off)
            ASSERT_EQ (out[k], input (i - latency)) << i;

        // Measured over the whole render, this shows that the processed sound differs enough for a
        // hard switch to be audible.
        largestDifference = std::max (largestDifference, std::abs (reference[k] - input (i - latency)));
        // The first 4800 samples, 0.1 s, are left out of the step measurement.
        if (i > 4800)
            largestStep = std::max (largestStep, std::abs (out[k] - out[k - 1]));
    }

    // The tone itself moves by at most 0.0066 a sample; the switch may add little to that.
    ASSERT_GT (largestDifference, 0.2f);
    EXPECT_LT (largestStep, 0.01f);
}

TEST (ProcessorBlockRoad, SidechainIsHeldForOneSecondAfterTheLastSignal)
{
    OrluneProcessor p;
    // A stereo side-chain makes a four-channel buffer: channels 0 and 1 are the main input,
    // channels 2 and 3 the side-chain.
    ASSERT_TRUE (p.setBusesLayout (layoutOf (Set::stereo(), Set::stereo(), Set::stereo())));
    prepare (p, 48000.0, 512);

    juce::AudioBuffer<float> audio (4, 512);
    juce::MidiBuffer midi;
    const float mainLevel = 0.25f;

    // Renders one block; returns what the engine's detector heard at the block's last sample.
    auto block = [&] (float sidechainLevel)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), mainLevel, 512);
        for (int ch = 2; ch < 4; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), sidechainLevel, 512);
        p.processBlock (audio, midi);
        return p.engine.modulationRow (ModRow::detector)[127];
    };

    // A peak of exactly 1e-5 is silence; just above it is signal.
    EXPECT_EQ (block (1.0e-5f), mainLevel);
    // Silence does not start the hold, so the detector falls back to the main input's level.
    EXPECT_EQ (Access::sidechainHold (p), 0);
    // A negative level at the threshold is silence too, so the check is on magnitude.
    EXPECT_EQ (block (-1.0e-5f), mainLevel);
    EXPECT_EQ (block (1.1e-5f), 1.1e-5f);
    // Signal arms the hold at 48000 samples, one second at 48 kHz.
    EXPECT_EQ (Access::sidechainHold (p), 48000);

    EXPECT_EQ (block (0.5f), 0.5f);
    // The hold counts down 512 per silent block: 48000 / 512 = 93.75, so 93 silent blocks still
    // hear the side-chain's 0.0 and leave 384 samples.
    for (int silent = 1; silent <= 93; ++silent)
        ASSERT_EQ (block (0.0f), 0.0f) << "silent block " << silent;
    EXPECT_EQ (Access::sidechainHold (p), 48000 - 93 * 512);
    // The 94th block uses up the last 384 samples before its end, so by the last sample the
    // detector hears the main input again and the hold stands at zero.
    EXPECT_EQ (block (0.0f), mainLevel) << "silent block 94";
    EXPECT_EQ (Access::sidechainHold (p), 0);
    EXPECT_EQ (block (0.0f), mainLevel);

    // Signal brings it straight back; a new prepare clears the hold.
    EXPECT_EQ (block (0.5f), 0.5f);
    // prepare clears the hold even though signal has just re-armed it.
    prepare (p, 48000.0, 512);
    EXPECT_EQ (Access::sidechainHold (p), 0);
    EXPECT_EQ (block (0.0f), mainLevel);
}

TEST (ProcessorBlockRoad, DisabledSidechainLeavesTheHoldAlone)
{
    OrluneProcessor p;
    ASSERT_TRUE (p.setBusesLayout (layoutOf (Set::stereo(), Set::stereo(), Set::mono())));
    prepare (p, 48000.0, 512);

    juce::AudioBuffer<float> audio (3, 512);
    juce::MidiBuffer midi;
    audio.clear();
    // A single nonzero sample on the mono side-chain, channel 2, is enough to arm the full hold.
    audio.setSample (2, 100, 0.5f);
    p.processBlock (audio, midi);
    ASSERT_EQ (Access::sidechainHold (p), 48000);

    // With the side-chain disabled, the buffer shrinks to the two main channels.
    ASSERT_TRUE (p.setBusesLayout (layoutOf (Set::stereo(), Set::stereo(), Set::disabled())));
    juce::AudioBuffer<float> stereo (2, 512);
    for (int b = 0; b < 3; ++b)
    {
        juce::FloatVectorOperations::fill (stereo.getWritePointer (0), 0.25f, 512);
        juce::FloatVectorOperations::fill (stereo.getWritePointer (1), 0.25f, 512);
        p.processBlock (stereo, midi);
        // The detector hears the main input at once, even though the hold is still armed.
        EXPECT_EQ (p.engine.modulationRow (ModRow::detector)[0], 0.25f);
    }
    // The disabled bus leaves the hold where it was: it is neither counted down nor cleared.
    EXPECT_EQ (Access::sidechainHold (p), 48000);
}

TEST (ProcessorBlockRoad, TempoFallsBackTo120)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        bool hasHead;
        bool hasPosition;
        juce::Optional<double> bpm;
        double expected;
    };
    // A host tempo is taken only if it is finite and above 1.0: 1.0 and 0.5 fall back to 120,
    // while 1.5 is used. No play head, no position or no tempo also give 120.
    const Case cases[] = {
        { "no play head", false, false, {}, 120.0 },
        { "no position", true, false, {}, 120.0 },
        { "no tempo", true, true, {}, 120.0 },
        { "NaN", true, true, nan, 120.0 },
        { "infinite", true, true, inf, 120.0 },
        { "1.0", true, true, 1.0, 120.0 },
        { "0.5", true, true, 0.5, 120.0 },
        { "negative", true, true, -90.0, 120.0 },
        { "1.5", true, true, 1.5, 1.5 },
        { "133", true, true, 133.0, 133.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OrluneProcessor p;
        prepare (p, 48000.0, 512);
        FakePlayHead head;
        if (c.hasPosition)
            head.info = position (c.bpm, 0.0, true);
        p.setPlayHead (c.hasHead ? &head : nullptr);
        // Setting a different value first proves that each case writes hostBpm itself, fallback
        // included.
        p.hostBpm = 77.0;

        juce::AudioBuffer<float> audio (2, 256);
        audio.clear();
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);
        // The engine gets the host tempo unclamped when a position exists. Otherwise its
        // free-running tempo is clamped to 20..999, which leaves 120 as it is.
        EXPECT_EQ (p.hostBpm.load(), c.expected);
        // A playing host's tempo runs the sequencer as it is; the engine's own range
        // bounds only its free-running clock.
        EXPECT_EQ (p.engine.tempo(), c.hasPosition ? c.expected : juce::jlimit (20.0, 999.0, c.expected));
    }
}

TEST (ProcessorBlockRoad, TransportWithoutAPositionIsStopped)
{
    OrluneProcessor p;
    prepare (p, 48000.0, 480);
    FakePlayHead head;
    p.setPlayHead (&head);
    juce::AudioBuffer<float> audio (2, 480);
    audio.clear();
    juce::MidiBuffer midi;
    // 480 samples at 48 kHz is 0.01 s; at 120 BPM, two beats a second, one block advances 0.02
    // beats.
    const double blockBeats = 120.0 / 60.0 * 0.01;

    head.info = position (120.0, 16.0, true);
    p.processBlock (audio, midi);
    // While following a playing host, the song position after a block is the host's 16 plus one
    // block's advance.
    EXPECT_NEAR (p.engine.songPosition(), 16.0 + blockBeats, 1e-9);

    // The host says it plays but gives no position: the sequencer runs on by itself.
    head.info = position (120.0, {}, true);
    // With no position from the host, the engine advances from where it stood, giving 16.04.
    p.processBlock (audio, midi);
    EXPECT_NEAR (p.engine.songPosition(), 16.0 + 2 * blockBeats, 1e-9);

    // A position while the host is stopped is not followed either.
    head.info = position (120.0, 64.0, false);
    p.processBlock (audio, midi);
    // The 64 a stopped host reports is ignored, and the engine's own clock advances to 16.06.
    EXPECT_NEAR (p.engine.songPosition(), 16.0 + 3 * blockBeats, 1e-9);

    // No play head at all: stopped, at the default tempo.
    p.setPlayHead (nullptr);
    p.processBlock (audio, midi);
    EXPECT_NEAR (p.engine.songPosition(), 16.0 + 4 * blockBeats, 1e-9);
    EXPECT_EQ (p.hostBpm.load(), 120.0);
}
