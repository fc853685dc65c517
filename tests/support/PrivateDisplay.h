#pragma once

#include <string>

namespace testsupport
{
// A display server of the test process's own: a fresh Xvfb that only this process talks to,
// so that the real pointer and keyboard focus it drives, the windows it stacks and the
// pixels it reads are never disturbed by other tests running at the same time on a shared
// display. Started before anything opens a connection; DISPLAY points at it from then on,
// for the plug-in's own copy of the framework as much as for the test's. The server ends
// with the object (and with the process, should it die).
class PrivateDisplay
{
public:
    // Starts the server with a screen of the given size; on failure DISPLAY is unset, so
    // that no test falls back on a shared display, and why() says what went wrong.
    PrivateDisplay (int width, int height);
    ~PrivateDisplay();

    bool running() const noexcept { return pid > 0; }
    const std::string& why() const noexcept { return failure; }

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

private:
    int pid = -1;
    std::string failure;
};

// Whether an X display can be opened (DISPLAY set and the server answering).
bool displayAvailable();
} // namespace testsupport
