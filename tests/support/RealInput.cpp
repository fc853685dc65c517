/*
 * Feeds synthetic pointer and key events into the X server through XTest over a connection of its
 * own, then waits for them in sync. XSync makes the server take them, and pump runs the JUCE
 * message loop so the windows' own connections deliver them to components. display stays null
 * unless the server has XTest, and each public input call returns early on null. keyEvent and sync
 * do not check, and are reached only after such a check.
 */
#include "RealInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport
{
namespace
{
Display* dpy (void* d) { return static_cast<Display*> (d); }
} // namespace

RealInput::RealInput()
{
    auto* d = XOpenDisplay (nullptr);
    if (d == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (! XTestQueryExtension (d, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (d);
        return;
    }

    display = d;
}

RealInput::~RealInput()
{
    if (display != nullptr)
        XCloseDisplay (dpy (display));
}

void RealInput::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool RealInput::pumpUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    // The unsigned difference keeps working when the millisecond counter wraps; done() is asked
    // once more so the result reflects the state after the last pump.
    while (! done() && juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs)
        pump (5);
    return done();
}

// The server has processed every event sent so far once XSync returns; the windows'
// connections then hold them, and the message loop hands them to the components.
void RealInput::sync()
{
    XSync (dpy (display), False);
    pump (settleMs);
}

void RealInput::moveTo (juce::Point<int> screen)
{
    if (display == nullptr)
        return;
    XTestFakeMotionEvent (dpy (display), -1, screen.x, screen.y, CurrentTime);
    sync();
}

void RealInput::press (int button)
{
    if (display == nullptr)
        return;
    XTestFakeButtonEvent (dpy (display), (unsigned int) button, True, CurrentTime);
    sync();
}

void RealInput::release (int button)
{
    if (display == nullptr)
        return;
    XTestFakeButtonEvent (dpy (display), (unsigned int) button, False, CurrentTime);
    sync();
}

void RealInput::click (juce::Point<int> screen, int button)
{
    moveTo (screen);
    press (button);
    release (button);
}

void RealInput::doubleClick (juce::Point<int> screen, int spacingMs)
{
    if (display == nullptr)
        return;

    moveTo (screen);
    const double first = juce::Time::getMillisecondCounterHiRes();
    XTestFakeButtonEvent (dpy (display), 1, True, CurrentTime);
    XTestFakeButtonEvent (dpy (display), 1, False, CurrentTime);
    // Each slice pumps at most 5 ms and at least 1, up to the spacing counted from the first
    // press: with spacingMs 12 the slices come to about 5, 5 and 2 ms.
    XSync (dpy (display), False);

    // The first click is handled while the second is on its way, as with a real hand.
    for (double now = first; now - first < spacingMs; now = juce::Time::getMillisecondCounterHiRes())
        pump (juce::jmax (1, juce::jmin (5, (int) (spacingMs - (now - first)))));

    XTestFakeButtonEvent (dpy (display), 1, True, CurrentTime);
    XTestFakeButtonEvent (dpy (display), 1, False, CurrentTime);
    sync();
}

void RealInput::drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    moveTo (from);
    // Steps below 1 count as 1, and each point multiplies before dividing: from (0,0) to (100,40)
    // in 4 steps passes (25,10), (50,20), (75,30) and ends on (100,40). Each moveTo syncs, so
    // every move is handled before the next.
    press();
    for (int i = 1; i <= juce::jmax (1, steps); ++i)
        moveTo (from + (to - from) * i / juce::jmax (1, steps));
    release();
}

void RealInput::keyEvent (unsigned int keycode, bool down)
{
    XTestFakeKeyEvent (dpy (display), keycode, down ? True : False, CurrentTime);
}

void RealInput::type (const juce::String& text)
{
    if (display == nullptr)
        return;

    const auto shift = XKeysymToKeycode (dpy (display), XK_Shift_L);

    for (const auto c : text)
    {
        // Latin-1 characters are their own key symbols; the space has a name of its own.
        const auto symbol = (KeySym) c;
        const auto code = XKeysymToKeycode (dpy (display), symbol);
        if (code == 0)
            continue;

        // Level 0 of group 0 is the key's unshifted symbol. When it differs from the character, as
        // for 'A' on the key whose plain symbol is 'a', shift is held around the key.
        const bool shifted = XkbKeycodeToKeysym (dpy (display), code, 0, 0) != symbol;
        if (shifted)
            keyEvent (shift, true);
        keyEvent (code, true);
        keyEvent (code, false);
        if (shifted)
            keyEvent (shift, false);
        XSync (dpy (display), False);
        pump (5);
    }
    sync();
}

void RealInput::key (const char* keyName)
{
    if (display == nullptr)
        return;

    // A name that maps to no key on this keyboard gives keycode 0, and nothing is sent.
    const auto code = XKeysymToKeycode (dpy (display), XStringToKeysym (keyName));
    if (code == 0)
        return;

    keyEvent (code, true);
    keyEvent (code, false);
    sync();
}
} // namespace testsupport
