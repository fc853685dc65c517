#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

// A plug-in's windows live in a host, which owns the X error handling; JUCE installs
// none outside a standalone app. Under a bare display server without a window manager,
// JUCE sets window-manager properties that do not exist there, and Xlib's default
// handler would end the process, so the tests stand in for the host and ignore them.
#if JUCE_LINUX
static int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
#endif

int main (int argc, char** argv)
{
   #if JUCE_LINUX
    XSetErrorHandler (ignoreXError);
   #endif

    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
