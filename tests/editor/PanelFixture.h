#pragma once

#include "PanelTestAccess.h"
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>

#include <memory>

// A processor with its panel open, as a host holds them while the editor shows.
class PanelFixture : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    std::unique_ptr<ol::ui::Panel> panel = std::make_unique<ol::ui::Panel> (processor);
    ol::ui::PanelTestAccess access { *panel };
};
