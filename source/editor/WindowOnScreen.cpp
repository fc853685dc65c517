// The framework's X11 layer is public behind this switch; it must come before any of its
// headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/WindowOnScreen.h"

namespace ol::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// Mapped with every ancestor mapped: what an unmapped embedding window takes away.
bool nativeWindowViewable (const juce::ComponentPeer& peer)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return true;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) == 0)
        return true;
    return attributes.map_state == IsViewable;
}
#else
bool nativeWindowViewable (const juce::ComponentPeer&)
{
    return true;
}
#endif
} // namespace

bool windowOnScreen (const juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return true;

    // Ancestors' flags and a minimised window; the component's own flag is left out.
    if (auto* parent = component.getParentComponent(); parent != nullptr && ! parent->isShowing())
        return false;
    if (peer->isMinimised())
        return false;

    return nativeWindowViewable (*peer);
}
} // namespace ol::ui
