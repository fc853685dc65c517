// The status line after a program chosen from the menu with the real pointer and keys.

#include "EditorOnScreen.h"
#include "editor/ControlTexts.h"

namespace
{
using ProgramMenuStatus = EditorOnScreen;

// The screen areas of the open menus' windows.
juce::RectangleList<int> openMenuAreas (const juce::Component& editor)
{
    juce::RectangleList<int> areas;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &editor && c->isShowing())
            areas.add (c->getScreenBounds());
    return areas;
}
} // namespace

TEST_F (ProgramMenuStatus, AControlUnderThePointerReportsItsValueAfterTheChoice)
{
    // Acid Line (the first program of "Acid", the fourth category) moves these from Init's.
    for (const auto& id : { "drive", "res", "cutoff" })
        ASSERT_NE (access->control (id), nullptr) << id;

    input.click (centreOf (access->tapeLabel()));
    ASSERT_TRUE (somethingModal());
    for (int i = 0; i < 4; ++i)
        input.key ("Down");
    input.key ("Right");
    testsupport::RealInput::pump (200);

    // The pointer rests on a control the open menus leave free, as it does when a user
    // picks an item lying over one.
    ol::ui::ParamWidget* control = nullptr;
    for (const auto& id : { "drive", "res", "cutoff" })
        if (! openMenuAreas (*editor).containsPoint (centreOf (*access->control (id))))
        {
            control = access->control (id);
            break;
        }
    ASSERT_NE (control, nullptr) << "the menus cover every candidate";
    const auto before = ol::ui::valueText (*control, processor.parameters);
    input.moveTo (centreOf (*control));

    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000));
    testsupport::RealInput::pump (200);

    ASSERT_EQ (processor.presetName, "Acid Line");
    const auto now = ol::ui::valueText (*control, processor.parameters);
    ASSERT_NE (now, before) << "the program should move this control";
    const auto shown = access->statusLine().getText();
    EXPECT_TRUE (shown == ol::ui::controlTitle (*control) + "  " + now || ! shown.startsWith (ol::ui::controlTitle (*control)))
        << "the status line shows \"" << shown << "\" while " << control->caption << " is " << now;
}
