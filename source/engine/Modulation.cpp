#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>

// Placeholder control phase: the rows carry the smoothed parameters (cutoff
// note, resonances, drive) at unity gain until the envelopes and modulation
// sources are in.

void setEnvelopeTimes (EnvelopeState& env, float attack, float decay, float sustain, float release, double sampleRate) noexcept
{
    auto coef = [sampleRate] (float t) { return (float) (1.0 - std::exp (-1.0 / (std::max (t * 0.33f, 0.0002f) * sampleRate))); };
    env.attackCoef = coef (attack);
    env.decayCoef = coef (decay);
    env.releaseCoef = coef (release);
    env.sustain = sustain;
}

void tickEnvelope (EnvelopeState&) noexcept {}

float quantizePitch (float note, int mode, int, int) noexcept
{
    return mode == 0 ? note : std::round (note);
}

void AudioEngine::prepareControlChunk (const EngineParams&) noexcept {}

void AudioEngine::applyNoteEvent (const TriggerEvent&) noexcept {}

void AudioEngine::runDetectorAndEnvelopes (float, const EngineParams&) noexcept {}

void AudioEngine::writeModulationRows (int i, double, const EngineParams& params) noexcept
{
    const float c20 = cc.c20, c08 = cc.c08;
    cutoffSmoothed += (params.cutoff - cutoffSmoothed) * c20;
    resonanceSmoothed += (params.resonance - resonanceSmoothed) * c20;
    resonanceBSmoothed += (params.resonanceB - resonanceBSmoothed) * c20;
    driveSmoothed += (params.drive - driveSmoothed) * c20;
    spacingSmoothed += (params.spacing - spacingSmoothed) * c20;
    vcaSmoothed += (params.vcaDepth - vcaSmoothed) * c20;

    const float cut = cutoffSmoothed * 120.0f + 16.0f;
    noteASmoothed += (cut - noteASmoothed) * c08;
    noteBSmoothed += (noteASmoothed + spacingSmoothed - noteBSmoothed) * c08;

    modRows[ModRow::noteA][i] = std::clamp (noteASmoothed, 4.0f, 138.0f);
    modRows[ModRow::noteB][i] = std::clamp (noteBSmoothed, 4.0f, 138.0f);
    modRows[ModRow::resonanceA][i] = std::clamp (resonanceSmoothed, 0.0f, 1.0f);
    modRows[ModRow::resonanceB][i] = std::clamp (resonanceBSmoothed, 0.0f, 1.0f);
    modRows[ModRow::drive][i] = std::clamp (driveSmoothed, 0.0f, 1.0f);
    modRows[ModRow::gainL][i] = 1.0f;
    modRows[ModRow::gainR][i] = 1.0f;
}
