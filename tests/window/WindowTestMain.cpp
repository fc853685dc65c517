#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include <cstring>
#include <memory>

// LeakSanitizer's tracer crashes at exit in a process that has held a hosted editor (the bundle's
// own framework threads), after every test has passed; the other test programs keep the leak check.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

// The host owns the X error handling (see the editor tests' main); here the tests are the host.
static int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// These tests move the pointer, hold the keyboard focus and read pixels off the screen, so
// each process gets a display server of its own (large enough for the biggest editor);
// listing the tests needs none.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    std::unique_ptr<testsupport::PrivateDisplay> display;
    if (! ::testing::GTEST_FLAG (list_tests))
    {
        display = std::make_unique<testsupport::PrivateDisplay> (2560, 1600);
        if (! display->running())
            std::fprintf (stderr, "no private display: %s\n", display->why().c_str());
    }

    // On a desktop the window manager has made the window-manager protocols' atoms long before
    // a plug-in opens; the framework uses them only if they exist when it connects, and on a
    // fresh server nobody has made them yet. Atoms outlive the connection that made them.
    if (auto* x = XOpenDisplay (nullptr))
    {
        for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS" })
            XInternAtom (x, name, False);
        XCloseDisplay (x);
    }

    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juceInit;
    return RUN_ALL_TESTS();
}
