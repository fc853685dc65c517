/*
 * Applies every factory program to OrluneProcessor and compares the result with a table written
 * independently of the program builders. Each row's parameter string is parsed into expected plain
 * values keyed by parameter ID. Its pattern lines are laid over a full pattern that starts from
 * the layer defaults with every step on. Any parameter the row does not name must be at its
 * default, and every named ID must exist, so both leftovers and typos in the table fail. A third
 * test spells out literal values where short lists wrap, so the wrap rule is not checked only
 * against itself.
 */
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

// Every factory program against an expectation written out independently of the
// builders. Everything a program does not name must be at its default.
//
// Parameters: "id=value" in plain units; "lN:dest,depth,rate,steps,dir" for a lane;
// "lfoN>a,b" for "only these destinations of LFO N are on".
// Pattern: "lN LAYER v v v" repeats the list over the 32 steps; "l1 repeats c c c"
// stores (c - 1) / 3 in RATCHET; "lN cycles i i i" stores i / 9 in CYCLE;
// "l1 on x..x" switches lane 1 steps on where the repeating string has 'x'.

namespace
{
// The name and category must match factoryPrograms() at the same index; parameters holds
// space-separated tokens, and pattern holds one line per layer or step mask.
struct ProgramExpectation
{
    const char* name;
    const char* category;
    const char* parameters;
    std::vector<const char*> pattern;
};

const std::vector<ProgramExpectation>& expectations()
{
    // Built once on first use, in program order. A lane token such as "l1:0,0,5,16,0" expands to
    // l1_dest, l1_depth, l1_rate, l1_steps and l1_dir. An "on" string that does not divide 32
    // repeats by step modulo its length.
    static const std::vector<ProgramExpectation> table = {
        { "Init", "Start", "fAmt=0.15",
          { "l1 VALUE 0.2 0.5 0.35 0.7 0.2 0.9 0.5 0.35 0.6 0.2 0.8 0.5 0.35 1 0.7 0.5" } },

        { "Sixteenth Gate", "Gates",
          "circuit=0 cutoff=0.9 res=0.1 vca=1 aA=0 aD=0.3 aS=0.9 aR=0.12 l1:0,0,5,16,0 l1_gate=0.55",
          { "l1 on x.xxx.x.xx.xx.xx" } },
        { "Trance Gate", "Gates",
          "circuit=1 cutoff=0.72 res=0.3 vca=1 fAmt=0.2 aA=0.02 aD=0.25 aS=0.8 aR=0.2 fD=0.3 "
          "l1:0,0.12,5,16,0 l1_gate=0.6",
          { "l1 VALUE 0.3 0.3 0.6 0.3 1 0.5 0.3 0.8", "l1 VELOCITY 1 0.6 0.6 0.6 0.9 0.6 0.6 0.6",
            "l1 on x.x.xx.xx.xx.x.x" } },
        { "Dotted Chop", "Gates",
          "circuit=0 cutoff=0.85 res=0.15 vca=1 aA=0 aD=0.2 aS=0.6 aR=0.1 l1:0,0,5,6,0 l1_gate=0.7",
          { "l1 on x..x.x" } },
        { "Ratchet Gate", "Gates",
          "circuit=1 cutoff=0.7 res=0.35 vca=1 fAmt=0.25 fD=0.2 aA=0 aD=0.15 aS=0.5 aR=0.08 "
          "l1:0,0.1,3,8,0 l1_gate=0.5",
          { "l1 repeats 1 1 2 1 1 3 1 4", "l1 VELOCITY 1 0.5 0.7 0.5 0.9 0.6 0.5 0.8", "l1 on xxx.xxxx" } },
        { "Soft Tremolo", "Gates",
          "circuit=0 cutoff=0.95 res=0 l1_trigF=0 l1_trigA=0 l1:4,0.75,3,4,0 l1_smooth=1",
          { "l1 VALUE 1 0.15 0.8 0.3" } },
        { "Quarter Pump", "Gates",
          "circuit=0 cutoff=0.95 res=0 l1_trigF=0 l1_trigA=0 l1:4,1,5,4,0 l1_smooth=0.85",
          { "l1 VALUE 0 0.55 0.9 1" } },

        { "Stepped Lowpass", "Filter Lines",
          "circuit=1 cutoff=0.38 res=0.55 l1_trigF=0 l1_trigA=0 l1:0,0.6,5,16,0",
          { "l1 VALUE 0.1 0.6 0.3 0.9 0.2 0.5 1 0.4 0 0.7 0.3 0.8 0.5 0.2 0.9 0.6" } },
        { "Rising Sixteen", "Filter Lines",
          "circuit=1 cutoff=0.3 res=0.5 l1_trigF=0 l1_trigA=0 l1:0,0.7,5,16,0 l2:2,0.35,2,4,0",
          { "l1 VALUE 0 0.07 0.13 0.2 0.27 0.33 0.4 0.47 0.53 0.6 0.67 0.73 0.8 0.87 0.93 1",
            "l2 VALUE 0 0.3 0.6 1" } },
        { "Pluck Sequence", "Filter Lines",
          "circuit=1 cutoff=0.3 res=0.6 fAmt=0.45 fD=0.3 accent=0.7 l1_trigF=1 l1_trigA=0 l1:0,0.3,5,16,0 "
          "l1_gate=0.4",
          { "l1 VALUE 0.2 0.5 0.35 0.7 0.2 0.9 0.5 0.35 0.6 0.2 0.8 0.5 0.35 1 0.7 0.5",
            "l1 VELOCITY 1 0.5 0.6 0.8 0.5 1 0.5 0.6", "l1 on x.xx.xx.x.xxx.x." } },
        { "Sliding Peaks", "Filter Lines",
          "circuit=0 typeA=1 cutoff=0.4 res=0.7 bOn=1 typeB=1 resB=0.7 spacing=19 routing=1 l1_trigF=0 "
          "l1_trigA=0 l1:0,0.55,3,8,0 l1_smooth=0.8 l2:1,0.3,2,3,0 l2_smooth=1",
          { "l1 VALUE 0.1 0.7 0.3 1 0.5 0.2 0.8 0.4", "l2 VALUE 0 1 0.5" } },
        { "Scream Sequence", "Filter Lines",
          "circuit=3 cutoff=0.36 res=0.88 drive=0.35 fAmt=0.25 fD=0.25 l1_trigF=1 l1_trigA=0 l1:0,0.5,5,16,0",
          { "l1 VALUE 0 0.4 0 0.8 0.2 0 0.6 1 0 0.4 0.7 0 0.9 0.3 0 0.5", "l1 GLIDE 0 0 0 0.7 0 0 0 0" } },
        { "Lo-Fi Stepper", "Filter Lines",
          "circuit=3 cutoff=0.34 res=0.4 drive=0.6 drift=0.5 l1_trigF=0 l1_trigA=0 l1:0,0.4,3,8,0 "
          "l2:3,0.3,2,5,0",
          { "l1 VALUE 0.3 0.8 0.1 0.6 1 0.2 0.5 0.7", "l2 VALUE 0 1 0.3 0.7 0.5" } },

        { "Acid Line", "Acid",
          "circuit=2 cutoff=0.3 res=0.86 drive=0.25 fAmt=0.42 fA=0 fD=0.26 accent=0.85 quant=2 key=9 scale=4 "
          "l1_trigF=1 l1_trigA=0 l1:0,0.4,5,16,0 l1_gate=0.45",
          { "l1 VALUE 0 0 0.5 0 0.25 0 0.75 0.5 0 0 1 0.25 0 0.5 0.25 0.75",
            "l1 GLIDE 0 0 0 0 0 0 0.8 0 0 0 0 0.8 0 0 0 0.8", "l1 VELOCITY 1 0.4 0.5 0.4 0.9 0.4 1 0.5" } },
        { "Squelch Run", "Acid",
          "circuit=2 cutoff=0.26 res=0.95 drive=0.45 fAmt=0.55 fA=0 fD=0.2 accent=1 l1_trigF=1 l1_trigA=0 "
          "l1:0,0.25,5,16,0 l1_gate=0.35",
          { "l1 VALUE 0.2 0.2 0.6 0.2 0.4 0.2 1 0.2", "l1 VELOCITY 1 0.2 0.4 0.2 0.7 0.2 1 0.3",
            "l1 on xxxxxxx.xxxx.xxx" } },
        { "Slow Acid", "Acid",
          "circuit=2 cutoff=0.33 res=0.8 fAmt=0.3 fD=0.5 l1_trigF=1 l1_trigA=0 l1:0,0.45,3,8,0 l1_smooth=0.35 "
          "l2:2,-0.4,0,4,0 l2_smooth=1",
          { "l1 VALUE 0 0.5 0.25 0.75 0 1 0.5 0.25", "l2 VALUE 0 0.4 1 0.4" } },

        { "Ringing Minor", "Tuned",
          "circuit=0 typeA=1 cutoff=0.36 res=0.93 quant=2 key=9 scale=1 l1_trigF=0 l1_trigA=0 l1:0,0.42,3,8,0",
          { "l1 VALUE 0 0.3 0.5 0.3 0.8 0.5 0.3 1" } },
        { "Comb Arp", "Tuned",
          "circuit=4 cutoff=0.3 res=0.86 mix=0.8 quant=2 key=9 scale=4 l1_trigF=0 l1_trigA=0 l1:0,0.5,5,12,0",
          { "l1 VALUE 0 0.25 0.5 0.75 0.5 0.25 0 0.5 1 0.75 0.5 0.25" } },
        { "Fifths Machine", "Tuned",
          "circuit=1 typeA=1 cutoff=0.36 res=0.9 bOn=1 typeB=1 resB=0.9 spacing=7 routing=1 quant=2 key=2 "
          "scale=2 out=-8 l1_trigF=0 l1_trigA=0 l1:0,0.45,3,7,0",
          { "l1 VALUE 0 0.5 0.25 0.75 0.4 1 0.6" } },
        { "Pentatonic Wander", "Tuned",
          "circuit=0 typeA=1 cutoff=0.4 res=0.9 quant=2 key=4 scale=4 l1_trigF=0 l1_trigA=0 l1:0,0.5,5,9,3 "
          "l1_smooth=0.1 l4:5,0.6,3,5,2 l4_smooth=0.6",
          { "l1 VALUE 0 0.15 0.3 0.45 0.6 0.75 0.9 1 0.5", "l1 CHANCE 1 0.7 0.85 0.6", "l4 VALUE 0 0.3 0.5 0.7 1" } },
        { "Metal Pipes", "Tuned",
          "circuit=4 typeA=2 cutoff=0.4 res=0.9 mix=0.7 quant=1 l1_trigF=0 l1_trigA=0 l1:0,0.35,2,5,0",
          { "l1 VALUE 0 0.6 0.2 1 0.4", "l1 GLIDE 0 0.9 0 0 0.9" } },

        { "Talk Box", "Formant",
          "circuit=5 cutoff=0.3 res=0.55 l1_trigF=0 l1_trigA=0 l1:0,0.75,3,8,0 l1_smooth=0.55",
          { "l1 VALUE 0 0.5 1 0.25 0.75 0 0.5 0.9" } },
        { "Robot Choir", "Formant",
          "circuit=5 cutoff=0.34 res=0.7 bOn=1 typeB=2 resB=0.7 spacing=17 routing=2 l1_trigF=0 l1_trigA=0 "
          "l1:0,0.6,5,16,0 l2:1,0.25,2,3,0",
          { "l1 VALUE 0 0 0.5 0.5 1 0.25 0.25 0.75 0 0.5 0.5 1 0.75 0.25 0.5 0", "l2 VALUE 0 1 0.5" } },
        { "Vowel Gate", "Formant",
          "circuit=5 cutoff=0.3 res=0.6 vca=0.9 aA=0 aD=0.3 aS=0.7 aR=0.15 l1:0,0.7,5,16,0 l1_gate=0.6 "
          "l1_smooth=0.2",
          { "l1 VALUE 0.5 0.5 0 1 0.5 0.25 0.75 0", "l1 on x.xx.x.xx.x.xx.x" } },

        { "Five Against Four", "Polymeter",
          "circuit=1 cutoff=0.34 res=0.55 l1_trigF=0 l1_trigA=0 l1:0,0.5,5,16,0 l2:2,0.4,5,5,0 l4:5,0.5,5,7,0",
          { "l1 VALUE 0.2 0.5 0.35 0.7 0.2 0.9 0.5 0.35 0.6 0.2 0.8 0.5 0.35 1 0.7 0.5", "l2 VALUE 1 0 0.3 0 0.6",
            "l4 VALUE 0 1 0.5 0.2 0.8 0.5 0.35" } },
        { "Evolving Eights", "Polymeter",
          "circuit=1 cutoff=0.32 res=0.6 fAmt=0.3 fD=0.3 l1_trigF=1 l1_trigA=0 l1:0,0.5,3,8,0 l2:0,0.25,5,3,0",
          { "l1 VALUE 0.2 0.6 0.4 0.9 0.2 0.7 1 0.5", "l1 cycles 0 1 0 2 0 6 0 9", "l2 VALUE 0 1 0.5",
            "l2 cycles 0 2 0" } },
        { "Broken Clock", "Polymeter",
          "circuit=3 typeA=1 cutoff=0.42 res=0.7 vca=0.8 aA=0 aD=0.15 aS=0.3 aR=0.1 l1:0,0.55,5,11,3 "
          "l1_gate=0.4 l4:5,0.8,6,5,0",
          { "l1 VALUE 0.1 0.9 0.4 0.6 0 1 0.3 0.7 0.5 0.2 0.8", "l1 CHANCE 1 0.6 0.8 0.5 1 0.7",
            "l1 repeats 1 1 1 3 1 1 2 1 1 1 4", "l4 VALUE 0 1 0.3 0.7 0.5" } },

        { "Dub Stab Shaper", "Dub",
          "circuit=1 cutoff=0.36 res=0.35 vca=1 drive=0.15 fAmt=0.32 fA=0 fD=0.42 aA=0 aD=0.45 aS=0 aR=0.3 "
          "drift=0.25 accent=0.6 l1:0,0.15,5,16,0 l1_gate=0.5",
          { "l1 VALUE 0.4 0.4 0.4 0.4 0.4 0.4 0.8 0.4 0.4 0.4 0.2 0.4 0.4 0.4 1 0.4",
            "l1 VELOCITY 0.8 0.8 0.8 0.8 0.8 0.8 0.6 0.8 0.8 0.8 1 0.8 0.8 0.8 0.7 0.8", "l1 on ..x...x...x...x." } },
        { "Chord Memory Gate", "Dub",
          "circuit=1 typeA=1 cutoff=0.45 res=0.3 vca=1 fAmt=0.2 fD=0.5 aA=0 aD=0.5 aS=0 aR=0.35 drift=0.3 "
          "l1:0,0.2,5,16,0 l1_gate=0.6 l1_swing=0.12",
          { "l1 VALUE 0.5 0.5 0.5 0.2 0.5 0.5 0.9 0.5 0.5 0.5 0.3 0.5 0.5 0.7 0.5 0.1",
            "l1 CHANCE 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0.5",
            "l1 VELOCITY 1 0.5 0.5 0.6 0.5 0.5 0.9 0.5 0.5 0.5 0.7 0.5 0.5 0.8 0.5 0.4", "l1 on x..x..x...x..x.x" } },
        { "Slow Tide", "Dub",
          "circuit=1 cutoff=0.4 res=0.45 drift=0.45 lfoRate=0 lfoDepth=0.4 lfoShape=1 lfo1>cut lfo2Rate=0.11 "
          "lfo2Depth=0.25 lfo2>pan l1_trigF=0 l1_trigA=0 l1:2,0.3,0,3,0 l1_smooth=1",
          { "l1 VALUE 0 1 0.4" } },
        { "Echo Chamber Band", "Dub",
          "circuit=0 cutoff=0.5 res=0.4 bOn=1 typeB=2 resB=0.4 spacing=-19 routing=0 l1_trigF=0 l1_trigA=0 "
          "l1:0,0.45,2,8,0 l1_smooth=0.9 l4:5,0.35,1,3,0 l4_smooth=1",
          { "l1 VALUE 0.2 0.7 0.4 1 0 0.6 0.3 0.8", "l4 VALUE 0 1 0.5" } },

        { "Drum Pluck", "Drums", "circuit=1 cutoff=0.3 res=0.5 trigSrc=2 sens=0.7 fAmt=0.55 fA=0 fD=0.3 l1:0,0,5,16,0",
          {} },
        { "Follow The Kick", "Drums",
          "circuit=3 cutoff=0.25 res=0.6 follow=0.7 drive=0.3 l1_trigF=0 l1_trigA=0 l1:0,0,5,16,0", {} },
        { "Hat Sculptor", "Drums",
          "circuit=0 typeA=2 cutoff=0.3 res=0.35 l1_trigF=0 l1_trigA=0 l1:0,0.55,5,16,0 l4:5,0.4,5,6,0",
          { "l1 VALUE 0 0.8 0.3 1 0 0.6 0.9 0.4", "l4 VALUE 0.2 0.8 0.5 1 0 0.5" } },

        { "Step Panner", "Motion", "circuit=0 cutoff=0.8 res=0.2 l1_trigF=0 l1_trigA=0 l1:0,0.2,3,8,0 l4:5,0.9,3,6,0",
          { "l1 VALUE 0.2 1 0.5 0.8 0 0.6 0.9 0.4", "l4 VALUE 0 1 0.25 0.75 0.5 1" } },
        { "Stereo Split Sweep", "Motion",
          "circuit=1 cutoff=0.4 res=0.55 bOn=1 resB=0.55 spacing=12 routing=2 lfoRate=0.22 lfoDepth=0.5 lfo1>spc "
          "lfo2Rate=0.11 lfo2Depth=0.3 lfo2Shape=0 lfo2>res l1_trigF=0 l1_trigA=0 l1:0,0.4,2,4,0 l1_smooth=1",
          { "l1 VALUE 0 1 0.3 0.7" } },
        { "Random Voltage", "Motion",
          "circuit=1 cutoff=0.38 res=0.6 lfoRate=0.78 lfoDepth=0.55 lfoShape=4 lfo1>cut lfo2Rate=0.67 "
          "lfo2Depth=0.6 lfo2Shape=4 lfo2>pan,res l1_trigF=0 l1_trigA=0 l1:0,0,5,16,0",
          {} },
    };
    return table;
}

const juce::StringArray& layerWords()
{
    // The position of a word is taken as its layer number, and indexOf returns -1 for any word not
    // listed.
    static const juce::StringArray words { "VALUE", "GLIDE", "CHANCE", "RATCHET", "VELOCITY", "CYCLE" };
    return words;
}

// Expected plain value of every parameter the program names, by ID.
std::map<juce::String, float> expectedParameters (const char* text)
{
    // These name the five comma-separated lane values in the order they are written.
    static const char* laneSuffixes[] = { "dest", "depth", "rate", "steps", "dir" };
    // A ">" token pins all six destinations of that LFO, 1 for those listed and 0 for the rest, so
    // "lfo1>cut" also checks that the other five are off.
    static const char* lfoSuffixes[] = { "cut", "spc", "res", "drv", "lvl", "pan" };
    std::map<juce::String, float> result;

    // Tokens are told apart by ":" first, then ">", and otherwise they are read as "id=value".
    for (const auto& token : juce::StringArray::fromTokens (text, " ", ""))
    {
        if (token.contains (":"))
        {
            const auto lane = token.upToFirstOccurrenceOf (":", false, false);
            // For example, "l2:2,0.35,2,4,0" gives l2_dest 2, l2_depth 0.35, l2_rate 2, l2_steps 4
            // and l2_dir 0; any count other than five is flagged.
            const auto values = juce::StringArray::fromTokens (token.fromFirstOccurrenceOf (":", false, false), ",", "");
            EXPECT_EQ (values.size(), 5) << token;
            for (int i = 0; i < values.size(); ++i)
                result[lane + "_" + laneSuffixes[i]] = values[i].getFloatValue();
        }
        else if (token.contains (">"))
        {
            const auto lfo = token.upToFirstOccurrenceOf (">", false, false);
            const auto on = juce::StringArray::fromTokens (token.fromFirstOccurrenceOf (">", false, false), ",", "");
            for (auto* suffix : lfoSuffixes)
                result[lfo + "_" + suffix] = on.contains (suffix) ? 1.0f : 0.0f;
        }
        else
        {
            // If an id appears twice, the later token's value replaces the earlier one.
            result[token.upToFirstOccurrenceOf ("=", false, false)] =
                token.fromFirstOccurrenceOf ("=", false, false).getFloatValue();
        }
    }
    return result;
}

struct ExpectedPattern
{
    // Mirrors the processor's pattern layout so it can be compared lane by lane, layer by layer
    // and step by step.
    float layers[numLanes][numLayers][numSteps];
    bool stepOn[numLanes][numSteps];
};

ExpectedPattern expectedPattern (const std::vector<const char*>& lines)
{
    ExpectedPattern p;
    for (int lane = 0; lane < numLanes; ++lane)
        for (int s = 0; s < numSteps; ++s)
        {
            // Every lane starts from the layer defaults with all steps on, so lanes and layers a
            // row never mentions are still checked.
            for (int layer = 0; layer < numLayers; ++layer)
                p.layers[lane][layer][s] = layerDefaults[layer];
            p.stepOn[lane][s] = true;
        }

    for (auto* line : lines)
    {
        auto words = juce::StringArray::fromTokens (line, " ", "");
        // The lane number comes from the digits after "l", counted from 1, so "l4" becomes index
        // 3.
        const int lane = words[0].getTrailingIntValue() - 1;
        const auto kind = words[1];
        words.removeRange (0, 2);

        if (kind == "on")
        {
            // The mask repeats over the steps: with "x..x.x" (length 6), step 7 reads position 1
            // and is off.
            const auto steps = words[0];
            for (int s = 0; s < numSteps; ++s)
                p.stepOn[lane][s] = steps[s % steps.length()] == 'x';
            continue;
        }

        // "repeats" and "cycles" choose their layer directly; any other word is looked up in
        // layerWords().
        const int layer = kind == "repeats" ? (int) PatternLayer::ratchet
                          : kind == "cycles" ? (int) PatternLayer::cycle
                                             : layerWords().indexOf (kind);
        EXPECT_GE (layer, 0) << line;

        for (int s = 0; s < numSteps; ++s)
        {
            const auto& word = words[s % words.size()];
            // Repeat count c is stored as (c - 1)/3, so 1 becomes 0 and 4 becomes 1; cycle i is
            // stored as i/9, so 9 becomes 1. Value lists repeat by step modulo their length.
            p.layers[lane][layer][s] = kind == "repeats"  ? (float) (word.getIntValue() - 1) / 3.0f
                                       : kind == "cycles" ? (float) word.getIntValue() / 9.0f
                                                          : word.getFloatValue();
        }
    }
    return p;
}

// Converts a normalised 0..1 value into the parameter's own units, so the table can be written in
// plain values.
float plainValue (juce::RangedAudioParameter& p, float normalised)
{
    return p.convertFrom0to1 (normalised);
}
} // namespace

TEST (FactoryProgramContents, TableRowsInProgramOrder)
{
    // The table must have exactly one row per program, in the same order.
    ASSERT_EQ ((int) expectations().size(), numFactoryPrograms);

    for (int i = 0; i < numFactoryPrograms; ++i)
    {
        EXPECT_STREQ (factoryPrograms()[i].name, expectations()[(size_t) i].name) << i;
        EXPECT_STREQ (factoryPrograms()[i].category, expectations()[(size_t) i].category) << i;
    }
}

// Programs are applied from last to first, so each one follows a program that set
// other things, which must all be back at their defaults.
TEST (FactoryProgramContents, EveryProgramSetsExactlyWhatItLists)
{
    // One processor is shared by every program, so any setting a program fails to reset shows up
    // in the next one.
    OrluneProcessor processor;

    for (int index = numFactoryPrograms - 1; index >= 0; --index)
    {
        const auto& expected = expectations()[(size_t) index];
        SCOPED_TRACE (expected.name);
        processor.applyPreset (index);

        auto named = expectedParameters (expected.parameters);
        for (auto* param : processor.getParameters())
        {
            // Every parameter has to be ranged, because plain-unit conversion needs it.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
            ASSERT_NE (ranged, nullptr);
            const auto id = ranged->getParameterID();
            const auto it = named.find (id);
            // A parameter the row does not name is expected at its default, converted to plain
            // units.
            const float want = it != named.end() ? it->second : plainValue (*ranged, ranged->getDefaultValue());
            EXPECT_NEAR (plainValue (*ranged, ranged->getValue()), want, 1.0e-4f) << id;
            // Matched IDs are removed, so whatever remains afterwards names no real parameter.
            if (it != named.end())
                named.erase (it);
        }
        for (const auto& [id, value] : named)
            ADD_FAILURE() << "the expectation names no parameter " << id;

        const auto pattern = expectedPattern (expected.pattern);
        // All lanes, layers and steps are compared, including lanes the row never mentions.
        for (int lane = 0; lane < numLanes; ++lane)
            for (int s = 0; s < numSteps; ++s)
            {
                for (int layer = 0; layer < numLayers; ++layer)
                    EXPECT_FLOAT_EQ (processor.pattern.lanes[lane].layers[layer][s].load(), pattern.layers[lane][layer][s])
                        << "lane " << lane + 1 << " " << layerName (layer) << " step " << s;
                EXPECT_EQ (processor.pattern.lanes[lane].stepOn[s].load(), pattern.stepOn[lane][s])
                    << "lane " << lane + 1 << " step " << s;
            }
        // Each program must leave the pattern seed at 1.
        EXPECT_EQ (processor.pattern.seed.load(), 1);
    }
}

// A few steps spelled out, so the repeat of lists that do not divide 32 is checked
// against literal values rather than the same modulo rule.
TEST (FactoryProgramContents, ListsShorterThanTheLaneRepeatOverAllSteps)
{
    struct Case
    {
        int program, lane, layer, step;
        float value;
    };
    // Broken Clock's repeats list has 11 entries, and step 31 mod 11 = 9 reads a 1, which is
    // stored as 0. Its chance list has 6 entries, so step 30 reads 1 and step 31 reads 0.6; value
    // step 22 wraps to 0.1. Evolving Eights' lane 2 cycles "0 2 0" give step 31 mod 3 = 1, which
    // is 2/9. Init's step 29 mod 16 = 13 reads 1.
    const Case cases[] = {
        { 26, 0, PatternLayer::ratchet, 3, 2.0f / 3.0f },   // Broken Clock: repeats 1 1 1 3 ...
        { 26, 0, PatternLayer::ratchet, 10, 1.0f },
        { 26, 0, PatternLayer::ratchet, 14, 2.0f / 3.0f },  // 14 mod 11 = 3
        { 26, 0, PatternLayer::ratchet, 28, 1.0f / 3.0f },  // 28 mod 11 = 6
        { 26, 0, PatternLayer::ratchet, 31, 0.0f },         // 31 mod 11 = 9
        { 26, 0, PatternLayer::chance, 30, 1.0f },
        { 26, 0, PatternLayer::chance, 31, 0.6f },
        { 26, 0, PatternLayer::value, 22, 0.1f },
        { 25, 0, PatternLayer::cycle, 25, 1.0f / 9.0f },    // Evolving Eights: 0 1 0 2 0 6 0 9
        { 25, 0, PatternLayer::cycle, 29, 6.0f / 9.0f },
        { 25, 0, PatternLayer::cycle, 31, 1.0f },
        { 25, 1, PatternLayer::cycle, 31, 2.0f / 9.0f },
        { 0, 0, PatternLayer::value, 29, 1.0f },            // Init: 16 values, steps 16..31 repeat
    };

    OrluneProcessor processor;
    for (const auto& c : cases)
    {
        // Each case applies its own program first, so the cases do not depend on one another.
        processor.applyPreset (c.program);
        EXPECT_FLOAT_EQ (processor.pattern.lanes[c.lane].layers[c.layer][c.step].load(), c.value)
            << factoryPrograms()[c.program].name << " lane " << c.lane + 1 << " " << layerName (c.layer) << " step "
            << c.step;
    }

    processor.applyPreset (3); // Dotted Chop: "x..x.x"
    // The mask "x..x.x" is on where s mod 6 is 0, 3 or 5, which gives these 16 steps.
    const std::vector<int> dottedOn = { 0, 3, 5, 6, 9, 11, 12, 15, 17, 18, 21, 23, 24, 27, 29, 30 };
    for (int s = 0; s < numSteps; ++s)
        EXPECT_EQ (processor.pattern.lanes[0].stepOn[s].load(),
                   std::find (dottedOn.begin(), dottedOn.end(), s) != dottedOn.end())
            << "step " << s;

    processor.applyPreset (4); // Ratchet Gate: "xxx.xxxx"
    for (int s = 0; s < numSteps; ++s)
        EXPECT_EQ (processor.pattern.lanes[0].stepOn[s].load(), s % 8 != 3) << "step " << s;
}
