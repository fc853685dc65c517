#include "BundleFixture.h"
#include "TestSignals.h"

#include <juce_dsp/juce_dsp.h>

// The engine runs its saturation at twice the rate through this oversampler, and the
// host must be told its delay to line the plug-in up with other tracks.
static int oversamplerLatency()
{
    juce::dsp::Oversampling<float> oversampler (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                true, true);
    // With integer latency asked for, the fractional part is padded out when processing
    // is set up.
    oversampler.initProcessing (512);
    return (int) std::lround (oversampler.getLatencyInSamples());
}

TEST_F (BundleTest, ReportsTheOversamplerLatencyAfterPrepare)
{
    const int expected = oversamplerLatency();
    ASSERT_GT (expected, 0);

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        host->prepare (rate, 512);
        EXPECT_EQ (host->latencySamples(), expected) << rate << " Hz";
        host->release();
    }
}

TEST_F (BundleTest, BypassedAudioIsTheInputDelayedByTheReportedLatency)
{
    auto* bypass = plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);

    const double rate = 48000.0;
    const auto input = orlune::host::makeDrumLoop (rate, 120.0, 1);
    orlune::host::RenderSettings settings;
    settings.sampleRate = rate;
    settings.blockSizes = { 480 };

    juce::AudioBuffer<float> output;
    juce::String error;
    ASSERT_TRUE (host->render (input, settings, output, error)) << error;

    // Past the 20 ms crossfade into the bypass, every sample is the input's, one latency late.
    const int latency = host->latencySamples();
    EXPECT_EQ (latency, oversamplerLatency());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = (int) (0.02 * rate); i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i - latency)) << "channel " << ch << ", sample " << i;
}
