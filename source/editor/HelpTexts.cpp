/*
 * Maps each help key to the sentence the help panel shows, and names the synced LFO rates.
 * helpText looks the key up in a table built on first use and returns a pointer to a string
 * literal, which stays valid for the whole run. A key the table lacks gives the empty literal.
 * Keys come from controls' "help" property and from the fixed keys helpAt makes for the step bank,
 * the displays and the tempo.
 */
#include "editor/HelpTexts.h"

#include <map>

namespace ol::ui
{
// The lookup is exact and has no fallback: "Cutoff" or "cutoff " finds nothing and gives "", which
// helpAt passes on as the body. A new control's key must be spelled here exactly as its help
// property.
const char* helpText (const juce::String& key)
{
    // Shared by "lfoSync" and "lfo2Sync", so both switches read the same.
    static constexpr const char* syncSentence = "SYNC locks the LFO to the host tempo and bar. FREE runs it in Hz.";
    // Shared by the output knob "out" and the VU meter "vu".
    static constexpr const char* levelSentence = "Output level.";

    // Built once on the first call and never changed afterwards. std::map orders juce::String keys
    // with their case-sensitive operator<. A duplicate key in this list would be dropped silently,
    // keeping the first sentence. The keys layer0 to layer5 follow the order value, glide, chance,
    // ratchet, velocity, cycle; helpAt forms them as "layer" plus the clamped edit layer.
    static const std::map<juce::String, const char*> table {
        { "cutoff", "Where the filter cuts. Lanes, envelopes and LFOs all move it from this point: the knob sets the floor of a sequence." },
        { "res", "Emphasis at the cutoff. High settings ring like a note; with QUANTIZE on, that note is in key." },
        { "drive", "Pushes the signal into the circuit. Level is made up, so it changes tone more than volume." },
        { "circuit", "The filter design. Clean is transparent, Ladder is fat, Acid squelches, Scream bites, Comb is a tuned pipe, Vowel talks." },
        { "typeA", "Low-pass keeps what is below the cutoff, high-pass what is above, band-pass a band around it." },
        { "spacing", "How far filter B sits from filter A, in semitones. B follows every move A makes, so one sequence plays both." },
        { "resB", "Emphasis of filter B." },
        { "bOn", "Switches the second filter in." },
        { "typeB", "Low-pass, band-pass or high-pass for filter B." },
        { "routing", "SER: A feeds B. PAR: A and B side by side. L/R: A on the left channel, B on the right." },
        { "fA", "Filter envelope attack: how fast the sweep opens." },
        { "fD", "Filter envelope decay: how fast it falls back. Short = pluck." },
        { "fS", "Filter envelope sustain: where it rests while a step's gate is open." },
        { "fR", "Filter envelope release: the fall after the gate closes." },
        { "aA", "Amp envelope attack. Raise it to soften the start of each step." },
        { "aD", "Amp envelope decay towards the sustain level." },
        { "aS", "Amp envelope sustain: the level held while the gate is open." },
        { "aR", "Amp envelope release: the fade after the gate closes." },
        { "fAmt", "How far the filter envelope moves the cutoff. Right of centre sweeps up, left sweeps down." },
        { "vca", "How much the amp envelope gates the sound. At zero the audio passes untouched; fully up, only triggered steps are heard." },
        { "trigSrc", "What fires the envelopes: the sequencer's steps, hits in the incoming audio, or both." },
        { "sens", "How easily a hit in the audio fires the envelopes (TRIGGER on AUDIO or BOTH)." },
        { "accent", "How much each step's velocity changes the envelope depth. Zero = every step equal." },
        { "follow", "Loudness of the input moves the cutoff: right opens with level, left closes." },
        { "laneDest", "What this lane plays: cutoff, filter B spacing, resonance, drive, level or pan." },
        { "laneDepth", "How far the lane moves its destination. Left of centre inverts the pattern." },
        { "laneSteps", "Length of this lane, 1 to 32 steps. Give lanes different lengths and the pattern keeps evolving." },
        { "laneRate", "Length of one step, against the host tempo. T = triplet." },
        { "laneSwing", "Delays every second step for a shuffle feel." },
        { "laneSmooth", "Glides between steps instead of jumping. Fully up, the lane becomes a smooth curve." },
        { "laneGate", "How long each step holds the envelopes open. Fully up ties steps together." },
        { "laneTrigF", "When on, every step of this lane fires the filter envelope." },
        { "laneTrigA", "When on, every step of this lane fires the amp envelope." },
        { "dir", "The order this lane plays its steps: forward, reverse, back and forth, or random." },
        { "lfoRate", "Speed of LFO 1. With SYNC on it locks to note values." },
        { "lfoDepth", "How far LFO 1 moves its destinations. Left of centre flips its direction." },
        { "lfoSync", syncSentence },
        { "lfo2Rate", "Speed of LFO 2. With SYNC on it locks to note values." },
        { "lfo2Depth", "How far LFO 2 moves its destinations. Left of centre flips its direction." },
        { "lfo2Sync", syncSentence },
        { "shape", "The LFO's waveform. Click to choose: sine, triangle, saw, square or stepped random." },
        { "to", "Where this LFO goes. Click and tick as many destinations as you like." },
        { "quant", "Snaps sequenced cutoff to semitones or to the KEY and SCALE, so a ringing filter plays in tune." },
        { "key", "Root note for QUANTIZE on SCALE. Click to choose." },
        { "scale", "Scale for QUANTIZE on SCALE. Click to choose." },
        { "drift", "Slow random wander of the cutoff, like a circuit warming up." },
        { "mix", "Balance between the untouched input and the filtered sound." },
        { "out", levelSentence },
        { "edit", "Chooses what the sixteen sliders show: value, glide, chance, ratchet, velocity or cycle." },
        { "page", "Shows steps 1 to 16 or 17 to 32 on the sliders." },
        { "dice", "Rolls a new pattern for the selected lane, on the layer shown at EDIT. Musical, not random noise." },
        { "lane", "Selects which lane the controls and sliders show. Its lamp flashes each time the lane plays a step." },
        { "keys", "Switches a step on or off. An off step is skipped: the lane holds its last value. Drag to set several." },
        { "layer0", "VALUE: what each step sends to the lane's destination. Drag across to draw; right-click resets." },
        { "layer1", "GLIDE: slides into this step instead of jumping. Higher = longer slide." },
        { "layer2", "CHANCE: how likely the step is to play each time round." },
        { "layer3", "RATCHET: repeats the step 1 to 4 times inside its slot." },
        { "layer4", "VELOCITY: how hard the step hits the envelopes (see ACCENT)." },
        { "layer5", "CYCLE: plays the step only on some passes, e.g. 1:4 = the first pass of every four." },
        { "tape", "The current program. Click for the full list and your own saved presets." },
        { "prev", "Previous factory program." },
        { "next", "Next factory program." },
        { "save", "Saves the current settings and patterns as your own preset." },
        { "scope", "The filter's response right now. The shaded band is the range the pattern sweeps; the ticks on top are the steps." },
        { "vu", levelSentence },
        { "tempo", "Host tempo. The sequencer follows it, and keeps running when the transport is stopped." },
    };

    const auto found = table.find (key);
    // Returning the empty literal on a miss keeps the promise of never returning null, so callers
    // can build a juce::String from the result without a check.
    return found != table.end() ? found->second : "";
}

// Index i names the i-th synced rate: 0 is "4 bars", 6 is "1/8T" and 9 is "1/32".
const juce::StringArray& lfoSyncNames()
{
    // Each triplet follows the straight value it shortens, so 1/8T sits between 1/8 and 1/16.
    // Inserting a name shifts every later index, so this list must stay in step with the engine's
    // beat table.
    static const juce::StringArray names { "4 bars", "2 bars", "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };
    // Returned by reference to one static array, so no call makes a copy.
    return names;
}
} // namespace ol::ui
