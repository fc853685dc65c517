// The front panel as a user meets it: every table control where the layout puts it,
// with its caption and help key, bound to its parameter or to the selected lane's, the
// EDIT selector and page switch on the processor's selections, and drags through a real
// window at a scale other than 1.

#include "EditorTestSupport.h"
#include "PanelFixture.h"
#include "editor/Assets.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"
#include "editor/widgets/Fader.h"
#include "editor/widgets/FilmKnob.h"
#include "editor/widgets/Toggle.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::Panel;
using ol::ui::ParamWidget;

namespace
{
// Adds lookups to PanelFixture's panel and processor. A control is found by its "help" property,
// which the table test shows equals its table id.
class PanelTest : public PanelFixture
{
protected:
    // Scans the controls in table order. On a miss it records a non-fatal failure and returns the
    // first control, so the test can go on holding a valid reference. This needs a non-empty
    // control list.
    ParamWidget& control (const juce::String& id)
    {
        for (auto& c : panel->getControls())
            if (c->getProperties()["help"].toString() == id)
                return *c;
        ADD_FAILURE() << "no control " << id;
        return *panel->getControls().front();
    }

    // Gives "(unbound)" for a control without a parameter, so a failed comparison prints a
    // readable value.
    static juce::String boundID (const ParamWidget& w)
    {
        return w.getParameter() != nullptr ? w.getParameter()->getParameterID() : juce::String ("(unbound)");
    }
};

// Help ids of the nine lane controls, in the order getLaneBindings lists them; entry i pairs with
// laneSuffixes[i].
const char* const laneControlOrder[] = { "laneDest", "laneDepth", "laneSteps", "laneRate", "laneSwing",
                                         "laneSmooth", "laneGate", "laneTrigF", "laneTrigA" };
// Parameter id suffixes. With the prefix "l" + (lane + 1) + "_" they give the bound id, for
// example lane index 2 and "depth" give "l3_depth".
const char* const laneSuffixes[] = { "dest", "depth", "steps", "rate", "swing", "smooth", "gate", "trigF", "trigA" };
} // namespace

TEST_F (PanelTest, IsAnOpaqueDesignSizedPanel)
{
    // The design size; the window test's 1020 x 600 is this scaled by 0.75.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 1360, 800));
    EXPECT_TRUE (panel->isOpaque());
}

TEST_F (PanelTest, BuildsTheFortyFourTableControlsInTableOrder)
{
    const auto& controls = panel->getControls();
    // Asserted first so the loop never reads controlTable past the built controls.
    ASSERT_EQ (controls.size(), (size_t) ol::ui::numTableControls);

    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto& spec = ol::ui::controlTable[i];
        const auto& w = *controls[i];
        // controlBounds turns each table entry into the rectangle its widget must occupy.
        const auto box = ol::ui::controlBounds (spec);
        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (box.x, box.y, box.w, box.h)) << spec.id;
        EXPECT_EQ (w.getProperties()["help"].toString(), juce::String (spec.id));
        EXPECT_TRUE (w.isVisible()) << spec.id;
        // Table controls fill the first child slots in table order, so a later control sits above
        // an earlier one. The window test relies on this where fS and fR overlap.
        EXPECT_EQ (panel->getIndexOfChildComponent (&w), (int) i) << "z-order follows the table";

        // The kind decides the widget class. A wrong kind makes the reference dynamic_cast throw,
        // and the test reports that as a failure.
        const bool isToggle = spec.kind == ol::ui::toggle2 || spec.kind == ol::ui::toggle3;
        if (isToggle)
            EXPECT_EQ (dynamic_cast<const ol::ui::Toggle&> (w).getPositions(), spec.kind == ol::ui::toggle2 ? 2 : 3) << spec.id;
        else if (spec.kind == ol::ui::fader)
            EXPECT_EQ (dynamic_cast<const ol::ui::Fader&> (w).travel, 118) << spec.id;
        else
            EXPECT_EQ (dynamic_cast<const ol::ui::FilmKnob&> (w).isStepped(), spec.kind == ol::ui::selL) << spec.id;

        // Attach strings that are empty or begin with "#" are skipped; any other must equal the
        // bound parameter id.
        const juce::String attach (spec.attach);
        if (attach.isNotEmpty() && ! attach.startsWith ("#"))
            EXPECT_EQ (boundID (w), attach) << spec.id;
    }

    // Spot checks of the table and the bounds rule against the layout's own figures.
    EXPECT_EQ (control ("cutoff").getBounds(), juce::Rectangle<int> (394, 172, 108, 108));
    EXPECT_EQ (control ("res").getBounds(), juce::Rectangle<int> (542, 128, 64, 64));
    EXPECT_EQ (control ("circuit").getBounds(), juce::Rectangle<int> (544, 270, 60, 60));
    EXPECT_EQ (control ("fA").getBounds(), juce::Rectangle<int> (963, 126, 34, 162));
    EXPECT_EQ (control ("laneTrigF").getBounds(), juce::Rectangle<int> (208, 715, 56, 56));
    EXPECT_EQ (control ("out").getBounds(), juce::Rectangle<int> (1131, 709, 50, 50));
    // The EDIT selector, the one table control with no parameter.
    EXPECT_EQ (control ("edit").getBounds(), juce::Rectangle<int> (402, 468, 60, 60));
}

TEST_F (PanelTest, CaptionsNameTheLfoAndFillInSync)
{
    // Captions do not follow from the ids alone: "resB" shows "RESONANCE" and the LFO controls
    // carry their number.
    const struct { const char* id; const char* caption; } cases[] = {
        { "lfoRate", "LFO 1 RATE" },   { "lfoDepth", "LFO 1 DEPTH" },   { "lfoSync", "LFO 1 SYNC" },
        { "lfo2Rate", "LFO 2 RATE" },  { "lfo2Depth", "LFO 2 DEPTH" },  { "lfo2Sync", "LFO 2 SYNC" },
        { "laneRate", "RATE" },        { "cutoff", "CUTOFF" },          { "resB", "RESONANCE" },
        { "fAmt", "ENV AMT" },         { "edit", "EDIT" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (control (c.id).caption, c.caption) << c.id;
}

TEST_F (PanelTest, LaneControlsFollowTheSelectedLane)
{
    const auto& bindings = panel->getLaneBindings();
    // Only the first nine bindings are checked here; the tenth is not a table control.
    ASSERT_EQ (bindings.size(), 10) << "nine table controls and the direction window";
    for (int i = 0; i < 9; ++i)
    {
        // Compared by address: each binding points at the very table control, not a copy.
        EXPECT_EQ (bindings[i].widget, &control (laneControlOrder[i]));
        EXPECT_EQ (bindings[i].suffix, laneSuffixes[i]);
        EXPECT_EQ (boundID (*bindings[i].widget), "l1_" + juce::String (laneSuffixes[i]));
    }
    // Bound lanes are zero-based, so lane 0 means the "l1_" parameters.
    EXPECT_EQ (panel->getBoundLane(), 0);

    processor.selectedLane.store (2);
    // bindLaneControls reads the stored selection; index 2 rebinds all nine controls to "l3_".
    panel->bindLaneControls();
    EXPECT_EQ (panel->getBoundLane(), 2);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (boundID (*bindings[i].widget), "l3_" + juce::String (laneSuffixes[i]));

    // The rebound controls show lane 3's values, not lane 1's.
    param (processor, "l3_depth").setValueNotifyingHost (0.9f);
    // The widget now follows the new parameter: a host change of l3_depth shows on it.
    EXPECT_FLOAT_EQ (control ("laneDepth").getValue(), 0.9f);

    // A panel opened on a processor with lane 4 selected binds lane 4 at once.
    processor.selectedLane.store (3);
    // Constructed while selectedLane holds 3, so it binds to "l4_" with no bindLaneControls call.
    Panel second (processor);
    EXPECT_EQ (boundID (*second.getLaneBindings()[0].widget), "l4_dest");
}

TEST_F (PanelTest, EditSelectorAndPageSwitchWorkOnTheProcessorsSelections)
{
    auto& edit = control ("edit");
    EXPECT_EQ (edit.getParameter(), nullptr) << "the only unbound table control";
    for (auto& c : panel->getControls())
        if (c.get() != &edit)
            EXPECT_TRUE (c->getParameter() != nullptr) << c->getProperties()["help"].toString();

    EXPECT_EQ (edit.numPositions, 6);
    processor.editLayer.store (4);
    // The selector reads processor.editLayer directly, so a plain store shows at once.
    EXPECT_EQ (edit.getIndex(), 4);
    edit.setIndex (2);
    EXPECT_EQ (processor.editLayer.load(), 2);
    // An index past the end clamps to the last layer, 5.
    edit.setIndex (40);
    EXPECT_EQ (processor.editLayer.load(), 5) << "six layers";
    EXPECT_EQ (dynamic_cast<ol::ui::FilmKnob&> (edit).currentFrame(), 60);

    auto& page = panel->getPageToggle();
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (404, 600, 56, 56));
    EXPECT_EQ (page.caption, "PAGE");
    EXPECT_EQ (page.getProperties()["help"].toString(), "page");
    // First child after the numTableControls table controls.
    EXPECT_EQ (panel->getIndexOfChildComponent (&page), ol::ui::numTableControls) << "added after the table";

    processor.stepPage.store (0);
    // The mapping is inverted: page 0 shows index 1 and page 1 shows index 0. A press at (28, 10)
    // in the 56-pixel switch turns to page 1, and setIndex (1) goes back to page 0.
    EXPECT_EQ (page.getIndex(), 1) << "steps 1-16: lever up";
    page.mouseDown (Mouse { page, { 28, 10 } }.at ({ 28, 10 }));
    EXPECT_EQ (processor.stepPage.load(), 1) << "a click turns to steps 17-32";
    page.setIndex (1);
    EXPECT_EQ (processor.stepPage.load(), 0);
}

TEST_F (PanelTest, ShowsTheFaceUnderItsControlsAndRedrawsOnHostChanges)
{
    const auto face = ol::ui::loadImage ("face");
    ASSERT_TRUE (face.isValid());
    const auto shown = panel->createComponentSnapshot (panel->getLocalBounds());

    // Places no control covers show the face at half its pixel size.
    const juce::Point<int> bare[] = { { 12, 400 }, { 1348, 60 }, { 700, 560 }, { 200, 380 }, { 640, 793 } };
    for (auto at : bare)
    {
        const auto expected = face.getPixelAt (at.x * 2, at.y * 2);
        const auto got = shown.getPixelAt (at.x, at.y);
        EXPECT_NEAR (got.getRed(), expected.getRed(), 24) << at.toString();
        EXPECT_NEAR (got.getGreen(), expected.getGreen(), 24) << at.toString();
        EXPECT_NEAR (got.getBlue(), expected.getBlue(), 24) << at.toString();
        EXPECT_EQ (got.getAlpha(), 255) << at.toString();
    }

    // A host change of the cutoff turns the knob the user sees.
    const juce::Rectangle<int> knob (394, 172, 108, 108);
    // Snapshots at cutoff 0 and 1 over the cutoff knob's own bounds. More than 100 differing
    // pixels shows the drawn knob follows host changes.
    param (processor, "cutoff").setValueNotifyingHost (0.0f);
    const auto low = panel->createComponentSnapshot (knob);
    param (processor, "cutoff").setValueNotifyingHost (1.0f);
    const auto high = panel->createComponentSnapshot (knob);
    int differing = 0;
    for (int y = 0; y < knob.getHeight(); ++y)
        for (int x = 0; x < knob.getWidth(); ++x)
            differing += low.getPixelAt (x, y) != high.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 100) << "the pointer moved from lower left to lower right";
}

TEST (PanelFace, MissingOrUndecodableImagesLeaveThePlainPanelColour)
{
    // Bytes no image format recognises decode to a null image. (Malformed data behind a
    // valid PNG signature must never reach the decoder: Debian's JUCE build hands libpng
    // an error handler that returns, and libpng then jumps into a dead stack frame.)
    const char junk[] = "GIF? this is no image at all";
    // A default null image and a failed decode of bytes with no image signature must both leave
    // paintPanelFace showing the background. sizeof counts the closing NUL.
    const juce::Image faces[] = { juce::Image(), juce::ImageCache::getFromMemory (junk, (int) sizeof (junk)) };

    for (const auto& face : faces)
    {
        juce::Image target (juce::Image::ARGB, 136, 80, true);
        // Red first, so any pixel paintPanelFace leaves untouched fails the comparison.
        target.clear (target.getBounds(), juce::Colours::red);  // stale pixels from before
        {
            // Scoped so the Graphics is gone before the pixels are read.
            juce::Graphics g (target);
            ol::ui::paintPanelFace (g, face, face, target.getBounds().toFloat());
        }
        // Samples every 7th pixel each way: x from 0 to 133 and y from 0 to 77, 20 x 12 = 240
        // points. ASSERT stops at the first mismatch.
        for (int y = 0; y < target.getHeight(); y += 7)
            for (int x = 0; x < target.getWidth(); x += 7)
                ASSERT_EQ (target.getPixelAt (x, y), ol::ui::Palette::background) << x << "," << y;
    }
}

// A real window under the display server: the mouse goes through the editor's scale.
TEST (PanelWindow, DragsInTheScaledWindowMoveParametersByDesignUnits)
{
    OrluneProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // 1020 / 1360 = 600 / 800 = 0.75.
    editor->setSize (1020, 600);  // scale 0.75
    // Creates a native peer; without a display server the peer is null and the test stops below.
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr) << "needs a display (run under xvfb-run)";

    // Each event is stamped 300 ms after the one before, so events arrive in increasing time
    // order. Positions are window pixels, and the left button is held only when down is true.
    juce::int64 time = juce::Time::currentTimeMillis();
    const auto send = [&] (juce::Point<float> at, bool down)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                down ? juce::ModifierKeys::leftButtonModifier : 0,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time += 300);
    };

    // Cleared after the cutoff is set to 0.5, so only the gestures below are logged.
    HostLog host (processor);
    auto& cutoff = param (processor, "cutoff");
    cutoff.setValueNotifyingHost (0.5f);
    host.clear();

    // The cutoff knob's centre (448, 226) in window pixels; 60 pixels up are 80 units.
    const juce::Point<float> knob (448.0f * 0.75f, 226.0f * 0.75f);
    // A move with no button first puts the pointer over the knob before the press.
    send (knob, false);
    send (knob, true);
    send (knob.translated (0, -30), true);
    send (knob.translated (0, -60), true);
    send (knob.translated (0, -60), false);
    // 80 units of upward drag over a 220-unit range: 0.5 + 80 / 220, about 0.8636.
    EXPECT_NEAR (cutoff.getValue(), 0.5f + 80.0f / 220.0f, 1.0e-5f);
    // The two drag moves appear as a single set between begin and end.
    EXPECT_EQ (host.events, juce::StringArray ({ "begin cutoff", "set cutoff", "end cutoff" }))
        << host.events.joinIntoString (", ");

    // A press where the faders fS and fR overlap goes to fR, the later one.
    auto& sustain = param (processor, "fS");
    auto& release = param (processor, "fR");
    const float sustainBefore = sustain.getValue();
    // Design point (1055, 260) lies in both faders' bounds. fR comes later in the table, so it
    // sits above fS and takes the press.
    send ({ 1055.0f * 0.75f, 260.0f * 0.75f }, false);
    send ({ 1055.0f * 0.75f, 260.0f * 0.75f }, true);
    send ({ 1055.0f * 0.75f, 260.0f * 0.75f }, false);
    EXPECT_EQ (sustain.getValue(), sustainBefore);
    // The press jumps fR to its position: 260 - 126 - 22 = 112 of 118 units of travel, so 1 - 112
    // / 118, about 0.051.
    EXPECT_NEAR (release.getValue(), 1.0f - (260.0f - 126.0f - 22.0f) / 118.0f, 1.0e-5f) << "fR jumped to the press";

    // Wheel on a knob: one complete gesture.
    host.clear();
    juce::MouseWheelDetails wheel {};
    // A wheel delta of 0.2 adds 0.05: 0.8636 + 0.05 = 0.9136. The jmin clamp to 1 does not come
    // into play here.
    wheel.deltaY = 0.2f;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, knob, time += 300, wheel);
    EXPECT_NEAR (cutoff.getValue(), juce::jmin (1.0f, 0.5f + 80.0f / 220.0f + 0.05f), 1.0e-5f);
    EXPECT_EQ (host.events, juce::StringArray ({ "begin cutoff", "set cutoff", "end cutoff" }))
        << host.events.joinIntoString (", ");
}
