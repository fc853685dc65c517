#include "AudioMeasures.h"
#include "BundleFixture.h"
#include "ProgramState.h"
#include "TestSignals.h"

namespace
{
constexpr double rate = 48000.0;

// Each program, through the real bundle, from a drum loop and from a held chord with the
// transport playing at 120 BPM. Program index is the test's parameter, so ctest runs them
// side by side.
class FactoryProgramSound : public BundleTest, public ::testing::WithParamInterface<int>
{
protected:
    // Renders input through an instance that has rendered nothing yet, given the program.
    juce::AudioBuffer<float> renderWith (orlune::host::PluginHost& fresh, const juce::AudioBuffer<float>& input)
    {
        EXPECT_TRUE (fresh.setState (orlune::host::makeProgramState (GetParam())));

        orlune::host::RenderSettings settings;
        settings.sampleRate = rate;
        settings.bpm = 120.0;
        settings.blockSizes = { 512 };

        juce::AudioBuffer<float> output;
        juce::String error;
        EXPECT_TRUE (fresh.render (input, settings, output, error)) << error;
        return output;
    }

    void checkSound (const juce::AudioBuffer<float>& input)
    {
        const auto first = renderWith (*host, input);
        ASSERT_EQ (first.getNumSamples(), input.getNumSamples());
        ASSERT_TRUE (measures::allFinite (first));

        // Heavy gating and resonant band-passes leave far less than the input, but every
        // program should still be plainly audible, within 35 dB of the input's level; the
        // soft limiter and the output level range keep peaks near full scale.
        const float level = measures::rms (first);
        EXPECT_GT (measures::toDecibels (level), measures::toDecibels (measures::rms (input)) - 35.0f)
            << measures::toDecibels (level) << " dB RMS";
        EXPECT_LE (measures::peak (first), 2.0f);

        juce::String error;
        auto another = orlune::host::PluginHost::load (bundle(), error);
        ASSERT_NE (another, nullptr) << error;
        const auto second = renderWith (*another, input);
        EXPECT_EQ (measures::firstDifference (first, second), -1) << "first sample that differs between two renders";
    }
};

std::string programTestName (const ::testing::TestParamInfo<int>& info)
{
    auto name = juce::String (info.param).paddedLeft ('0', 2) + "_" + orlune::host::programName (info.param);
    return name.retainCharacters ("0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").toStdString();
}
} // namespace

TEST_P (FactoryProgramSound, DrumLoopComesOutAudibleBoundedAndRepeatable)
{
    checkSound (orlune::host::makeDrumLoop (rate, 120.0, 1));
}

TEST_P (FactoryProgramSound, HeldChordComesOutAudibleBoundedAndRepeatable)
{
    checkSound (orlune::host::makeMinorChord (rate, 2.0));
}

INSTANTIATE_TEST_SUITE_P (EveryProgram, FactoryProgramSound, ::testing::Range (0, orlune::host::numPrograms()),
                          programTestName);
