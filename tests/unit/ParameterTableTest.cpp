/*
 * Pins the processor's whole host parameter list against a hand-written table. Each row gives ID,
 * name, kind, plain range and default, and for floats the text at default and at maximum. The main
 * test walks the parameters and the table in step, so any reorder, insertion or removal fails at
 * the first row that shifts. Further tests tie the shared name lists to the choice lists, check
 * the ID builders and pin the text formatters on worked values.
 */
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Selects which JUCE parameter class a row must be and which text checks apply to it.
enum class Kind { floating, boolean, choice, integer };

// The expected choice texts in index order; a choice row's default is an index into one of these.
const juce::StringArray circuits { "Clean", "Ladder", "Acid", "Scream", "Comb", "Vowel" };
const juce::StringArray filterModes { "Low-pass", "Band-pass", "High-pass" };
const juce::StringArray routings { "Serial", "Parallel", "Split L/R" };
const juce::StringArray triggerSources { "Sequencer", "Both", "Audio" };
const juce::StringArray lfoShapes { "Sine", "Triangle", "Saw", "Square", "Sample+Hold" };
const juce::StringArray quantizeModes { "Off", "Semitones", "Scale" };
const juce::StringArray keys { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const juce::StringArray scales { "Major", "Minor", "Dorian", "Phrygian", "Pentatonic" };
const juce::StringArray destinations { "Cutoff", "Spacing", "Resonance", "Drive", "Level", "Pan" };
const juce::StringArray stepRates { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };
const juce::StringArray directions { "Forward", "Reverse", "Pendulum", "Random" };

struct Row
{
    const char* id;
    const char* name;
    Kind kind;
    float minimum, maximum; // plain range
    float defaultValue;     // plain value: a choice's index, 0 or 1 for a switch
    const juce::StringArray* choices;
    const char* defaultText; // a float's text at its default and at its maximum
    const char* maximumText;
};

// fl makes a float row, sw a switch ranged 0..1, and ch a choice whose maximum is the last index
// of its list. in makes the lane step count, an integer 1..32 defaulting to 16.
Row fl (const char* id, const char* name, float lo, float hi, float def, const char* defText, const char* maxText)
{
    return { id, name, Kind::floating, lo, hi, def, nullptr, defText, maxText };
}

Row sw (const char* id, const char* name, bool on)
{
    return { id, name, Kind::boolean, 0.0f, 1.0f, on ? 1.0f : 0.0f, nullptr, "", "" };
}

Row ch (const char* id, const char* name, const juce::StringArray& list, int def)
{
    // A six-entry list gives the range 0..5.
    return { id, name, Kind::choice, 0.0f, (float) (list.size() - 1), (float) def, &list, "", "" };
}

Row in (const char* id, const char* name)
{
    return { id, name, Kind::integer, 1.0f, 32.0f, 16.0f, nullptr, "", "" };
}

// The host's parameter list, in host order.
std::vector<Row> expectedTable()
{
    // Fifty global rows come first and the loop below adds ten per lane, 90 in all. Choice
    // defaults are indexes: circuit 1 is Ladder, key 9 is A and scale 1 is Minor.
    std::vector<Row> rows {
        fl ("cutoff", "Cutoff", 0, 1, 0.5f, "659 Hz", "21.1 kHz"),
        fl ("res", "Resonance", 0, 1, 0.45f, "45%", "100%"),
        fl ("drive", "Drive", 0, 1, 0, "0%", "100%"),
        ch ("circuit", "Circuit", circuits, 1),
        ch ("typeA", "Type", filterModes, 0),
        sw ("bOn", "Filter B", false),
        fl ("spacing", "B Spacing", -48, 48, 12, "+12.0 st", "+48.0 st"),
        fl ("resB", "B Resonance", 0, 1, 0.3f, "30%", "100%"),
        ch ("typeB", "B Type", filterModes, 0),
        ch ("routing", "Routing", routings, 0),
        fl ("fA", "Filter Env Attack", 0, 1, 0.05f, "0.8 ms", "2.00 s"),
        fl ("fD", "Filter Env Decay", 0, 1, 0.42f, "98 ms", "6.00 s"),
        fl ("fS", "Filter Env Sustain", 0, 1, 0, "0%", "100%"),
        fl ("fR", "Filter Env Release", 0, 1, 0.3f, "42 ms", "6.00 s"),
        fl ("fAmt", "Filter Env Amount", -1, 1, 0, "0%", "+100%"),
        fl ("aA", "Amp Env Attack", 0, 1, 0.03f, "0.6 ms", "2.00 s"),
        fl ("aD", "Amp Env Decay", 0, 1, 0.5f, "173 ms", "6.00 s"),
        fl ("aS", "Amp Env Sustain", 0, 1, 1, "100%", "100%"),
        fl ("aR", "Amp Env Release", 0, 1, 0.2f, "21 ms", "6.00 s"),
        fl ("vca", "VCA Depth", 0, 1, 0, "0%", "100%"),
        fl ("accent", "Accent", 0, 1, 0.5f, "50%", "100%"),
        ch ("trigSrc", "Trigger", triggerSources, 0),
        fl ("sens", "Trigger Sensitivity", 0, 1, 0.6f, "60%", "100%"),
        fl ("follow", "Follow", -1, 1, 0, "0%", "+100%"),
        fl ("lfoRate", "LFO 1 Rate", 0, 1, 0.45f, "45%", "100%"),
        fl ("lfoDepth", "LFO 1 Depth", -1, 1, 0, "0%", "+100%"),
        sw ("lfoSync", "LFO 1 Sync", true),
        ch ("lfoShape", "LFO 1 Shape", lfoShapes, 0),
        sw ("lfo1_cut", "LFO 1 To Cutoff", true),
        sw ("lfo1_spc", "LFO 1 To Spacing", false),
        sw ("lfo1_res", "LFO 1 To Resonance", false),
        sw ("lfo1_drv", "LFO 1 To Drive", false),
        sw ("lfo1_lvl", "LFO 1 To Level", false),
        sw ("lfo1_pan", "LFO 1 To Pan", false),
        fl ("lfo2Rate", "LFO 2 Rate", 0, 1, 0.3f, "30%", "100%"),
        fl ("lfo2Depth", "LFO 2 Depth", -1, 1, 0, "0%", "+100%"),
        sw ("lfo2Sync", "LFO 2 Sync", true),
        ch ("lfo2Shape", "LFO 2 Shape", lfoShapes, 1),
        sw ("lfo2_cut", "LFO 2 To Cutoff", false),
        sw ("lfo2_spc", "LFO 2 To Spacing", false),
        sw ("lfo2_res", "LFO 2 To Resonance", false),
        sw ("lfo2_drv", "LFO 2 To Drive", false),
        sw ("lfo2_lvl", "LFO 2 To Level", false),
        sw ("lfo2_pan", "LFO 2 To Pan", true),
        fl ("drift", "Drift", 0, 1, 0, "0%", "100%"),
        ch ("quant", "Quantize", quantizeModes, 0),
        ch ("key", "Key", keys, 9),
        ch ("scale", "Scale", scales, 1),
        fl ("mix", "Mix", 0, 1, 1, "100%", "100%"),
        fl ("out", "Output", -24, 12, 0, "0.0 dB", "+12.0 dB"),
    };

    // Written out in full rather than built with laneParamID, so the expectation does not depend
    // on the builder it checks.
    static const char* const ids[4][10] = {
        { "l1_dest", "l1_depth", "l1_rate", "l1_steps", "l1_dir", "l1_swing", "l1_smooth", "l1_gate", "l1_trigF", "l1_trigA" },
        { "l2_dest", "l2_depth", "l2_rate", "l2_steps", "l2_dir", "l2_swing", "l2_smooth", "l2_gate", "l2_trigF", "l2_trigA" },
        { "l3_dest", "l3_depth", "l3_rate", "l3_steps", "l3_dir", "l3_swing", "l3_smooth", "l3_gate", "l3_trigF", "l3_trigA" },
        { "l4_dest", "l4_depth", "l4_rate", "l4_steps", "l4_dir", "l4_swing", "l4_smooth", "l4_gate", "l4_trigF", "l4_trigA" },
    };
    static const char* const names[4][10] = {
        { "Lane 1 To", "Lane 1 Depth", "Lane 1 Rate", "Lane 1 Steps", "Lane 1 Direction", "Lane 1 Swing",
          "Lane 1 Smooth", "Lane 1 Gate", "Lane 1 Trig Filter Env", "Lane 1 Trig Amp Env" },
        { "Lane 2 To", "Lane 2 Depth", "Lane 2 Rate", "Lane 2 Steps", "Lane 2 Direction", "Lane 2 Swing",
          "Lane 2 Smooth", "Lane 2 Gate", "Lane 2 Trig Filter Env", "Lane 2 Trig Amp Env" },
        { "Lane 3 To", "Lane 3 Depth", "Lane 3 Rate", "Lane 3 Steps", "Lane 3 Direction", "Lane 3 Swing",
          "Lane 3 Smooth", "Lane 3 Gate", "Lane 3 Trig Filter Env", "Lane 3 Trig Amp Env" },
        { "Lane 4 To", "Lane 4 Depth", "Lane 4 Rate", "Lane 4 Steps", "Lane 4 Direction", "Lane 4 Swing",
          "Lane 4 Smooth", "Lane 4 Gate", "Lane 4 Trig Filter Env", "Lane 4 Trig Amp Env" },
    };
    // Default destinations per lane, as indexes into destinations: Cutoff, Resonance, Level and
    // Pan.
    const int laneDestinations[4] = { 0, 2, 4, 5 };

    for (int lane = 0; lane < 4; ++lane)
    {
        // Only lane 1 starts at depth +45 % with both envelope triggers on; the other lanes start
        // at 0 with both triggers off.
        const bool first = lane == 0;
        const auto* id = ids[lane];
        const auto* name = names[lane];
        rows.push_back (ch (id[0], name[0], destinations, laneDestinations[lane]));
        rows.push_back (fl (id[1], name[1], -1, 1, first ? 0.45f : 0.0f, first ? "+45%" : "0%", "+100%"));
        // Step-rate index 5 is "1/16".
        rows.push_back (ch (id[2], name[2], stepRates, 5));
        rows.push_back (in (id[3], name[3]));
        rows.push_back (ch (id[4], name[4], directions, 0));
        // Swing runs 0..0.7 and reads 70 % at the top.
        rows.push_back (fl (id[5], name[5], 0, 0.7f, 0, "0%", "70%"));
        rows.push_back (fl (id[6], name[6], 0, 1, 0, "0%", "100%"));
        // Gate cannot reach 0: its range starts at 0.05.
        rows.push_back (fl (id[7], name[7], 0.05f, 1, 0.5f, "50%", "100%"));
        rows.push_back (sw (id[8], name[8], first));
        rows.push_back (sw (id[9], name[9], first));
    }
    return rows;
}

juce::String textAt (const juce::RangedAudioParameter& p, float plain)
{
    // getText takes a normalised value, so the plain value is converted to 0..1 first; 1024 is the
    // maximum text length.
    return p.getText (p.convertTo0to1 (plain), 1024);
}
} // namespace

TEST (ParameterTable, EveryParameterMatchesTheTableInHostOrder)
{
    OrluneProcessor processor;
    const auto& params = processor.getParameters();
    const auto table = expectedTable();
    // Both counts are asserted before the loop, so a length mismatch stops the test instead of
    // indexing past either list.
    ASSERT_EQ (table.size(), 90u);
    ASSERT_EQ (params.size(), 90);

    for (size_t i = 0; i < table.size(); ++i)
    {
        const Row& row = table[i];
        // The trace shows the 1-based host position together with the ID.
        SCOPED_TRACE (juce::String ((int) i + 1) + ": " + row.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getParameterID(), row.id);
        EXPECT_EQ (p->getName (1024), row.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isOrientationInverted());

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.minimum);
        EXPECT_FLOAT_EQ (range.end, row.maximum);
        // getDefaultValue is normalised, so it is mapped back to a plain value before comparing
        // with the table.
        EXPECT_NEAR (range.convertFrom0to1 (p->getDefaultValue()), row.defaultValue, 1e-6f);

        switch (row.kind)
        {
            case Kind::floating:
                ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr);
                // Interval 0 and skew 1 make every float continuous and linear in its normalised
                // value. Any curve, such as cutoff's, therefore has to come from its text
                // function.
                EXPECT_EQ (range.interval, 0.0f);
                EXPECT_EQ (range.skew, 1.0f);
                EXPECT_FALSE (range.symmetricSkew);
                // Only the default and maximum texts are pinned here; other values are covered by
                // ParameterTexts.
                EXPECT_EQ (textAt (*p, row.defaultValue), row.defaultText);
                EXPECT_EQ (textAt (*p, row.maximum), row.maximumText);
                break;

            case Kind::boolean:
                ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
                EXPECT_EQ (textAt (*p, 1.0f), "On");
                EXPECT_EQ (textAt (*p, 0.0f), "Off");
                break;

            case Kind::choice:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p);
                ASSERT_NE (choice, nullptr);
                EXPECT_EQ (choice->choices, *row.choices);
                for (int k = 0; k < row.choices->size(); ++k)
                    EXPECT_EQ (textAt (*p, (float) k), (*row.choices)[k]);
                break;
            }

            case Kind::integer:
                ASSERT_NE (dynamic_cast<juce::AudioParameterInt*> (p), nullptr);
                EXPECT_EQ (textAt (*p, 16.0f), "16");
                EXPECT_EQ (textAt (*p, 32.0f), "32");
                break;
        }
    }
}

TEST (ParameterTable, SharedNameListsAreTheChoiceLists)
{
    // Each name-list function must return exactly the list its choice parameters use.
    EXPECT_EQ (circuitNames(), circuits);
    EXPECT_EQ (laneDestinationNames(), destinations);
    EXPECT_EQ (stepRateNames(), stepRates);
}

TEST (ParameterIds, BuildersComposeIds)
{
    EXPECT_EQ (lfoParamID (1, "Rate"), "lfo2Rate");
    EXPECT_EQ (lfoParamID (0, "Shape"), "lfoShape");
    EXPECT_EQ (lfoDestParamID (1, 5), "lfo2_pan");
    EXPECT_EQ (lfoDestParamID (0, 9), "lfo1_pan");
    EXPECT_EQ (lfoDestParamID (0, -1), "lfo1_cut");
    EXPECT_EQ (laneParamID (3, "trigA"), "l4_trigA");
    EXPECT_EQ (laneParamID (0, "dest"), "l1_dest");

    // A lane index outside 0..3 names no parameter.
    OrluneProcessor processor;
    // Lane index 4 is one past the last lane; whatever ID laneParamID builds for it, no parameter
    // is registered under it.
    EXPECT_EQ (processor.parameters.getParameter (laneParamID (4, "dest")), nullptr);
}

TEST (ParameterTexts, ValueTextsMatchTheirExamples)
{
    using TextFunction = juce::String (*) (float, int);
    struct Case
    {
        TextFunction text;
        float value;
        const char* expected;
    };

    // Cutoff texts grow about 5.6 times per quarter of the range: 21, 117, 659, 3730, 21100 Hz.
    // ±0.004 prints as "0%" with no sign, yet decibels keep the "+" on 0.04 although it rounds to
    // 0.0.
    const Case cases[] = {
        { cutoffText, 0.0f, "21 Hz" },
        { cutoffText, 0.25f, "117 Hz" },
        { cutoffText, 0.5f, "659 Hz" },
        { cutoffText, 0.75f, "3.73 kHz" },
        { cutoffText, 1.0f, "21.1 kHz" },
        { attackTimeText, 0.0f, "0.5 ms" },
        { attackTimeText, 0.03f, "0.6 ms" },
        { attackTimeText, 0.05f, "0.8 ms" },
        { attackTimeText, 0.5f, "32 ms" },
        { attackTimeText, 1.0f, "2.00 s" },
        { decayTimeText, 0.0f, "5.0 ms" },
        { decayTimeText, 0.2f, "21 ms" },
        { decayTimeText, 0.3f, "42 ms" },
        { decayTimeText, 0.42f, "98 ms" },
        { decayTimeText, 0.5f, "173 ms" },
        { decayTimeText, 1.0f, "6.00 s" },
        { signedPercentText, 0.004f, "0%" },
        { signedPercentText, -0.004f, "0%" },
        { signedPercentText, -1.0f, "-100%" },
        { signedPercentText, 0.45f, "+45%" },
        { signedPercentText, -0.3f, "-30%" },
        { percentText, 0.7f, "70%" },
        { percentText, 0.05f, "5%" },
        { percentText, 0.45f, "45%" },
        { decibelText, 0.0f, "0.0 dB" },
        { decibelText, 0.04f, "+0.0 dB" },
        { decibelText, -24.0f, "-24.0 dB" },
        { decibelText, 12.0f, "+12.0 dB" },
        { semitoneText, -48.0f, "-48.0 st" },
        { semitoneText, 12.0f, "+12.0 st" },
        { semitoneText, 0.0f, "0.0 st" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value, 3), c.expected) << "value " << c.value;
}

TEST (ParameterTexts, FrequencyAndTimeFormats)
{
    struct Case
    {
        float value;
        const char* expected;
    };

    // The unit follows the unrounded value. 999.6 rounds to "1000 Hz" but stays in hertz, 9999
    // prints "10.00 kHz" with two decimals, and from 10000 one decimal is used.
    const Case frequencies[] = {
        { 999.4f, "999 Hz" },    { 999.6f, "1000 Hz" },   { 1000.0f, "1.00 kHz" }, { 9999.0f, "10.00 kHz" },
        { 10000.0f, "10.0 kHz" }, { 12345.0f, "12.3 kHz" }, { 20.0f, "20 Hz" },
    };
    for (const auto& c : frequencies)
        EXPECT_EQ (formatFrequency (c.value), c.expected) << c.value;

    // Below 10 ms times keep one decimal. From 10 ms they print whole milliseconds, up to 0.9996 s
    // printing "1000 ms", and from 1 s two decimals in seconds.
    const Case times[] = {
        { 0.0099f, "9.9 ms" }, { 0.01f, "10 ms" }, { 0.9996f, "1000 ms" }, { 1.0f, "1.00 s" }, { 0.0005f, "0.5 ms" },
    };
    for (const auto& c : times)
        EXPECT_EQ (formatTime (c.value), c.expected) << c.value;
}
