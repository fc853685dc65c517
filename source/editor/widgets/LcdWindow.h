#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ol::ui
{
// A small red LCD window: its text with a soft glow and a chevron at the right that says
// a menu opens here. The window's dark face is part of the panel behind it.
void drawLcdWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text);

// A menu's completion callback that hands the result to window.menuItemChosen, or drops
// it when the window was deleted while the menu was open.
template <typename Window>
std::function<void (int)> menuResultHandler (Window& window)
{
    return [safe = juce::Component::SafePointer<Window> (&window)] (int result)
    {
        if (auto* w = safe.getComponent())
            w->menuItemChosen (result);
    };
}

// Opens a menu at a window without waiting for it; the choice arrives at the window's
// menuItemChosen.
template <typename Window>
void showMenuAt (Window& window, juce::PopupMenu menu)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window), menuResultHandler (window));
}
} // namespace ol::ui
