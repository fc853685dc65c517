#pragma once

#include <string>

namespace testsupport
{
// A window manager (openbox) on the current display for the object's life, as on a user's
// desktop: it maps windows on its own time, decorates them and decides who has the focus,
// where a bare server does what each client asks at once. It gives a new window no focus
// of its own accord.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    // It is up and managing the screen; otherwise why() says what went wrong.
    bool running() const noexcept { return pid > 0; }
    const std::string& why() const noexcept { return failure; }

    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

private:
    int pid = -1;
    std::string failure;
    std::string configFile;
};
} // namespace testsupport
