#include "engine/AudioEngine.h"
#include "engine/HashMix.h"
#include "engine/Pattern.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Remainder in 0..m-1 for any sign of a, so negative song positions map into range.
    int64_t wrapIndex (int64_t a, int64_t m) noexcept
    {
        const int64_t r = a % m;
        return r < 0 ? r + m : r;
    }

    // Hash input of a step: the step number enters as its low 32 bits.
    uint32_t stepHashBase (int64_t step) noexcept
    {
        return (uint32_t) step * 0xC2B2AE35u + 0x956FC5A5u;
    }

    uint32_t seedHash (uint32_t seed) noexcept
    {
        return seed * 0x9E3779B1u;
    }

    struct StepChoice
    {
        int index = 0;
        int64_t pass = 0;
    };

    StepChoice chooseStep (int direction, int64_t step, int n, int lane, uint32_t seed) noexcept
    {
        switch (direction)
        {
            case (int) LaneDirection::reverse:
            {
                const int64_t m = wrapIndex (step, n);
                return { n - 1 - (int) m, (step - m) / n };
            }
            case (int) LaneDirection::pendulum:
            {
                // Each end plays once per period: 0 1 2 3 2 1 0 1 ...
                const int64_t p = std::max (2 * n - 2, 1);
                const int64_t m = wrapIndex (step, p);
                return { (int) (m < n ? m : p - m), (step - m) / p };
            }
            case (int) LaneDirection::random:
            {
                const uint32_t h = hashMix (stepHashBase (step)
                                            ^ ((uint32_t) lane * 0x85EBCA6Bu + 0xA0584AFEu)
                                            ^ seedHash (seed));
                return { (int) (h % (uint32_t) n), (step - wrapIndex (step, n)) / n };
            }
            default:
            {
                const int64_t m = wrapIndex (step, n);
                return { (int) m, (step - m) / n };
            }
        }
    }

    bool chanceLetsThrough (float chanceValue, int64_t step, int lane, uint32_t seed) noexcept
    {
        if (chanceValue >= 0.999f)
            return true;

        const float u = hashUnit (stepHashBase (step)
                                  ^ ((uint32_t) lane * 0xA8DA83E5u + 0x732BF2ACu)
                                  ^ seedHash (seed));
        return u < chanceValue;
    }

    bool cycleLetsThrough (float cycleValue, int64_t pass) noexcept
    {
        const int ci = cycleIndex (cycleValue);
        const int length = cycleLengths[ci];
        return length <= 1 || wrapIndex (pass, length) == cyclePasses[ci] - 1;
    }
}

void AudioEngine::prepareLaneChunk (const EngineParams& params) noexcept
{
    for (int lane = 0; lane < numEngineLanes; ++lane)
    {
        auto& state = lanes[lane];
        state.stepBeats = stepRateBeats[std::clamp (params.lanes[lane].rate, 0, 7)];

        // Dividing by a power of two equals multiplying by its reciprocal exactly;
        // the triplet lengths keep the division so their step edges stay put.
        int exponent = 0;
        state.pairsPerBeat = std::frexp (state.stepBeats, &exponent) == 0.5 ? 0.5 / state.stepBeats : 0.0;
    }

    cc.seed = (uint32_t) pattern->seed.load (std::memory_order_relaxed);
}

namespace
{
    // Where a song position falls on a lane's clock. Steps come in pairs: the first
    // lasts 1 + swing steps, the second 1 - swing.
    struct LaneClock
    {
        int64_t step;
        double length; // in steps
        double f;      // position within the pair, 0..2
        double s;      // 1 + swing
        bool secondOfPair;

        double phaseInStep() const noexcept { return secondOfPair ? (f - s) / length : f / s; }
    };

    LaneClock laneClockAt (const LaneState& state, const LaneParams& lp, double t) noexcept
    {
        const double x = state.pairsPerBeat > 0.0 ? t * state.pairsPerBeat : t / state.stepBeats * 0.5;
        const double pair = std::floor (x);
        const double f = (x - pair) * 2.0;
        const double s = (double) lp.swing + 1.0;
        const bool secondOfPair = f >= s;
        return { 2 * (int64_t) pair + (secondOfPair ? 1 : 0), secondOfPair ? 2.0 - s : s, f, s, secondOfPair };
    }

    int ratchetAt (const LaneState& state, const LaneClock& clock) noexcept
    {
        return std::min ((int) (state.ratchetCount * clock.phaseInStep()), state.ratchetCount - 1);
    }

    // A gate of 0.995 or more ties the repeats and steps together.
    bool gateClosesAt (const LaneState& state, const LaneParams& lp, const LaneClock& clock) noexcept
    {
        return state.ratchetGateOpen && lp.gate < 0.995f
               && state.ratchetCount * clock.phaseInStep() - state.ratchetIndex >= (double) lp.gate;
    }

    // Whether the lane phase would change anything at position t: a new step, a new
    // repeat or a closing gate. The step phase is only worked out while repeats or a
    // gate are running.
    bool laneActsAt (const LaneState& state, const LaneParams& lp, double t) noexcept
    {
        const auto clock = laneClockAt (state, lp, t);
        if (clock.step != state.stepNumber)
            return true;
        if (state.gateOpen && state.ratchetCount > 1 && ratchetAt (state, clock) != state.ratchetIndex)
            return true;
        return gateClosesAt (state, lp, clock);
    }
}

int AudioEngine::nextLaneEvent (int lane, int from, int n, const ChunkClock& clock, const EngineParams& params) const noexcept
{
    const auto& state = lanes[lane];
    const auto& lp = params.lanes[lane];
    auto actsAt = [&] (int i) noexcept { return laneActsAt (state, lp, clock.at (i)); };

    if (from >= n || actsAt (from))
        return from;
    if (! actsAt (n - 1))
        return n;

    // Until its next event a lane's clock only moves forward, so the step, the repeat
    // and the gate test can only change once: from not acting to acting. The first
    // sample that acts is found by halving.
    int quiet = from, acting = n - 1;
    while (acting - quiet > 1)
    {
        const int mid = quiet + (acting - quiet) / 2;
        (actsAt (mid) ? acting : quiet) = mid;
    }
    return acting;
}

void AudioEngine::runLanePhase (int lane, double t, const EngineParams& params) noexcept
{
    auto& state = lanes[lane];
    const auto& lp = params.lanes[lane];
    const auto clock = laneClockAt (state, lp, t);

    if (clock.step != state.stepNumber)
    {
        state.stepNumber = clock.step;
        advanceLaneStep (lane, clock.step, clock.length, params);
    }
    else if (state.gateOpen && state.ratchetCount > 1)
    {
        const int r = ratchetAt (state, clock);

        if (r != state.ratchetIndex)
        {
            state.ratchetIndex = r;
            state.ratchetGateOpen = true;
            laneGateOn (lane, params, state.velocity);
            readout.laneStepCount[lane].fetch_add (1, std::memory_order_relaxed);
        }
    }

    if (gateClosesAt (state, lp, clock))
    {
        state.ratchetGateOpen = false;
        laneGateOff (lane, params);
    }
}

void AudioEngine::advanceLaneStep (int lane, int64_t stepNumber, double stepLength, const EngineParams& params) noexcept
{
    auto& state = lanes[lane];
    const auto& lp = params.lanes[lane];
    const auto& row = pattern->lanes[lane];
    const uint32_t seed = cc.seed;
    constexpr auto relaxed = std::memory_order_relaxed;

    const int n = std::clamp (lp.steps, 1, numSteps);
    const auto choice = chooseStep (lp.direction, stepNumber, n, lane, seed);
    const int idx = choice.index;

    bool play = row.stepOn[idx].load (relaxed);

    if (play)
        play = chanceLetsThrough (row.layers[PatternLayer::chance][idx].load (relaxed), stepNumber, lane, seed);

    if (play)
        play = cycleLetsThrough (row.layers[PatternLayer::cycle][idx].load (relaxed), choice.pass);

    readout.laneStep[lane].store (idx, relaxed);

    if (play)
    {
        state.value = row.layers[PatternLayer::value][idx].load (relaxed);
        state.velocity = row.layers[PatternLayer::velocity][idx].load (relaxed);
        state.ratchetCount = ratchetHits (row.layers[PatternLayer::ratchet][idx].load (relaxed));

        const double stepSeconds = stepLength * state.stepBeats * 60.0 / bpm;
        const double glideAmount = (double) std::max (row.layers[PatternLayer::glide][idx].load (relaxed), lp.smooth);
        const double tau = std::max (glideAmount * stepSeconds * 0.9 * 0.3, 0.0005);
        state.glideCoef = (float) (1.0 - std::exp (-1.0 / (tau * sampleRate)));

        state.gateOpen = true;
        state.ratchetGateOpen = true;
        state.ratchetIndex = 0;

        laneGateOn (lane, params, state.velocity);
        readout.laneStepCount[lane].fetch_add (1, relaxed);
    }
    else
    {
        // A skipped step holds the last value and closes a gate left open by a tie.
        state.gateOpen = false;
        state.ratchetCount = 1;

        if (state.ratchetGateOpen)
        {
            state.ratchetGateOpen = false;
            laneGateOff (lane, params);
        }
    }
}

void AudioEngine::laneGateOn (int lane, const EngineParams& params, float velocity) noexcept
{
    if (params.triggerSource == (int) TriggerSource::audio)
        return;

    const auto& lp = params.lanes[lane];
    const float level = params.accent * velocity + (1.0f - params.accent);

    // The attack starts from wherever the envelope is now: no reset of its level.
    if (lp.triggerFilterEnv)
    {
        filterEnv.targetVelocity = level;
        filterEnv.stage = EnvelopeStage::attack;
        filterGateTimer = -1;
    }

    if (lp.triggerAmpEnv)
    {
        ampEnv.targetVelocity = level;
        ampEnv.stage = EnvelopeStage::attack;
        ampGateTimer = -1;
    }
}

void AudioEngine::laneGateOff (int lane, const EngineParams& params) noexcept
{
    // A held MIDI note keeps the envelopes open.
    if (params.triggerSource == (int) TriggerSource::audio || heldNotes > 0)
        return;

    const auto& lp = params.lanes[lane];

    if (lp.triggerFilterEnv && filterEnv.stage != EnvelopeStage::idle)
        filterEnv.stage = EnvelopeStage::release;

    if (lp.triggerAmpEnv && ampEnv.stage != EnvelopeStage::idle)
        ampEnv.stage = EnvelopeStage::release;
}
