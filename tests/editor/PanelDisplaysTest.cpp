// The step editor, the response display and the meter on the panel: where they sit and
// stack, and how the panel's tick keeps them moving with what the processor plays.

#include "EditorTestSupport.h"
#include "editor/EditorSize.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"
#include "PanelTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace editortest;
using ol::ui::Panel;
using ol::ui::PanelTestAccess;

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

// The processor's editor opened at a scale of the panel.
std::unique_ptr<juce::AudioProcessorEditor> openAtScale (OrluneProcessor& processor, double scale)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    const auto size = ol::ui::editorSizeForScale (scale);
    editor->setSize (size.x, size.y);
    return editor;
}

Panel& panelOf (juce::AudioProcessorEditor& editor)
{
    return *dynamic_cast<OrluneEditor&> (editor).getPanel();
}

// Paints the editor over a picture within a region, as a window repaints it.
void paintOver (juce::Component& editor, juce::Image& picture, const juce::RectangleList<int>& region)
{
    juce::Graphics g (picture);
    g.reduceClipRegion (region);
    editor.paintEntireComponent (g, true);
}

// The editor painted whole into a picture of its size.
juce::Image paintWhole (juce::Component& editor)
{
    juce::Image picture (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    paintOver (editor, picture, juce::RectangleList<int> (editor.getLocalBounds()));
    return picture;
}
} // namespace

TEST (PanelDisplays, SitWhereTheLayoutPutsThemWithTheStepEditorOnTop)
{
    OrluneProcessor processor;
    Panel panel (processor);
    const PanelTestAccess access { panel };

    EXPECT_EQ (access.scope().getBounds(), juce::Rectangle<int> (78, 128, 236, 228));
    EXPECT_EQ (access.vuMeter().getBounds(), juce::Rectangle<int> (1205, 713, 94, 60));
    EXPECT_EQ (access.stepBank().getBounds(), juce::Rectangle<int> (500, 420, 456, 300));

    // Over the displays, the step editor last of all (the stacking order itself is the
    // furniture test's).
    const int last = panel.getNumChildComponents() - 1;
    EXPECT_EQ (panel.getIndexOfChildComponent (&access.stepBank()), last);
    EXPECT_EQ (panel.getIndexOfChildComponent (&access.vuMeter()), last - 1);
    EXPECT_EQ (panel.getIndexOfChildComponent (&access.scope()), last - 2);
    EXPECT_EQ (panel.getIndexOfChildComponent (&access.tempoDisplay()), last - 3);

    // A click on the step editor's keys reaches it; the displays let clicks through.
    panel.setVisible (true);
    EXPECT_EQ (panel.getComponentAt (518 + 28 * 5, 689), &access.stepBank());
    EXPECT_EQ (panel.getComponentAt (200, 240), &panel);
    EXPECT_EQ (panel.getComponentAt (1250, 740), &panel);
}

// The response display keeps the face under it in its own layer, so a tick repaints it
// without the panel: over a picture of something else it still fills its whole region,
// and it looks as it did drawn over the panel, exactly where it sits on whole pixels.
TEST (PanelDisplays, TheDisplayRepaintsAloneAndLooksAsOverThePanel)
{
    struct Case
    {
        double scale;
        int levels;  // the most it may differ from the display drawn over the panel: the face
                     // under it is resampled twice where it sits between pixels
    };
    for (const auto& c : { Case { 1.0, 0 }, Case { 0.6, 16 }, Case { 0.75, 16 }, Case { 1.5, 16 } })
    {
        SCOPED_TRACE (c.scale);
        OrluneProcessor processor;
        auto editor = openAtScale (processor, c.scale);
        auto& scope = PanelTestAccess { panelOf (*editor) }.scope();
        ASSERT_TRUE (scope.isOpaque());

        const auto paint = [&] (juce::Rectangle<int> region, juce::Colour under)
        {
            juce::Image picture (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
            juce::Graphics (picture).fillAll (under);
            paintOver (*editor, picture, juce::RectangleList<int> (region));
            return picture;
        };

        const auto area = editor->getLocalArea (&scope, scope.getLocalBounds());
        const auto whole = paint (editor->getLocalBounds(), juce::Colours::magenta);
        const auto alone = paint (area, juce::Colours::magenta);
        scope.setBackdrop (nullptr);  // drawn over the panel's own pixels
        const auto overPanel = paint (editor->getLocalBounds(), juce::Colours::magenta);

        int holes = 0, largest = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                // The second paint may be the copy of a still display, a level off here and
                // there where a curve's edge rounds apart; a hole shows the magenta.
                holes += largestChannelDifference (alone.getPixelAt (x, y), whole.getPixelAt (x, y)) > 1 ? 1 : 0;
                largest = std::max (largest, largestChannelDifference (whole.getPixelAt (x, y), overPanel.getPixelAt (x, y)));
            }
        EXPECT_EQ (holes, 0);
        EXPECT_LE (largest, c.levels);
    }
}

TEST (PanelDisplays, TheStepEditorIsRedrawnOnlyWhenWhatItShowsChanged)
{
    OrluneProcessor processor;
    resetPattern (processor.pattern);
    auto& lanes = processor.pattern.lanes;
    lanes[2].layers[4][16].store (0.9f);  // lane 3 shows something of its own on page 2, layer 5
    Panel panel (processor);
    auto& counter = RepaintCounter::install (PanelTestAccess { panel }.stepBank());
    const auto redrawnAfter = [&] (const std::function<void()>& change)
    {
        change();
        panel.timerCallback();
        const bool redrawn = counter.count > 0;
        counter.count = 0;
        return redrawn;
    };

    const struct { const char* what; std::function<void()> change; bool redrawn; } cases[] = {
        { "nothing", [] {}, false },
        { "lane 1 plays a new step", [&] { processor.engine.readout.laneStep[0].store (5); }, true },
        { "lane 2 plays one", [&] { processor.engine.readout.laneStep[1].store (9); }, false },
        { "a value moves by less than 1/4096", [&] { lanes[0].layers[0][3].store (0.5f + 0.4f / 4096.0f); }, false },
        { "a value moves", [&] { lanes[0].layers[0][3].store (0.25f); }, true },
        { "a step on the other page", [&] { lanes[0].layers[0][20].store (0.1f); }, false },
        { "the other page", [&] { processor.stepPage.store (1); }, true },
        { "another layer", [&] { processor.editLayer.store (4); }, true },
        { "another lane", [&] { processor.selectedLane.store (2); }, true },
        { "a step beyond the lane's end switched off", [&] { lanes[2].stepOn[17].store (false); }, false },
        { "the lane made 32 steps long", [&] { param (processor, "l3_steps").setValueNotifyingHost (1.0f); }, true },
        { "a step switched off", [&] { lanes[2].stepOn[18].store (false); }, true },
        { "a program", [&] { processor.applyPreset (3); }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (redrawnAfter (c.change), c.redrawn) << c.what;
}

// A tick repaints the response display only where it draws differently: while a program
// plays, the curve's moving stretches and the readout; on a change of status, the footer;
// on a lane's step, the whole display; while nothing moves, nothing. What is on the screen
// after each tick is the display drawn whole from what the tick read.
TEST (PanelDisplays, ATickRepaintsWhereTheDisplayMovedAndLeavesItAsDrawnWhole)
{
    // A transport at 120 BPM that moves on with every block played.
    struct Transport : public juce::AudioPlayHead
    {
        double ppq = 0.0;
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (120.0);
            info.setPpqPosition (ppq);
            info.setIsPlaying (true);
            return info;
        }
    };
    constexpr int acidLine = 13;

    // Drawn in the smaller clip of a repaint, a stroke's smoothing and an image's resampling
    // may land a few levels from the same drawn whole; a stale curve, readout or footer is
    // tens of levels off.
    constexpr int levels = 4;
    for (const double scale : { 1.0, 0.75, 1.5, 0.6 })
    {
        SCOPED_TRACE (scale);
        OrluneProcessor processor;
        Transport transport;
        processor.setPlayHead (&transport);
        processor.prepareToPlay (48000.0, 512);
        processor.applyPreset (acidLine);
        auto editor = openAtScale (processor, scale);
        auto& panel = panelOf (*editor);
        auto& scope = PanelTestAccess { panel }.scope();
        const auto area = editor->getLocalArea (&scope, scope.getLocalBounds());
        panel.timerCallback();

        auto screen = paintWhole (*editor);
        auto& recorder = RepaintCounter::install (scope);

        // One tick: what it asked to repaint is painted over the screen, which then must
        // look as the display painted whole; returns the share of the display repainted.
        const auto tick = [&] (const char* what)
        {
            SCOPED_TRACE (what);
            recorder.regions.clear();
            panel.timerCallback();
            juce::RectangleList<int> redrawn;
            for (const auto& r : recorder.regions)
                redrawn.add (editor->getLocalArea (&scope, r).getIntersection (area));
            paintOver (*editor, screen, redrawn);

            const auto whole = paintWhole (*editor);
            int stale = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    stale += largestChannelDifference (screen.getPixelAt (x, y), whole.getPixelAt (x, y)) > levels ? 1 : 0;
            EXPECT_EQ (stale, 0) << "pixels left as they were where the display moved";

            long pixels = 0;
            for (const auto& r : redrawn)
                pixels += (long) r.getWidth() * r.getHeight();
            return (double) pixels / (double) (area.getWidth() * area.getHeight());
        };

        EXPECT_EQ (tick ("nothing moved"), 0.0);

        // Acid Line's filter envelope moves the cutoff on every tick while it plays.
        double largest = 0.0, total = 0.0;
        int moving = 0;
        for (int t = 0; t < 24; ++t)
        {
            play (processor, 3, 0.25f);
            transport.ppq += 3 * 512 / 48000.0 * 2.0;
            const double share = tick ("playing");
            largest = std::max (largest, share);
            total += share;
            moving += share > 0.0 ? 1 : 0;
        }
        EXPECT_GT (moving, 12) << "the curve moves while the program plays";
        EXPECT_LT (total / 24.0, 0.5) << "mostly the stretches of the curve that moved";
        EXPECT_LT (largest, 1.0);

        PanelTestAccess { panel }.statusLine().show ("DRIVE 40%");
        const double status = tick ("the status line");
        EXPECT_GT (status, 0.0);
        EXPECT_LT (status, 0.25) << "the footer alone";
        processor.pattern.lanes[0].layers[0][2].store (0.9f - processor.pattern.lanes[0].layers[0][2].load());
        EXPECT_GT (tick ("a step of the lane that moves the cutoff"), 0.95);
        processor.setPlayHead (nullptr);
    }
}

// A tick redraws only the columns that changed, or only their LEDs where nothing else did,
// and the panel drawn over just those looks as the whole panel drawn afresh, at any scale.
TEST (PanelDisplays, TheColumnsATickRedrawsLookAsTheWholeBankDrawn)
{
    for (const double scale : { 1.0, 0.75, 1.5 })
    {
        SCOPED_TRACE (scale);
        OrluneProcessor processor;
        resetPattern (processor.pattern);
        processor.pattern.lanes[0].stepOn[6].store (false);
        auto editor = openAtScale (processor, scale);
        auto& panel = panelOf (*editor);
        auto& bank = PanelTestAccess { panel }.stepBank();
        processor.engine.readout.laneStep[0].store (5);
        panel.timerCallback();

        auto picture = paintWhole (*editor);

        auto& recorder = RepaintCounter::install (bank);
        recorder.regions.clear();
        processor.engine.readout.laneStep[0].store (6);  // onto a step that is off
        processor.pattern.lanes[0].layers[0][6].store (0.9f);
        panel.timerCallback();

        juce::RectangleList<int> redrawn;
        for (const auto& r : recorder.regions)
            redrawn.add (editor->getLocalArea (&bank, r));
        const auto bounds = redrawn.getBounds();
        EXPECT_LT (bounds.getWidth(), editor->getLocalArea (&bank, bank.getLocalBounds()).getWidth() / 4)
            << "two columns, not the bank";
        long redrawnArea = 0;
        for (const auto& r : recorder.regions)
            redrawnArea += (long) r.getWidth() * r.getHeight();
        EXPECT_LT (redrawnArea, (long) bank.getHeight() * 56) << "the column whose value moved, and only the LED of the one left";

        paintOver (*editor, picture, redrawn);
        const auto whole = paintWhole (*editor);

        // Outside what was redrawn nothing may have changed. Inside, JUCE's resampling of the
        // keys, caps and LEDs steps its interpolation along each row from where the region
        // starts, so a pixel may land a level or two apart from a paint of the whole bank.
        const auto bankArea = editor->getLocalArea (&bank, bank.getLocalBounds());
        int unredrawn = 0, largest = 0;
        for (int y = bankArea.getY(); y < bankArea.getBottom(); ++y)
            for (int x = bankArea.getX(); x < bankArea.getRight(); ++x)
            {
                const auto a = picture.getPixelAt (x, y), b = whole.getPixelAt (x, y);
                if (a == b)
                    continue;
                if (! redrawn.containsPoint ({ x, y }))
                {
                    ++unredrawn;
                    continue;
                }
                largest = std::max (largest, largestChannelDifference (a, b));
            }
        EXPECT_EQ (unredrawn, 0) << "pixels that changed outside the redrawn columns";
        EXPECT_LE (largest, 2);
    }
}

TEST (PanelDisplays, TheNeedleRisesWithTheSoundAndFallsInSilence)
{
    OrluneProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    Panel panel (processor);
    auto& needle = PanelTestAccess { panel }.vuMeter().position;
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
