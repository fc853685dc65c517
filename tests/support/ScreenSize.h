#pragma once

namespace testsupport
{
// The display's screen at another size for the object's life, as on a user's smaller
// monitor: the server's one RandR output takes a mode of that size and the screen shrinks
// to it; the size it had comes back at the end. A server can shrink its screen only up
// to the size it started with. Set it before the plug-in is loaded: the framework reads
// the screens once when it starts.
class ScopedScreenSize
{
public:
    ScopedScreenSize (int width, int height);
    ~ScopedScreenSize();

    // The screen has the size asked for.
    bool applied() const noexcept { return done; }

    ScopedScreenSize (const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator= (const ScopedScreenSize&) = delete;

private:
    int previousWidth = 0, previousHeight = 0;
    bool done = false;
};
} // namespace testsupport
