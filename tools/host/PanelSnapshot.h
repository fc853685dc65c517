#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orlune::host
{
// The processor's own editor at a window scale (the panel is 1360 x 800 at scale 1),
// painted into an image as it would appear on screen.
juce::Image snapshotEditor (juce::AudioProcessor& processor, double scale);

// As writeBinaryFile writes a file.
bool writePng (const juce::File& file, const juce::Image& image, juce::String& error);
} // namespace orlune::host
