#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace orlune::host
{
// Reads a whole WAV file; on failure returns false and says why.
bool readWav (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error);

// Writes 24-bit WAV, as writeBinaryFile writes a file.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error);
} // namespace orlune::host
