#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ol::ui
{
// Whether the window holding a component can be seen: its ancestors visible, the window
// neither hidden nor minimised, and, on X11, its native window viewable (a host that
// embeds the editor in a window of its own and unmaps that window leaves every flag of
// the framework "visible"). The component's own visibility is not asked, so a component
// hidden for being off screen can tell when to come back. Without a window (painting into
// an image) it counts as on screen.
bool windowOnScreen (const juce::Component& component);
} // namespace ol::ui
