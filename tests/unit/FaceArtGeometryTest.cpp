// Where the panel's printing goes: section box gaps, knob and selector scales, toggle and
// fader legends, the step editor's marks and the VU scale, against the panel layout.

#include "editor/FaceArtGeometry.h"

#include <gtest/gtest.h>

using namespace ol::ui;
using namespace ol::ui::faceart;

namespace
{
// Searches controlTable linearly by id. On a missing id it records a non-fatal failure and returns
// the first row, so the caller still gets a valid reference and the test runs on.
const ControlSpec& row (const char* id)
{
    for (const auto& c : controlTable)
        if (juce::String (c.id) == id)
            return c;
    ADD_FAILURE() << "no row " << id;
    return controlTable[0];
}

// Compares position and size separately with a 1e-3 tolerance, tagging each failure with what so
// the four checks can be told apart.
void expectRect (juce::Rectangle<float> got, juce::Rectangle<float> expected, const juce::String& what)
{
    EXPECT_NEAR (got.getX(), expected.getX(), 1.0e-3f) << what;
    EXPECT_NEAR (got.getY(), expected.getY(), 1.0e-3f) << what;
    EXPECT_NEAR (got.getWidth(), expected.getWidth(), 1.0e-3f) << what;
    EXPECT_NEAR (got.getHeight(), expected.getHeight(), 1.0e-3f) << what;
}

// Collects the printed strings in order, so a whole legend can be compared in one expectation,
// order included.
juce::StringArray textsOf (const std::vector<PrintedText>& printed)
{
    juce::StringArray texts;
    for (const auto& t : printed)
        texts.add (t.text);
    return texts;
}
} // namespace

// Three title widths, including zero, show that the gap tracks the width while the outline's
// bounds stay the section rectangle.
TEST (SectionBoxes, TheOutlineLeavesAGapThatGrowsWithTheTitle)
{
    for (const auto& section : panelSections)
        for (float width : { 0.0f, 37.5f, 90.0f })
        {
            SCOPED_TRACE (juce::String (section.title) + " " + juce::String (width));
            const auto outline = sectionOutline (section, width);
            EXPECT_EQ (outline.getBounds(), juce::Rectangle<float> ((float) section.x, (float) section.y, (float) section.w, (float) section.h));

            // The outline runs from the gap's right end round the box back to its left end.
            juce::Path::Iterator it (outline);
            ASSERT_TRUE (it.next());
            EXPECT_EQ (it.elementType, juce::Path::Iterator::startNewSubPath);
            // The stroke starts at x + 28 + width and ends at x + 14, so the gap is 14 + width
            // wide: width 37.5 leaves x + 14 to x + 65.5 unstroked.
            EXPECT_FLOAT_EQ (it.x1, (float) section.x + 28.0f + width);
            EXPECT_FLOAT_EQ (it.y1, (float) section.y);
            float lastX = 0.0f, lastY = 0.0f;
            while (it.next())
            {
                // There is no second subpath and no closePath, so the outline is a single open
                // stroke and the gap is never bridged.
                EXPECT_NE (it.elementType, juce::Path::Iterator::startNewSubPath) << "one open stroke";
                EXPECT_NE (it.elementType, juce::Path::Iterator::closePath);
                // Only lineTo end points are kept, so lastX and lastY hold the final straight
                // segment's end.
                if (it.elementType == juce::Path::Iterator::lineTo)
                    lastX = it.x1, lastY = it.y1;
            }
            EXPECT_FLOAT_EQ (lastX, (float) section.x + 14.0f);
            EXPECT_FLOAT_EQ (lastY, (float) section.y);

            // The title stands inside the gap, centred on the top edge.
            const auto gap = titleGap (section, width);
            const auto title = sectionTitleArea (section, width);
            // The title starts 7 units past the stroke's end at x + 14 and must lie strictly
            // inside the gap that titleGap reports.
            EXPECT_FLOAT_EQ (title.getX(), (float) section.x + 21.0f);
            EXPECT_GT (title.getX(), gap.start);
            EXPECT_LT (title.getRight(), gap.end);
            EXPECT_FLOAT_EQ (title.getCentreY(), (float) section.y);
        }
}

TEST (KnobScales, BipolarScalesHaveATriangleInPlaceOfTheMiddleLongTick)
{
    // The list mixes bipolar and unipolar knobs; knob.bipolar decides which branch each one takes.
    for (const char* id : { "spacing", "fAmt", "laneDepth", "out", "res", "vca", "cutoff" })
    {
        SCOPED_TRACE (id);
        const auto& knob = row (id);
        const float r = scaleRadius (knob.kind);
        const juce::Point<float> c ((float) knob.x, (float) knob.y);

        for (int i = 0; i <= 10; ++i)
        {
            const auto tick = knobTick (knob, i);
            // Eleven ticks split the scale into tenths; the ends and the middle are the long ones.
            const bool longTick = i == 0 || i == 5 || i == 10;

            if (knob.bipolar && i == 5)
            {
                // The triangle's tip lies 3.5 units beyond the scale radius and its 6-unit base at
                // r + 9.5, level with a long tick's outer end, so it points inward at the knob.
                ASSERT_TRUE (tick.isTriangle);
                EXPECT_EQ (tick.corners[0], c.translated (0.0f, -r - 3.5f)) << "points down at the knob";
                EXPECT_EQ (tick.corners[1], c.translated (-3.0f, -r - 9.5f));
                EXPECT_EQ (tick.corners[2], c.translated (3.0f, -r - 9.5f));
                continue;
            }

            ASSERT_FALSE (tick.isTriangle) << i;
            // Every line tick starts 4 units out from the scale radius. Long ticks reach r + 9.5
            // and short ones r + 7, at thicknesses of 1.15 and 0.8.
            EXPECT_NEAR (tick.line.getStart().getDistanceFrom (c), r + 4.0f, 1.0e-3f) << i;
            EXPECT_NEAR (tick.line.getEnd().getDistanceFrom (c), longTick ? r + 9.5f : r + 7.0f, 1.0e-3f) << i;
            EXPECT_FLOAT_EQ (tick.thickness, longTick ? 1.15f : 0.8f) << i;
        }

        // Clockwise from up: the scale starts at the lower left and ends at the lower right.
        const auto first = knobTick (knob, 0).line.getEnd(), last = knobTick (knob, 10).line.getEnd();
        // The first tick ends left of and below the centre, and the last one ends right of it at
        // the same height, so the sweep is symmetric about the vertical.
        EXPECT_LT (first.x, c.x);
        EXPECT_GT (first.y, c.y);
        EXPECT_GT (last.x, c.x);
        EXPECT_NEAR (last.y, first.y, 1.0e-3f);
    }
}

TEST (KnobScales, NumbersRoundTheCutoffSignsAtTheEndsOfBipolarScales)
{
    // Cutoff gets numbers 0 to 10, bipolar knobs get a sign at each end, and the others get only
    // their caption, which always comes last.
    const struct { const char* id; juce::StringArray texts; } cases[] = {
        { "cutoff", { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "CUTOFF" } },
        { "spacing", { "-", "+", "SPACING" } },
        { "fAmt", { "-", "+", "ENV AMT" } },
        { "res", { "RESONANCE" } },
        { "laneSwing", { "SWING" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (textsOf (knobTexts (row (c.id))), c.texts) << c.id;

    // "5" stands straight above the cutoff knob, 72 units out; the caption under its numbers.
    const auto cutoff = knobTexts (row ("cutoff"));
    // Number "5" is index 5: a 24×14 box centred 72 units straight above the cutoff knob at (448,
    // 226), so its top is at y 147.
    expectRect (cutoff[5].area, { 448.0f - 12.0f, 226.0f - 72.0f - 7.0f, 24.0f, 14.0f }, "5");
    // The caption box is 120 wide and centred on x 448 (388 + 60), with its top 84 units below the
    // knob centre.
    expectRect (cutoff.back().area, { 388.0f, 226.0f + 52.0f + 32.0f, 120.0f, 14.0f }, "caption");
    EXPECT_FLOAT_EQ (cutoff.back().height, 12.5f);

    // "-" at the left end of the spacing scale, "+" at the right end, 45 units out.
    const auto spacing = knobTexts (row ("spacing"));
    // pointAt takes a centre, a radius and an angle in degrees; ±150 are the scale's ends.
    const auto minus = pointAt ({ 786.0f, 160.0f }, 45.0f, -150.0f), plus = pointAt ({ 786.0f, 160.0f }, 45.0f, 150.0f);
    // Each 12×10 sign box is pushed outward from its anchor: "-" spans 8 left to 4 right of it and
    // "+" spans 4 left to 8 right.
    expectRect (spacing[0].area, { minus.x - 8.0f, minus.y - 6.0f, 12.0f, 10.0f }, "-");
    expectRect (spacing[1].area, { plus.x - 4.0f, plus.y - 6.0f, 12.0f, 10.0f }, "+");
    EXPECT_LT (spacing[0].area.getCentreX(), 786.0f);
    EXPECT_GT (spacing[1].area.getCentreX(), 786.0f);
    // The spacing caption is 120 wide, centred on x 786 and 43 units below the knob centre.
    expectRect (spacing[2].area, { 726.0f, 160.0f + 30.0f + 13.0f, 120.0f, 14.0f }, "caption");
}

TEST (SelectorScales, LabelsTakeTheirSideByTheAngle)
{
    // The three six-label selectors sweep 300 degrees: -150, -90, -30 to the left of the
    // knob, right-aligned; 30, 90, 150 to its right; the two lowest 2 units lower.
    for (const char* id : { "circuit", "laneDest", "edit" })
    {
        SCOPED_TRACE (id);
        const auto& sel = row (id);
        const juce::Point<float> c ((float) sel.x, (float) sel.y);
        const auto labels = selectorLabels (sel);
        ASSERT_EQ (labels.size(), 6u);

        for (int i = 0; i < 6; ++i)
        {
            // Six labels over 300 degrees are 60 degrees apart: i = 0 gives -150 and i = 5 gives
            // 150.
            const float a = -150.0f + 60.0f * (float) i;
            const auto anchor = pointAt (c, 40.0f, a);
            const auto& label = labels[(size_t) i].label;
            // Each dot sits on radius 33.5 and each label is anchored further out, at radius 40,
            // on the same angle.
            EXPECT_NEAR (labels[(size_t) i].dot.getDistanceFrom (pointAt (c, 33.5f, a)), 0.0f, 1.0e-3f) << i;
            EXPECT_EQ (label.text, splitLabels (sel.labels)[i]);
            const float drop = (i == 0 || i == 5) ? 2.0f : 0.0f;

            // Labels at negative angles sit left of the knob and end at their anchor; the rest
            // begin at it. Both are 70 wide and 12 tall, centred on the anchor's y plus the drop.
            if (i < 3)
            {
                EXPECT_EQ (label.justification, juce::Justification::centredRight) << i;
                expectRect (label.area, { anchor.x - 70.0f, anchor.y - 6.0f + drop, 70.0f, 12.0f }, juce::String (i));
            }
            else
            {
                EXPECT_EQ (label.justification, juce::Justification::centredLeft) << i;
                expectRect (label.area, { anchor.x, anchor.y - 6.0f + drop, 70.0f, 12.0f }, juce::String (i));
            }
        }

        EXPECT_NEAR (selectorCaption (sel).area.getY() - c.y, 45.64f, 0.01f);
    }

    // The lane rate: eight labels 40 degrees apart from -140 to 140, none near the top.
    const auto& rate = row ("laneRate");
    const auto labels = selectorLabels (rate);
    ASSERT_EQ (labels.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        // The lane rate knob is at (126, 640); eight labels spread over 280 degrees are 40 degrees
        // apart.
        const auto expectedDot = pointAt ({ 126.0f, 640.0f }, 33.5f, -140.0f + 40.0f * (float) i);
        EXPECT_NEAR (labels[(size_t) i].dot.getDistanceFrom (expectedDot), 0.0f, 1.0e-3f) << i;
        // The first four labels are at negative angles, so they are right-aligned to the left of
        // the knob.
        EXPECT_EQ (labels[(size_t) i].label.justification, i < 4 ? juce::Justification::centredRight : juce::Justification::centredLeft) << i;
    }
    EXPECT_NEAR (selectorCaption (rate).area.getY() - 640.0f, 41.64f, 0.01f);

    // Labels near the top stand centred above their anchor, near the bottom below it.
    ControlSpec threeUp { "t", selL, 100, 100, "", "T", "A|B|C", 360, false, 0 };
    const auto around = selectorLabels (threeUp);
    const auto bottom = pointAt ({ 100.0f, 100.0f }, 40.0f, -180.0f), top = pointAt ({ 100.0f, 100.0f }, 40.0f, 0.0f);
    EXPECT_EQ (around[0].label.justification, juce::Justification::centred);
    // A bottom label hangs below its anchor and a top label stands on it, each 60 wide and
    // centred.
    expectRect (around[0].label.area, { bottom.x - 30.0f, bottom.y, 60.0f, 12.0f }, "bottom");
    expectRect (around[1].label.area, { top.x - 30.0f, top.y - 12.0f, 60.0f, 12.0f }, "top");
    EXPECT_NEAR (selectorCaption (threeUp).area.getY(), 100.0f + 51.0f, 1.0e-3f) << "below the lowest label";
}

TEST (ToggleLegends, LabelsBesideACaptionedSwitchAboveAndBelowABareOne)
{
    // "ON|": only the upper position is printed.
    const auto filter = toggleTexts (row ("laneTrigF"));
    EXPECT_EQ (textsOf (filter), juce::StringArray ({ "ON", "FILTER" }));
    // The upper position's label starts 18 right of the switch at x 236, is 56 wide and is centred
    // 12 above the switch's y of 743.
    expectRect (filter[0].area, { 236.0f + 18.0f, 743.0f - 12.0f - 6.0f, 56.0f, 12.0f }, "ON");
    EXPECT_EQ (filter[0].justification, juce::Justification::centredLeft);
    // The caption box is 100 wide, centred on the switch and 27 below it.
    expectRect (filter[1].area, { 186.0f, 743.0f + 27.0f, 100.0f, 14.0f }, "FILTER");

    // Three positions: a column 15 units apart, first on top.
    const auto type = toggleTexts (row ("typeA"));
    EXPECT_EQ (textsOf (type), juce::StringArray ({ "HP", "BP", "LP", "TYPE" }));
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ (type[(size_t) i].area.getCentreY(), 300.0f - 15.0f + 15.0f * (float) i);
    // With two positions the labels sit 12 above and 12 below the switch centre.
    EXPECT_FLOAT_EQ (toggleLabelOffset (0, 2), -12.0f);
    EXPECT_FLOAT_EQ (toggleLabelOffset (1, 2), 12.0f);

    // No caption: SYNC above the switch, FREE below, nothing under it.
    const auto sync = toggleTexts (row ("lfoSync"));
    EXPECT_EQ (textsOf (sync), juce::StringArray ({ "SYNC", "FREE" }));
    // A bare switch at y 462 puts SYNC's box top 36 above it and FREE's 24 below, both 60 wide
    // from x 1118.
    expectRect (sync[0].area, { 1118.0f, 462.0f - 36.0f, 60.0f, 12.0f }, "SYNC");
    expectRect (sync[1].area, { 1118.0f, 462.0f + 24.0f, 60.0f, 12.0f }, "FREE");

    // An empty string yields no positions, while a trailing "|" keeps a blank second entry, so
    // "ON|" still counts as two positions.
    EXPECT_EQ (splitLabels ("").size(), 0);
    EXPECT_EQ (splitLabels ("ON|"), juce::StringArray ({ "ON", "" }));
}

TEST (FaderAndStepMarks, TicksFollowTheTravelAndGroupsBracketFourKeys)
{
    const auto& fa = row ("fA");
    // Fader fA at (980, 148) has 118 units of travel, so tick i sits at 148 + 11.8·i. Long ticks
    // are 5 wide from 15.5 left of centre and short ones 3 wide from 13.5 left, so both end at x
    // 969.5; each is 0.8 tall and centred on its line.
    expectRect (faderTick (fa, 0), { 980.0f - 15.5f, 148.0f - 0.4f, 5.0f, 0.8f }, "top");
    expectRect (faderTick (fa, 1), { 980.0f - 13.5f, 148.0f + 11.8f - 0.4f, 3.0f, 0.8f }, "short");
    expectRect (faderTick (fa, 5), { 980.0f - 15.5f, 148.0f + 59.0f - 0.4f, 5.0f, 0.8f }, "middle");
    expectRect (faderTick (fa, 10), { 980.0f - 15.5f, 148.0f + 118.0f - 0.4f, 5.0f, 0.8f }, "bottom");
    // The caption is 24 wide, centred on x 980 and 18 below the end of the travel.
    expectRect (faderCaption (fa).area, { 968.0f, 148.0f + 118.0f + 18.0f, 24.0f, 13.0f }, "caption");

    // Quarters of the step sliders' travel, long marks at the ends and the middle.
    expectRect (stepSliderMark (0, 0), { 503.0f, 457.6f, 4.5f, 0.8f }, "first top");
    expectRect (stepSliderMark (0, 1), { 504.5f, 500.6f, 3.0f, 0.8f }, "first quarter");
    // Columns are 28 apart (15·28 = 420), and long marks start 15 left of the column reference.
    expectRect (stepSliderMark (15, 4), { 518.0f + 420.0f - 15.0f, 629.6f, 4.5f, 0.8f }, "last bottom");

    // Group g brackets columns 4g..4g+3, 11 units past the outer keys, numbered 1 to 4.
    for (int g = 0; g < 4; ++g)
    {
        const auto group = stepGroup (g);
        const float x1 = (float) stepColumnX (4 * g) - 11.0f, x2 = (float) stepColumnX (4 * g + 3) + 11.0f;
        // The bar is 1.2 thick at y 722. The end posts run from 718 to 722, rising 4 units above
        // the bar at each outer edge.
        expectRect (group.bars[0], { x1, 722.0f, x2 - x1, 1.2f }, "bar");
        expectRect (group.bars[1], { x1, 718.0f, 1.2f, 4.0f }, "left end");
        expectRect (group.bars[2], { x2 - 1.2f, 718.0f, 1.2f, 4.0f }, "right end");
        EXPECT_EQ (group.number.text, juce::String (g + 1));
        // The bold group number is centred between the bracket's two ends.
        EXPECT_FLOAT_EQ (group.number.area.getCentreX(), (x1 + x2) * 0.5f);
        EXPECT_TRUE (group.number.bold);
    }
}

TEST (VuScale, MarksFollowTheScaleLawRedAboveZero)
{
    EXPECT_EQ (vuPivot(), juce::Point<float> (1252.0f, 801.0f));

    // The scale spans -33 to +33 degrees over 66. Each level maps to a fraction of that span: -20
    // dB is 0, 0 dB is 0.74, and each dB above 0 adds 0.26/3, reaching 1 at +3. For example, +1 dB
    // gives 66·0.8267 - 33 ≈ 21.6 degrees.
    const struct { float level; const char* label; float angle; bool red; } expected[] = {
        { -20.0f, "20", -33.0f, false }, { -10.0f, "10", 66.0f * 0.22f - 33.0f, false },
        { -7.0f, "7", 66.0f * 0.33f - 33.0f, false }, { -5.0f, "5", 66.0f * 0.43f - 33.0f, false },
        { -3.0f, "3", 66.0f * 0.55f - 33.0f, false }, { 0.0f, "0", 66.0f * 0.74f - 33.0f, false },
        { 1.0f, "", 66.0f * (0.74f + 0.26f / 3.0f) - 33.0f, true }, { 2.0f, "", 66.0f * (0.74f + 0.52f / 3.0f) - 33.0f, true },
        { 3.0f, "3", 33.0f, true },
    };

    ASSERT_EQ (vuMarks.size(), std::size (expected));
    for (size_t i = 0; i < vuMarks.size(); ++i)
    {
        SCOPED_TRACE (expected[i].level);
        EXPECT_EQ (vuMarks[i].level, expected[i].level);
        EXPECT_STREQ (vuMarks[i].label, expected[i].label);
        EXPECT_NEAR (vuAngle (vuMarks[i].level), expected[i].angle, 1.0e-3f);
        // A mark is red exactly when its level is above 0 dB.
        EXPECT_EQ (vuMarks[i].level > 0.0f, expected[i].red);

        // Every label sits inside the meter's window.
        const auto p = pointAt (vuPivot(), 79.0f, vuAngle (vuMarks[i].level));
        EXPECT_TRUE (juce::Rectangle<float> (1205.0f, 713.0f, 94.0f, 60.0f).contains (p));
    }
}
