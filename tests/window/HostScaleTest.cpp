// A host's own GUI scaling (Ardour's "GUI and Font scaling"), handed to the plug-in's view
// as a content scale: the host's window is the editor's size times that scale, so the view
// must open to fit the screen at it, and larger where the screen has room.

#include "PluginHost.h"
#include "support/DisplayCheck.h"
#include "support/HostWindow.h"
#include "support/RealInput.h"
#include "support/ScratchHome.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The sizes the host's editor (the view's size as the host has it) takes, in turn.
struct SizeChanges : juce::ComponentListener
{
    void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
    {
        if (wasResized)
            sizes.add (juce::String (c.getWidth()) + " x " + juce::String (c.getHeight()));
    }

    juce::StringArray sizes;
};

// The built bundle on a screen of the given size, loaded after the screen took that size
// (the plug-in reads the screens when it starts).
class ScaledHost
{
public:
    ScaledHost (int screenWidth, int screenHeight)
        : screen (screenWidth, screenHeight)
    {
        juce::String error;
        if (screen.applied())
            host = orlune::host::PluginHost::load (juce::File (ORLUNE_BUNDLE_PATH), error);
    }

    ~ScaledHost()
    {
        window.reset();
        host.reset();
        testsupport::RealInput::pump (20);
    }

    bool ready() const { return host != nullptr; }

    // The host's window at its top-left corner, the view given the content scale before
    // it is attached.
    testsupport::HostWindow& open (float contentScale)
    {
        window = std::make_unique<testsupport::HostWindow> (host->plugin(), juce::Point<int>(), contentScale);
        return *window;
    }

private:
    testsupport::ScratchHome home;
    testsupport::ScopedScreenSize screen;
    std::unique_ptr<orlune::host::PluginHost> host;
    std::unique_ptr<testsupport::HostWindow> window;
};

// The view's size as the host has it (its editor takes the size the view reports) and as
// the server shows the plug-in's window: the two agree.
juce::Point<int> viewSize (const testsupport::HostWindow& window)
{
    const auto onScreen = window.pluginViewOnScreen();
    EXPECT_EQ (window.editor().getWidth(), onScreen.getWidth());
    EXPECT_EQ (window.editor().getHeight(), onScreen.getHeight());
    return { window.editor().getWidth(), window.editor().getHeight() };
}
} // namespace

// Ardour hands its scaling to the view before it attaches it: the view it then sizes its
// window to fits the screen, never below the smallest editor at that scale (816 x 480 x 1.5),
// and with room to spare the editor opens at its design size, 2040 x 1200 at 150%.
TEST (HostContentScale, ViewOpensToFitTheScreenAtTheHostsScale)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();

    const struct { int screenWidth, screenHeight, viewWidth, viewHeight; } cases[] = {
        { 1280, 800, 1224, 720 },    // 0.575 x 1.5 fits: the smallest editor
        { 1366, 768, 1224, 720 },
        { 1920, 1080, 1650, 971 },   // 1099 x 647 at 1.5, as JUCE's hosting rounds it
        { 2560, 1600, 2040, 1200 },  // room: the design size at 1.5
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.screenWidth) + " x " + juce::String (c.screenHeight) + " screen");
        ScaledHost host (c.screenWidth, c.screenHeight);
        ASSERT_TRUE (host.ready()) << "the screen took the size and the bundle loaded";

        auto& window = host.open (1.5f);
        ASSERT_TRUE (window.valid()) << "the plug-in's view did not come up";
        const auto size = viewSize (window);
        EXPECT_NEAR (size.x, c.viewWidth, 1);
        EXPECT_NEAR (size.y, c.viewHeight, 1);
        EXPECT_LE (size.x, c.screenWidth);
        EXPECT_LE (size.y, c.screenHeight);
    }
}

// A host that scales the view after it opened: the view, which fitted at scale 1, shrinks to
// fit at the new scale with one resize of the host's window, and stays so.
TEST (HostContentScale, ScaleAfterOpeningResizesTheViewOnceToFit)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();

    ScaledHost host (1280, 800);
    ASSERT_TRUE (host.ready()) << "the screen took the size and the bundle loaded";
    auto& window = host.open (1.0f);
    ASSERT_TRUE (window.valid()) << "the plug-in's view did not come up";
    EXPECT_EQ (viewSize (window), juce::Point<int> (1173, 690)) << "the opening size at scale 1";

    SizeChanges changes;
    window.editor().addComponentListener (&changes);
    window.setContentScale (1.5f);
    testsupport::RealInput::pump (300);
    window.editor().removeComponentListener (&changes);

    EXPECT_EQ (viewSize (window), juce::Point<int> (1224, 720));
    EXPECT_EQ (changes.sizes.joinIntoString (", ").toStdString(), "1224 x 720") << "the host's window resized once";
}
