#pragma once

#include "PluginHost.h"

#include <gtest/gtest.h>

// The bundle the build just made, loaded fresh for each test.
class BundleTest : public ::testing::Test
{
protected:
    static juce::File bundle() { return juce::File (ORLUNE_BUNDLE_PATH); }

    void SetUp() override
    {
        juce::String error;
        host = orlune::host::PluginHost::load (bundle(), error);
        ASSERT_NE (host, nullptr) << error;
    }

    juce::AudioPluginInstance& plugin() { return host->plugin(); }

    std::unique_ptr<orlune::host::PluginHost> host;
};
