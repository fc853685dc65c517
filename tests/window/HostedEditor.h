#pragma once

#include "PluginHost.h"
#include "support/DisplayCheck.h"
#include "support/HostWindow.h"
#include "support/RealInput.h"
#include "support/ScratchHome.h"

#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

#include <memory>

// The built bundle loaded through JUCE's VST3 hosting, its editor in a host window on the
// screen, driven by the real pointer and keyboard. Design-unit places of the panel are
// turned into screen pixels through the view's width.
class HostedEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORLUNE_SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE (input.usable()) << "the display has no XTest extension";

        juce::String error;
        host = orlune::host::PluginHost::load (juce::File (ORLUNE_BUNDLE_PATH), error);
        ASSERT_NE (host, nullptr) << error;

        window = std::make_unique<testsupport::HostWindow> (host->plugin());
        ASSERT_TRUE (window->valid()) << "the plug-in's view did not come up";
        window->setEditorSize (1360, 800);
        ASSERT_EQ (window->pluginViewOnScreen().getWidth(), 1360);
        testsupport::RealInput::pump (200);
    }

    void TearDown() override
    {
        window.reset();
        host.reset();
        testsupport::RealInput::pump (20);
    }

    // A point of the panel in design units, on the screen.
    juce::Point<int> onScreen (juce::Point<int> design) const
    {
        const double scale = window->pluginViewOnScreen().getWidth() / (double) ol::ui::panelWidth;
        return window->onScreen ({ juce::roundToInt (design.x * scale), juce::roundToInt (design.y * scale) });
    }

    juce::Point<int> centreOf (ol::ui::Box box) const
    {
        return onScreen ({ box.x + box.w / 2, box.y + box.h / 2 });
    }

    testsupport::ScratchHome home;
    testsupport::RealInput input;
    std::unique_ptr<orlune::host::PluginHost> host;
    std::unique_ptr<testsupport::HostWindow> window;
};
