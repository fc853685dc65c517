#pragma once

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
void tickEnvelope (EnvelopeState& env) noexcept;

// Quantises a note: mode 0 off, 1 semitones, 2 key and scale.
float quantizePitch (float note, int mode, int key, int scale) noexcept;
