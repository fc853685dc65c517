/*
 * Renders the loaded bundle through the test host and checks the output's shape, finiteness and
 * level. The cases cover several sample rates and block-size lists, a mono input with a shorter
 * sidechain and notes on a stopped transport, and a six-channel layout that must be refused. Two
 * local helpers, allFinite and peak, measure each result. A last test checks the drum loop that
 * every render takes as input.
 */
#include "BundleFixture.h"
#include "TestSignals.h"

namespace
{
// Stops at the first NaN or infinity in any channel; a buffer with no channels or no samples
// counts as finite.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;
    return true;
}

// Largest absolute sample over every channel and the whole length, so a single loud sample on
// either side decides it.
float peak (const juce::AudioBuffer<float>& audio)
{
    return audio.getMagnitude (0, audio.getNumSamples());
}
} // namespace

TEST_F (BundleTest, RendersFiniteAudioAtEveryRateAndBlockSize)
{
    struct Case
    {
        double rate;
        std::vector<int> blocks;
    };

    // Each rate is run with a single block size and with a mixed list of sizes, from one sample to
    // 4096, including odd ones such as 7 and 333.
    const Case cases[] = {
        { 44100.0, { 1 } },
        { 44100.0, { 4096 } },
        { 48000.0, { 512 } },
        { 48000.0, { 1, 7, 4096, 64, 333, 2 } },
        { 96000.0, { 32 } },
        { 96000.0, { 4096, 1, 1000, 128 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, first block " + juce::String (c.blocks.front()));

        // Half a second keeps single-sample blocks quick while crossing many block edges.
        auto input = orlune::host::makeDrumLoop (c.rate, 120.0, 1);
        // Keeping existing content truncates the loop rather than clearing it: at 48000 Hz this
        // leaves 24000 samples.
        input.setSize (2, (int) (c.rate / 2), true);

        orlune::host::RenderSettings settings;
        settings.sampleRate = c.rate;
        settings.blockSizes = c.blocks;

        juce::AudioBuffer<float> output;
        juce::String error;
        ASSERT_TRUE (host->render (input, settings, output, error)) << error;

        EXPECT_EQ (output.getNumChannels(), 2);
        EXPECT_EQ (output.getNumSamples(), input.getNumSamples());
        EXPECT_TRUE (allFinite (output));
        // 1.0e-3 is 60 dB below full scale.
        EXPECT_GT (peak (output), 1.0e-3f) << "the drums come through";
    }
}

TEST_F (BundleTest, RendersMonoWithSidechainStoppedTransportAndNotes)
{
    const double rate = 48000.0;
    auto drums = orlune::host::makeDrumLoop (rate, 120.0, 1);

    juce::AudioBuffer<float> mono (1, drums.getNumSamples());
    mono.copyFrom (0, 0, drums, 0, 0, drums.getNumSamples());

    // The sidechain is half as long as the main input and is taken from the loop's second channel.
    juce::AudioBuffer<float> sidechain (1, drums.getNumSamples() / 2);
    sidechain.copyFrom (0, 0, drums, 1, 0, sidechain.getNumSamples());

    orlune::host::RenderSettings settings;
    settings.sampleRate = rate;
    settings.blockSizes = { 256 };
    settings.playing = false;
    settings.sidechain = &sidechain;
    settings.tailSamples = 4800;
    settings.notes = { { 60, 0, 2400, 1.0f }, { 62, 24000, 26000, 0.5f } };

    juce::AudioBuffer<float> output;
    juce::String error;
    ASSERT_TRUE (host->render (mono, settings, output, error)) << error;

    EXPECT_EQ (output.getNumChannels(), 1);
    // The output runs past the input by the tail: 4800 samples, a tenth of a second at 48000 Hz.
    EXPECT_EQ (output.getNumSamples(), mono.getNumSamples() + 4800);
    EXPECT_TRUE (allFinite (output));
}

TEST_F (BundleTest, RefusesToRenderALayoutItDoesNotSupport)
{
    juce::AudioBuffer<float> sixChannels (6, 1024);
    sixChannels.clear();

    orlune::host::RenderSettings settings;
    juce::AudioBuffer<float> output;
    juce::String error;
    EXPECT_FALSE (host->render (sixChannels, settings, output, error));
    EXPECT_TRUE (error.contains ("does not accept")) << error;
}

TEST (TestSignals, DrumLoopPeaksThreeDecibelsBelowFullScale)
{
    // Every render takes this loop as input: it must reach the plug-in, and the WAV
    // files written from it, unclipped.
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const int bars : { 1, 4 })
        {
            const auto loop = orlune::host::makeDrumLoop (rate, 120.0, bars);
            // A peak within 0.01 dB of -3 dB is a gain of about 0.708, at every rate and for both
            // loop lengths.
            EXPECT_NEAR (juce::Decibels::gainToDecibels (peak (loop)), -3.0f, 0.01f) << rate << " Hz, " << bars << " bars";
        }
}
