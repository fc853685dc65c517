#include "engine/Envelope.h"

#include <algorithm>
#include <cmath>

void setEnvelopeTimes (EnvelopeState& env, float attack, float decay, float sustain, float release, double sampleRate) noexcept
{
    // A stage lasts about three time constants of its one-pole.
    auto coef = [sampleRate] (float t)
    {
        return (float) (1.0 - std::exp (-1.0 / ((double) std::max (t * 0.33f, 0.0002f) * sampleRate)));
    };
    env.attackCoef = coef (attack);
    env.decayCoef = coef (decay);
    env.releaseCoef = coef (release);
    env.sustain = sustain;
}

void tickEnvelope (EnvelopeState& env) noexcept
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
