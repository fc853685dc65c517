// The step editor, the response display and the meter on the panel: where they sit and
// stack, and how the panel's tick keeps them moving with what the processor plays.

#include "EditorTestSupport.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::Panel;

namespace
{
// Plays blocks of a steady stereo tone through the processor, as a host's audio thread
// would between two ticks of the panel.
void play (OrluneProcessor& processor, int blocks, float level)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, level * std::sin (0.0625f * (float) (b * 512 + i)));
        processor.processBlock (buffer, midi);
    }
}
} // namespace

TEST (PanelDisplays, SitWhereTheLayoutPutsThemWithTheStepEditorOnTop)
{
    OrluneProcessor processor;
    Panel panel (processor);

    EXPECT_EQ (panel.getScope().getBounds(), juce::Rectangle<int> (78, 128, 236, 228));
    EXPECT_EQ (panel.getVuMeter().getBounds(), juce::Rectangle<int> (1205, 713, 94, 60));
    EXPECT_EQ (panel.getStepBank().getBounds(), juce::Rectangle<int> (500, 420, 456, 300));

    const int last = panel.getNumChildComponents() - 1;
    EXPECT_EQ (panel.getIndexOfChildComponent (&panel.getStepBank()), last);
    EXPECT_EQ (panel.getIndexOfChildComponent (&panel.getVuMeter()), last - 1);
    EXPECT_EQ (panel.getIndexOfChildComponent (&panel.getScope()), last - 2);
    EXPECT_TRUE (panel.getScope().isVisible() && panel.getVuMeter().isVisible() && panel.getStepBank().isVisible());
    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getTimerInterval(), 33);
}

TEST (PanelDisplays, TheNeedleRisesWithTheSoundAndFallsInSilence)
{
    OrluneProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    Panel panel (processor);
    auto& needle = panel.getVuMeter().position;
    EXPECT_NEAR (needle, -0.04f * 0.22f, 1.0e-6f) << "the first tick, at silence, lets it sink";

    float highest = needle;
    for (int tick = 0; tick < 20; ++tick)
    {
        play (processor, 3, 0.5f);
        panel.timerCallback();
        highest = std::max (highest, needle);
    }
    EXPECT_GT (highest, 0.5f) << "a tone at -6 dBFS swings the needle past the middle";

    const float loud = needle;
    play (processor, 3, 0.0f);
    panel.timerCallback();
    EXPECT_LT (needle, loud);
    for (int tick = 0; tick < 60; ++tick)
    {
        play (processor, 3, 0.0f);
        panel.timerCallback();
    }
    EXPECT_LT (needle, 0.0f) << "and back at rest below the scale after two seconds of silence";
}

TEST (PanelDisplays, TheStepLedsFollowTheLaneAsItPlays)
{
    OrluneProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    Panel panel (processor);

    // Which column's LED is brightest on the panel after a tick.
    const auto brightestLed = [&]
    {
        panel.timerCallback();
        const auto image = panel.createComponentSnapshot ({ 500, 420, 456, 30 }, true, 1.0f);
        int best = -1;
        float brightest = -1.0f;
        for (int k = 0; k < 16; ++k)
            if (const float b = image.getPixelAt (18 + 28 * k, 12).getPerceivedBrightness(); b > brightest)
            {
                brightest = b;
                best = k;
            }
        return best;
    };

    // Lane 1 runs in sixteenths, an eighth of a second at 120 BPM: 12 blocks of 512.
    int moves = 0, previous = brightestLed();
    for (int tick = 0; tick < 8; ++tick)
    {
        play (processor, 12, 0.1f);
        const int playing = processor.engine.readout.laneStep[0].load() % 16;
        const int shown = brightestLed();
        EXPECT_EQ (shown, playing) << "tick " << tick;
        moves += shown != previous ? 1 : 0;
        previous = shown;
    }
    EXPECT_GE (moves, 6) << "the light walks along the steps";
}

// A real window at scale 0.75: a press and a drag over the step editor's sliders reach it
// through the editor's scale and draw the lane.
TEST (PanelDisplays, DrawingOnTheStepEditorInAScaledWindow)
{
    OrluneProcessor processor;
    resetPattern (processor.pattern);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setSize (1020, 600);
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr) << "needs a display (run under xvfb-run)";

    juce::int64 time = juce::Time::currentTimeMillis();
    const auto send = [&] (int panelX, int panelY, bool down)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                { (float) panelX * 0.75f, (float) panelY * 0.75f },
                                down ? juce::ModifierKeys::leftButtonModifier : 0, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time += 50);
    };

    // Press at column 3 on the slider's top, drag to column 8 at three quarters: the drag
    // writes every column from the last event's to its own.
    send (518 + 28 * 3, 458, false);
    send (518 + 28 * 3, 458, true);
    send (518 + 28 * 8, 501, true);
    send (518 + 28 * 8, 501, false);

    const auto& values = processor.pattern.lanes[0].layers[PatternLayer::value];
    EXPECT_EQ (values[2].load(), 0.5f);
    for (int k = 3; k <= 8; ++k)
        EXPECT_NEAR (values[k].load(), 0.75f, 0.01f) << "the drag filled column " << k << ", the pressed one too";
    EXPECT_EQ (values[9].load(), 0.5f);
    EXPECT_EQ (processor.presetIndex, -1);
}
