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
