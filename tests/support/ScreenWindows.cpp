/*
 * Small queries and requests on the X server's windows: screen capture, the window tree, geometry,
 * mapping state, focus, resizing and a close request. Each is made over its own XConnection, and
 * each returns an empty or zero result when no display opens, with 0 standing for no window.
 */
#include "ScreenWindows.h"

#include "XConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace testsupport
{
juce::Image captureScreen (juce::Rectangle<int> area)
{
    XConnection c;
    if (c.display == nullptr || area.isEmpty())
        return {};

    const auto root = DefaultRootWindow (c.display);
    XWindowAttributes rootAttributes {};
    XGetWindowAttributes (c.display, root, &rootAttributes);
    // XGetImage accepts only areas that lie wholly inside the drawable, so an area reaching past
    // the root window's edges gives an empty image.
    if (! juce::Rectangle<int> (rootAttributes.width, rootAttributes.height).contains (area))
        return {};

    // XDestroyImage is a macro, so the deleter wraps it.
    struct ImageDeleter
    {
        void operator() (XImage* i) const { XDestroyImage (i); }
    };
    std::unique_ptr<XImage, ImageDeleter> image (
        XGetImage (c.display, root, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                   (unsigned int) area.getHeight(), AllPlanes, ZPixmap));
    if (image == nullptr)
        return {};

    juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto p = XGetPixel (image.get(), x, y);
            // With red, green and blue masks on the bytes from high to low, as on a 24-bit screen,
            // a pixel 0x336699 gives red 0x33, green 0x66 and blue 0x99.
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p & image->red_mask) >> 16),
                                                       (juce::uint8) ((p & image->green_mask) >> 8),
                                                       (juce::uint8) (p & image->blue_mask)));
        }

    return result;
}

std::vector<NativeWindow> childWindows (NativeWindow window)
{
    XConnection c;
    std::vector<NativeWindow> result;
    if (c.display == nullptr)
        return result;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (c.display, window, &root, &parent, &children, &count) != 0)
    {
        result.assign (children, children + count);
        if (children != nullptr)
            XFree (children);
    }
    return result;
}

NativeWindow parentWindow (NativeWindow window)
{
    XConnection c;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (c.display == nullptr || XQueryTree (c.display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree (children);
    // The root counts as no parent, so a walk up the tree ends with 0 just below the root.
    return parent == root ? 0 : parent;
}

void resizeWindow (NativeWindow window, int width, int height)
{
    XConnection c;
    if (c.display == nullptr)
        return;
    XResizeWindow (c.display, window, (unsigned int) width, (unsigned int) height);
    XSync (c.display, False);
}

juce::Rectangle<int> screenBounds (NativeWindow window)
{
    XConnection c;
    XWindowAttributes a {};
    if (c.display == nullptr || XGetWindowAttributes (c.display, window, &a) == 0)
        return {};

    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's own origin to the root gives its place on the screen through every
    // parent. The size is the inside size, without the border.
    XTranslateCoordinates (c.display, window, DefaultRootWindow (c.display), 0, 0, &x, &y, &child);
    return { x, y, a.width, a.height };
}

void askToClose (NativeWindow window)
{
    XConnection c;
    if (c.display == nullptr)
        return;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (c.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (c.display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, the same request
    // a window manager sends for its close button.
    XSendEvent (c.display, window, False, NoEventMask, &event);
    XSync (c.display, False);
}

bool isViewable (NativeWindow window)
{
    XConnection c;
    XWindowAttributes a {};
    // IsViewable needs the window and all its ancestors mapped, so a hidden host window makes the
    // view unviewable too.
    return c.display != nullptr && XGetWindowAttributes (c.display, window, &a) != 0 && a.map_state == IsViewable;
}

NativeWindow focusWindow()
{
    XConnection c;
    if (c.display == nullptr)
        return 0;

    Window focused = 0;
    int revert = 0;
    XGetInputFocus (c.display, &focused, &revert);
    // Both None and PointerRoot come back as 0, so only a real window counts as focused.
    return focused > PointerRoot ? focused : 0;
}
} // namespace testsupport
