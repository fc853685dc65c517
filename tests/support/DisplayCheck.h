#pragma once

#include "PrivateDisplay.h"

#include <gtest/gtest.h>

// For a test that opens windows: without a display it is skipped with the reason, rather
// than failing (or crashing inside the framework) for want of one.
#define ORLUNE_SKIP_WITHOUT_DISPLAY()                                                          \
    do                                                                                         \
    {                                                                                          \
        static const bool orluneHasDisplay = testsupport::displayAvailable();                  \
        if (! orluneHasDisplay)                                                                \
            GTEST_SKIP() << "needs an X display: run under xvfb-run, as tools/run-tests.sh does"; \
    } while (false)
