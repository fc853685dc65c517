// The widgets' numbers as a user meets them: which frame a knob shows, how far a drag,
// a wheel turn or a click moves a control, where a fader cap sits and when it jumps.

#include "editor/widgets/WidgetRules.h"

#include <gtest/gtest.h>

using namespace ol::ui::rules;

// Both lists are symmetric about frame 30: six choices over 300 degrees sit 12 frames apart from 0
// to 60, and eight over 280 sit 8 apart from 2 to 58.
TEST (WidgetRules, SelectorFramesSpreadOverTheSweep)
{
    const int sixChoices[] = { 0, 12, 24, 36, 48, 60 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (frameForAngle (steppedAngle (i, 6, 300)), sixChoices[i]) << "index " << i;

    const int eightChoices[] = { 2, 10, 18, 26, 34, 42, 50, 58 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (frameForAngle (steppedAngle (i, 8, 280)), eightChoices[i]) << "index " << i;

    EXPECT_EQ (frameForAngle (steppedAngle (0, 1, 300)), 30) << "a single position points up";
    EXPECT_EQ (frameForAngle (steppedAngle (0, 2, 360)), 0) << "a sweep past 300 stops at the first frame";
    EXPECT_EQ (frameForAngle (steppedAngle (1, 2, 360)), 60) << "and at the last";
}

TEST (WidgetRules, ContinuousKnobFrames)
{
    // Values outside 0 to 1 clamp to the end frames, and 0.991 still shows frame 59, not the last
    // one.
    const struct { float value; int frame; } cases[] = {
        { 0.0f, 0 }, { 0.5f, 30 }, { 1.0f, 60 }, { 0.991f, 59 }, { -0.2f, 0 }, { 1.3f, 60 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (frameForAngle (continuousAngle (c.value)), c.frame) << "value " << c.value;
}

TEST (WidgetRules, IndexFromValueRoundsHalvesUpAndIgnoresContinuousParameters)
{
    // The value is scaled by steps minus one and rounded, so 0.6 of 6 steps is 0.6 × 5 = 3, and
    // 0.5 of 2 steps rounds up to 1.
    EXPECT_EQ (indexFromValue (0.5f, 2), 1) << "half way rounds away from zero";
    EXPECT_EQ (indexFromValue (0.49f, 2), 0);
    EXPECT_EQ (indexFromValue (0.6f, 6), 3);
    EXPECT_EQ (indexFromValue (1.5f, 6), 5) << "clamped to the last step";
    EXPECT_EQ (indexFromValue (-1.0f, 6), 0);
    EXPECT_EQ (indexFromValue (0.7f, 1001), 0) << "more than 1000 steps is continuous";
}

TEST (WidgetRules, KnobDragMovesWithDistanceAndShift)
{
    // One unit up moves 1/220 of the range, or 1/900 with fine held, and sideways movement counts
    // half, so 20 across equals 10 up.
    const struct { int dx, dy; bool fine; float expected; } cases[] = {
        { 0, -110, false, 1.0f },                  // 110 units straight up: half the range
        { 0, -110, true, 0.5f + 110.0f / 900.0f }, // shift: four times finer
        { 20, 0, false, 0.5f + 10.0f / 220.0f },   // sideways counts half
        { 0, 55, false, 0.25f },                   // down decreases
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (knobDragValue (0.5f, c.dx, c.dy, c.fine), c.expected) << c.dx << "," << c.dy << " fine " << c.fine;
}

TEST (WidgetRules, SelectorDragStepsEvery16UnitsAfterTheFirst8)
{
    // From index 3 the step count is (distance + 8) / 16 rounded down: 23 up gives 1 and 24 gives
    // 2, while 16 across counts as 8 and steps but 15 does not.
    const struct { int dx, dy, expected; } cases[] = {
        { 0, -7, 3 }, { 0, -8, 4 }, { 0, -23, 4 }, { 0, -24, 5 }, { 0, 8, 2 }, { 16, 0, 4 }, { 15, 0, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (knobDragIndex (3, c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST (WidgetRules, WheelAddsAQuarterPerUnitAndSelectorsStepOncePerCrossing)
{
    // A wheel delta adds a quarter of itself, so 0.1 adds 0.025 and -0.4 takes away 0.1.
    EXPECT_FLOAT_EQ (wheelValue (0.5f, 0.1f), 0.525f);
    EXPECT_FLOAT_EQ (wheelValue (0.5f, -0.4f), 0.4f);

    // The accumulator carries movement between calls and fires a step once it reaches 1/6 in
    // either direction, exactly -1/6 included. It is reset to 0 whenever a step fires.
    float accumulator = 0.0f;
    EXPECT_EQ (wheelStep (accumulator, 0.1f), 0);
    EXPECT_EQ (wheelStep (accumulator, 0.1f), 1) << "0.2 in two events crosses 1/6";
    EXPECT_EQ (accumulator, 0.0f);
    EXPECT_EQ (wheelStep (accumulator, 5.0f), 1) << "one step at most per event";
    EXPECT_EQ (wheelStep (accumulator, -1.0f / 6.0f), -1);
    EXPECT_EQ (wheelStep (accumulator, 0.1f), 0);
    EXPECT_EQ (wheelStep (accumulator, -0.1f), 0) << "opposite movement cancels out";
}

TEST (WidgetRules, ToggleImagesPutTheHighestIndexAtTheTop)
{
    // The image number is positions minus one minus the index, after the index is clamped to the
    // positions.
    EXPECT_EQ (toggleImageNumber (0, 2), 2) << "bool off: lever down";
    EXPECT_EQ (toggleImageNumber (1, 2), 0) << "bool on: lever up";
    EXPECT_EQ (toggleImageNumber (0, 3), 2);
    EXPECT_EQ (toggleImageNumber (1, 3), 1);
    EXPECT_EQ (toggleImageNumber (2, 3), 0);
    EXPECT_EQ (toggleImageNumber (7, 3), 0) << "indices clamp to the positions";
    EXPECT_EQ (toggleImageNumber (-1, 2), 2);
}

TEST (WidgetRules, ToggleClicksAndDrags)
{
    // On a 56-unit-high switch row 28 is the middle: rows above it step up, and rows from it down
    // step down.
    EXPECT_EQ (toggleClickIndex (1, 3, 27, 56), 2) << "above the middle steps up";
    EXPECT_EQ (toggleClickIndex (1, 3, 28, 56), 0) << "the middle row steps down";
    EXPECT_EQ (toggleClickIndex (0, 2, 0, 56), 1) << "a two-position switch flips wherever it is hit";
    EXPECT_EQ (toggleClickIndex (1, 2, 50, 56), 0);

    // A vertical drag under 10 units gives no index; 10 units up steps once and 24 up steps twice.
    EXPECT_FALSE (toggleDragIndex (1, -9).has_value()) << "9 units are not a drag";
    EXPECT_FALSE (toggleDragIndex (1, 9).has_value());
    EXPECT_EQ (toggleDragIndex (1, -10), 2) << "10 units up step once";
    EXPECT_EQ (toggleDragIndex (0, -24), 2) << "24 units up step twice";
    EXPECT_EQ (toggleDragIndex (2, 10), 1) << "down steps down";
}

TEST (WidgetRules, FaderCapJumpsOnlyWhenThePressMissesIt)
{
    // The cap centre is 22 + (1 - value) × 118, which is 22 at the top and 140 at the bottom.
    EXPECT_FLOAT_EQ (faderCapCentreY (1.0f, 118), 22.0f);
    EXPECT_FLOAT_EQ (faderCapCentreY (0.0f, 118), 140.0f) << "22 above the bottom of a 162-unit widget";

    // A press within 14 units of the cap centre gives no jump. From 15 units on, the jump value is
    // the one whose cap centre lies under the press, 1 - (y - 22) / 118, so y = 81 gives 0.5, and
    // the rule leaves values past the ends unclamped.
    EXPECT_FALSE (faderJumpValue (36, 1.0f, 118).has_value()) << "14 units from the centre is on the cap";
    EXPECT_FALSE (faderJumpValue (8, 1.0f, 118).has_value());
    EXPECT_FLOAT_EQ (*faderJumpValue (37, 1.0f, 118), 1.0f - 15.0f / 118.0f);
    EXPECT_FLOAT_EQ (*faderJumpValue (81, 1.0f, 118), 0.5f);
    EXPECT_FLOAT_EQ (*faderJumpValue (160, 1.0f, 118), 1.0f - 138.0f / 118.0f) << "beyond the end: the widget clamps it";

    // A drag of 59 units down takes away 59 / 118 = 0.5, or a quarter of that, 0.125, with fine
    // on.
    EXPECT_FLOAT_EQ (faderDragValue (1.0f, 59, 118, false), 0.5f);
    EXPECT_FLOAT_EQ (faderDragValue (1.0f, 59, 118, true), 0.875f);
}
