#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// The 90 host parameters: IDs, names, ranges, defaults, value texts and the
// shared name lists.

constexpr int numParameters = 90;

inline constexpr const char* lfoDestSuffixes[6] = { "cut", "spc", "res", "drv", "lvl", "pan" };

juce::String laneParamID (int lane, const char* suffix);
juce::String lfoParamID (int lfo, const char* suffix);
juce::String lfoDestParamID (int lfo, int destination);

const juce::StringArray& laneDestinationNames();
const juce::StringArray& stepRateNames();
const juce::StringArray& circuitNames();

juce::String formatFrequency (float hz);

// A note number as Hz, 69 = 440 Hz, in single precision as the cutoff's text and the
// editor's response display both show it.
inline float noteToHz (float note) noexcept
{
    return 440.0f * std::exp2 ((note - 69.0f) * 0.0833333358f);
}
juce::String formatTime (float seconds);

// Value-to-text functions of the float parameters (the length limit is ignored).
juce::String percentText (float v, int maximumLength);
juce::String signedPercentText (float v, int maximumLength);
juce::String cutoffText (float v, int maximumLength);
juce::String attackTimeText (float v, int maximumLength);
juce::String decayTimeText (float v, int maximumLength);
juce::String semitoneText (float v, int maximumLength);
juce::String decibelText (float v, int maximumLength);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
