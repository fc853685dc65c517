#include "BundleFixture.h"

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
