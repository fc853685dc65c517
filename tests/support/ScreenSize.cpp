#include "ScreenSize.h"

#include "XConnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace testsupport
{
namespace
{
struct ResourcesDeleter
{
    void operator() (XRRScreenResources* r) const { XRRFreeScreenResources (r); }
};

struct OutputDeleter
{
    void operator() (XRROutputInfo* o) const { XRRFreeOutputInfo (o); }
};

// The root window's size as the server has it now (the connection's own figures date from
// when it opened).
std::pair<int, int> rootSize (Display* display)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, DefaultRootWindow (display), &attributes);
    return { attributes.width, attributes.height };
}

// The output's mode of that size, made and added to the output when it has none.
RRMode modeOfSize (Display* display, Window root, XRRScreenResources& resources, RROutput output, int width, int height)
{
    for (int i = 0; i < resources.nmode; ++i)
        if ((int) resources.modes[i].width == width && (int) resources.modes[i].height == height)
        {
            XRRAddOutputMode (display, output, resources.modes[i].id);
            return resources.modes[i].id;
        }

    auto name = std::to_string (width) + "x" + std::to_string (height);
    XRRModeInfo info {};
    info.width = (unsigned int) width;
    info.height = (unsigned int) height;
    info.hTotal = (unsigned int) width;
    info.vTotal = (unsigned int) height;
    info.dotClock = (unsigned long) width * (unsigned long) height * 60;
    info.name = name.data();
    info.nameLength = (unsigned int) name.size();
    const auto mode = XRRCreateMode (display, root, &info);
    XRRAddOutputMode (display, output, mode);
    return mode;
}

// The screen and its one output at the size: the output is switched off while the screen
// changes, since the screen may never be smaller than what the output shows.
bool setScreenSize (int width, int height)
{
    XConnection c;
    if (c.display == nullptr)
        return false;

    const auto root = DefaultRootWindow (c.display);
    std::unique_ptr<XRRScreenResources, ResourcesDeleter> resources (XRRGetScreenResources (c.display, root));
    if (resources == nullptr || resources->noutput < 1)
        return false;

    auto output = resources->outputs[0];
    std::unique_ptr<XRROutputInfo, OutputDeleter> info (XRRGetOutputInfo (c.display, resources.get(), output));
    if (info == nullptr || info->crtc == None)
        return false;

    const auto mode = modeOfSize (c.display, root, *resources, output, width, height);
    XGrabServer (c.display);
    XRRSetCrtcConfig (c.display, resources.get(), info->crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    XRRSetScreenSize (c.display, root, width, height, width * 254 / 960, height * 254 / 960);  // 96 dpi
    const auto status = XRRSetCrtcConfig (c.display, resources.get(), info->crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &output, 1);
    XUngrabServer (c.display);
    XSync (c.display, False);

    return status == RRSetConfigSuccess && rootSize (c.display) == std::pair (width, height);
}
} // namespace

ScopedScreenSize::ScopedScreenSize (int width, int height)
{
    XConnection c;
    if (c.display == nullptr)
        return;

    std::tie (previousWidth, previousHeight) = rootSize (c.display);
    done = setScreenSize (width, height);
}

ScopedScreenSize::~ScopedScreenSize()
{
    if (done)
        setScreenSize (previousWidth, previousHeight);
}
} // namespace testsupport
