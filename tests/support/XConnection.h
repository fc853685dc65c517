#pragma once

#include <X11/Xlib.h>

namespace testsupport
{
// A connection of its own to DISPLAY for one question to the server, closed when it goes:
// such questions are rare and their answers must be fresh.
struct XConnection
{
    Display* display = XOpenDisplay (nullptr);

    XConnection() = default;
    ~XConnection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;
};
} // namespace testsupport
