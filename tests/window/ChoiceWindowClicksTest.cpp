// The choice windows under the real mouse: a click opens the menu, a double-click resets.

#include "EditorOnScreen.h"

namespace
{
using ChoiceWindowClicks = EditorOnScreen;

// Some index other than the default, so that a reset is a change the host hears of.
int indexBesideDefault (ol::ui::ChoiceWindow& w)
{
    auto* p = w.getParameter();
    const int n = p->getNumSteps();
    const int byDefault = juce::roundToInt (p->getDefaultValue() * (float) (n - 1));
    return (byDefault + 1) % n;
}

// Whether the desktop holds any global mouse listener. It keeps the list to itself, but the
// timer that feeds the listeners the pointer's moves runs exactly while there are any
// (Desktop::resetTimer); the timer is a private base, reached by a cast.
bool desktopHasGlobalMouseListeners()
{
    return ((juce::Timer&) juce::Desktop::getInstance()).isTimerRunning();
}
} // namespace

TEST_F (ChoiceWindowClicks, ADoubleClickResetsInOneGestureAndLeavesNoMenu)
{
    for (auto* w : access->choiceWindows())
        for (const int spacing : { 20, 120, 300 })
        {
            SCOPED_TRACE (w->caption + " at " + juce::String (spacing) + " ms");
            auto* p = w->getParameter();
            ASSERT_NE (p, nullptr);
            const auto id = p->getParameterID();

            w->setIndex (indexBesideDefault (*w));
            testsupport::RealInput::pump (50);
            host.clear();

            input.doubleClick (centreOf (*w), spacing);
            testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000);

            EXPECT_FALSE (somethingModal()) << "a menu is left open";
            EXPECT_EQ (p->getValue(), p->getDefaultValue());
            EXPECT_EQ (host.events.joinIntoString (", "), editortest::oneGesture (id).joinIntoString (", "));

            // Nothing is left over for the next click.
            juce::PopupMenu::dismissAllActiveMenus();
            input.moveTo ({ 5, 5 });
            testsupport::RealInput::pump (450);
        }
}

TEST_F (ChoiceWindowClicks, ASingleClickOpensTheMenuAtOnceAndChangesNothing)
{
    for (auto* w : access->choiceWindows())
    {
        SCOPED_TRACE (w->caption);
        auto* p = w->getParameter();
        w->setIndex (indexBesideDefault (*w));
        testsupport::RealInput::pump (50);
        const float before = p->getValue();
        host.clear();

        // The menu comes with the click, not once a double-click could no longer follow.
        input.click (centreOf (*w));
        EXPECT_TRUE (testsupport::RealInput::pumpUntil (somethingModal, juce::MouseEvent::getDoubleClickTimeout() - input.settleMs))
            << "the menu waited for the double-click time";

        // Left alone past the double-click time, the menu stays up.
        testsupport::RealInput::pump (juce::MouseEvent::getDoubleClickTimeout() + 100);
        EXPECT_TRUE (somethingModal());

        input.key ("Escape");
        EXPECT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000));
        EXPECT_EQ (p->getValue(), before);
        EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    }
}

TEST_F (ChoiceWindowClicks, AChoiceFromTheMenuIsOneGesture)
{
    auto& w = access->keyWindow();
    auto* p = w.getParameter();
    w.setIndex (0);
    testsupport::RealInput::pump (50);
    host.clear();

    input.click (centreOf (w));
    ASSERT_TRUE (somethingModal());

    // Down the menu with the keys, as a user may: the third choice.
    input.key ("Down");
    input.key ("Down");
    input.key ("Down");
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000));

    EXPECT_EQ (w.getIndex(), 2);
    EXPECT_EQ (host.events.joinIntoString (", "), editortest::oneGesture (p->getParameterID()).joinIntoString (", "));
}

// A host closes the editor while a choice window's menu is open: the window leaves no mouse
// listener of its own behind for the presses that follow, in the menu left on the screen or in
// the editor opened again (the desktop's listeners hear of every press, so one left behind
// would be called in freed memory).
TEST_F (ChoiceWindowClicks, AnEditorClosedWithAMenuOpenLeavesNothingForTheNextPress)
{
    ASSERT_FALSE (desktopHasGlobalMouseListeners());
    auto* key = access->keyWindow().getParameter();
    const float before = key->getValue();
    input.click (centreOf (access->keyWindow()));
    ASSERT_TRUE (somethingModal());
    ASSERT_TRUE (desktopHasGlobalMouseListeners()) << "the open menu and its window watch the mouse";

    access.reset();
    editor.reset();
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr) << "the menu stays on the screen";

    // A choice in it changes nothing, its window gone. (A menu ignores a release in its first
    // quarter of a second.)
    host.clear();
    const auto choice = menu->getScreenBounds().getCentre();
    input.moveTo (choice);
    testsupport::RealInput::pump (300);
    input.click (choice);
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000)) << "the choice closed the menu";
    EXPECT_EQ (key->getValue(), before);
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    EXPECT_FALSE (desktopHasGlobalMouseListeners()) << "a listener of the closed window is left";

    // Opened again, a click opens the window's menu as always.
    openEditor ({ 1360, 800 });
    input.click (centreOf (access->keyWindow()));
    EXPECT_TRUE (testsupport::RealInput::pumpUntil (somethingModal, 3000)) << "a click opens the menu";
    input.key ("Escape");
    EXPECT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000));
    EXPECT_EQ (key->getValue(), before);
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    EXPECT_FALSE (desktopHasGlobalMouseListeners());
}
