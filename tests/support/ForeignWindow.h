#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <X11/Xlib.h>

#include <atomic>

namespace testsupport
{
// Another toolkit's window on an X connection of its own, holding the editor as a host's
// plug-in window holds the plug-in's view (the editor goes in with addToDesktop and the
// window's handle, as the VST3 wrapper puts it in the host's). Unmapping it is how such a
// host hides a closed plug-in window: every flag of the framework still says visible.
class ForeignWindow
{
public:
    ForeignWindow (int width, int height)
    {
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return;
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 20, 20, (unsigned) width, (unsigned) height, 0, 0, 0);
        map (true);
    }

    ~ForeignWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    bool valid() const noexcept { return window != 0; }
    void* handle() const noexcept { return (void*) (juce::pointer_sized_uint) window; }

    void map (bool mapped)
    {
        if (mapped)
            XMapWindow (display, window);
        else
            XUnmapWindow (display, window);
        XSync (display, False);
    }

    ForeignWindow (const ForeignWindow&) = delete;
    ForeignWindow& operator= (const ForeignWindow&) = delete;

private:
    Display* display = nullptr;
    Window window = 0;
};

// A host's transport playing at 120 BPM from wherever the audio thread has moved it to.
class PlayingTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq.load());
        info.setIsPlaying (true);
        return info;
    }

    std::atomic<double> ppq { 0.0 };
};
} // namespace testsupport
