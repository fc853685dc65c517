#include "HostWindow.h"
#include "RealInput.h"

namespace testsupport
{
// The host's window: a plain desktop component that holds the editor and, when it has the
// focus, takes the keys.
class HostWindow::Frame : public juce::Component
{
public:
    explicit Frame (juce::Component& content)
    {
        setName ("Test host");
        setWantsKeyboardFocus (true);
        setOpaque (true);
        addAndMakeVisible (content);
        setSize (content.getWidth(), content.getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child != nullptr)
            setSize (child->getWidth(), child->getHeight());
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.add (key.getTextDescription());
        return true;
    }

    juce::StringArray keys;
};

HostWindow::HostWindow (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft, float contentScale)
    : hostedEditor (plugin.createEditorIfNeeded())
{
    if (hostedEditor == nullptr)
        return;

    // JUCE's hosting attaches the view once its editor is on the screen; its scale factor
    // goes to the plug-in's view as the content scale, and the editor takes the view's size.
    if (contentScale != 1.0f)
        hostedEditor->setScaleFactor (contentScale);

    window = std::make_unique<Frame> (*hostedEditor);
    window->setTopLeftPosition (topLeft);
    window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window->setVisible (true);

    // The plug-in maps its view once the host's window is on the screen.
    RealInput::pumpUntil ([this] { return pluginView() != 0 && isViewable (pluginView()); }, 10000);
    RealInput::pump (100);
}

HostWindow::~HostWindow()
{
    if (window != nullptr)
        window->removeChildComponent (hostedEditor.get());
    hostedEditor.reset();
    window.reset();
    RealInput::pump (20);
}

bool HostWindow::valid() const
{
    return window != nullptr && pluginView() != 0 && isViewable (pluginView());
}

void HostWindow::setEditorSize (int width, int height)
{
    hostedEditor->setSize (width, height);
    RealInput::pump (100);
}

// JUCE's hosting asks the plug-in before it resizes the view. A host that does not ask
// sizes the window that embeds the plug-in's view, which hands the size to the view's
// native window: the host's window and that socket take the size, the editor component
// around them is left alone.
void HostWindow::forceViewSize (int width, int height)
{
    window->setSize (width, height);
    if (auto* socket = hostedEditor->getNumChildComponents() > 0 ? hostedEditor->getChildComponent (0) : nullptr)
        socket->setSize (width, height);
    RealInput::pumpUntil ([this, width, height] { return pluginViewOnScreen().getWidth() == width && pluginViewOnScreen().getHeight() == height; }, 3000);
    RealInput::pump (200);
}

void HostWindow::setContentScale (float scale)
{
    hostedEditor->setScaleFactor (scale);
    RealInput::pump (100);
}

void HostWindow::hide()
{
    window->setVisible (false);
    RealInput::pump (100);
}

void HostWindow::show()
{
    window->setVisible (true);
    RealInput::pump (100);
}

void HostWindow::takeKeyboardFocus()
{
    window->toFront (true);
    window->grabKeyboardFocus();
    RealInput::pumpUntil ([this] { return hasKeyboardFocus(); }, 5000);
}

// The framework keeps the focus of a window on a small proxy window inside it; the socket
// that holds the plug-in's view is a child too, but focus there belongs to the plug-in.
bool HostWindow::hasKeyboardFocus() const
{
    const auto focused = focusWindow();
    if (window == nullptr || focused == 0)
        return false;
    if (focused == hostWindow())
        return true;
    if (parentWindow (focused) != hostWindow())
        return false;
    for (auto w = pluginView(); w != 0; w = parentWindow (w))
        if (w == focused)
            return false;
    return true;
}

juce::StringArray HostWindow::keysReceived() const
{
    return window != nullptr ? window->keys : juce::StringArray();
}

NativeWindow HostWindow::hostWindow() const
{
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    return peer != nullptr ? (NativeWindow) peer->getNativeHandle() : 0;
}

// The plug-in's window is the deepest one under the host's along the largest windows: the
// host embeds it in a socket window of its own (beside small helper windows), and the
// plug-in's components draw into it without windows of their own.
NativeWindow HostWindow::pluginView() const
{
    NativeWindow deepest = 0;
    for (auto w = hostWindow(); w != 0;)
    {
        NativeWindow largest = 0;
        int largestArea = -1;
        for (const auto child : childWindows (w))
        {
            const auto bounds = screenBounds (child);
            if (bounds.getWidth() * bounds.getHeight() >= largestArea)
            {
                largest = child;
                largestArea = bounds.getWidth() * bounds.getHeight();
            }
        }
        w = largest;
        if (w != 0)
            deepest = w;
    }
    return deepest;
}

juce::Rectangle<int> HostWindow::pluginViewOnScreen() const
{
    const auto view = pluginView();
    return view != 0 ? screenBounds (view) : juce::Rectangle<int>();
}

juce::Point<int> HostWindow::onScreen (juce::Point<int> viewPixel) const
{
    return pluginViewOnScreen().getPosition() + viewPixel;
}

juce::Image HostWindow::capturePluginView() const
{
    return captureScreen (pluginViewOnScreen());
}
} // namespace testsupport
