/*
 * Drives a choice parameter from an LCD window. A click opens a menu of its choices, and the
 * result comes back later to menuItemChosen. While the menu is open, a desktop-wide mouse listener
 * catches the second press of a double-click, which the menu takes for itself, and sets a flag
 * that the result then consumes. The watching flag keeps adding and removing that listener paired.
 */
#include "editor/widgets/ChoiceWindow.h"
#include "editor/widgets/LcdWindow.h"
#include "editor/widgets/WidgetRules.h"

#include <utility>

namespace ol::ui
{
ChoiceWindow::ChoiceWindow()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ChoiceWindow::~ChoiceWindow()
{
    // The desktop holds the listener by address, so a window destroyed with its menu still open
    // must unregister it here.
    stopWatching();
}

void ChoiceWindow::stopWatching()
{
    if (watching)
        juce::Desktop::getInstance().removeGlobalMouseListener (&secondClickWatch);
    watching = false;
}

void ChoiceWindow::SecondClickWatch::mouseDown (const juce::MouseEvent& e)
{
    // Only a press on this window that counts as a second or later click sets the flag; presses
    // elsewhere while the menu is open are ignored.
    if (e.eventComponent == &window && e.getNumberOfClicks() > 1)
        window.resetWhenMenuCloses = true;
}

juce::String ChoiceWindow::displayText() const
{
    if (auto* p = getParameter())
        return p->getCurrentValueAsText().toUpperCase();
    return {};
}

void ChoiceWindow::paint (juce::Graphics& g)
{
    drawLcdWindow (g, getLocalBounds(), displayText());
}

juce::PopupMenu ChoiceWindow::buildMenu() const
{
    juce::PopupMenu menu;
    if (auto* p = getParameter())
    {
        const auto choices = p->getAllValueStrings();
        const int current = getIndex();
        for (int i = 0; i < choices.size(); ++i)
            menu.addItem (i + 1, choices[i], true, i == current);
    }
    return menu;
}

void ChoiceWindow::mouseDown (const juce::MouseEvent& e)
{
    // A second click that reaches the window itself (no menu was open to take it) is left
    // to the double-click's reset, without a menu.
    if (getParameter() == nullptr || e.getNumberOfClicks() > 1)
        return;

    // Clears any flag left from an earlier menu before the new one opens.
    resetWhenMenuCloses = false;
    if (! watching)
        juce::Desktop::getInstance().addGlobalMouseListener (&secondClickWatch);
    watching = true;

    showMenuAt (*this, buildMenu());
}

void ChoiceWindow::menuItemChosen (int result)
{
    stopWatching();

    // std::exchange reads and clears the flag in one step, so a reset wins over whatever result
    // the closing menu delivered.
    if (std::exchange (resetWhenMenuCloses, false))
        resetToDefault();
    else if (result > 0 && getParameter() != nullptr)
        setIndex (result - 1);
}

void ChoiceWindow::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (getParameter() == nullptr)
        return;

    if (const int step = rules::wheelStep (wheelAccumulator, wheel.deltaY); step != 0)
        setIndex (getIndex() + step);
}
} // namespace ol::ui
