// What the status line and the help panel say about a lane and a control: the lane summary,
// control titles and value texts, with hostile raw values kept inside the name lists.

#include "EditorTestSupport.h"
#include "editor/ControlTexts.h"
#include "editor/Panel.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace editortest;
using ol::ui::ParamWidget;

namespace
{
// Sets a parameter by its plain value, converted through its range, so cases can name list indices
// and step counts as the lists count them.
void setPlain (OrluneProcessor& p, const juce::String& id, float plain)
{
    auto& parameter = param (p, id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
}

// Writes straight into the raw value, past the parameter's range and the host, to store values no
// parameter would take, such as NaN or 99 for a list index.
void setRaw (OrluneProcessor& p, const juce::String& id, float raw)
{
    p.parameters.getRawParameterValue (id)->store (raw);
}
} // namespace

TEST (LaneSummary, NamesDestinationLengthAndRateAsTheListsSpellThem)
{
    struct Case
    {
        int lane, destination, steps, rate;
        const char* expected;
    };

    // Rate index 0 reads 1 bar, 4 reads 1/8T, 5 reads 1/16 and 7 reads 1/32. The summary puts two
    // spaces before the step count.
    const Case cases[] = {
        { 0, 0, 16, 5, "LANE 1 > CUTOFF  16 x 1/16" },
        { 1, 1, 1, 4, "LANE 2 > SPACING  1 x 1/8T" },
        { 2, 2, 12, 0, "LANE 3 > RESONANCE  12 x 1 bar" },
        { 3, 5, 32, 7, "LANE 4 > PAN  32 x 1/32" },
    };

    OrluneProcessor p;
    for (const auto& c : cases)
    {
        // Lane 0's IDs are l1_dest and so on, as setRaw names them in the next test.
        const auto lane = [&] (const char* suffix) { return laneParamID (c.lane, suffix); };
        setPlain (p, lane ("dest"), (float) c.destination);
        setPlain (p, lane ("steps"), (float) c.steps);
        setPlain (p, lane ("rate"), (float) c.rate);
        EXPECT_EQ (ol::ui::laneSummary (p.parameters, c.lane), c.expected);
    }
}

TEST (LaneSummary, RawValuesOutsideTheListsStayInsideThem)
{
    struct Case
    {
        float destination, steps, rate;
        const char* expected;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values truncate toward zero, then clamp to the list: 5.99 names PAN, -3 names the
    // first entry and 99 the last. NaN and an infinite destination read as the first entry, while
    // the finite 3e9 rate reads as the last.
    const Case cases[] = {
        { 5.99f, 12.7f, 7.5f, "LANE 1 > PAN  12 x 1/32" },  // truncated toward zero
        { 99.0f, 99.0f, 99.0f, "LANE 1 > PAN  32 x 1/32" },
        { -3.0f, -3.0f, -3.0f, "LANE 1 > CUTOFF  1 x 1 bar" },
        { nan, nan, nan, "LANE 1 > CUTOFF  1 x 1 bar" },
        { inf, -inf, 3e9f, "LANE 1 > CUTOFF  1 x 1/32" },
    };

    OrluneProcessor p;
    for (const auto& c : cases)
    {
        setRaw (p, "l1_dest", c.destination);
        setRaw (p, "l1_steps", c.steps);
        setRaw (p, "l1_rate", c.rate);
        EXPECT_EQ (ol::ui::laneSummary (p.parameters, 0), c.expected);
    }

    // A lane index outside the four names one of them rather than a parameter that is not there.
    EXPECT_TRUE (ol::ui::laneSummary (p.parameters, 7).startsWith ("LANE 4 > "));
    EXPECT_TRUE (ol::ui::laneSummary (p.parameters, -1).startsWith ("LANE 1 > "));
    // With no raw value to read, truncatedRawValue gives back 2, the first number passed.
    EXPECT_EQ (ol::ui::truncatedRawValue (nullptr, 2, 5), 2);
}

TEST (ControlTitle, LaneParametersNameTheirLane)
{
    struct Case
    {
        const char* parameterID;  // empty: unbound
        const char* caption;
        const char* expected;
    };

    // Only IDs of the form l<n>_ put LANE n in front of the caption; every other control keeps its
    // caption as it is.
    const Case cases[] = {
        { "l3_dir", "DIRECTION", "LANE 3 DIRECTION" },
        { "l1_dest", "DESTINATION", "LANE 1 DESTINATION" },
        { "lfoRate", "LFO 1 RATE", "LFO 1 RATE" },   // "lfo..." has no "_" third
        { "lfo2Depth", "LFO 2 DEPTH", "LFO 2 DEPTH" },
        { "lfo1_cut", "TO", "TO" },
        { "cutoff", "CUTOFF", "CUTOFF" },
        { "", "EDIT", "EDIT" },
    };

    OrluneProcessor p;
    for (const auto& c : cases)
    {
        ParamWidget w;
        w.caption = c.caption;
        if (*c.parameterID != 0)
            w.attach (&param (p, c.parameterID));
        EXPECT_EQ (ol::ui::controlTitle (w), c.expected) << c.parameterID;
    }
}

TEST (ControlTitle, ThePanelsLaneControlsFollowTheSelectedLane)
{
    OrluneProcessor p;
    ol::ui::Panel panel (p);
    // Set before bindLaneControls, which reads the selected lane. Lane 2 counts from zero, so
    // titles read LANE 3.
    p.selectedLane = 2;
    panel.bindLaneControls();

    for (const auto& binding : panel.getLaneBindings())
        EXPECT_TRUE (ol::ui::controlTitle (*binding.widget).startsWith ("LANE 3 ")) << binding.suffix;

    // Controls outside the lanes keep their own titles; the one whose help property names
    // lfo2Depth reads LFO 2 DEPTH.
    for (const auto& c : panel.getControls())
        if (c->getProperties()["help"] == "lfo2Depth")
            EXPECT_EQ (ol::ui::controlTitle (*c), "LFO 2 DEPTH");
}

TEST (ValueText, IsTheParametersTextUpperCasedAndEmptyWhenUnbound)
{
    OrluneProcessor p;
    ParamWidget w;
    EXPECT_EQ (ol::ui::valueText (w, p.parameters), "");

    w.attach (&param (p, "lfoShape"));
    EXPECT_EQ (ol::ui::valueText (w, p.parameters), "SINE");

    // A lane rate at plain 0 reads 1 bar in the parameter's own text, upper-cased here.
    setPlain (p, "l1_rate", 0.0f);
    w.attach (&param (p, "l1_rate"));
    EXPECT_EQ (ol::ui::valueText (w, p.parameters), "1 BAR");
}

TEST (ValueText, LfoRatesReadAsNoteValuesWhenSyncedAndHertzWhenFree)
{
    struct Case
    {
        int lfo;
        float normalised;
        bool synced;
        const char* expected;
    };

    // Synced, nine times the normalised value, rounded, picks a note value: 0.05 gives 0.45, which
    // rounds to 0, 4 bars; 7/9 gives 7, 1/16; 1 gives 9, 1/32. Free, the rate runs from 0.03 to 30
    // Hz, and 0.95 Hz at 0.5 is their geometric middle, the square root of 0.9.
    const Case cases[] = {
        { 0, 0.5f, true, "1/8" },  // 9 x 0.5 = 4.5 rounds away from zero
        { 0, 0.5f, false, "0.95 HZ" },
        { 0, 0.0f, false, "0.03 HZ" },
        { 0, 1.0f, false, "30.00 HZ" },
        { 0, 0.05f, true, "4 BARS" },
        { 0, 0.0f, true, "4 BARS" },
        { 0, 1.0f, true, "1/32" },
        { 1, 0.5f, true, "1/8" },
        { 1, 7.0f / 9.0f, true, "1/16" },
        { 1, 0.5f, false, "0.95 HZ" },
    };

    OrluneProcessor p;
    for (const auto& c : cases)
    {
        // The other LFO's switch is set the other way: each rate follows its own.
        setPlain (p, lfoParamID (c.lfo, "Sync"), c.synced ? 1.0f : 0.0f);
        // Setting the other LFO's sync the opposite way makes a rate text that read the wrong
        // switch fail.
        setPlain (p, lfoParamID (1 - c.lfo, "Sync"), c.synced ? 0.0f : 1.0f);
        param (p, lfoParamID (c.lfo, "Rate")).setValueNotifyingHost (c.normalised);

        ParamWidget w;
        w.attach (&param (p, lfoParamID (c.lfo, "Rate")));
        EXPECT_EQ (ol::ui::valueText (w, p.parameters), c.expected) << c.lfo << " at " << c.normalised;
    }

    // A value from nowhere still names a rate.
    EXPECT_EQ (ol::ui::lfoRateText (std::numeric_limits<float>::quiet_NaN(), true), "4 bars");
    EXPECT_EQ (ol::ui::lfoRateText (40.0f, true), "1/32");
}
