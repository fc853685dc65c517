// The numbers behind the step editor, the response display and the VU meter: where a
// press lands, when the bank must redraw, where the plot puts a frequency or a level,
// which band the cutoff lanes sweep, and how the needle reads and moves.

#include "editor/widgets/ScopeRules.h"
#include "editor/widgets/StepBankRules.h"
#include "editor/widgets/VuScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace steps = ol::ui::steps;
namespace scope = ol::ui::scope;

namespace
{
// Values no slider or plot would produce, used by the tests of out-of-range input.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (StepBankRules, ColumnsAndTheKeyRow)
{
    // The cases fit 28-unit columns with column 1 starting at x 532: 518 + 28 * 7 = 714 lies 14
    // into column 7, and 951 is the last x of column 15. An x to the left or right of the bank
    // clamps to column 0 or 15.
    const struct { int x, column; } columns[] = {
        { 500, 0 }, { 503, 0 }, { 531, 0 }, { 532, 1 }, { 518 + 28 * 7, 7 }, { 951, 15 }, { 955, 15 }, { -2000, 0 }, { 5000, 15 },
    };
    for (const auto& c : columns)
        EXPECT_EQ (steps::columnAt (c.x), c.column) << "panel x " << c.x;

    // The key row starts at panel y 663, right below the sliders.
    EXPECT_FALSE (steps::isOnKeyRow (662)) << "the slider area's last line";
    EXPECT_TRUE (steps::isOnKeyRow (663));
}

TEST (StepBankRules, ValueUnderAPressSnapsForRatchetAndCycle)
{
    // The slider runs linearly from 1 at y 458 down to 0 at y 630. So 544, the middle, gives 0.5,
    // and 501 gives 129 / 172 = 0.75. Layer 3 snaps to thirds: 520 gives 0.640, nearest 2/3, and
    // 601 gives 0.169, just past 1/6, so 1/3. Layer 5 snaps to ninths: 554 gives 3.98 ninths, so
    // 4/9.
    const struct { int panelY, layer; float value; } cases[] = {
        { 300, 0, 1.0f }, { 458, 0, 1.0f }, { 544, 0, 0.5f }, { 630, 0, 0.0f }, { 662, 0, 0.0f },
        { 501, 4, 0.75f },
        { 458, 3, 1.0f }, { 520, 3, 2.0f / 3.0f }, { 601, 3, 1.0f / 3.0f }, { 630, 3, 0.0f },
        { 458, 5, 1.0f }, { 554, 5, 4.0f / 9.0f }, { 620, 5, 1.0f / 9.0f }, { 629, 5, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (steps::valueAt (c.panelY, c.layer), c.value) << "y " << c.panelY << " layer " << c.layer;

    // Every slider position gives one of four RATCHET values and one of ten CYCLE values.
    for (int y = 440; y < 680; ++y)
    {
        // y from 440 to 679 passes both ends of the slider, so clamped values are checked too.
        const float r = steps::valueAt (y, 3) * 3.0f, c = steps::valueAt (y, 5) * 9.0f;
        EXPECT_FLOAT_EQ (r, std::round (r)) << "y " << y;
        EXPECT_FLOAT_EQ (c, std::round (c)) << "y " << y;
    }
}

// Which columns a change redraws: exactly those that draw differently.
TEST (StepBankRules, ChangedColumnsAreThoseThatDrawDifferently)
{
    // Sixteen steps, all on at 0.5, with step 3 playing; each case changes a copy of this view.
    steps::View base;
    base.lane = 1;
    base.layer = 2;
    base.length = 16;
    base.playing = 3;
    for (int k = 0; k < 16; ++k)
    {
        base.values[k] = 0.5f;
        base.on[k] = true;
    }
    const auto bit = [] (int k) { return 1u << k; };
    // The mask of all sixteen columns.
    const uint32_t all = 0xffffu;
    using Changes = steps::ColumnChanges;

    const struct
    {
        const char* change;
        std::function<void (steps::View&)> apply;
        // The first mask holds the columns to redraw; the second holds the LEDs to redraw on their
        // own.
        Changes changes;
    } cases[] = {
        { "a value by 1/4096", [] (steps::View& v) { v.values[7] = 0.5f + 1.0f / 4096.0f; }, { bit (7), 0u } },
        { "a value", [] (steps::View& v) { v.values[15] = 0.25f; }, { bit (15), 0u } },
        { "a step switched off: its LED", [] (steps::View& v) { v.on[0] = false; }, { 0u, bit (0) } },
        { "a key pressed", [] (steps::View& v) { v.pressedKey = 4; }, { bit (4), 0u } },
        { "the playing step moves on: two LEDs", [] (steps::View& v) { v.playing = 4; }, { 0u, bit (3) | bit (4) } },
        { "a value and the LED of one column", [] (steps::View& v) { v.playing = 4; v.values[4] = 0.0f; }, { bit (4), bit (3) } },
        { "the lane shortened", [] (steps::View& v) { v.length = 5; }, { all & ~0x1fu, 0u } },
        { "the other page", [] (steps::View& v) { v.page = 1; }, { all, 0u } },
        { "another layer with other values", [] (steps::View& v) { v.layer = 3; v.values[2] = 0.0f; }, { bit (2), 0u } },
        { "another lane with the same steps", [] (steps::View& v) { v.lane = 2; }, { 0u, 0u } },
        { "less than 1/4096, no multiple crossed", [] (steps::View& v) { v.values[7] = 0.5f + 0.5f / 4096.0f; }, { 0u, 0u } },
    };
    // Values compare in multiples of 1/4096, so moving 0.5 by 1/4096 crosses one and redraws
    // column 7, while half of that does not. A redrawn column takes its LED with it, so with
    // playing 3 to 4 and value 4 changed, only LED 3 stays in the LED mask. Shortening to 5
    // redraws columns 5 to 15, a change of page redraws all, and a change of layer or lane alone
    // redraws nothing.
    for (const auto& c : cases)
    {
        auto v = base;
        c.apply (v);
        EXPECT_EQ (steps::changedColumns (base, v), c.changes) << c.change;
        // Swapping the views must give the same masks, so a change and its undoing redraw the same
        // columns.
        EXPECT_EQ (steps::changedColumns (v, base), c.changes) << c.change << ", undone";
    }

    // Off steps beyond the playing one stay dark as it passes: only the two LEDs whose
    // light changes are redrawn.
    auto sparse = base;
    // With all steps off, the LEDs of steps 3 and 4 still change as the playing step moves, and no
    // others do.
    for (auto& on : sparse.on)
        on = false;
    auto next = sparse;
    next.playing = 4;
    EXPECT_EQ (steps::changedColumns (sparse, next), (Changes { 0u, bit (3) | bit (4) }));
}

TEST (StepBankRules, ChangedColumnsTakeAnyStoredValue)
{
    // Values no slider makes, and indices at the ends of the int range: defined, and values
    // past the int range compare as the range's end.
    steps::View v;
    // Extreme lengths and playing positions, and values at or past the float range, must still
    // give defined results.
    v.length = std::numeric_limits<int>::max();
    v.playing = std::numeric_limits<int>::min();
    v.values[0] = 1.0e30f;
    v.values[1] = -infinity;
    v.values[2] = notANumber;
    v.values[3] = 3.0e9f;
    EXPECT_EQ (steps::changedColumns (v, v), steps::ColumnChanges {});

    auto w = v;
    w.values[0] = infinity;
    w.values[1] = -1.0e35f;
    w.values[3] = 1.0e12f;
    // 1e30 against infinity, -infinity against -1e35, and 3e9 against 1e12: each pair lies on the
    // same side past the int range, so nothing changes.
    EXPECT_EQ (steps::changedColumns (v, w), steps::ColumnChanges {});
    // A page this far out still gives a defined result, with every column changed.
    w.page = std::numeric_limits<int>::max() / 16;
    EXPECT_EQ (steps::changedColumns (v, w).columns, 0xffffu);
}

TEST (ScopeRules, PlotGeometry)
{
    // A 236 by 228 box leaves 14 units on each side, 30 above and 34 below the 208 by 164 plot.
    const auto p = scope::plotArea (236.0f, 228.0f);
    EXPECT_EQ (p.x, 14.0f);
    EXPECT_EQ (p.y, 30.0f);
    EXPECT_EQ (p.w, 208.0f);
    EXPECT_EQ (p.h, 164.0f);

    // Frequency is logarithmic, from 20 Hz at the left edge to 20 kHz at the right. 632.456 Hz,
    // the square root of 20 × 20000, lands at 14 + 104 = 118.
    EXPECT_NEAR (scope::xOfFrequency (p, 20.0f), 14.0f, 1.0e-4f);
    EXPECT_NEAR (scope::xOfFrequency (p, 20000.0f), 222.0f, 1.0e-3f);
    EXPECT_NEAR (scope::xOfFrequency (p, 632.456f), 118.0f, 1.0e-3f) << "the geometric middle";
    EXPECT_NEAR (scope::xOfFrequencyClamped (p, 5.0f), 14.0f, 1.0e-4f) << "band edges and ticks stay on the plot";
    EXPECT_NEAR (scope::xOfFrequencyClamped (p, 40000.0f), 222.0f, 1.0e-3f);
    EXPECT_NEAR (scope::xOfFrequencyClamped (p, notANumber), 14.0f, 1.0e-4f);

    // Level runs from -42 dB at the bottom, y 194, to +24 dB at the top, y 30, so -9 dB is the
    // middle, 30 + 82 = 112. Levels beyond either end, and NaN, stay on the plot.
    const struct { float db, y; } levels[] = { { -42.0f, 194.0f }, { 24.0f, 30.0f }, { -9.0f, 112.0f }, { 40.0f, 30.0f },
                                               { -100.0f, 194.0f }, { notANumber, 194.0f }, { -infinity, 194.0f }, { infinity, 30.0f } };
    for (const auto& l : levels)
        EXPECT_NEAR (scope::yOfLevel (p, l.db), l.y, 1.0e-4f) << l.db << " dB";

    EXPECT_EQ (scope::magnitudeDb (0.0f), -100.0f) << "no level below -100 dB";
    EXPECT_EQ (scope::magnitudeDb (-3.0f), -100.0f);
    EXPECT_EQ (scope::magnitudeDb (notANumber), -100.0f) << "not a number: silence";
    EXPECT_EQ (scope::magnitudeDb (infinity), -100.0f);
    // Twenty times the log of 10 is 20 dB.
    EXPECT_NEAR (scope::magnitudeDb (10.0f), 20.0f, 1.0e-5f);

    // A box smaller than the margins gives a zero-sized plot rather than a negative one.
    const auto none = scope::plotArea (20.0f, 40.0f);
    EXPECT_EQ (none.w, 0.0f);
    EXPECT_EQ (none.h, 0.0f);
}

TEST (ScopeRules, CurveStripsHoldEverySegmentThatMovedAndLittleElse)
{
    const auto p = scope::plotArea (236.0f, 228.0f);
    using Areas = std::vector<scope::Area>;
    // Builds strips from the shown curve and the new one, and collects every area they report.
    const auto areas = [&] (const std::array<float, scope::curvePoints>& shown, const std::array<float, scope::curvePoints>& now)
    {
        scope::CurveStrips strips (p);
        strips.add (shown.data(), now.data());
        Areas found;
        strips.forEachArea ([&] (scope::Area a) { found.push_back (a); });
        return found;
    };
    // True when any area contains the point, edges included.
    const auto holds = [] (const Areas& found, float x, float y)
    {
        return std::any_of (found.begin(), found.end(), [&] (const scope::Area& a)
                            { return x >= a.x && x <= a.x + a.w && y >= a.y && y <= a.y + a.h; });
    };

    std::array<float, scope::curvePoints> flat {};
    flat.fill (100.0f);
    EXPECT_TRUE (areas (flat, flat).empty()) << "nothing moved";

    // One point up by 20 units: its two segments, at both heights, with the strokes' reach,
    // in one strip of the plot; the other strips and the heights past the reach stay.
    auto bump = flat;
    // Point 40 rises from 100 to 120, moving its segments to points 39 and 41. The area must reach
    // curveReach past both heights at all three points, but no further.
    bump[40] = 120.0f;
    const auto one = areas (flat, bump);
    ASSERT_EQ (one.size(), 1u);
    const float reach = scope::curveReach;
    for (const float y : { 100.0f - reach + 0.1f, 110.0f, 120.0f + reach - 0.1f })
        for (const int i : { 39, 40, 41 })
            EXPECT_TRUE (holds (one, scope::curveX (p, i), y)) << "point " << i << " at " << y;
    EXPECT_FALSE (holds (one, scope::curveX (p, 40), 100.0f - reach - 0.1f));
    EXPECT_FALSE (holds (one, scope::curveX (p, 40), 120.0f + reach + 0.1f));
    // Narrower than a third of the plot, so the bump stays in one strip.
    EXPECT_LT (one[0].w, p.w / 3.0f);

    // Both ends, with their round caps' reach, and a curve moved as a whole: from end to end
    // in strips that do not overlap.
    auto ends = flat;
    ends[0] = 90.0f;
    ends[scope::curvePoints - 1] = 90.0f;
    // The round caps reach curveReach past the plot's left and right edges.
    EXPECT_TRUE (holds (areas (flat, ends), p.x - reach + 0.1f, 95.0f));
    EXPECT_TRUE (holds (areas (flat, ends), p.x + p.w + reach - 0.1f, 95.0f));
    auto lower = flat;
    lower.fill (150.0f);
    const auto all = areas (flat, lower);
    // A curve that moves everywhere reports one area per strip, checked at every seventh point,
    // and each strip starts where the one before ends.
    ASSERT_EQ ((int) all.size(), scope::CurveStrips::strips);
    for (int i = 0; i < scope::curvePoints; i += 7)
        EXPECT_TRUE (holds (all, scope::curveX (p, i), 125.0f)) << "point " << i;
    for (size_t s = 1; s < all.size(); ++s)
        EXPECT_EQ (all[s - 1].x + all[s - 1].w, all[s].x) << "strip " << s;
}

TEST (ScopeRules, CutoffBandSpansWhatTheLanesStepsReachTogether)
{
    // Builds a lane; steps defaults to the number of values given.
    const auto lane = [] (float depth, std::initializer_list<float> values, int steps = -1, bool toCutoff = true)
    {
        scope::CutoffLane l;
        l.toCutoff = toCutoff;
        l.depth = depth;
        l.steps = steps < 0 ? (int) values.size() : steps;
        int k = 0;
        for (const float v : values)
        {
            l.values[k] = v;
            l.on[k++] = v >= 0.0f;  // a negative value marks a switched-off step here
        }
        return l;
    };

    // Each lane spans depth × value × 60 across its counted steps, and lanes add their lows and
    // highs. So 0.5 × 0.2 × 60 = 6 and 0.5 × 0.8 × 60 = 24, and two lanes give 0 + 7.5 to 30 + 15.
    // Bands that are not drawn report 0 to 0, except equal steps, which report their single value,
    // 30.
    const struct { const char* what; std::vector<scope::CutoffLane> lanes; bool drawn; float lo, hi; } cases[] = {
        { "one lane", { lane (0.5f, { 0.2f, 0.8f, 0.4f }) }, true, 6.0f, 24.0f },
        { "negative depth swaps lowest and highest", { lane (-0.5f, { 0.2f, 0.8f }) }, true, -24.0f, -6.0f },
        { "lanes add", { lane (0.5f, { 0.0f, 1.0f }), lane (0.25f, { 0.5f, 1.0f }) }, true, 7.5f, 45.0f },
        { "switched-off steps do not count", { lane (0.5f, { -1.0f, 0.5f, 1.0f }) }, true, 15.0f, 30.0f },
        { "steps beyond the length do not count", { lane (0.5f, { 0.1f, 0.2f, 0.9f }, 2) }, true, 3.0f, 6.0f },
        { "not aimed at the cutoff", { lane (0.5f, { 0.0f, 1.0f }, -1, false) }, false, 0.0f, 0.0f },
        { "depth under 0.005", { lane (0.0049f, { 0.0f, 1.0f }) }, false, 0.0f, 0.0f },
        { "no step on", { lane (0.5f, { -1.0f, -1.0f }) }, false, 0.0f, 0.0f },
        { "no length", { lane (0.5f, { 0.0f, 1.0f }, 0) }, false, 0.0f, 0.0f },
        { "all steps alike", { lane (1.0f, { 0.5f, 0.5f }) }, false, 30.0f, 30.0f },
    };

    for (const auto& c : cases)
    {
        const auto band = scope::cutoffBand (c.lanes.data(), (int) c.lanes.size());
        EXPECT_EQ (band.isDrawn(), c.drawn) << c.what;
        EXPECT_NEAR (band.lo, c.lo, 1.0e-4f) << c.what;
        EXPECT_NEAR (band.hi, c.hi, 1.0e-4f) << c.what;
    }

    // Half a semitone is not drawn; a little more is.
    const scope::CutoffLane half[] = { lane (1.0f / 3.0f, { 0.0f, 0.025f }) };
    // 1/3 × 0.025 × 60 is exactly 0.5 semitone: any is set, but the band is not drawn. 0.026 gives
    // 0.52, which is drawn.
    const auto narrow = scope::cutoffBand (half, 1);
    ASSERT_EQ (narrow.hi - narrow.lo, 0.5f);
    EXPECT_TRUE (narrow.any);
    EXPECT_FALSE (narrow.isDrawn());
    const scope::CutoffLane more[] = { lane (1.0f / 3.0f, { 0.0f, 0.026f }) };
    EXPECT_TRUE (scope::cutoffBand (more, 1).isDrawn());
}

TEST (VuScale, PositionsOfTheScale)
{
    // -20 dB sits at 0, 0 VU at 0.74 and +3 dB at the full 1.0. By -30 dB the needle rests at
    // -0.04, and above +3 dB it stops at 1.03; NaN and -infinity sit at the bottom.
    const struct { float db, position; } cases[] = {
        { -100.0f, -0.04f }, { -30.0f, -0.04f }, { -25.0f, -0.02f }, { -20.0f, 0.0f }, { -15.0f, 0.11f }, { -10.0f, 0.22f },
        { -7.0f, 0.33f },    { -5.0f, 0.43f },   { -3.0f, 0.55f },   { -1.5f, 0.645f }, { 0.0f, 0.74f },  { 3.0f, 1.0f },
        { 3.01f, 1.03f },    { 40.0f, 1.03f },   { -infinity, -0.04f },   { infinity, 1.03f },    { notANumber, -0.04f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ol::ui::vuPosition (c.db), c.position, 1.0e-6f) << c.db << " dB";
}

TEST (VuScale, NeedleRisesFastFallsSlowlyAndIgnoresTinyMoves)
{
    // Output levels by what the meter reads: 12 dB of headroom put 0.25 (-12 dBFS) at 0 VU.
    const float zeroVu = std::pow (10.0f, -12.0f / 20.0f);

    // Rising from 0 toward 0 VU at 0.74, the needle covers 0.45 of the distance in one move.
    const auto rise = ol::ui::vuNeedleMove (0.0f, zeroVu);
    ASSERT_TRUE (rise.has_value());
    EXPECT_NEAR (*rise, 0.74f * 0.45f, 1.0e-5f);

    // Falling, it covers 0.22 of the distance toward the position of -48 dB, which is the bottom
    // rest at -0.04.
    const auto fall = ol::ui::vuNeedleMove (0.74f, 0.0f);
    ASSERT_TRUE (fall.has_value());
    EXPECT_NEAR (*fall, 0.74f + (ol::ui::vuPosition (-48.0f) - 0.74f) * 0.22f, 1.0e-5f) << "silence aims at -48 dB";
    EXPECT_NEAR (ol::ui::vuPosition (-48.0f), -0.04f, 1.0e-6f);

    EXPECT_FALSE (ol::ui::vuNeedleMove (0.74f, zeroVu).has_value()) << "at rest on its target";
    // A move of 0.004 × 0.45 = 0.0018 is not drawn, while 0.005 × 0.45 = 0.00225 is.
    EXPECT_FALSE (ol::ui::vuNeedleMove (0.74f - 0.004f, zeroVu).has_value()) << "a move of 0.0018 is not drawn";
    EXPECT_TRUE (ol::ui::vuNeedleMove (0.74f - 0.005f, zeroVu).has_value());

    // A level that is no number reads as silence and lets the needle fall.
    for (const float bad : { notANumber, infinity, -infinity, -1.0f })
    {
        // NaN, both infinities and negative levels all read as -60 dB.
        EXPECT_EQ (ol::ui::vuLevelDb (bad), -60.0f) << bad;
        const auto move = ol::ui::vuNeedleMove (0.5f, bad);
        ASSERT_TRUE (move.has_value());
        EXPECT_TRUE (std::isfinite (*move));
        EXPECT_LT (*move, 0.5f);
    }
    // 1e-9 is far below -60 dB and reads as -60; 0.5 is 20 × log10 0.5 = -6.02 dB.
    EXPECT_EQ (ol::ui::vuLevelDb (1.0e-9f), -60.0f);
    EXPECT_NEAR (ol::ui::vuLevelDb (0.5f), -6.0206f, 1.0e-4f);
}
