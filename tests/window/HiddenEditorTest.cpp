// A host may keep a closed editor alive and only hide its window: Ardour unmaps the window
// it embedded the editor in, others hide the editor's own window. Hidden, the
// panel paints nothing, while a program plays; shown again, it is redrawn whole at once
// with what changed meanwhile.

#include "editor/EditorTestSupport.h"
#include "editor/OrluneEditor.h"
#include "editor/PanelTestAccess.h"
#include "processor/OrluneProcessor.h"
#include "support/BackgroundLoop.h"
#include "support/DisplayCheck.h"
#include "support/ForeignWindow.h"
#include "support/RealInput.h"
#include "support/ScratchHome.h"
#include "support/ScreenWindows.h"

#include <gtest/gtest.h>


#include <chrono>
#include <memory>
#include <thread>

namespace
{
// Laid over the whole panel, transparent: every paint of any part of the panel paints it
// too, so its count and the areas it was asked for tell what the panel drew.
class PaintProbe : public juce::Component
{
public:
    PaintProbe() { setInterceptsMouseClicks (false, false); }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        drawn = drawn.getUnion (g.getClipBounds());
    }

    void reset()
    {
        paints = 0;
        drawn = {};
    }

    int paints = 0;
    juce::Rectangle<int> drawn;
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
                    block.setSample (ch, i, ((float) ((i * 7919 + ch * 104729) % 2001) / 1000.0f - 1.0f) * 0.25f);
            processor.processBlock (block, midi);
            transport.ppq.store (transport.ppq.load() + 512.0 / 48000.0 * 2.0);
            std::this_thread::sleep_for (std::chrono::microseconds (10667));
        });
    }

    // The panel paints while shown: the response display is redrawn on every tick.
    void expectPaintingWhileShown()
    {
        testsupport::RealInput::pump (300);
        probe.reset();
        testsupport::RealInput::pump (500);
        EXPECT_GT (probe.paints, 5);
    }

    // About a second hidden while the program plays: no paint at all, the tick still runs.
    void expectNoPaintWhileHidden()
    {
        testsupport::RealInput::pump (200);
        probe.reset();
        const auto vuBefore = access().vuMeter().position;
        testsupport::RealInput::pump (1000);
        EXPECT_EQ (probe.paints, 0);
        EXPECT_NE (access().vuMeter().position, vuBefore) << "the needle stopped following the level";
    }

    // What is changed while hidden: a program and a lane.
    void changeWhileHidden()
    {
        processor.applyPreset (otherProgram);
        processor.selectedLane.store (2);
        testsupport::RealInput::pump (200);
        EXPECT_EQ (probe.paints, 0);
        probe.reset();
    }

    // Shown again: the whole panel drawn at once, showing the changes.
    void expectRedrawnWhole()
    {
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return probe.drawn.contains (panel().getLocalBounds()); }, 3000))
            << "drawn so far: " << probe.drawn.toString();
        EXPECT_EQ (panel().getBoundLane(), 2);
        EXPECT_EQ (access().tapeLabel().getText(), processor.presetName);
        EXPECT_EQ (access().programDisplay().getValue(), otherProgram + 1);
        EXPECT_TRUE (access().statusLine().getText().startsWith ("LANE 3 > ")) << access().statusLine().getText();
        EXPECT_GE (access().laneLamp (2).getBrightness(), 0.5f);
    }

    static constexpr int acidLine = 13, otherProgram = 5;
    testsupport::ScratchHome home;
    testsupport::RealInput pointer;
    OrluneProcessor processor;
    testsupport::PlayingTransport transport;
    editortest::HostLog host { processor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    PaintProbe probe;
    std::unique_ptr<BackgroundLoop> audio;
};
} // namespace

TEST_F (HiddenEditor, EmbeddedInAWindowTheHostUnmaps)
{
    testsupport::ForeignWindow parent (1360, 800);
    editor->addToDesktop (0, parent.handle());
    editor->setVisible (true);
    const auto view = (testsupport::NativeWindow) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return testsupport::isViewable (view); }));
    play();
    expectPaintingWhileShown();

    parent.map (false);
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return ! testsupport::isViewable (view); }));
    EXPECT_TRUE (editor->isShowing()) << "the framework should not know the window is hidden";
    expectNoPaintWhileHidden();
    changeWhileHidden();

    parent.map (true);
    expectRedrawnWhole();
    expectPaintingWhileShown();
}

TEST_F (HiddenEditor, OwnWindowHidden)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return editor->isShowing(); }));
    play();
    expectPaintingWhileShown();

    editor->setVisible (false);
    expectNoPaintWhileHidden();
    changeWhileHidden();

    editor->setVisible (true);
    expectRedrawnWhole();
    expectPaintingWhileShown();
}
