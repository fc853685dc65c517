// The panel's widgets bound to a real processor's parameters, driven with mouse events:
// what each gesture does to the parameter and what the host hears of it.

#include "EditorTestSupport.h"
#include "editor/widgets/Fader.h"
#include "editor/widgets/FilmKnob.h"
#include "editor/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <thread>

using namespace editortest;
using ol::ui::Fader;
using ol::ui::FilmKnob;
using ol::ui::Toggle;

namespace
{
// Each test gets its own processor. host records the begin, change and end notices its parameters
// send, and the tests compare them with the gestures a widget should produce.
class Widgets : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    HostLog host { processor };

    juce::RangedAudioParameter& p (const char* id) { return param (processor, id); }

    // Sets a parameter as the host would, then clears the log so a test sees only what its widget
    // sends.
    void setTo (const char* id, float normalised)
    {
        p (id).setValueNotifyingHost (normalised);
        host.clear();
    }

    static std::unique_ptr<FilmKnob> knob (ol::ui::ControlKind kind, int sweep = 300)
    {
        auto k = std::make_unique<FilmKnob> (kind, sweep);
        k->setSize (kind == ol::ui::knobL ? 108 : 50, kind == ol::ui::knobL ? 108 : 50);
        return k;
    }

    static std::unique_ptr<Fader> fader()
    {
        auto f = std::make_unique<Fader>();
        // 118 units of travel plus 22 above and below make up the 162-unit height, the geometry
        // the fader rules use, so press positions here follow faderCapCentreY.
        f->travel = 118;
        f->setSize (34, 162);
        return f;
    }

    static std::unique_ptr<Toggle> toggle (int positions)
    {
        auto t = std::make_unique<Toggle> (positions);
        // The toggle is 56 units high, so row 28 is the middle where a three-position toggle
        // splits its clicks.
        t->setSize (56, 56);
        return t;
    }
};

// Press, move through the offsets, release.
void drag (ol::ui::ParamWidget& w, juce::Point<float> from, std::initializer_list<juce::Point<float>> offsets,
           juce::ModifierKeys extra = {})
{
    // Each offset is the total displacement from the press, not a step from the previous point.
    // The release happens at the last offset, so the list must not be empty. Extra flags such as
    // shift are added on top of the left button.
    Mouse mouse { w, from, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra.getRawFlags()) };
    w.mouseDown (mouse.at (from));
    for (auto o : offsets)
        w.mouseDrag (mouse.moved (o.x, o.y));
    w.mouseUp (mouse.at (from + *std::prev (offsets.end())));
}
} // namespace

// The first move covers 30% of the way, so the final value shows that a drag is measured from
// where it started, not summed over its moves. 300 units down would take 300/220 ≈ 1.36 off 0.5,
// so the value clamps to 0.
TEST_F (Widgets, KnobDragIsOneGestureThatMovesByDistance)
{
    const struct { float dx, dy; bool shift; float expected; } cases[] = {
        { 0, -110, false, 1.0f },
        { 0, -110, true, 0.5f + 110.0f / 900.0f },
        { 20, 0, false, 0.5f + 10.0f / 220.0f },
        { 0, 300, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        setTo ("res", 0.5f);
        auto k = knob (ol::ui::knobM);
        k->attach (&p ("res"));
        drag (*k, { 25, 25 }, { { c.dx * 0.3f, c.dy * 0.3f }, { c.dx, c.dy } },
              c.shift ? juce::ModifierKeys::shiftModifier : 0);

        EXPECT_NEAR (p ("res").getValue(), c.expected, 1.0e-5f) << c.dx << "," << c.dy << " shift " << c.shift;
        EXPECT_NEAR (k->getValue(), c.expected, 1.0e-5f) << "the knob shows what it set";
        EXPECT_EQ (host.events, oneGesture ("res")) << host.events.joinIntoString (", ");
    }
}

TEST_F (Widgets, SelectorDragStepsThroughChoicesInsideOneGesture)
{
    setTo ("circuit", 0.0f);
    auto k = knob (ol::ui::selL);
    k->attach (&p ("circuit"));

    // Offsets are totals from the press, so 8 up gives one step, 24 two and 40 three, matching
    // (distance + 8) / 16.
    drag (*k, { 30, 30 }, { { 0, -8 }, { 0, -24 }, { 0, -40 } });
    EXPECT_EQ (k->getIndex(), 3) << "three steps up after 40 units";
    EXPECT_EQ (host.events, oneGesture ("circuit")) << host.events.joinIntoString (", ");

    host.clear();
    drag (*k, { 30, 30 }, { { 0, 8 } }, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (k->getIndex(), 2) << "8 units down step once; shift changes nothing on a selector";
}

TEST_F (Widgets, SelectorFramesFollowTheChoiceAndTheSweep)
{
    // numPositions is never set here, so the positions come from the attached parameter; the
    // frames match the rule test for 6 choices over 300 degrees and 8 over 280.
    auto circuit = knob (ol::ui::selL);
    circuit->attach (&p ("circuit"));
    auto rate = knob (ol::ui::selL, 280);
    rate->attach (&p ("l1_rate"));

    const int circuitFrames[] = { 0, 12, 24, 36, 48, 60 };
    for (int i = 0; i < 6; ++i)
    {
        circuit->setIndex (i);
        EXPECT_EQ (circuit->currentFrame(), circuitFrames[i]);
    }
    const int rateFrames[] = { 2, 10, 18, 26, 34, 42, 50, 58 };
    for (int i = 0; i < 8; ++i)
    {
        rate->setIndex (i);
        EXPECT_EQ (rate->currentFrame(), rateFrames[i]);
    }
}

TEST_F (Widgets, RebindingMidDragEndsTheGestureAndLeavesTheNewParameterAlone)
{
    // Recorded so the test can show that the second lane's depth is never moved in either pass.
    const float lane2Depth = p ("l2_depth").getValue();

    // The first pass rebinds to another parameter and the second to none; both must close the open
    // gesture on l1_depth.
    for (const bool toNothing : { false, true })
    {
        setTo ("l1_depth", 0.5f);
        auto k = knob (ol::ui::knobS);
        k->attach (&p ("l1_depth"));

        Mouse mouse { *k, { 25, 25 } };
        k->mouseDown (mouse.at ({ 25, 25 }));
        k->mouseDrag (mouse.moved (0, -20));
        // The rebind comes after 20 units up, with l1_depth at 0.5 + 20/220. The later moves of 60
        // and 90 must reach neither parameter, and the release must not add to the gesture.
        k->attach (toNothing ? nullptr : &p ("l2_depth"));
        k->mouseDrag (mouse.moved (0, -60));
        k->mouseDrag (mouse.moved (0, -90));
        k->mouseUp (mouse.moved (0, -90));

        EXPECT_EQ (host.events, oneGesture ("l1_depth")) << host.events.joinIntoString (", ");
        EXPECT_NEAR (p ("l1_depth").getValue(), 0.5f + 20.0f / 220.0f, 1.0e-5f) << "the old parameter keeps the drag so far";
        EXPECT_EQ (p ("l2_depth").getValue(), lane2Depth) << "the new parameter is not dragged";
    }

    // A widget bound while its drag is under way does not start moving its new parameter.
    setTo ("fA", 0.5f);
    auto f = fader();
    Mouse mouse { *f, { 17, 81 } };
    // The press comes before the fader is bound, so there is no gesture to continue once it is
    // attached, and the 30-unit drag must send nothing.
    f->mouseDown (mouse.at ({ 17, 81 }));
    f->attach (&p ("fA"));
    f->mouseDrag (mouse.moved (0, 30));
    f->mouseUp (mouse.moved (0, 30));
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    EXPECT_EQ (p ("fA").getValue(), 0.5f);
}

TEST_F (Widgets, DestroyingAWidgetMidDragEndsItsGesture)
{
    setTo ("drive", 0.2f);
    auto k = knob (ol::ui::knobM);
    k->attach (&p ("drive"));

    Mouse mouse { *k, { 30, 30 } };
    k->mouseDown (mouse.at ({ 30, 30 }));
    k->mouseDrag (mouse.moved (0, -30));
    // Destroying the widget with the button still down must still leave the host a closed gesture.
    k.reset();

    EXPECT_EQ (host.events, oneGesture ("drive")) << host.events.joinIntoString (", ");
}

TEST_F (Widgets, DoubleClickResetsToTheDefaultAndClosesTheDrag)
{
    auto& cutoff = p ("cutoff");
    setTo ("cutoff", 0.9f);
    auto k = knob (ol::ui::knobL);
    k->attach (&cutoff);

    // JUCE's order for a double-click: down, up, down, double-click, up.
    Mouse mouse { *k, { 54, 54 } };
    k->mouseDown (mouse.at ({ 54, 54 }));
    k->mouseUp (mouse.at ({ 54, 54 }));
    k->mouseDown (mouse.at ({ 54, 54 }, 2));
    k->mouseDoubleClick (mouse.at ({ 54, 54 }, 2));
    // A drag after the double-click must not move the reset value; 50 units up would otherwise add
    // 50/220.
    k->mouseDrag (mouse.moved (0, -50));
    k->mouseUp (mouse.moved (0, -50));

    EXPECT_FLOAT_EQ (cutoff.getValue(), cutoff.getDefaultValue());
    // Each of the two presses may open a gesture, and equal begin and end counts show that every
    // one of them was closed.
    EXPECT_EQ (host.count ("begin cutoff"), host.count ("end cutoff")) << host.events.joinIntoString (", ");
    EXPECT_EQ (host.events[host.events.size() - 1], "end cutoff") << "the reset is the last thing the host hears";

    // Unbound: nothing to reset, nothing happens.
    int setterCalls = 0;
    FilmKnob unbound (ol::ui::selL, 300);
    // Unbound, the knob works only through numPositions and the getter and setter; counting setter
    // calls shows that a double-click changes nothing.
    unbound.numPositions = 6;
    unbound.indexGetter = [] { return 4; };
    unbound.indexSetter = [&] (int) { ++setterCalls; };
    unbound.mouseDoubleClick (Mouse { unbound, {} }.at ({}, 2));
    EXPECT_EQ (setterCalls, 0);
}

TEST_F (Widgets, ToggleClicksAndDragsAreCompleteGestures)
{
    setTo ("bOn", 0.0f);
    auto engage = toggle (2);
    engage->attach (&p ("bOn"));

    // The press is at row 50, below the middle, where a three-position switch would step down; a
    // two-position switch flips from 0 to 1 anyway.
    Mouse mouse { *engage, { 28, 50 } };
    engage->mouseDown (mouse.at ({ 28, 50 }));
    engage->mouseUp (mouse.at ({ 28, 50 }));
    EXPECT_EQ (p ("bOn").getValue(), 1.0f) << "any click flips a two-position switch";
    EXPECT_EQ (host.events, oneGesture ("bOn"));

    setTo ("typeA", 0.5f);  // index 1 of 3, lever centred
    auto type = toggle (3);
    type->attach (&p ("typeA"));

    const struct { int y; float dy; int expected; } cases[] = {
        { 27, 0, 2 },    // above the middle: up
        { 28, 0, 0 },    // the middle row: down
        { 28, -9, 0 },   // a 9-unit drag does nothing after the click
        { 28, -10, 1 },  // 10 units up: one step from the index after the click
        { 28, -24, 2 },  // 24 units up: two
        { 27, -40, 2 },  // clamped to the positions
    };
    // No mouseUp follows each press, so equal begin and end counts show that the click and each
    // drag step close their own gestures while the button is still down.
    for (const auto& c : cases)
    {
        setTo ("typeA", 0.5f);
        Mouse m { *type, { 28.0f, (float) c.y } };
        type->mouseDown (m.at (m.downAt));
        // The drag counts from the press point and steps from the index the click produced, so a
        // press at row 28 followed by 10 units up goes 1 → 0 → 1.
        if (c.dy != 0)
            type->mouseDrag (m.moved (0, c.dy));
        EXPECT_EQ (type->getIndex(), c.expected) << "press at " << c.y << ", drag " << c.dy;
        EXPECT_EQ (host.count ("begin typeA"), host.count ("end typeA"));
        EXPECT_EQ (host.events.size() % 3, 0) << "every change a complete gesture: " << host.events.joinIntoString (", ");
    }
}

TEST_F (Widgets, WheelStepsAreCompleteGestures)
{
    setTo ("mix", 0.5f);
    auto k = knob (ol::ui::knobS);
    k->attach (&p ("mix"));

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.1f;
    k->mouseWheelMove (Mouse { *k, {} }.at ({}), wheel);
    EXPECT_NEAR (p ("mix").getValue(), 0.525f, 1.0e-6f);
    EXPECT_EQ (host.events, oneGesture ("mix"));

    setTo ("circuit", 0.0f);
    auto selector = knob (ol::ui::selL);
    selector->attach (&p ("circuit"));
    wheel.deltaY = 0.1f;
    // Selectors collect wheel movement between events: the first 0.1 stays below 1/6 and sends
    // nothing, and the second crosses it and steps.
    selector->mouseWheelMove (Mouse { *selector, {} }.at ({}), wheel);
    EXPECT_EQ (selector->getIndex(), 0) << "0.1 is under a step";
    selector->mouseWheelMove (Mouse { *selector, {} }.at ({}), wheel);
    EXPECT_EQ (selector->getIndex(), 1);
    wheel.deltaY = 3.0f;
    selector->mouseWheelMove (Mouse { *selector, {} }.at ({}), wheel);
    EXPECT_EQ (selector->getIndex(), 2) << "one step per event, however far the wheel went";
    // Only the two events that stepped opened a gesture; the event below the threshold sent
    // nothing.
    EXPECT_EQ (host.count ("begin circuit"), 2);
    EXPECT_EQ (host.count ("end circuit"), 2);
}

TEST_F (Widgets, FaderJumpsToAPressOffItsCapThenFollowsTheDrag)
{
    setTo ("aS", 1.0f);
    auto f = fader();
    f->attach (&p ("aS"));

    // With the value at 1 the cap centre is at 22, so a press at 36 is 14 units away and on the
    // cap. The host hears a begin and an end with no change between them.
    drag (*f, { 17, 36 }, { { 0, 0 } });
    EXPECT_EQ (p ("aS").getValue(), 1.0f) << "a press 14 units from the cap centre does not jump";
    EXPECT_EQ (host.events, juce::StringArray ({ "begin aS", "end aS" })) << host.events.joinIntoString (", ");
    host.clear();

    // Row 81 lies 59 units below 22, so the press jumps to 1 - 59/118 = 0.5 before the drag adds
    // its own movement.
    drag (*f, { 17, 81 }, { { 0, 29.5f } });
    EXPECT_NEAR (p ("aS").getValue(), 0.5f - 30.0f / 118.0f, 1.0e-5f) << "jumped to 0.5, then dragged 30 units down";
    EXPECT_EQ (host.events, oneGesture ("aS")) << "jump and drag share one gesture";

    setTo ("aS", 1.0f);
    // The press is on the cap centre, so there is no jump; 59 units down with shift take away a
    // quarter of 59/118, leaving 0.875.
    drag (*f, { 17, 22 }, { { 0, 59 } }, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (p ("aS").getValue(), 0.875f, 1.0e-5f);
}

TEST_F (Widgets, HostChangesUpdateTheWidgetWithoutReportingActivity)
{
    auto k = knob (ol::ui::knobS);
    k->attach (&p ("sens"));
    int activity = 0;
    k->onActivity = [&] (ol::ui::ParamWidget&) { ++activity; };

    p ("sens").setValueNotifyingHost (0.0f);
    EXPECT_EQ (k->currentFrame(), 0);

    // Automation from the audio thread arrives through the message loop.
    std::thread automation ([&] { p ("sens").setValueNotifyingHost (1.0f); });
    automation.join();
    // The change made on the other thread reaches the knob only once the message loop runs, and 50
    // ms of it is allowed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (k->getValue(), 1.0f);
    EXPECT_EQ (k->currentFrame(), 60);
    EXPECT_EQ (activity, 0);

    // setNormalised reports activity on every call, even one that leaves the value unchanged,
    // while the host changes above reported none.
    k->setNormalised (0.5f);
    EXPECT_EQ (activity, 1) << "a change the widget makes is reported";
    k->setNormalised (0.5f);
    EXPECT_EQ (activity, 2) << "also when the value did not move";
}

TEST_F (Widgets, UnboundSelectorWorksThroughItsGetterAndSetter)
{
    int stored = 2;
    FilmKnob selector (ol::ui::selL, 300);
    selector.setSize (60, 60);
    // numPositions is set by hand, since there is no parameter to take it from.
    selector.numPositions = 6;

    EXPECT_EQ (selector.getIndex(), 0) << "no getter: index 0";
    selector.setIndex (3);  // no setter: ignored

    selector.indexGetter = [&] { return stored; };
    selector.indexSetter = [&] (int i) { stored = i; };
    EXPECT_EQ (selector.currentFrame(), 24);

    selector.setIndex (9);
    EXPECT_EQ (stored, 5) << "clamped to the positions";
    stored = -4;
    EXPECT_EQ (selector.getIndex(), 0) << "a negative getter result reads as 0";

    stored = 1;
    // 24 units up from index 1 is two steps, (24 + 8) / 16, so the setter stores 3.
    drag (selector, { 30, 30 }, { { 0, -24 } });
    EXPECT_EQ (stored, 3);
    EXPECT_TRUE (host.events.isEmpty()) << "an unbound widget touches no parameter";
}
