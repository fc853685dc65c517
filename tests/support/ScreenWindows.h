#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace testsupport
{
// What the X server shows, asked of the server itself rather than of the components: a
// hosted plug-in's components live in the bundle's own copy of the framework, out of the
// test's reach, but its windows and pixels are the server's.
using NativeWindow = unsigned long;

// The pixels the server shows in an area of the screen, windows on top included; an
// invalid image when the area lies off the screen or no display answers.
juce::Image captureScreen (juce::Rectangle<int> area);

// The window's children, bottom to top of the stack.
std::vector<NativeWindow> childWindows (NativeWindow window);

// The window's area on the screen, borders left out; empty when it has none.
juce::Rectangle<int> screenBounds (NativeWindow window);

// The window's parent, or 0.
NativeWindow parentWindow (NativeWindow window);

// Resizes a window behind its owner's back, as the server lets any client do.
void resizeWindow (NativeWindow window, int width, int height);

// Asks the window's client to close it, as a window manager's close button does
// (WM_DELETE_WINDOW through WM_PROTOCOLS).
void askToClose (NativeWindow window);

// Mapped, with every ancestor mapped too.
bool isViewable (NativeWindow window);

// The window holding the keyboard focus, or 0.
NativeWindow focusWindow();
} // namespace testsupport
