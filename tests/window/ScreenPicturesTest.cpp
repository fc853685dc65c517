// What the editor's window shows after changes that repaint only part of it, read off the
// display server: the same as the panel drawn whole.

#include "EditorOnScreen.h"
#include "editor/EditorSize.h"
#include "processor/ParameterLayout.h"
#include "support/ScreenWindows.h"

#include <cmath>

namespace
{
// Drawn in the smaller clip of a repaint, a stroke's smoothing and an image's resampling may
// land a few levels from the same drawn whole; what is left over from before, or art
// resampled from another scale, is tens of levels off.
constexpr int levels = 4;

// Pixels whose colours lie more than `levels` apart in any channel, in two pictures of one
// size.
int pixelsApart (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || a.getBounds() != b.getBounds())
        return std::max (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());
    int apart = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            apart += editortest::largestChannelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y)) > levels ? 1 : 0;
    return apart;
}

class ScreenPictures : public EditorOnScreen
{
protected:
    void SetUp() override
    {
        EditorOnScreen::SetUp();
        // Off the window: a control under the pointer would explain itself in the help window.
        if (! HasFatalFailure())
            input.moveTo ({ 5, 5 });
    }

    // Runs the message loop until the meter's needle, which sinks to its rest as the editor
    // opens, has stopped.
    void untilTheNeedleRests() const
    {
        for (int waited = 0; waited < 3000; waited += 200)
        {
            const float before = access->vuMeter().position;
            testsupport::RealInput::pump (200);
            if (access->vuMeter().position == before)
                return;
        }
    }

    juce::Rectangle<int> areaOf (const juce::Component& c) const { return editor->getLocalArea (&c, c.getLocalBounds()); }

    juce::Image onScreen (juce::Rectangle<int> area) const
    {
        return testsupport::captureScreen (area + editor->getScreenPosition());
    }

    juce::Image drawnWhole (juce::Rectangle<int> area) const { return editor->createComponentSnapshot (area, true, 1.0f); }

    // Runs the message loop until the editor drawn whole shows an area otherwise than it
    // did: the panel's tick has taken in a change there.
    bool untilDrawnOtherwise (juce::Rectangle<int> area, const juce::Image& before) const
    {
        return testsupport::RealInput::pumpUntil ([&] { return pixelsApart (drawnWhole (area), before) > 0; }, 3000);
    }

    // The pixels in an area of the editor that the screen shows otherwise than the editor
    // drawn whole: once the screen has caught up, within a few seconds, none.
    int staleOnScreen (juce::Rectangle<int> area) const
    {
        int stale = 0;
        testsupport::RealInput::pumpUntil ([&]
        {
            stale = pixelsApart (onScreen (area), drawnWhole (area));
            return stale == 0;
        }, 3000);
        return stale;
    }
};

// The note of a frequency, as the engine publishes filter A's cutoff.
float noteOfHz (float hz)
{
    return 69.0f + 12.0f * std::log2 (hz / 440.0f);
}
} // namespace

// The lamps, the meter's glass and the display's glass are drawn once for the device's
// resolution: opened small and enlarged, the window shows them drawn afresh for the new
// size, not the small ones blown up.
TEST_F (ScreenPictures, AWindowEnlargedShowsThePanelAsOneOpenedAtThatSize)
{
    const auto large = ol::ui::editorSizeForScale (1.5);
    openEditor (large);
    untilTheNeedleRests();
    ASSERT_EQ (staleOnScreen (editor->getLocalBounds()), 0) << "opened at 1.5";
    const auto opened = onScreen (editor->getLocalBounds());

    // Enlarged as a host or window manager does, through the server.
    openEditor (ol::ui::editorSizeForScale (0.6));
    untilTheNeedleRests();
    const auto window = (testsupport::NativeWindow) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();
    testsupport::resizeWindow (window, large.x, large.y);
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return editor->getBounds().getWidth() == large.x; }));

    juce::Image enlarged;
    testsupport::RealInput::pumpUntil ([&]
    {
        enlarged = onScreen (editor->getLocalBounds());
        return pixelsApart (enlarged, opened) == 0;
    }, 3000);

    const struct { const char* what; const juce::Component& c; } parts[] = {
        { "a lane lamp", access->laneLamp (0) },
        { "an envelope lamp", access->filterEnvLamp() },
        { "the meter", access->vuMeter() },
        { "the response display", access->scope() },
    };
    for (const auto& part : parts)
    {
        const auto area = areaOf (part.c);
        EXPECT_EQ (pixelsApart (enlarged.getClippedImage (area), opened.getClippedImage (area)), 0) << part.what;
    }
    EXPECT_EQ (pixelsApart (enlarged, opened), 0) << "the whole window";
}

// A click on another lane's key moves the display's step ticks to that lane's steps: none of
// the old lane's are left.
TEST_F (ScreenPictures, ALaneSwitchLeavesNoneOfTheOldLanesTicks)
{
    // Lanes 1 and 2 both move the cutoff, by steps of their own; the editor opens on them.
    editortest::param (processor, "l2_dest").setValueNotifyingHost (0.0f);
    editortest::param (processor, "l2_depth").setValueNotifyingHost (1.0f);
    auto& lanes = processor.pattern.lanes;
    for (int k = 0; k < numSteps; ++k)
        lanes[1].layers[PatternLayer::value][k].store (1.0f - lanes[0].layers[PatternLayer::value][k].load());
    openEditor ({ 1360, 800 });
    const auto display = areaOf (access->scope());
    ASSERT_EQ (staleOnScreen (display), 0);
    const auto lane1 = drawnWhole (display);

    input.click (centreOf (access->laneKey (1)));
    ASSERT_EQ (processor.selectedLane.load(), 1);
    ASSERT_TRUE (untilDrawnOtherwise (display, lane1)) << "lane 2's ticks stand elsewhere";
    EXPECT_EQ (staleOnScreen (display), 0);
}

// The readout at the right of the display's title narrows as the cutoff falls below 1 kHz;
// nothing of the wider text is left beside it.
TEST_F (ScreenPictures, ANarrowerReadoutLeavesNothingOfTheOldText)
{
    // The engine's cutoff, as a playing program moves it with the knob left alone (a turn
    // of the knob redraws the whole display).
    auto& cutoff = processor.engine.readout.cutoffNoteA;
    const auto display = areaOf (access->scope());

    const auto showAt = [&] (float hz, const char* text)
    {
        ASSERT_EQ (formatFrequency (noteToHz (noteOfHz (hz))), text);
        const auto before = drawnWhole (display);
        cutoff.store (noteOfHz (hz));
        ASSERT_TRUE (untilDrawnOtherwise (display, before)) << text;
    };

    ASSERT_NO_FATAL_FAILURE (showAt (1020.0f, "1.02 kHz"));
    ASSERT_EQ (staleOnScreen (display), 0);
    ASSERT_NO_FATAL_FAILURE (showAt (998.0f, "998 Hz"));
    EXPECT_EQ (staleOnScreen (display), 0);
}
