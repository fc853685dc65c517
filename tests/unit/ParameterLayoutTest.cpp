/*
 * Checks the ID builders. LFO 1 rate and shape IDs carry no number, and destination indexes 9 and
 * -1 land on the last and first destinations.
 */
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

TEST (ParameterIds, BuildersComposeIds)
{
    EXPECT_EQ (lfoParamID (1, "Rate"), "lfo2Rate");
    EXPECT_EQ (lfoParamID (0, "Shape"), "lfoShape");
    EXPECT_EQ (lfoDestParamID (1, 5), "lfo2_pan");
    EXPECT_EQ (lfoDestParamID (0, 9), "lfo1_pan");
    EXPECT_EQ (lfoDestParamID (0, -1), "lfo1_cut");
    EXPECT_EQ (laneParamID (3, "trigA"), "l4_trigA");
}
