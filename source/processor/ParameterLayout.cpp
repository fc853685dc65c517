/*
 * Builds the plugin's 90 host parameters and the functions that show their values as text.
 * createParameterLayout adds 24 filter, envelope and trigger parameters, two LFO blocks of 10, six
 * global ones and four lane blocks of 10, each under version 1 of its ParameterID. The ID helpers
 * here produce the same strings that ParameterValues::fetch looks up, so an ID must change in both
 * places together. Each value text maps a plain value through its own curve and then formats it
 * with a unit.
 */
#include "processor/ParameterLayout.h"

#include <algorithm>
#include <cmath>

using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using TextFunction = juce::String (*) (float, int);

// The lane index is counted from 0 but the ID from 1, so lane 0 with "dest" gives "l1_dest".
juce::String laneParamID (int lane, const char* suffix)
{
    return "l" + juce::String (lane + 1) + "_" + suffix;
}

// Only the first LFO's IDs leave out the number and the underscore: lfo 0 with "Rate" gives
// "lfoRate", lfo 1 gives "lfo2Rate".
juce::String lfoParamID (int lfo, const char* suffix)
{
    return lfo == 0 ? "lfo" + juce::String (suffix)
                    : "lfo" + juce::String (lfo + 1) + suffix;
}

// Unlike lfoParamID, this numbers the first LFO too: lfo 0, destination 0 gives "lfo1_cut". The
// clamp keeps the index within the six suffixes.
juce::String lfoDestParamID (int lfo, int destination)
{
    return "lfo" + juce::String (lfo + 1) + "_" + lfoDestSuffixes[std::clamp (destination, 0, 5)];
}

// The order must match lfoDestSuffixes, because the LFO loop uses one index for both the ID suffix
// and this display name, and a lane's destination choice stores an index into this list.
const juce::StringArray& laneDestinationNames()
{
    static const juce::StringArray names { "Cutoff", "Spacing", "Resonance", "Drive", "Level", "Pan" };
    return names;
}

// The lanes' default rate index 5 picks "1/16".
const juce::StringArray& stepRateNames()
{
    static const juce::StringArray names { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };
    return names;
}

const juce::StringArray& circuitNames()
{
    static const juce::StringArray names { "Clean", "Ladder", "Acid", "Scream", "Comb", "Vowel" };
    return names;
}

static const juce::StringArray& lfoShapeNames()
{
    static const juce::StringArray names { "Sine", "Triangle", "Saw", "Square", "Sample+Hold" };
    return names;
}

static const juce::StringArray& keyNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names;
}

static const juce::StringArray& scaleNames()
{
    static const juce::StringArray names { "Major", "Minor", "Dorian", "Phrygian", "Pentatonic" };
    return names;
}

// At 1 kHz and above the text switches to kHz, with two decimals below 10 kHz and one above, so
// 12500 shows as "12.5 kHz". Below that the value is rounded to whole Hz.
juce::String formatFrequency (float hz)
{
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, hz < 10000.0f ? 2 : 1) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

// From one second up the text is seconds with two decimals. From 10 ms it is rounded milliseconds,
// so 0.25 shows "250 ms". Below 10 ms it keeps one decimal, so 0.0005 shows "0.5 ms".
juce::String formatTime (float seconds)
{
    if (seconds >= 1.0f)
        return juce::String (seconds, 2) + " s";

    if (seconds >= 0.01f)
        return juce::String (juce::roundToInt (seconds * 1000.0f)) + " ms";

    return juce::String (seconds * 1000.0f, 1) + " ms";
}

juce::String percentText (float v, int)
{
    return juce::String (juce::roundToInt (v * 100.0f)) + "%";
}

// The sign follows the rounded value, so 0.004 shows "0%" rather than "+0%", and -0.3 shows
// "-30%".
juce::String signedPercentText (float v, int)
{
    const int n = juce::roundToInt (v * 100.0f);
    return (n > 0 ? "+" : "") + juce::String (n) + "%";
}

// Maps 0..1 linearly onto note numbers 16..136. For example, the default 0.5 gives note 76, which
// is 440 times 2^(7/12), about 659.3 Hz, shown as "659 Hz".
juce::String cutoffText (float v, int)
{
    const float note = v * 120.0f + 16.0f;
    return formatFrequency (noteToHz (note));
}

// An exponential curve from 0.5 ms at 0 to 2 s at 1. The default 0.05 gives about 0.76 ms, shown
// as "0.8 ms".
juce::String attackTimeText (float v, int)
{
    return formatTime (std::pow (4000.0f, v) * 0.0005f);
}

// An exponential curve from 5 ms at 0 to 6 s at 1. A value of 0.5 gives 0.005 times the square
// root of 1200, about 173 ms.
juce::String decayTimeText (float v, int)
{
    return formatTime (std::pow (1200.0f, v) * 0.005f);
}

juce::String semitoneText (float v, int)
{
    return (v > 0.0f ? "+" : "") + juce::String (v, 1) + " st";
}

juce::String decibelText (float v, int)
{
    return (v > 0.0f ? "+" : "") + juce::String (v, 1) + " dB";
}

// The range has no skew, so the normalised position is linear between minimum and maximum. Only
// the display text differs between parameters.
static void addFloatParameter (Layout& layout, const juce::String& id, const juce::String& name,
                               float minimum, float maximum, float defaultValue, TextFunction text)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, name, juce::NormalisableRange<float> (minimum, maximum), defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (text)));
}

static void addBoolParameter (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, defaultValue));
}

static void addChoiceParameter (Layout& layout, const juce::String& id, const juce::String& name,
                                const juce::StringArray& choices, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, choices, defaultIndex));
}

// Every int parameter gets the range 1..32 with a default of 16. Only the lane step counts use
// this helper.
static void addIntParameter (Layout& layout, const juce::String& id, const juce::String& name)
{
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id, 1 }, name, 1, 32, 16));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;
    // Shared by filter A and filter B, so index 0 means low-pass for both.
    const juce::StringArray filterModes { "Low-pass", "Band-pass", "High-pass" };

    addFloatParameter (layout, "cutoff", "Cutoff", 0.0f, 1.0f, 0.5f, cutoffText);
    addFloatParameter (layout, "res", "Resonance", 0.0f, 1.0f, 0.45f, percentText);
    addFloatParameter (layout, "drive", "Drive", 0.0f, 1.0f, 0.0f, percentText);
    addChoiceParameter (layout, "circuit", "Circuit", circuitNames(), 1);
    addChoiceParameter (layout, "typeA", "Type", filterModes, 0);
    addBoolParameter (layout, "bOn", "Filter B", false);
    // Spacing is in semitones, ±48, with a default of one octave.
    addFloatParameter (layout, "spacing", "B Spacing", -48.0f, 48.0f, 12.0f, semitoneText);
    addFloatParameter (layout, "resB", "B Resonance", 0.0f, 1.0f, 0.3f, percentText);
    addChoiceParameter (layout, "typeB", "B Type", filterModes, 0);
    addChoiceParameter (layout, "routing", "Routing", { "Serial", "Parallel", "Split L/R" }, 0);

    addFloatParameter (layout, "fA", "Filter Env Attack", 0.0f, 1.0f, 0.05f, attackTimeText);
    addFloatParameter (layout, "fD", "Filter Env Decay", 0.0f, 1.0f, 0.42f, decayTimeText);
    addFloatParameter (layout, "fS", "Filter Env Sustain", 0.0f, 1.0f, 0.0f, percentText);
    addFloatParameter (layout, "fR", "Filter Env Release", 0.0f, 1.0f, 0.3f, decayTimeText);
    addFloatParameter (layout, "fAmt", "Filter Env Amount", -1.0f, 1.0f, 0.0f, signedPercentText);
    addFloatParameter (layout, "aA", "Amp Env Attack", 0.0f, 1.0f, 0.03f, attackTimeText);
    addFloatParameter (layout, "aD", "Amp Env Decay", 0.0f, 1.0f, 0.5f, decayTimeText);
    addFloatParameter (layout, "aS", "Amp Env Sustain", 0.0f, 1.0f, 1.0f, percentText);
    addFloatParameter (layout, "aR", "Amp Env Release", 0.0f, 1.0f, 0.2f, decayTimeText);
    addFloatParameter (layout, "vca", "VCA Depth", 0.0f, 1.0f, 0.0f, percentText);
    addFloatParameter (layout, "accent", "Accent", 0.0f, 1.0f, 0.5f, percentText);
    // The stored index is 0 for Sequencer, 1 for Both and 2 for Audio.
    addChoiceParameter (layout, "trigSrc", "Trigger", { "Sequencer", "Both", "Audio" }, 0);
    addFloatParameter (layout, "sens", "Trigger Sensitivity", 0.0f, 1.0f, 0.6f, percentText);
    addFloatParameter (layout, "follow", "Follow", -1.0f, 1.0f, 0.0f, signedPercentText);

    // LFO 1 defaults to rate 0.45 with a sine shape, LFO 2 to rate 0.3 with a triangle. Both start
    // with depth 0.
    for (int lfo = 0; lfo < 2; ++lfo)
    {
        const juce::String prefix = "LFO " + juce::String (lfo + 1) + " ";
        addFloatParameter (layout, lfoParamID (lfo, "Rate"), prefix + "Rate", 0.0f, 1.0f, lfo == 0 ? 0.45f : 0.3f, percentText);
        addFloatParameter (layout, lfoParamID (lfo, "Depth"), prefix + "Depth", -1.0f, 1.0f, 0.0f, signedPercentText);
        addBoolParameter (layout, lfoParamID (lfo, "Sync"), prefix + "Sync", true);
        addChoiceParameter (layout, lfoParamID (lfo, "Shape"), prefix + "Shape", lfoShapeNames(), lfo == 0 ? 0 : 1);

        for (int d = 0; d < 6; ++d)
        {
            // By default only LFO 1 to Cutoff (d 0) and LFO 2 to Pan (d 5) are switched on.
            const bool on = (lfo == 0 && d == 0) || (lfo == 1 && d == 5);
            layout.add (std::make_unique<juce::AudioParameterBool> (
                juce::ParameterID { lfoDestParamID (lfo, d), 1 }, prefix + "To " + laneDestinationNames()[d], on));
        }
    }

    addFloatParameter (layout, "drift", "Drift", 0.0f, 1.0f, 0.0f, percentText);
    addChoiceParameter (layout, "quant", "Quantize", { "Off", "Semitones", "Scale" }, 0);
    // The default key index 9 is "A" and the default scale index 1 is "Minor".
    addChoiceParameter (layout, "key", "Key", keyNames(), 9);
    addChoiceParameter (layout, "scale", "Scale", scaleNames(), 1);
    addFloatParameter (layout, "mix", "Mix", 0.0f, 1.0f, 1.0f, percentText);
    addFloatParameter (layout, "out", "Output", -24.0f, 12.0f, 0.0f, decibelText);

    // Indices into laneDestinationNames, so lanes 1 to 4 default to Cutoff, Resonance, Level and
    // Pan.
    static constexpr int laneDestinationDefaults[4] = { 0, 2, 4, 5 };

    for (int lane = 0; lane < 4; ++lane)
    {
        const juce::String prefix = "Lane " + juce::String (lane + 1) + " ";
        // Only lane 1 starts with depth 0.45 and triggers both envelopes. The other lanes start at
        // depth 0 with no triggers.
        const bool first = lane == 0;
        addChoiceParameter (layout, laneParamID (lane, "dest"), prefix + "To", laneDestinationNames(), laneDestinationDefaults[lane]);
        addFloatParameter (layout, laneParamID (lane, "depth"), prefix + "Depth", -1.0f, 1.0f, first ? 0.45f : 0.0f, signedPercentText);
        addChoiceParameter (layout, laneParamID (lane, "rate"), prefix + "Rate", stepRateNames(), 5);
        addIntParameter (layout, laneParamID (lane, "steps"), prefix + "Steps");
        layout.add (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { laneParamID (lane, "dir"), 1 }, prefix + "Direction",
            juce::StringArray { "Forward", "Reverse", "Pendulum", "Random" }, 0));
        // Swing stops at 0.7. Gate starts at 0.05 rather than 0.
        addFloatParameter (layout, laneParamID (lane, "swing"), prefix + "Swing", 0.0f, 0.7f, 0.0f, percentText);
        addFloatParameter (layout, laneParamID (lane, "smooth"), prefix + "Smooth", 0.0f, 1.0f, 0.0f, percentText);
        addFloatParameter (layout, laneParamID (lane, "gate"), prefix + "Gate", 0.05f, 1.0f, 0.5f, percentText);
        addBoolParameter (layout, laneParamID (lane, "trigF"), prefix + "Trig Filter Env", first);
        addBoolParameter (layout, laneParamID (lane, "trigA"), prefix + "Trig Amp Env", first);
    }

    return layout;
}
