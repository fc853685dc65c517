// The numbers behind the lamps, displays and windows as a user sees them: which digits a
// display lights, where its segments lean, when a lamp redraws and how a lane's lamp
// fades, where an LCD window puts its text and chevron, what a destination window says.

#include "editor/PanelReadouts.h"
#include "editor/widgets/DestWindow.h"
#include "editor/widgets/IndicatorRules.h"

#include <gtest/gtest.h>

using namespace ol::ui;

namespace
{
// Builds one character per cell, cell 0 on the left: the digit that cellDigit picks for that cell,
// or "_" when it returns a negative number for a blank cell, so 7 on two cells reads "_7".
juce::String shown (int value, int cells)
{
    juce::String s;
    for (int cell = 0; cell < cells; ++cell)
    {
        const int digit = rules::cellDigit (value, cells, cell);
        s << (digit < 0 ? juce::String ("_") : juce::String (digit));
    }
    return s;
}

// Counts the set bits among the low seven bits of a digit's mask. Bit k is segment a to g in
// order, as the shapes below show (1 is bits 1 and 2, the middle bar g is bit 6), so the mask for
// 1, 0b0000110, gives 2.
int litSegments (int digit)
{
    int n = 0;
    for (int k = 0; k < 7; ++k)
        n += (segmentMasks[(size_t) digit] >> k) & 1;
    return n;
}
} // namespace

TEST (SevenSegRules, CellsShowTheValueWithLeadingZerosBlank)
{
    // Only leading zeros go blank: a value's inner and trailing zeros stay lit ("_90"), a value
    // with too many digits keeps its lowest ones (100 on two cells shows "00", 1005 on three
    // "005"), and any negative value blanks every cell.
    const struct { int value, cells; const char* expected; } cases[] = {
        { 7, 2, "_7" },   { 0, 2, "_0" },   { 100, 2, "00" }, { -1, 2, "__" }, { 37, 2, "37" },
        { 120, 3, "120" }, { 5, 3, "__5" }, { 1005, 3, "005" }, { 90, 3, "_90" }, { -120, 3, "___" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (shown (c.value, c.cells), c.expected) << c.value << " on " << c.cells;
}

TEST (SevenSegRules, DigitShapes)
{
    // The usual shapes: 1 is b and c, 7 is a, b, c only, 9 keeps its bottom, 8 lights all.
    EXPECT_EQ (segmentMasks[1], 0b0000110);
    EXPECT_EQ (segmentMasks[7], 0b0000111);
    EXPECT_TRUE (segmentMasks[9] & 0b0001000);
    EXPECT_EQ (segmentMasks[8], 0b1111111);
    const int segmentsPerDigit[] = { 6, 2, 5, 5, 4, 5, 6, 3, 7, 6 };
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ (litSegments (d), segmentsPerDigit[d]) << d;
    EXPECT_FALSE (segmentMasks[0] & 0b1000000) << "0 has no middle bar";
}

// Cell 1 starts one cellWidth after cell 0 (8.2 + 20 = 28.2), the segments span y 5 to the bottom
// at 29, and the middle line sits at half the height, 17.
TEST (SevenSegRules, ProgramDisplayGeometry)
{
    // The program display: 50 x 34, two cells.
    const auto g = rules::sevenSegGeometry (50.0f, 34.0f, 2);
    EXPECT_FLOAT_EQ (g.cellWidth, 20.0f);
    EXPECT_FLOAT_EQ (g.cellLeft (0), 8.2f);
    EXPECT_FLOAT_EQ (g.cellLeft (1), 28.2f);
    EXPECT_FLOAT_EQ (g.digitWidth, 13.6f);
    EXPECT_FLOAT_EQ (g.thickness, 2.312f);
    EXPECT_FLOAT_EQ (g.middle, 17.0f);
    EXPECT_FLOAT_EQ (g.bottom, 29.0f);

    const auto lines = rules::segmentLines (g, 1);
    // Each segment stops 0.7 of a stroke short of its corners, so neighbours don't overlap. Worked
    // for cell 1: the right edge is 28.2 + 13.6 = 41.8, and a runs from 28.2 + e to 41.8 - e at y
    // 5.
    const float e = 0.7f * 2.312f;
    const auto expectLine = [] (juce::Line<float> got, juce::Line<float> expected, const char* what)
    {
        EXPECT_LT (got.getStart().getDistanceFrom (expected.getStart()), 1.0e-4f) << what;
        EXPECT_LT (got.getEnd().getDistanceFrom (expected.getEnd()), 1.0e-4f) << what;
    };
    expectLine (lines[0], { 28.2f + e, 5.0f, 41.8f - e, 5.0f }, "a along the top");
    expectLine (lines[2], { 41.8f, 17.0f + e, 41.8f, 29.0f - e }, "c lower right");
    expectLine (lines[6], { 28.2f + e, 17.0f, 41.8f - e, 17.0f }, "g on the middle line");

    // A tiny display keeps a visible stroke; a zero-sized one stays inside itself.
    EXPECT_FLOAT_EQ (rules::sevenSegGeometry (20.0f, 20.0f, 3).thickness, 1.6f);
    EXPECT_FLOAT_EQ (rules::sevenSegGeometry (4.0f, 4.0f, 2).digitWidth, 0.0f);
}

TEST (SevenSegRules, DigitsLeanForward)
{
    // The shear pivots on the middle line given to it: x moves by a tenth of (17 - y), so y 5
    // gains 1.2, y 29 loses 1.2 and y 17 stays put.
    const auto shear = rules::segmentShear (17.0f);
    const auto top = juce::Point<float> (10.0f, 5.0f).transformedBy (shear);
    const auto middle = juce::Point<float> (10.0f, 17.0f).transformedBy (shear);
    const auto bottom = juce::Point<float> (10.0f, 29.0f).transformedBy (shear);
    EXPECT_FLOAT_EQ (top.x, 11.2f) << "the top shifts right by a tenth of its distance";
    EXPECT_FLOAT_EQ (middle.x, 10.0f);
    EXPECT_FLOAT_EQ (bottom.x, 8.8f);
    EXPECT_FLOAT_EQ (bottom.y, 29.0f) << "heights stay";
}

TEST (LampRules, SmallChangesAreNotDrawnButDarkIsExact)
{
    // Each change is compared after the request is clamped to 0..1. Moves of 0.02 or less are
    // dropped, while a request of 0 is stored from any lit level. From dark, 0.015 stays dark, and
    // from 1, a request of 3 clamps to 1 and changes nothing.
    const struct { float current, requested; std::optional<float> stored; } cases[] = {
        { 0.5f, 0.51f, std::nullopt },   // 0.01: not drawn
        { 0.5f, 0.52f, std::nullopt },   // 0.02 exactly: still not
        { 0.5f, 0.53f, 0.53f },
        { 0.5f, 0.0f, 0.0f },            // off at once
        { 0.015f, 0.0f, 0.0f },          // a faint lamp still goes dark
        { 0.0f, 0.0f, std::nullopt },
        { 0.0f, 0.015f, std::nullopt },  // from dark, too faint to light
        { 0.0f, 1.7f, 1.0f },            // clamped
        { 1.0f, 3.0f, std::nullopt },
        { 0.3f, -0.4f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // nullopt means the lamp keeps its current brightness; otherwise the value is the one to
        // store and draw.
        const auto got = rules::lampBrightnessChange (c.current, c.requested);
        ASSERT_EQ (got.has_value(), c.stored.has_value()) << c.current << " -> " << c.requested;
        if (got)
            EXPECT_FLOAT_EQ (*got, *c.stored) << c.current << " -> " << c.requested;
    }
}

TEST (LampRules, LaneLampsFlashOnAStepAndFade)
{
    // What a lamp shows tick by tick after one step, through its redraw threshold.
    const auto run = [] (bool selected)
    {
        std::vector<float> shownValues;
        float flash = 0.0f, lamp = 0.0f;
        for (int tick = 0; tick < 7; ++tick)
        {
            // Only tick 0 triggers a step; every later tick just lets the flash decay.
            flash = readouts::nextLaneFlash (flash, tick == 0);
            // The lamp takes the new brightness only when the rule says it is worth drawing, so
            // the values show what a user would see.
            if (auto b = rules::lampBrightnessChange (lamp, readouts::laneLampBrightness (flash, selected)))
                lamp = *b;
            shownValues.push_back (lamp);
        }
        return shownValues;
    };

    // Each tick the shown level falls by a factor of 0.55 (0.8, 0.44, 0.242, ...). At tick 6 the
    // next level would be about 0.0222, a drop of about 0.018, which is under the 0.02 threshold,
    // so 0.0403 stays lit.
    const float unselected[] = { 0.8f, 0.44f, 0.242f, 0.1331f, 0.0732f, 0.0403f, 0.0403f };
    const auto other = run (false);
    for (size_t i = 0; i < other.size(); ++i)
        EXPECT_NEAR (other[i], unselected[i], 5.0e-5f) << "tick " << i;

    // The selected lane starts at full and decays the same way, 1.0 then 0.55, but in this run it
    // never drops below 0.5.
    const float selectedLane[] = { 1.0f, 0.55f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    const auto own = run (true);
    for (size_t i = 0; i < own.size(); ++i)
        EXPECT_FLOAT_EQ (own[i], selectedLane[i]) << "tick " << i;
}

TEST (PanelReadouts, ProgramNumberCountsFromOneAndBlanksForUserPresets)
{
    // The display number is the index plus one, and -1 passes through so the display blanks it.
    EXPECT_EQ (readouts::programNumber (0), 1);
    EXPECT_EQ (readouts::programNumber (36), 37);
    EXPECT_EQ (readouts::programNumber (-1), -1);
}

TEST (LcdWindowRules, TextLeavesRoomForTheChevron)
{
    // Text starts 6 in and leaves 17 on the right: 104 - 23 = 81 wide. The glow is the text area
    // one unit lower. The chevron is a V whose tip sits 10 in from the right edge (x 94) and 2.6
    // below the centre line (11 + 2.6), with arms 3.5 to each side at 1.8 above that line.
    const auto layout = rules::lcdWindowLayout ({ 0, 0, 104, 22 });
    EXPECT_EQ (layout.text, juce::Rectangle<int> (6, 0, 81, 22));
    EXPECT_EQ (layout.glow, juce::Rectangle<int> (6, 1, 81, 22));
    EXPECT_EQ (layout.chevron[0], juce::Point<float> (90.5f, 9.2f));
    EXPECT_EQ (layout.chevron[1], juce::Point<float> (94.0f, 13.6f));
    EXPECT_EQ (layout.chevron[2], juce::Point<float> (97.5f, 9.2f));

    // Away from the origin, with an odd height whose centre line rounds down.
    const auto key = rules::lcdWindowLayout ({ 1066, 646, 54, 23 });
    EXPECT_EQ (key.text, juce::Rectangle<int> (1072, 646, 31, 23));
    EXPECT_EQ (key.chevron[1], juce::Point<float> (1110.0f, 657.0f + 2.6f));

    // Narrower than its margins: an empty text area, never a negative one.
    const auto tiny = rules::lcdWindowLayout ({ 0, 0, 8, 10 });
    EXPECT_EQ (tiny.text.getWidth(), 0);
}

TEST (HelpPanelRules, AValueKeepsEightyFourUnitsOfTheFirstLine)
{
    // At 298 x 60 the margins are 9 on each side, leaving 280. A value takes the last 84 of them
    // (280 - 84 = 196 for the title), the first line is y 5 to 20 and the sentence starts at y 21.
    const auto withValue = rules::helpPanelLayout (298, 60, true);
    EXPECT_EQ (withValue.value, juce::Rectangle<int> (9, 5, 280, 15));
    EXPECT_EQ (withValue.title, juce::Rectangle<int> (9, 5, 196, 15));
    EXPECT_EQ (withValue.body, juce::Rectangle<int> (9, 21, 280, 34));
    EXPECT_EQ (rules::helpPanelLayout (298, 60, false).title, juce::Rectangle<int> (9, 5, 280, 15));

    const auto tiny = rules::helpPanelLayout (10, 12, true);
    EXPECT_EQ (tiny.title.getWidth(), 0);
    EXPECT_EQ (tiny.value.getHeight(), 2);
    EXPECT_EQ (tiny.body.getHeight(), 0);
}

TEST (DestinationText, NamesOneDestinationInFullAndSeveralShort)
{
    using On = std::array<bool, numModDestinations>;
    // The six flags run cutoff, spacing, resonance, drive, then the LVL and PAN destinations. A
    // single one is named in full, several are given in that order by their short forms joined
    // with blanks, and none reads NONE.
    const struct { On on; const char* text; } cases[] = {
        { { false, false, false, false, false, false }, "NONE" },
        { { false, false, true, false, false, false }, "RESONANCE" },
        { { true, false, false, false, false, false }, "CUTOFF" },
        { { false, true, false, false, false, false }, "SPACING" },
        { { false, false, false, false, false, true }, "PAN" },
        { { true, false, false, false, false, true }, "CUT PAN" },
        { { false, true, false, true, true, false }, "SPC DRV LVL" },
        { { true, true, true, true, true, true }, "CUT SPC RES DRV LVL PAN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (destinationTextFor (c.on), c.text);
}
