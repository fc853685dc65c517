#pragma once

#include "support/DisplayCheck.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A window test run twice: on the bare server, and under a window manager, which maps
// windows later than the framework shows them and keeps its own view of who has the focus.
template <typename Fixture>
class OnBothServers : public Fixture,
                      public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
        {
            ORLUNE_SKIP_WITHOUT_DISPLAY();
            windowManager = std::make_unique<testsupport::WindowManager>();
            ASSERT_TRUE (windowManager->running()) << windowManager->why();
        }
        Fixture::SetUp();
    }

    void TearDown() override
    {
        Fixture::TearDown();
        windowManager.reset();
    }

    std::unique_ptr<testsupport::WindowManager> windowManager;
};

inline std::string serverName (const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "UnderAWindowManager" : "OnABareServer";
}
