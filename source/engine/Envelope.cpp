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

