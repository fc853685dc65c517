#pragma once

#include "engine/FloatBits.h"

enum EnvelopeStage : int
{
    idle = 0,
    attack,
    decay, // also the sustain stage
    release
};

struct EnvelopeState
{
    float level = 0.0f;
    float velocity = 1.0f;
    float targetVelocity = 1.0f;
    float attackCoef = 0.1f;
    float decayCoef = 0.001f;
    float releaseCoef = 0.001f;
    float sustain = 0.0f;
    int stage = EnvelopeStage::idle;

    float output() const noexcept { return velocity * level; }
};

// Per-sample coefficients from times in seconds; level, velocity and stage stay.
void setEnvelopeTimes (EnvelopeState& env, float attack, float decay, float sustain, float release, double sampleRate) noexcept;

// Advances one envelope by one sample.
inline void tickEnvelope (EnvelopeState& env) noexcept
{
    switch (env.stage)
    {
        case EnvelopeStage::attack:
            // Aiming past 1 reaches the top in finite time instead of creeping up to it.
            env.level += (1.25f - env.level) * env.attackCoef;
            if (env.level >= 1.0f)
            {
                env.level = 1.0f;
                env.stage = EnvelopeStage::decay;
            }
            break;

        case EnvelopeStage::decay:
            env.level += (env.sustain - env.level) * env.decayCoef;
            break;

        case EnvelopeStage::release:
            env.level -= env.level * env.releaseCoef;
            if (env.level < 1.0e-5f)
            {
                env.level = 0.0f;
                env.stage = EnvelopeStage::idle;
            }
            break;

        default:
            break;
    }

    env.velocity += (env.targetVelocity - env.velocity) * 0.004f;
}

// Quantises a note: mode 0 off, 1 semitones, 2 key and scale.
float quantizePitch (float note, int mode, int key, int scale) noexcept;

// quantizePitch that remembers its last answer: a quantiser's input holds still for
// whole steps, so most samples reuse it.
class CachedPitchQuantizer
{
public:
    float operator() (float note, int mode, int key, int scale) noexcept
    {
        if (! (valid && sameBits (note, lastNote) && mode == lastMode && key == lastKey && scale == lastScale))
        {
            lastResult = quantizePitch (note, mode, key, scale);
            lastNote = note;
            lastMode = mode;
            lastKey = key;
            lastScale = scale;
            valid = true;
        }
        return lastResult;
    }

private:
    float lastNote = 0.0f, lastResult = 0.0f;
    int lastMode = 0, lastKey = 0, lastScale = 0;
    bool valid = false;
};
