// The status line's life on a clock the test drives: 2.2 s for a message, 1.4 s from
// leaving a control, the fallback once it has run out, and the millisecond counter's wrap.

#include "editor/StatusLine.h"

#include <gtest/gtest.h>

namespace
{
class StatusLineTest : public ::testing::Test
{
protected:
    juce::String shown;
    ol::ui::StatusLine status { shown };
    juce::uint32 now = 5000;

    void SetUp() override { status.clock = [this] { return now; }; }

    // One timer tick: the fallback replaces a message that has run out.
    void tick() { if (! status.isCurrent()) status.showFallback ("SUMMARY"); }

    // The text after each tick at the given times.
    juce::StringArray shownAt (std::initializer_list<juce::uint32> times)
    {
        juce::StringArray seen;
        for (auto t : times)
        {
            now = t;
            tick();
            seen.add (shown);
        }
        return seen;
    }
};
} // namespace

TEST_F (StatusLineTest, StartsWithTheFallback)
{
    tick();
    EXPECT_EQ (shown, "SUMMARY");

    // Also when the counter has already passed half its range: 0 is no future expiry.
    now = 0x90000000u;
    ol::ui::StatusLine late { shown };
    late.clock = [this] { return now; };
    EXPECT_FALSE (late.isCurrent());
}

TEST_F (StatusLineTest, AMessageLastsTwoPointTwoSecondsThenTheFallbackReturns)
{
    status.show ("CUTOFF  1.00 KHZ");
    EXPECT_EQ (shown, "CUTOFF  1.00 KHZ");
    EXPECT_EQ (shownAt ({ 5033, 7200, 7201 }),
               juce::StringArray ({ "CUTOFF  1.00 KHZ", "CUTOFF  1.00 KHZ", "SUMMARY" }));
}

TEST_F (StatusLineTest, LeavingGivesOnePointFourSecondsFromTheMomentOfLeaving)
{
    struct Case
    {
        juce::uint32 leftAfter;  // ms after the message was shown
        const char* why;
    };

    // Two seconds in, leaving lengthens the life; at once, it shortens it.
    for (const auto& c : { Case { 2000, "lengthens" }, Case { 0, "shortens" } })
    {
        now = 5000;
        status.show ("DRIVE  40%");
        now = 5000 + c.leftAfter;
        status.pointerLeft();

        const juce::uint32 end = 5000 + c.leftAfter + 1400;
        EXPECT_EQ (shownAt ({ end, end + 1 }), juce::StringArray ({ "DRIVE  40%", "SUMMARY" })) << c.why;
    }
}

TEST_F (StatusLineTest, TheFallbackIsRewrittenOnEveryTickWhileNoMessageIsCurrent)
{
    tick();
    status.showFallback ("LANE 1 > CUTOFF  12 x 1/16");
    EXPECT_FALSE (status.isCurrent());
    EXPECT_EQ (shown, "LANE 1 > CUTOFF  12 x 1/16");
}

TEST_F (StatusLineTest, AMessageSetJustBeforeTheCounterWrapsStillExpires)
{
    now = 0xffffff00u;  // 256 ms before the wrap
    status.show ("PRESET SAVED");

    EXPECT_EQ (shownAt ({ 0xffffffffu, 0u, 2200u - 256u, 2200u - 255u }),
               juce::StringArray ({ "PRESET SAVED", "PRESET SAVED", "PRESET SAVED", "SUMMARY" }));
}

TEST_F (StatusLineTest, AnExpiredMessageStaysExpiredThroughWeeksOfIdling)
{
    // Were the old expiry compared again, it would look 24.8 days ahead again half-way round,
    // and the summary would stop following the lane for weeks.
    status.show ("DICE  LANE 1 VALUE");
    for (juce::uint32 later : { 2201u, 0x80000000u, 0x80000000u + 2201u, 0xfffffff0u })
    {
        now = 5000 + later;
        EXPECT_FALSE (status.isCurrent()) << later;
    }
}
