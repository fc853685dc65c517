#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace orlune::host
{
// A stereo drum loop made in code: kick on beats 1 and 3, snare on 2 and 4, closed hats
// on every eighth, levelled to peak at -3 dBFS, the same every time for the same arguments.
juce::AudioBuffer<float> makeDrumLoop (double sampleRate, double bpm, int bars);

// A stereo A minor triad (A3, C4, E4) held at a steady level, 0.2 peak per note, with
// no fade in: its first sample starts every sine at zero phase.
juce::AudioBuffer<float> makeMinorChord (double sampleRate, double seconds);
} // namespace orlune::host
