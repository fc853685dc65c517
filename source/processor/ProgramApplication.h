#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets a parameter from a plain value in its own unit, snapped to a legal value of
// its range, informing listeners and the host without a change gesture. An ID that
// names no parameter is ignored.
void setParameterFromPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                                 float plainValue);
