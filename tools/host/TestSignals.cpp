/*
 * Synthesizes repeatable test audio: a drum loop of kick, snare and hat hits added into a stereo
 * buffer at eighth-note positions, then normalized, and a steady three-sine chord. Hit helpers add
 * to the buffer and stop at its end; snare and hat share one seeded noise generator, so call order
 * fixes the result.
 */
#include "TestSignals.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace orlune::host
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Sine with a falling pitch and an exponential decay.
void addKick (juce::AudioBuffer<float>& out, int start, double sampleRate)
{
    // 0.35 s is 16800 samples at 48 kHz; a hit near the end is cut off where the buffer stops.
    const int length = (int) (0.35 * sampleRate);
    double phase = 0.0;

    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // Glides from 155 Hz at the hit towards 45 Hz, about 50 Hz after 0.1 s.
        const double frequency = 45.0 + 110.0 * std::exp (-t * 30.0);
        // Accumulated because the frequency changes every sample; sin of frequency times t would
        // not glide smoothly.
        phase += twoPi * frequency / sampleRate;
        const auto value = (float) (0.9 * std::sin (phase) * std::exp (-t * 9.0));

        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            out.addSample (ch, start + i, value);
    }
}

// A short tone plus decaying noise.
void addSnare (juce::AudioBuffer<float>& out, int start, double sampleRate, juce::Random& random)
{
    const int length = (int) (0.2 * sampleRate);

    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const double tone = 0.3 * std::sin (twoPi * 190.0 * t) * std::exp (-t * 25.0);
        const double noise = 0.45 * (random.nextDouble() * 2.0 - 1.0) * std::exp (-t * 18.0);
        const auto value = (float) (tone + noise);

        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            out.addSample (ch, start + i, value);
    }
}

// Bright, very short noise, differenced to tilt it up, leaning to one side.
void addHat (juce::AudioBuffer<float>& out, int start, double sampleRate, juce::Random& random, float level)
{
    const int length = (int) (0.05 * sampleRate);
    double previous = 0.0;

    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const double noise = random.nextDouble() * 2.0 - 1.0;
        // The first difference lifts high frequencies; two values within ±1 differ by up to 2, so
        // the 0.5 keeps it within ±level.
        const auto value = (float) (level * (noise - previous) * 0.5 * std::exp (-t * 90.0));
        previous = noise;

        out.addSample (0, start + i, value * 0.8f);
        if (out.getNumChannels() > 1)
            out.addSample (1, start + i, value);
    }
}
} // namespace

juce::AudioBuffer<float> makeDrumLoop (double sampleRate, double bpm, int bars)
{
    // At 48 kHz and 120 bpm a beat is 24000 samples; two bars are 8 beats, 192000 samples.
    const double samplesPerBeat = sampleRate * 60.0 / bpm;
    const int beats = 4 * bars;

    juce::AudioBuffer<float> out (2, (int) std::ceil (samplesPerBeat * beats));
    out.clear();
    juce::Random random (20240611);

    for (int eighth = 0; eighth < 2 * beats; ++eighth)
    {
        // Taken from the index rather than summed, so rounding never accumulates: eighth 3 starts
        // at 36000.
        const int start = (int) std::lround (eighth * samplesPerBeat / 2.0);
        const int beatInBar = (eighth / 2) % 4;
        const bool onBeat = eighth % 2 == 0;

        if (onBeat && (beatInBar == 0 || beatInBar == 2))
            addKick (out, start, sampleRate);
        if (onBeat && (beatInBar == 1 || beatInBar == 3))
            addSnare (out, start, sampleRate, random);

        addHat (out, start, sampleRate, random, onBeat ? 0.25f : 0.18f);
    }

    // Kick and hat together pass full scale; the loop is levelled to peak at -3 dBFS so
    // nothing clips on the way in or when it is written out.
    const float peak = out.getMagnitude (0, out.getNumSamples());
    // Skipped for a silent or empty buffer, where the gain would divide by zero.
    if (peak > 0.0f)
        out.applyGain (juce::Decibels::decibelsToGain (-3.0f) / peak);

    return out;
}

juce::AudioBuffer<float> makeMinorChord (double sampleRate, double seconds)
{
    constexpr double frequencies[] = { 220.0, 261.6256, 329.6276 };

    juce::AudioBuffer<float> out (2, (int) std::lround (seconds * sampleRate));

    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        double sum = 0.0;
        // Three notes of 0.2 sum to at most 0.6, so the chord never clips.
        for (const double f : frequencies)
            sum += 0.2 * std::sin (twoPi * f * i / sampleRate);

        out.setSample (0, i, (float) sum);
        out.setSample (1, i, (float) sum);
    }

    return out;
}
} // namespace orlune::host
