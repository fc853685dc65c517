#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace testsupport
{
// The user's mouse and keyboard, through the X server's XTest extension: events enter the
// server as a device's would and reach each window through its peer, exactly as a user's
// do; no handler is called directly. Positions are screen pixels. Every call sends its
// events, waits until the server has taken them and then runs the message loop until they
// have been handled (settle), so a test can look at the result at once.
class RealInput
{
public:
    // Opens a connection of its own to DISPLAY; usable() says whether that worked and the
    // server has XTest.
    RealInput();
    ~RealInput();

    bool usable() const noexcept { return display != nullptr; }

    void moveTo (juce::Point<int> screen);
    void press (int button = 1);
    void release (int button = 1);
    void click (juce::Point<int> screen, int button = 1);

    // Two clicks whose presses lie spacingMs apart (the second press comes that long after
    // the first, whatever handling the first took).
    void doubleClick (juce::Point<int> screen, int spacingMs);

    // Press at from, move there in steps, release at to.
    void drag (juce::Point<int> from, juce::Point<int> to, int steps = 8);

    // Printable ASCII, with shift where the keyboard map needs it.
    void type (const juce::String& text);
    // One key by its X key name ("Return", "Escape", "BackSpace", "Tab").
    void key (const char* keyName);

    // Runs the message loop for a while: the framework's and, through its run loop, a
    // hosted plug-in's.
    static void pump (int milliseconds);

    // Runs the message loop until done() holds or the time is up; returns done().
    static bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 10000);

    // How long each call lets the message loop run after the server took its events.
    int settleMs = 60;

    RealInput (const RealInput&) = delete;
    RealInput& operator= (const RealInput&) = delete;

private:
    void* display = nullptr;  // the Xlib Display, kept out of this header
    void sync();
    void keyEvent (unsigned int keycode, bool down);
};
} // namespace testsupport
