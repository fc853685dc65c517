#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace orlune::host
{
// A stereo drum loop made in code: kick on beats 1 and 3, snare on 2 and 4, closed hats
// on every eighth, the same every time for the same arguments.
juce::AudioBuffer<float> makeDrumLoop (double sampleRate, double bpm, int bars);
} // namespace orlune::host
