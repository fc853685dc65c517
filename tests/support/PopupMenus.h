#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace testsupport
{
// The framework's popup menus as the screen shows them: each open menu is a window of its own
// on the desktop, its entries child components in order, each telling assistive software its
// text and whether it opens a submenu.

// The menu windows showing, the main menu first and the deepest submenu last: every desktop
// window but the given one.
inline std::vector<juce::Component*> openMenus (const juce::Component& besides)
{
    std::vector<juce::Component*> menus;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &besides && c->isShowing())
            menus.push_back (c);
    return menus;
}

inline juce::String menuEntryText (juce::Component& entry)
{
    auto* handler = entry.getAccessibilityHandler();
    return handler != nullptr ? handler->getTitle() : juce::String();
}

inline bool opensSubmenu (juce::Component& entry)
{
    auto* handler = entry.getAccessibilityHandler();
    return handler != nullptr && handler->getCurrentState().isExpandable();
}

// The entry of a menu window with this text; null when there is none.
inline juce::Component* menuEntry (juce::Component& menu, const juce::String& text)
{
    for (auto* child : menu.getChildren())
        if (menuEntryText (*child) == text)
            return child;
    return nullptr;
}
} // namespace testsupport
