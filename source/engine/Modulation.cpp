#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>

// Placeholder control phase: the rows carry the smoothed parameters and the
// lanes' contributions; envelopes, LFOs, follower and drift are not in yet.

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

    float baseNote = cutoffSmoothed * 120.0f + 16.0f;
    if (params.quantize != 0)
        baseNote = quantizePitch (baseNote, params.quantize, params.key, params.scale);

    ModulationSum sum;
    sum.cut = baseNote;
    sum.spc = spacingSmoothed;

    for (int lane = 0; lane < numEngineLanes; ++lane)
        addLaneContribution (lane, baseNote, params, sum);

    noteASmoothed += (sum.cut - noteASmoothed) * c08;
    noteBSmoothed += (noteASmoothed + sum.spc - noteBSmoothed) * c08;

    modRows[ModRow::noteA][i] = std::clamp (noteASmoothed, 4.0f, 138.0f);
    modRows[ModRow::noteB][i] = std::clamp (noteBSmoothed, 4.0f, 138.0f);
    modRows[ModRow::resonanceA][i] = std::clamp (resonanceSmoothed + sum.resOff, 0.0f, 1.0f);
    modRows[ModRow::resonanceB][i] = std::clamp (resonanceBSmoothed + sum.resOff, 0.0f, 1.0f);
    modRows[ModRow::drive][i] = std::clamp (driveSmoothed + sum.drvOff, 0.0f, 1.0f);

    ampGain += ((1.0f - vcaSmoothed) * std::clamp (sum.lvl, 0.0f, 1.0f) - ampGain) * c08;
    pan += (std::clamp (sum.panSum, -1.0f, 1.0f) - pan) * c08;
    modRows[ModRow::gainL][i] = std::min (1.0f - pan, 1.0f) * ampGain;
    modRows[ModRow::gainR][i] = std::min (1.0f + pan, 1.0f) * ampGain;
}
