// The LCD windows that open menus: what a choice window and a destination window show,
// the menus they build, what a choice does to the parameter and what the host hears of
// it, and menus that close after their window is gone. The menus themselves open under
// the display server.

#include "EditorTestSupport.h"
#include "editor/widgets/ChoiceWindow.h"
#include "editor/widgets/DestWindow.h"
#include "editor/widgets/LcdWindow.h"
#include "support/DisplayCheck.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::ChoiceWindow;
using ol::ui::DestWindow;

namespace
{
// One item of a built menu copied into plain values, so a whole menu can be compared line by line
// without opening it.
struct MenuLine
{
    int id;
    juce::String text;
    bool ticked, enabled, header;
};

// Walks the menu's items in their order and keeps section headers as lines too, which is why the
// destination menu below counts seven lines: one header and six switches.
std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuLine> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled, item.isSectionHeader });
    }
    return lines;
}

// Lets the message loop deliver what menus send when they close.
void settle()
{
    // Runs the message loop for 60 ms. Tests call it after dismissing a menu so that the result
    // the menu posts on closing has arrived before they check whether a menu reopened or the host
    // heard anything.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
}

// Each test gets its own processor and a HostLog on it. The helpers that set values clear the log
// afterwards, so the events a test checks are only those the window under test causes.
class Windows : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    // Declared after the processor because members are built in declaration order, and the log is
    // built from the processor.
    HostLog host { processor };

    void setTo (const char* id, float normalised)
    {
        param (processor, id).setValueNotifyingHost (normalised);
        host.clear();
    }

    // Sized 104 by 22, the same box paintedWith draws at twice its size, so render at scale 2 and
    // the reference image line up pixel for pixel.
    std::unique_ptr<ChoiceWindow> choiceOn (const char* id)
    {
        auto w = std::make_unique<ChoiceWindow>();
        w->setSize (104, 22);
        w->attach (&param (processor, id));
        return w;
    }

    std::unique_ptr<DestWindow> destFor (int lfo)
    {
        // lfo counts from zero: destFor (1) is LFO 2.
        auto w = std::make_unique<DestWindow> (processor, lfo);
        w->setSize (104, 22);
        return w;
    }

    // LFO 1's six switches, cutoff first.
    void switchLfo1 (std::initializer_list<bool> on)
    {
        // The flags go to lfoDestIDs in order, so at most six may be passed; fewer leave the later
        // switches as they were.
        int d = 0;
        for (bool b : on)
            param (processor, lfoDestIDs[d++]).setValueNotifyingHost (b ? 1.0f : 0.0f);
        host.clear();
    }

    // The same order as the short names in the destination window's text, CUT SPC RES DRV LVL PAN.
    static constexpr const char* lfoDestIDs[] = { "lfo1_cut", "lfo1_spc", "lfo1_res", "lfo1_drv", "lfo1_lvl", "lfo1_pan" };
};


// A transparent 208 by 44 image under a 2x scale: the reference for a 104 by 22 window rendered at
// scale 2.
juce::Image paintedWith (const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, 208, 44, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    paint (g);
    return image;
}
} // namespace

TEST_F (Windows, ChoiceWindowShowsTheChoiceInUpperCase)
{
    // lfoShape's two ends pick its first and last shapes, and key at a normalised 1/11 picks C#.
    const struct { const char* id; float value; const char* text; } cases[] = {
        { "lfoShape", 0.0f, "SINE" }, { "lfoShape", 1.0f, "SAMPLE+HOLD" }, { "key", 1.0f / 11.0f, "C#" },
    };
    for (const auto& c : cases)
    {
        // The window is attached before the value changes, so its text must follow the parameter
        // rather than a value read at attach time.
        auto w = choiceOn (c.id);
        setTo (c.id, c.value);
        EXPECT_EQ (w->displayText(), c.text);

        // What the window paints is that text in the LCD style.
        const auto painted = render (*w, 2.0f);
        const auto expected = paintedWith ([&] (juce::Graphics& g) { ol::ui::drawLcdWindow (g, { 0, 0, 104, 22 }, c.text); });
        EXPECT_TRUE (sameImage (painted, expected)) << c.text;
    }
}

TEST_F (Windows, ChoiceMenuListsEveryChoiceAndTicksTheCurrentOne)
{
    setTo ("lfoShape", 0.5f);  // index 2 of 5
    auto w = choiceOn ("lfoShape");

    // buildMenu returns the menu without showing it, so its lines can be read with no display.
    const auto lines = linesOf (w->buildMenu());
    const char* const names[] = { "Sine", "Triangle", "Saw", "Square", "Sample+Hold" };
    ASSERT_EQ (lines.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        // Ids are the index plus one, since a menu result of 0 means the menu was dismissed.
        EXPECT_EQ (lines[(size_t) i].id, i + 1);
        EXPECT_EQ (lines[(size_t) i].text, names[i]) << "the choices in their own case";
        EXPECT_EQ (lines[(size_t) i].ticked, i == 2);
        EXPECT_TRUE (lines[(size_t) i].enabled);
    }

    // Id 5 selects index 4, Sample+Hold, as one host gesture.
    w->menuItemChosen (5);
    EXPECT_EQ (w->getIndex(), 4);
    EXPECT_EQ (host.events, oneGesture ("lfoShape")) << host.events.joinIntoString (", ");

    int activity = 0;
    // Set only now, so the count below covers only the dismissal and the choice of id 1, and the
    // dismissal must not count.
    w->onActivity = [&] (ol::ui::ParamWidget&) { ++activity; };
    host.clear();
    w->menuItemChosen (0);
    EXPECT_EQ (w->getIndex(), 4) << "a dismissed menu changes nothing";
    EXPECT_TRUE (host.events.isEmpty());
    w->menuItemChosen (1);
    EXPECT_EQ (w->getIndex(), 0);
    EXPECT_EQ (activity, 1) << "a choice is reported as activity";
}

TEST_F (Windows, ChoiceWheelStepsOneChoiceAndStopsAtTheEnds)
{
    setTo ("scale", 0.0f);
    auto w = choiceOn ("scale");
    juce::MouseWheelDetails wheel {};
    // Sends the same wheel delta a given number of times at the window's origin.
    const auto turn = [&] (float dy, int times)
    {
        wheel.deltaY = dy;
        for (int i = 0; i < times; ++i)
            w->mouseWheelMove (Mouse { *w, {} }.at ({}), wheel);
    };

    turn (0.1f, 1);
    EXPECT_EQ (w->getIndex(), 0) << "0.6 of a step gathers";
    turn (0.1f, 1);
    EXPECT_EQ (w->getIndex(), 1);
    // Ten large turns from index 1 stop at 4. The test requires each event to move at most one
    // choice: three more steps, which with the first step make four gestures, and the seven events
    // left at the end send nothing.
    turn (2.0f, 10);
    EXPECT_EQ (w->getIndex(), 4) << "the last of five scales";
    EXPECT_EQ (host.count ("begin scale"), 4) << "four steps, each one gesture; none past the end";
    EXPECT_EQ (host.count ("end scale"), 4);
    // Two turns of -0.5 go from 4 to 2, one choice each, though each is five times the 0.1 that
    // gathered 0.6 of a step.
    turn (-0.5f, 2);
    EXPECT_EQ (w->getIndex(), 2);
}

TEST_F (Windows, UnboundChoiceWindowIsEmptyAndInert)
{
    // No parameter is attached, so every input below must be ignored.
    ChoiceWindow w;
    w.setSize (76, 22);
    EXPECT_TRUE (w.displayText().isEmpty());
    EXPECT_EQ (w.buildMenu().getNumItems(), 0);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    w.mouseWheelMove (Mouse { w, {} }.at ({}), wheel);
    w.mouseDown (Mouse { w, {} }.at ({}));
    w.menuItemChosen (2);
    // False means no menu is open, so the click opened none.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu opened";
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (Windows, DestinationWindowFollowsTheSwitches)
{
    auto w = destFor (0);
    w->setVisible (true);
    // Counting starts after setVisible, so only the repaints that refresh causes are counted.
    auto& repaints = RepaintCounter::install (*w);

    // A single switch shows its full name, several show short names joined by spaces, and none
    // shows NONE.
    const struct { std::initializer_list<bool> on; const char* text; } cases[] = {
        { { false, false, false, false, false, false }, "NONE" },
        { { false, false, true, false, false, false }, "RESONANCE" },
        { { true, false, false, false, false, true }, "CUT PAN" },
        { { true, true, true, true, true, true }, "CUT SPC RES DRV LVL PAN" },
    };
    for (const auto& c : cases)
    {
        switchLfo1 (c.on);
        w->refresh();
        EXPECT_EQ (w->getText(), c.text);
    }
    // Each of the four cases changes the text, so there is one repaint each.
    EXPECT_EQ (repaints.count, 4);
    w->refresh();
    EXPECT_EQ (repaints.count, 4) << "the same text is not redrawn";

    // Six short names squeezed into the window stay inside it, clear of the chevron.
    juce::Image image (juce::Image::ARGB, 104, 22, true);
    {
        juce::Graphics g (image);
        w->paintEntireComponent (g, true);
    }
    // Painted at scale 1 into a window-sized image. Columns from 87 on hold the chevron, so ink is
    // measured only to the left of it.
    EXPECT_LE (inkBounds (image, { 0, 0, 87, 22 }).getRight(), 87);
    EXPECT_GT (inkBounds (image, { 0, 0, 87, 22 }).getRight(), 70) << "squeezed, not cut short";
}

TEST_F (Windows, DestinationMenuTicksTheSwitchesAndEachChoiceIsOneToggle)
{
    // Choosing a destination reopens the menu at once, which needs the display server.
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    auto w = destFor (1);  // LFO 2: pan on by default
    const auto lines = linesOf (w->buildMenu());
    // One section header and the six destinations.
    ASSERT_EQ (lines.size(), 7u);
    EXPECT_TRUE (lines[0].header);
    EXPECT_EQ (lines[0].text, "LFO 2 moves");
    const char* const names[] = { "Cutoff", "Spacing", "Resonance", "Drive", "Level", "Pan" };
    for (int d = 0; d < 6; ++d)
    {
        const auto& line = lines[(size_t) d + 1];
        // Ids start at 1 for Cutoff, so id 4 below is Drive.
        EXPECT_EQ (line.id, d + 1);
        EXPECT_EQ (line.text, names[d]);
        EXPECT_EQ (line.ticked, d == 5) << names[d];
        EXPECT_TRUE (line.enabled);
    }

    // "Drive": lfo2_drv flips inside one gesture, and the menu opens again at once.
    w->menuItemChosen (4);
    EXPECT_EQ (param (processor, "lfo2_drv").getValue(), 1.0f);
    EXPECT_EQ (host.events, oneGesture ("lfo2_drv")) << host.events.joinIntoString (", ");
    EXPECT_EQ (w->getText(), "DRV PAN");
    EXPECT_TRUE (linesOf (w->buildMenu())[4].ticked);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the menu reopened";
    // Lets the closed menu's result arrive now rather than during the next check.
    settle();

    host.clear();
    w->menuItemChosen (4);
    EXPECT_EQ (param (processor, "lfo2_drv").getValue(), 0.0f) << "chosen again: off";
    EXPECT_EQ (host.events, oneGesture ("lfo2_drv"));
    juce::PopupMenu::dismissAllActiveMenus();
    settle();

    // Dismissed: nothing changes and nothing reopens.
    host.clear();
    w->menuItemChosen (0);
    EXPECT_TRUE (host.events.isEmpty());
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (Windows, AMenuResultAfterItsWindowIsGoneDoesNothing)
{
    setTo ("lfoShape", 0.0f);
    auto choice = choiceOn ("lfoShape");
    auto dest = destFor (0);
    // The handlers are taken while both windows exist and called after both are destroyed. The
    // test requires that they change no parameter, send the host nothing and reopen no menu.
    const auto choiceResult = ol::ui::menuResultHandler (*choice);
    const auto destResult = ol::ui::menuResultHandler (*dest);

    choice.reset();
    dest.reset();
    choiceResult (3);
    destResult (2);
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

// Real menus, opened by clicks in a window on the display server.
TEST_F (Windows, MenusOpenOnAClickAndOutliveTheirWindowsHarmlessly)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    juce::Component window;
    window.setSize (240, 80);
    auto choice = choiceOn ("lfoShape");
    auto dest = destFor (0);
    choice->setTopLeftPosition (10, 10);
    dest->setTopLeftPosition (10, 40);
    window.addAndMakeVisible (*choice);
    window.addAndMakeVisible (*dest);
    // On the desktop the window gets a peer, which the menus need in order to open.
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_NE (window.getPeer(), nullptr) << "needs a display (run under xvfb-run)";

    for (juce::Component* w : { (juce::Component*) choice.get(), (juce::Component*) dest.get() })
    {
        // (50, 11) lies inside both 104 by 22 windows, near their middle.
        w->mouseDown (Mouse { *w, { 50, 11 } }.at ({ 50, 11 }));
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a click opens the menu";
        settle();
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "dismissed, it stays closed";
    }

    // The editor closes while both menus are open.
    choice->mouseDown (Mouse { *choice, { 50, 11 } }.at ({ 50, 11 }));
    dest->mouseDown (Mouse { *dest, { 50, 11 } }.at ({ 50, 11 }));
    // Both menus are open again and their windows are destroyed first; dismissing and settling
    // then delivers the menus' results to windows that are gone.
    choice.reset();
    dest.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    settle();
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
}
