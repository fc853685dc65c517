// A host may keep a closed editor alive and only hide its window: Ardour unmaps the window
// it embedded the editor in, others hide the editor's own window. Hidden, the panel paints
// nothing while a program plays and ticks only a few times a second; shown again, it is
// redrawn whole at once with what changed meanwhile, without lamps flashing for steps played
// unseen or the needle swinging from where it was left, and ticks at the full rate again.

#include "editor/EditorTestSupport.h"
#include "editor/OrluneEditor.h"
#include "editor/PanelTestAccess.h"
#include "editor/widgets/VuScale.h"
#include "processor/OrluneProcessor.h"
#include "support/BackgroundLoop.h"
#include "support/DisplayCheck.h"
#include "support/ForeignWindow.h"
#include "support/RealInput.h"
#include "support/ScratchHome.h"
#include "support/ScreenWindows.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Laid over the whole panel, transparent: every paint of any part of the panel paints it
// too, so its count and the areas it was asked for tell what the panel drew. Once those
// areas first cover the whole panel, it calls whenWhole, in the middle of that paint.
class PaintProbe : public juce::Component
{
public:
    PaintProbe() { setInterceptsMouseClicks (false, false); }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        const bool wasWhole = isWhole();
        drawn = drawn.getUnion (g.getClipBounds());
        if (! wasWhole && isWhole() && whenWhole != nullptr)
            whenWhole();
    }

    bool isWhole() const { return drawn.contains (getLocalBounds()); }

    void reset()
    {
        paints = 0;
        drawn = {};
    }

    int paints = 0;
    juce::Rectangle<int> drawn;
    std::function<void()> whenWhole;
};

// What the panel showed in the paint that first drew all of it.
struct FirstSight
{
    bool seen = false;
    float needle = 0.0f;
    std::array<float, 4> laneLamps {};
};

class HiddenEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORLUNE_SKIP_WITHOUT_DISPLAY();
        // The pointer starts at the screen's centre, over the panel's lower controls: a
        // control under it would put its own report on the status line.
        if (pointer.usable())
            pointer.moveTo ({ 2500, 1560 });
        processor.applyPreset (acidLine);
        processor.setPlayHead (&transport);
        processor.prepareToPlay (48000.0, 512);
        editor.reset (processor.createEditorIfNeeded());
        editor->setSize (1360, 800);
        panel().addAndMakeVisible (probe);
        probe.setBounds (panel().getLocalBounds());
        probe.whenWhole = [this]
        {
            firstSight.seen = true;
            firstSight.needle = access().vuMeter().position;
            for (int lane = 0; lane < 4; ++lane)
                firstSight.laneLamps[(size_t) lane] = access().laneLamp (lane).getBrightness();
        };
    }

    void TearDown() override
    {
        audio.reset();
        editor.reset();
        processor.setPlayHead (nullptr);
        testsupport::RealInput::pump (20);
    }

    ol::ui::Panel& panel() const { return *static_cast<OrluneEditor*> (editor.get())->getPanel(); }
    ol::ui::PanelTestAccess access() const { return { panel() }; }

    // Blocks of a playing program in real time on a thread of their own: the readouts move.
    void play()
    {
        audio = std::make_unique<BackgroundLoop> ([this]
        {
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    block.setSample (ch, i, ((float) ((i * 7919 + ch * 104729) % 2001) / 1000.0f - 1.0f) * 0.9f);
            processor.processBlock (block, midi);
            transport.ppq.store (transport.ppq.load() + 512.0 / 48000.0 * 2.0);
            std::this_thread::sleep_for (std::chrono::microseconds (10667));
        });
    }

    // The host hears of the panel's edits at most once a tick: with an edit marked every
    // few milliseconds for a second, how often it hears is how often the panel ticks.
    double ticksPerSecond()
    {
        const int heardBefore = host.stateChanges;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        double elapsed = 0.0;
        while ((elapsed = juce::Time::getMillisecondCounterHiRes() - start) < 1000.0)
        {
            access().hostNotice().stateEdited();
            testsupport::RealInput::pump (5);
        }
        return (host.stateChanges - heardBefore) * 1000.0 / elapsed;
    }

    // The panel paints while shown: the response display is redrawn on every tick.
    void expectPaintingWhileShown()
    {
        testsupport::RealInput::pump (300);
        probe.reset();
        testsupport::RealInput::pump (500);
        EXPECT_GT (probe.paints, 5);
        EXPECT_GT (ticksPerSecond(), 10.0) << "not ticking at the full rate";
    }

    // About a second hidden while the program plays: no paint at all, and a tick four
    // times a second at most, which still passes edits on to the host.
    void expectNoPaintWhileHidden()
    {
        testsupport::RealInput::pump (200);
        probe.reset();
        needleWhenHidden = access().vuMeter().position;
        for (int lane = 0; lane < 4; ++lane)
            stepsWhenHidden[(size_t) lane] = processor.engine.readout.laneStepCount[lane].load();

        const double rate = ticksPerSecond();
        EXPECT_LE (rate, 5.0) << "ticking at the full rate while hidden";
        EXPECT_GE (rate, 1.0) << "the host no longer hears of edits while the window is hidden";
        EXPECT_EQ (probe.paints, 0);
    }

    // What changes while hidden: a program and a lane; then the program falls silent, so
    // the needle has somewhere else to be when the panel comes back.
    void changeWhileHidden()
    {
        processor.applyPreset (otherProgram);
        processor.selectedLane.store (2);
        testsupport::RealInput::pump (300);
        audio.reset();

        juce::AudioBuffer<float> silence (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < 200; ++i)
        {
            silence.clear();
            processor.processBlock (silence, midi);
        }
        testsupport::RealInput::pump (200);

        EXPECT_EQ (probe.paints, 0);
        probe.reset();
        firstSight = {};
    }

    // Shown again: the whole panel drawn at once, showing the changes, the lamps without
    // the steps played unseen and the needle already at the level.
    void expectRedrawnWhole()
    {
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return probe.isWhole(); }, 3000))
            << "drawn so far: " << probe.drawn.toString();
        EXPECT_EQ (panel().getBoundLane(), 2);
        EXPECT_EQ (access().tapeLabel().getText(), processor.presetName);
        EXPECT_EQ (access().programDisplay().getValue(), otherProgram + 1);
        EXPECT_TRUE (access().statusLine().getText().startsWith ("LANE 3 > ")) << access().statusLine().getText();

        ASSERT_TRUE (firstSight.seen);
        for (int lane : { 0, 1, 3 })
        {
            EXPECT_NE (processor.engine.readout.laneStepCount[lane].load(), stepsWhenHidden[(size_t) lane])
                << "lane " << lane + 1 << " played no step while hidden";
            EXPECT_LT (firstSight.laneLamps[(size_t) lane], 0.05f) << "lane " << lane + 1 << " flashed for steps played unseen";
        }
        EXPECT_FLOAT_EQ (firstSight.laneLamps[2], 0.5f) << "the selected lane's lamp";

        const float level = ol::ui::vuNeedleTarget (processor.engine.readout.outputLevel.load());
        EXPECT_GT (std::abs (needleWhenHidden - level), 0.1f) << "the level did not move while hidden";
        EXPECT_NEAR (firstSight.needle, level, 0.01f) << "the needle came back where it was left";
    }

    // Hidden and shown again through the framework, with the panel's tick stopped meanwhile:
    // what the framework tells of the showing brings the panel back at once, ticking again.
    void expectShownAgainByTheFrameworkAlone()
    {
        showWindow (false);
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return ! panel().isVisible(); }));
        testsupport::RealInput::pump (300);
        panel().stopTimer();
        probe.reset();

        showWindow (true);
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return probe.isWhole(); }, 3000))
            << "drawn so far: " << probe.drawn.toString();
        EXPECT_GT (ticksPerSecond(), 10.0) << "not ticking at the full rate";
    }

    // Playing shown, hidden, changed and shown again.
    void hideAndShowWhilePlaying()
    {
        play();
        expectPaintingWhileShown();

        showWindow (false);
        expectNoPaintWhileHidden();
        changeWhileHidden();

        showWindow (true);
        expectRedrawnWhole();
        play();
        expectPaintingWhileShown();
    }

    static constexpr int acidLine = 13, otherProgram = 5;
    testsupport::ScratchHome home;
    testsupport::RealInput pointer;
    OrluneProcessor processor;
    testsupport::PlayingTransport transport;
    editortest::HostLog host { processor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    PaintProbe probe;
    FirstSight firstSight;
    std::unique_ptr<BackgroundLoop> audio;
    std::function<void (bool)> showWindow;  // how the test's host shows and hides the window
    float needleWhenHidden = 0.0f;
    std::array<int, 4> stepsWhenHidden {};
};
} // namespace

TEST_F (HiddenEditor, EmbeddedInAWindowTheHostUnmaps)
{
    testsupport::ForeignWindow parent (1360, 800);
    editor->addToDesktop (0, parent.handle());
    editor->setVisible (true);
    const auto view = (testsupport::NativeWindow) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return testsupport::isViewable (view); }));

    showWindow = [&] (bool shown)
    {
        parent.map (shown);

        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return testsupport::isViewable (view) == shown; }));
        EXPECT_TRUE (editor->isShowing()) << "the framework should not know the window is hidden";
    };
    hideAndShowWhilePlaying();
}

TEST_F (HiddenEditor, OwnWindowHidden)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return editor->isShowing(); }));

    showWindow = [this] (bool shown) { editor->setVisible (shown); };
    hideAndShowWhilePlaying();
    expectShownAgainByTheFrameworkAlone();
}
