#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

// Level measurements over rendered audio, in seconds where a listener would think in them.
namespace measures
{
inline bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;
    return true;
}

inline float peak (const juce::AudioBuffer<float>& audio)
{
    return audio.getMagnitude (0, audio.getNumSamples());
}

// RMS over all channels of [start, start + length), clipped to the buffer.
inline float rms (const juce::AudioBuffer<float>& audio, int start, int length)
{
    start = std::clamp (start, 0, audio.getNumSamples());
    length = std::clamp (length, 0, audio.getNumSamples() - start);
    if (length == 0 || audio.getNumChannels() == 0)
        return 0.0f;

    double sum = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const float r = audio.getRMSLevel (ch, start, length);
        sum += (double) r * r;
    }
    return (float) std::sqrt (sum / audio.getNumChannels());
}

inline float rms (const juce::AudioBuffer<float>& audio)
{
    return rms (audio, 0, audio.getNumSamples());
}

// RMS between two times in seconds, shifted later by the plug-in's latency.
inline float rmsBetween (const juce::AudioBuffer<float>& audio, double rate, int latency, double from, double to)
{
    const int start = (int) std::lround (from * rate) + latency;
    return rms (audio, start, (int) std::lround ((to - from) * rate));
}

// a - b, sample by sample, over their common length.
inline juce::AudioBuffer<float> difference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    const int channels = std::min (a.getNumChannels(), b.getNumChannels());
    const int length = std::min (a.getNumSamples(), b.getNumSamples());

    juce::AudioBuffer<float> out (channels, length);
    for (int ch = 0; ch < channels; ++ch)
    {
        out.copyFrom (ch, 0, a, ch, 0, length);
        out.addFrom (ch, 0, b, ch, 0, length, -1.0f);
    }
    return out;
}

// Index of the first sample where the two differ in any channel, or -1 when they are identical.
inline int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return 0;

    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return i;
    return -1;
}

inline float toDecibels (float level)
{
    return juce::Decibels::gainToDecibels (level, -200.0f);
}
} // namespace measures
