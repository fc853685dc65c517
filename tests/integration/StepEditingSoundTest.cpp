#include "AudioMeasures.h"
#include "BundleFixture.h"
#include "TestSignals.h"
#include "editor/EditorTestSupport.h"
#include "editor/widgets/StepBank.h"
#include "processor/OrluneProcessor.h"

namespace
{
constexpr double rate = 48000.0;

juce::MemoryBlock hostStateOf (OrluneProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return orlune::host::wrapComponentState (chunk);
}

// Level of the signal's slope: how much treble there is, in dB.
float trebleDb (const juce::AudioBuffer<float>& audio)
{
    juce::AudioBuffer<float> slope (audio.getNumChannels(), audio.getNumSamples() - 1);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i + 1 < audio.getNumSamples(); ++i)
            slope.setSample (ch, i, audio.getSample (ch, i + 1) - audio.getSample (ch, i));
    return measures::toDecibels (measures::rms (slope));
}
} // namespace

// A user draws lane 1, which moves the cutoff, to the top of all sixteen sliders on the
// step editor of an editor-side processor; the project saves that state, and the real
// bundle, given it, plays the drum loop far brighter than with the program as it was.
TEST_F (BundleTest, DrawingTheCutoffLaneOnTheStepBankChangesWhatThePluginPlays)
{
    OrluneProcessor untouched, edited;
    {
        ol::ui::StepBank bank (edited);
        const juce::Point<float> start (18.0f, 458.0f - 420.0f);
        const editortest::Mouse mouse { bank, start };
        bank.mouseDown (mouse.at (start));
        bank.mouseDrag (mouse.at ({ 18.0f + 28.0f * 6.0f, 30.0f }));
        bank.mouseDrag (mouse.at ({ 18.0f + 28.0f * 15.0f, 20.0f }));
        bank.mouseUp (mouse.at ({ 18.0f + 28.0f * 15.0f, 20.0f }));
    }
    for (int s = 0; s < 16; ++s)
        ASSERT_EQ (edited.pattern.lanes[0].layers[PatternLayer::value][s].load(), 1.0f) << "step " << s + 1;

    const auto loop = orlune::host::makeDrumLoop (rate, 120.0, 2);
    const auto play = [&] (OrluneProcessor& source)
    {
        juce::String error;
        auto instance = orlune::host::PluginHost::load (bundle(), error);
        EXPECT_NE (instance, nullptr) << error;
        juce::AudioBuffer<float> out;
        if (instance == nullptr)
            return out;
        EXPECT_TRUE (instance->setState (hostStateOf (source)));
        orlune::host::RenderSettings settings;
        settings.sampleRate = rate;
        EXPECT_TRUE (instance->render (loop, settings, out, error)) << error;
        return out;
    };

    const auto before = play (untouched);
    const auto after = play (edited);
    ASSERT_TRUE (measures::allFinite (after));

    // The lane's steps now lift the cutoff by its whole depth, 27 semitones, not by the
    // program's 5 to 27: the hats and the snare's rattle come through.
    EXPECT_GT (trebleDb (after), trebleDb (before) + 6.0f) << trebleDb (after) << " against " << trebleDb (before) << " dB";
    EXPECT_GT (measures::rms (after), measures::rms (before)) << "and the loop is louder for it";
}
