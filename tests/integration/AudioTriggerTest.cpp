#include "AudioMeasures.h"
#include "BundleFixture.h"
#include "HostedParameters.h"
#include "ProgramState.h"
#include "TestSignals.h"

namespace
{
constexpr double rate = 48000.0;

// The generated loop's kicks, on beats 1 and 3 of its one bar at 120 BPM.
constexpr double kickTimes[] = { 0.0, 1.0 };

int programIndex (const juce::String& name)
{
    for (int i = 0; i < orlune::host::numPrograms(); ++i)
        if (orlune::host::programName (i) == name)
            return i;
    return -1;
}

// Samples from `expected` (seconds, before latency) to the first sample after `searchFrom`
// whose magnitude exceeds threshold in any channel; -1 when none does.
int onsetDelay (const juce::AudioBuffer<float>& audio, int latency, double searchFrom, double expected, float threshold)
{
    for (int i = (int) std::lround (searchFrom * rate) + latency; i < audio.getNumSamples(); ++i)
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            if (std::abs (audio.getSample (ch, i)) > threshold)
                return i - ((int) std::lround (expected * rate) + latency);
    return -1;
}
} // namespace

// Drum Pluck fires its filter envelope from hits in the input. The loop is played a 32nd
// note off the sequencer's grid, so a lane step firing the envelope would show up 62.5 ms
// away from the kicks. Rendering again with no envelope amount isolates what the envelope
// adds: a pluck starting on each kick and gone well before the next sixteenth after it.
TEST_F (BundleTest, DrumPluckOpensTheFilterOnEachKickOfTheInput)
{
    const int program = programIndex ("Drum Pluck");
    ASSERT_GE (program, 0);
    const auto loop = orlune::host::makeDrumLoop (rate, 120.0, 1);

    orlune::host::RenderSettings settings;
    settings.startPpq = 0.125;

    auto render = [&] (float filterEnvAmount)
    {
        EXPECT_TRUE (host->setState (orlune::host::makeProgramState (program)));
        if (filterEnvAmount >= 0.0f)
            EXPECT_TRUE (setHostedParameter (plugin(), "fAmt", filterEnvAmount));

        juce::AudioBuffer<float> out;
        juce::String error;
        EXPECT_TRUE (host->render (loop, settings, out, error)) << error;
        return out;
    };

    const auto plucked = render (-1.0f);
    const auto unplucked = render (0.0f);
    ASSERT_EQ (plucked.getNumSamples(), unplucked.getNumSamples());

    const auto pluck = measures::difference (plucked, unplucked);
    const int latency = host->latencySamples();

    for (const double kick : kickTimes)
    {
        SCOPED_TRACE ("kick at " + juce::String (kick) + " s");

        const float during = measures::rmsBetween (pluck, rate, latency, kick, kick + 0.02);
        const float plain = measures::rmsBetween (unplucked, rate, latency, kick, kick + 0.02);
        EXPECT_GT (during, 0.5f * plain) << "the opened filter is plainly heard on the kick";

        const int delay = onsetDelay (pluck, latency, std::max (kick - 0.03, 0.0), kick, 1.0e-3f);
        EXPECT_GE (delay, 0) << "nothing opens the filter before the kick";
        EXPECT_LE (delay, 96) << "the filter opens within 2 ms of the kick";

        const float later = measures::rmsBetween (pluck, rate, latency, kick + 0.15, kick + 0.3);
        EXPECT_LT (later, 1.0e-3f * during) << "the pluck has died away before the next steps of the grid";
    }
}

// With vca at 1 the amp envelope gates the whole wet signal, so a held chord is heard only
// after hits. The chord never changes while the drums play in the side-chain; once the
// side-chain has been silent for over a second, the chord's own onsets fire instead.
TEST_F (BundleTest, SidechainHitsGateAHeldInputAndMainInputTakesOverAfterASilentSecond)
{
    // The chord has two long rests; each restart is a hit when the detector hears the chord.
    // The first restart falls while the silent side-chain is still held, the second after.
    constexpr double heldRestart = 2.5, fallbackRestart = 3.6;
    auto main = orlune::host::makeMinorChord (rate, 4.2);
    for (const double restart : { heldRestart, fallbackRestart })
        main.clear ((int) std::lround ((restart - 0.6) * rate), (int) std::lround (0.6 * rate));

    const auto sidechain = orlune::host::makeDrumLoop (rate, 120.0, 1);  // silent from 2 s on

    ASSERT_TRUE (host->setState (orlune::host::makeProgramState (programIndex ("Init"))));
    ASSERT_TRUE (setHostedParameter (plugin(), "trigSrc", 2.0f));  // Audio
    ASSERT_TRUE (setHostedParameter (plugin(), "vca", 1.0f));

    orlune::host::RenderSettings settings;
    settings.sidechain = &sidechain;

    juce::AudioBuffer<float> out;
    juce::String error;
    ASSERT_TRUE (host->render (main, settings, out, error)) << error;
    ASSERT_TRUE (measures::allFinite (out));
    const int latency = host->latencySamples();

    const float chordLevel = measures::rms (main, 0, (int) rate);

    for (const double kick : kickTimes)
    {
        SCOPED_TRACE ("side-chain kick at " + juce::String (kick) + " s");

        const float open = measures::rmsBetween (out, rate, latency, kick + 0.01, kick + 0.06);
        EXPECT_GT (open, 0.3f * chordLevel) << "the chord comes through after the hit";

        const int delay = onsetDelay (out, latency, std::max (kick - 0.05, 0.0), kick, 0.01f);
        EXPECT_GE (delay, 0);
        EXPECT_LE (delay, 240) << "the gate opens within 5 ms of the side-chain's kick";

        const float closed = measures::rmsBetween (out, rate, latency, kick + 0.2, kick + 0.24);
        EXPECT_LT (closed, 1.0e-3f * chordLevel) << "the gate has shut again with the chord still playing";
    }

    const float whileHeld = measures::rmsBetween (out, rate, latency, heldRestart, heldRestart + 0.1);
    EXPECT_LT (whileHeld, 1.0e-3f * chordLevel) << "the chord's restart is ignored while the silent side-chain is held";

    const float afterFallback = measures::rmsBetween (out, rate, latency, fallbackRestart + 0.01, fallbackRestart + 0.06);
    EXPECT_GT (afterFallback, 0.3f * chordLevel) << "the chord's own restart opens the gate";

    const int delay = onsetDelay (out, latency, fallbackRestart - 0.05, fallbackRestart, 0.01f);
    EXPECT_GE (delay, 0);
    EXPECT_LE (delay, 240) << "the gate opens within 5 ms of the chord's restart";
}
