// The panel's keys, lamps, displays and windows where a user finds them: their places,
// captions and help keys, which of them gets a click where they overlap, the lane keys
// rebinding the lane controls, and every window's choice one gesture the host hears.

#include "EditorTestSupport.h"
#include "PanelFixture.h"
#include "PanelTestAccess.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"
#include "support/DisplayCheck.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::Panel;
using ol::ui::PanelTestAccess;

namespace
{
// Fixture for the furniture tests: the shared processor and open panel, plus two readers that turn
// a widget's binding and a component's help key into strings that can be compared.
class PanelFurniture : public PanelFixture
{
protected:
    // Gives the ID of the parameter the widget is bound to, or "(unbound)" when getParameter()
    // returns null, so a missing binding fails with a readable value.
    static juce::String boundID (const ol::ui::ParamWidget& w)
    {
        return w.getParameter() != nullptr ? w.getParameter()->getParameterID() : juce::String ("(unbound)");
    }

    // Reads the component's "help" property as a string; a component without one yields an empty
    // string, which is what the "" entries for lamps and displays expect.
    static juce::String help (const juce::Component& c) { return c.getProperties()["help"].toString(); }
};

using R = juce::Rectangle<int>;
} // namespace

TEST_F (PanelFurniture, EverythingSitsInItsPlace)
{
    // Bounds are x, y, width, height in panel units. Some pieces overlap on purpose: "<" spans 700
    // to 746 and ">" starts at 734, so 12 units are shared; ">" ends at 780 and SAVE starts at
    // 776. The click test below depends on these overlaps.
    const struct { juce::Component& c; R bounds; const char* help; } places[] = {
        { access.laneKey (0), { 55, 420, 62, 44 }, "lane" },
        { access.laneKey (3), { 253, 420, 62, 44 }, "lane" },
        { access.laneLamp (0), { 73, 401, 26, 26 }, "" },
        { access.laneLamp (2), { 205, 401, 26, 26 }, "" },
        { access.filterEnvLamp(), { 1065, 105, 26, 26 }, "" },
        { access.ampEnvLamp(), { 1207, 105, 26, 26 }, "" },
        { access.prevKey(), { 700, 20, 46, 46 }, "prev" },
        { access.nextKey(), { 734, 20, 46, 46 }, "next" },
        { access.saveKey(), { 776, 20, 62, 46 }, "save" },
        { access.diceKey(), { 396, 692, 72, 46 }, "dice" },
        { access.shapeWindow (0), { 1198, 440, 104, 22 }, "shape" },
        { access.shapeWindow (1), { 1198, 550, 104, 22 }, "shape" },
        { access.keyWindow(), { 1066, 646, 54, 22 }, "key" },
        { access.scaleWindow(), { 1128, 646, 104, 22 }, "scale" },
        { access.directionWindow(), { 194, 629, 76, 22 }, "dir" },
        { access.destWindow (0), { 1198, 480, 104, 22 }, "to" },
        { access.destWindow (1), { 1198, 590, 104, 22 }, "to" },
        { access.helpPanel(), { 846, 10, 298, 60 }, "" },
        { access.tapeLabel(), { 498, 29, 200, 28 }, "tape" },
        { access.programDisplay(), { 436, 26, 50, 34 }, "" },
        { access.laneStepsDisplay(), { 280, 468, 48, 30 }, "" },
        { access.tempoDisplay(), { 1158, 26, 70, 34 }, "tempo" },
    };
    for (const auto& p : places)
    {
        // Components here have no names, so the expected bounds are streamed to show which entry
        // failed.
        EXPECT_EQ (p.c.getBounds(), p.bounds) << p.bounds.toString();
        EXPECT_EQ (help (p.c), p.help) << p.bounds.toString();
        EXPECT_TRUE (p.c.isVisible()) << p.bounds.toString();
        // Each piece must be a direct child of the panel, because getIndexOfChildComponent in the
        // stacking test only finds direct children.
        EXPECT_EQ (p.c.getParentComponent(), panel.get());
    }

    // Captions and their sizes, the displays' cells.
    const struct { ol::ui::Key& key; const char* caption; float size; } keys[] = {
        { access.laneKey (0), "1", 12.0f }, { access.laneKey (3), "4", 12.0f }, { access.prevKey(), "<", 11.0f },
        { access.nextKey(), ">", 11.0f },   { access.saveKey(), "SAVE", 8.0f }, { access.diceKey(), "DICE", 9.5f },
    };
    for (const auto& k : keys)
    {
        EXPECT_EQ (k.key.caption, k.caption);
        EXPECT_EQ (k.key.captionSize, k.size) << k.caption;
    }
    // The digit counts are the displays' cell counts: two for the program number and lane steps,
    // three for the tempo.
    EXPECT_EQ (access.programDisplay().getDigits(), 2);
    EXPECT_EQ (access.laneStepsDisplay().getDigits(), 2);
    EXPECT_EQ (access.tempoDisplay().getDigits(), 3);

    // The captions and parameter IDs are indexed in step with the order choiceWindows() returns.
    // The direction window starts on the first lane, so it is bound to "l1_dir".
    const char* const windowCaptions[] = { "LFO 1 SHAPE", "LFO 2 SHAPE", "KEY", "SCALE", "DIRECTION" };
    const char* const windowParams[] = { "lfoShape", "lfo2Shape", "key", "scale", "l1_dir" };
    const auto windows = access.choiceWindows();
    for (size_t i = 0; i < windows.size(); ++i)
    {
        EXPECT_EQ (windows[i]->caption, windowCaptions[i]);
        EXPECT_EQ (boundID (*windows[i]), windowParams[i]);
    }
}

TEST_F (PanelFurniture, StackedInOrderSoTheRightPieceGetsTheMouse)
{
    // JUCE paints later children above earlier ones and hit-tests from the top down. The furniture
    // must follow the numTableControls table controls in this order: the first piece at index
    // numTableControls, the next one above it, and so on.
    const auto order = access.furnitureInZOrder();
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ (panel->getIndexOfChildComponent (order[i]), ol::ui::numTableControls + (int) i) << "child " << i;

    // Where a click lands, in panel units.
    panel->setVisible (true);
    // Worked points: (740, 40) lies in "<" (700 to 746) and in ">" (734 to 780), and ">" is
    // stacked higher, so it wins. (86, 424) lies in lamp 0 (73 to 99 across, 401 to 427 down) and
    // in lane key 0, and the key gets the click. (1250, 491) lies inside destWindow 0 (1198 to
    // 1302 across, 480 to 502 down).
    const struct { int x, y; juce::Component* expected; const char* what; } clicks[] = {
        { 740, 40, &access.nextKey(), "the overlap of < and > goes to >" },
        { 725, 40, &access.prevKey(), "< outside the overlap" },
        { 778, 40, &access.saveKey(), "SAVE over the right of >" },
        { 86, 424, &access.laneKey (0), "a lamp passes the click to its key" },
        { 1078, 128, panel->getControls()[13].get(), "the filter envelope lamp passes it to fR" },
        { 1000, 40, panel.get(), "the help window takes no clicks" },
        { 460, 40, panel.get(), "nor does the program display" },
        { 600, 40, &access.tapeLabel(), "the tape label does" },
        { 1250, 491, &access.destWindow (0), "LFO 1 destinations" },
    };
    for (const auto& c : clicks)
        EXPECT_EQ (panel->getComponentAt (c.x, c.y), c.expected) << c.what;
}

TEST_F (PanelFurniture, ALaneKeyRebindsTheTenLaneControlsAtOnce)
{
    const auto& bindings = panel->getLaneBindings();
    // There are ten lane bindings. The direction window is the last one, and its suffix "dir"
    // completes the lane's parameter ID.
    ASSERT_EQ (bindings.size(), 10);
    EXPECT_EQ (bindings[9].widget, &access.directionWindow());
    EXPECT_EQ (bindings[9].suffix, "dir");

    auto& key = access.laneKey (2);
    // (31, 22) is the centre of the 62 by 44 key. The full press is a mouse-down followed by a
    // mouse-up at the same point.
    key.mouseDown (Mouse { key, { 31, 22 } }.at ({ 31, 22 }));
    key.mouseUp (Mouse { key, { 31, 22 } }.at ({ 31, 22 }));
    // Lane index 2 is zero-based, and its parameters are named "l3_", so every binding must now
    // read "l3_" plus its suffix.
    EXPECT_EQ (processor.selectedLane.load(), 2);
    for (const auto& b : bindings)
        EXPECT_EQ (boundID (*b.widget), "l3_" + b.suffix);

    // The rebound direction window shows and sets lane 3's direction.
    param (processor, "l3_dir").setValueNotifyingHost (1.0f);
    EXPECT_EQ (access.directionWindow().displayText(),
               param (processor, "l3_dir").getCurrentValueAsText().toUpperCase());

    // The next tick finds the lane bound and leaves the controls alone.
    std::vector<RepaintCounter*> counters;
    // A tick with the lane already bound must not repaint any lane control. Each counter stays at
    // zero only if the tick leaves every binding as it is.
    for (const auto& b : bindings)
        counters.push_back (&RepaintCounter::install (*b.widget));
    panel->timerCallback();
    for (size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ (counters[i]->count, 0) << bindings[(int) i].suffix;
}

TEST_F (PanelFurniture, EveryWindowChoiceIsOneGestureTheHostHears)
{
    // Choice windows open real popup menus, so this test is skipped where no display is present.
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    HostLog host (processor);
    // Selecting lane index 1 binds the direction window to "l2_dir", the last ID in the list
    // below.
    panel->selectLane (1);

    const char* const ids[] = { "lfoShape", "lfo2Shape", "key", "scale", "l2_dir" };
    const auto windows = access.choiceWindows();
    for (size_t i = 0; i < windows.size(); ++i)
    {
        host.clear();
        // menuItemChosen takes a 1-based item ID, and the index it sets is that ID less one. When
        // the index is 0, the test picks 2 (index 1); otherwise it picks 1 (index 0). Either way
        // the value always changes and a gesture is due.
        const int other = windows[i]->getIndex() == 0 ? 2 : 1;
        windows[i]->menuItemChosen (other);
        EXPECT_EQ (windows[i]->getIndex(), other - 1) << ids[i];
        // The host must see exactly one gesture for that parameter and nothing else.
        EXPECT_EQ (host.events, oneGesture (ids[i])) << host.events.joinIntoString (", ");
    }

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        host.clear();
        // Item 3 in either LFO's destination menu switches that LFO's "_res" parameter fully on
        // (value 1.0), again as a single gesture.
        access.destWindow (lfo).menuItemChosen (3);
        const auto id = "lfo" + juce::String (lfo + 1) + "_res";
        EXPECT_EQ (param (processor, id).getValue(), 1.0f);
        EXPECT_EQ (host.events, oneGesture (id)) << host.events.joinIntoString (", ");
        juce::PopupMenu::dismissAllActiveMenus();  // the menu reopened after the choice
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }
}
