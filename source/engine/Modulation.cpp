#include "engine/AudioEngine.h"
#include "engine/Smoothing.h"
#include "engine/HashMix.h"
#include "engine/Lfo.h"

#include "engine/Pattern.h"

#include <algorithm>
#include <cmath>

namespace
{
// Value noise -1..1 at clock position tau, smoothstepped between the random points
// at the integers, so the drift wanders without steps.
inline float driftNoise (double tau, uint32_t mix) noexcept
{
    const double n = std::floor (tau);
    const float fr = (float) (tau - n);
    const auto i = (uint32_t) (int64_t) n;
    const float a = 2.0f * hashUnit ((i * 0x9E3779B1u) ^ mix) - 1.0f;
    const float b = 2.0f * hashUnit (((i + 1u) * 0x9E3779B1u) ^ mix) - 1.0f;
    const float s = (3.0f - 2.0f * fr) * fr * fr;
    return a + (b - a) * s;
}

inline void fireEnvelope (EnvelopeState& env, float velocity) noexcept
{
    env.targetVelocity = velocity;
    env.stage = EnvelopeStage::attack; // from the current level: no click on a retrigger
}

inline void releaseEnvelope (EnvelopeState& env) noexcept
{
    if (env.stage != EnvelopeStage::idle)
        env.stage = EnvelopeStage::release;
}

inline void follow (float& level, float x, float up, float down) noexcept
{
    level += (x - level) * (x > level ? up : down);
}

// A lane's glided value, added to the sum of its destination.
inline void addLaneContribution (LaneState& state, const LaneParams& lp, float baseNote, const EngineParams& params,
                                 CachedPitchQuantizer& quantizer, ModulationSum& sum) noexcept
{
    const float d = lp.depth;
    float target = state.value;

    if (lp.destination == (int) ModDestination::cutoff)
    {
        // Semitones above the base note, snapped so the sum lands on the quantiser's grid.
        target = d * 60.0f * state.value;

        if (params.quantize != (int) QuantizeMode::off)
            target = quantizer (target + baseNote, params.quantize, params.key, params.scale) - baseNote;
    }

    state.glidedValue += (target - state.glidedValue) * state.glideCoef;
    const float v = state.glidedValue;

    switch (lp.destination)
    {
        case (int) ModDestination::cutoff:    sum.cut += v; break;
        case (int) ModDestination::spacing:   sum.spc += d * 48.0f * v; break;
        case (int) ModDestination::resonance: sum.resOff += v * d; break;
        case (int) ModDestination::drive:     sum.drvOff += v * d; break;
        case (int) ModDestination::level:     sum.lvl *= d >= 0.0f ? 1.0f - (1.0f - v) * d : 1.0f + v * d; break;
        default:                              sum.panSum += (2.0f * v - 1.0f) * d; break;
    }
}
} // namespace

void AudioEngine::prepareControlChunk (const EngineParams& params) noexcept
{
    const double sr = sampleRate;

    setEnvelopeTimes (filterEnv,
                      0.0005f * std::pow (4000.0f, params.filterAttack),
                      0.005f * std::pow (1200.0f, params.filterDecay),
                      params.filterSustain,
                      0.005f * std::pow (1200.0f, params.filterRelease), sr);
    setEnvelopeTimes (ampEnv,
                      0.0005f * std::pow (4000.0f, params.ampAttack),
                      0.005f * std::pow (1200.0f, params.ampDecay),
                      params.ampSustain,
                      0.005f * std::pow (1200.0f, params.ampRelease), sr);

    const float q = 1.0f - params.sensitivity;
    cc.hitRatio = 3.5f * q + 1.5f;
    cc.hitFloor = 0.1f * q * q + 0.002f;
    cc.followerUp = smoothingCoef (sr, 0.008f);
    cc.followerDown = smoothingCoef (sr, 0.15f);
    cc.fastUp = smoothingCoef (sr, 0.001f);
    cc.fastDown = smoothingCoef (sr, 0.03f);
    cc.slowUp = smoothingCoef (sr, 0.03f);
    cc.slowDown = smoothingCoef (sr, 0.3f);
    cc.hitHoldoffSamples = (int) (sr * 0.06);
    cc.hitGateSamples = (int) (sr * 0.08);

    for (int k = 0; k < 2; ++k)
    {
        const float rate = params.lfo[k].rate;
        cc.lfoSyncLength[k] = lfoSyncBeats[std::clamp ((int) std::round (9.0f * rate), 0, 9)];

        // Dividing by a power of two equals multiplying by its reciprocal exactly;
        // the triplet lengths keep the division.
        int exponent = 0;
        cc.lfoSyncRate[k] = std::frexp (cc.lfoSyncLength[k], &exponent) == 0.5 ? 1.0 / cc.lfoSyncLength[k] : 0.0;
        cc.lfoFreeIncrement[k] = 0.03 * std::pow (1000.0, (double) rate) / sr;
    }
    cc.lfoSmoothCoef = smoothingCoef (sr, 0.001f);
    cc.driftIncrement = 0.31 / sr;
    cc.seed = (uint32_t) pattern->seed.load (std::memory_order_relaxed);
}

void AudioEngine::applyNoteEvent (const TriggerEvent& event) noexcept
{
    if (event.noteOn)
    {
        ++heldNotes;
        fireEnvelope (filterEnv, event.velocity);
        fireEnvelope (ampEnv, event.velocity);
        // A held note decides its own release, so any running hit gate is cancelled.
        filterGateTimer = ampGateTimer = -1;
        return;
    }

    heldNotes = event.allNotesOff ? 0 : heldNotes - 1;

    if (heldNotes <= 0)
    {
        heldNotes = 0;
        releaseEnvelope (filterEnv);
        releaseEnvelope (ampEnv);
    }
}

forcedinline void AudioEngine::runDetectorAndEnvelopes (float detectorSample, const EngineParams& params) noexcept
{
    const float x = std::abs (detectorSample);
    follow (follower, x, cc.followerUp, cc.followerDown);
    follow (fastLevel, x, cc.fastUp, cc.fastDown);
    follow (slowLevel, x, cc.slowUp, cc.slowDown);

    if (hitHoldoff > 0)
    {
        --hitHoldoff;
    }
    else if (params.triggerSource != (int) TriggerSource::sequencer
             && fastLevel > slowLevel * cc.hitRatio + cc.hitFloor)
    {
        hitHoldoff = cc.hitHoldoffSamples;
        fireEnvelope (filterEnv, 1.0f);
        fireEnvelope (ampEnv, 1.0f);
        filterGateTimer = ampGateTimer = cc.hitGateSamples;
    }

    // -1 means off: notes and lane steps leave the release to their own note-off or gate.
    auto runGateTimer = [this] (int& timer, EnvelopeState& env)
    {
        if (timer < 0)
            return;
        if (--timer < 0 && heldNotes == 0)
            releaseEnvelope (env);
    };
    runGateTimer (filterGateTimer, filterEnv);
    runGateTimer (ampGateTimer, ampEnv);

    tickEnvelope (filterEnv);
    tickEnvelope (ampEnv);
}

forcedinline void AudioEngine::writeModulationRows (int i, double t, const EngineParams& params) noexcept
{
    for (int k = 0; k < 2; ++k)
    {
        double phase;
        uint32_t cycle;
        if (params.lfo[k].sync)
        {
            // Derived from the song position, so a synced LFO lines up again after a jump.
            const double y = cc.lfoSyncRate[k] > 0.0 ? t * cc.lfoSyncRate[k] : t / cc.lfoSyncLength[k];
            const double whole = std::floor (y);
            cycle = (uint32_t) (int64_t) whole;
            phase = y - whole;
        }
        else
        {
            lfoPhase[k] += cc.lfoFreeIncrement[k];
            if (lfoPhase[k] >= 1.0)
            {
                lfoPhase[k] -= 1.0;
                lfoCycle[k] = (int) ((uint32_t) lfoCycle[k] + 1u);
            }
            phase = lfoPhase[k];
            cycle = (uint32_t) lfoCycle[k];
        }

        const float value = lfoShapeValue (params.lfo[k].shape, phase, cycle, cc.seed, k);
        lfoOut[k] += (value - lfoOut[k]) * cc.lfoSmoothCoef;
    }

    const float c20 = cc.c20, c08 = cc.c08;
    cutoffSmoothed += (params.cutoff - cutoffSmoothed) * c20;
    resonanceSmoothed += (params.resonance - resonanceSmoothed) * c20;
    resonanceBSmoothed += (params.resonanceB - resonanceBSmoothed) * c20;
    driveSmoothed += (params.drive - driveSmoothed) * c20;
    spacingSmoothed += (params.spacing - spacingSmoothed) * c20;
    vcaSmoothed += (params.vcaDepth - vcaSmoothed) * c20;

    const float filterEnvOut = filterEnv.output();
    const float ampEnvOut = ampEnv.output();

    float baseNote = cutoffSmoothed * 120.0f + 16.0f;
    if (params.quantize != (int) QuantizeMode::off)
        baseNote = baseNoteQuantizer (baseNote, params.quantize, params.key, params.scale);

    ModulationSum sum;
    sum.cut = baseNote;
    sum.spc = spacingSmoothed;

    for (int lane = 0; lane < numEngineLanes; ++lane)
        addLaneContribution (lanes[lane], params.lanes[lane], baseNote, params, laneQuantizer[lane], sum);

    for (int k = 0; k < 2; ++k)
    {
        const LfoParams& lfo = params.lfo[k];
        const float d = lfo.depth;
        if (d == 0.0f)
            continue;

        const float o = d * lfoOut[k];
        const bool* dest = lfo.destinations;
        if (dest[(int) ModDestination::cutoff])
            sum.cut += 36.0f * o;
        if (dest[(int) ModDestination::spacing])
            sum.spc += 24.0f * o;
        if (dest[(int) ModDestination::resonance])
            sum.resOff += 0.5f * o;
        if (dest[(int) ModDestination::drive])
            sum.drvOff += 0.5f * o;
        if (dest[(int) ModDestination::level])
        {
            // Full depth swings the level between 1 and 0; a negative depth flips which end is loud.
            const float sg = d < 0.0f ? -1.0f : 1.0f;
            sum.lvl *= 1.0f - std::abs (d) * (0.5f - 0.5f * sg * lfoOut[k]);
        }
        if (dest[(int) ModDestination::pan])
            sum.panSum += o;
    }

    sum.cut += std::min (4.0f * follower, 1.0f) * params.follow * 48.0f + params.filterEnvAmount * 60.0f * filterEnvOut;

    if (params.drift > 0.0f)
    {
        const double tau = (double) driftSampleCount * cc.driftIncrement;
        sum.cut += driftNoise (tau, 0xAE5D0AF6u) * params.drift * 4.0f;
        sum.spc += driftNoise (tau * 1.37 + 5.0, 0xF7AEB5F2u) * params.drift * 1.5f;
    }
    ++driftSampleCount; // the drift clock runs while drift is off, so turning it up continues the walk

    noteASmoothed += (sum.cut - noteASmoothed) * c08;
    noteBSmoothed += (noteASmoothed + sum.spc - noteBSmoothed) * c08;

    modRows[ModRow::noteA][i] = std::clamp (noteASmoothed, 4.0f, 138.0f);
    modRows[ModRow::noteB][i] = std::clamp (noteBSmoothed, 4.0f, 138.0f);
    modRows[ModRow::resonanceA][i] = std::clamp (resonanceSmoothed + sum.resOff, 0.0f, 1.0f);
    modRows[ModRow::resonanceB][i] = std::clamp (resonanceBSmoothed + sum.resOff, 0.0f, 1.0f);
    modRows[ModRow::drive][i] = std::clamp (driveSmoothed + sum.drvOff, 0.0f, 1.0f);

    ampGain += ((vcaSmoothed * ampEnvOut + 1.0f - vcaSmoothed) * std::clamp (sum.lvl, 0.0f, 1.0f) - ampGain) * c08;
    pan += (std::clamp (sum.panSum, -1.0f, 1.0f) - pan) * c08;
    modRows[ModRow::gainL][i] = std::min (1.0f - pan, 1.0f) * ampGain;
    modRows[ModRow::gainR][i] = std::min (1.0f + pan, 1.0f) * ampGain;
}

void AudioEngine::runControlPhase (int n, const ChunkClock& clock, const float* detectorRow, const EngineParams& params,
                                   const TriggerEvent* events, int numEvents, int& cursor) noexcept
{
    int laneEvent[numEngineLanes];
    for (int lane = 0; lane < numEngineLanes; ++lane)
        laneEvent[lane] = nextLaneEvent (lane, 0, n, clock, params);

    for (int i = 0; i < n; ++i)
    {
        while (cursor < numEvents && events[cursor].sampleOffset <= clock.offset + i)
            applyNoteEvent (events[cursor++]);

        const double t = clock.at (i);

        for (int lane = 0; lane < numEngineLanes; ++lane)
        {
            if (laneEvent[lane] == i)
            {
                runLanePhase (lane, t, params);
                laneEvent[lane] = nextLaneEvent (lane, i + 1, n, clock, params);
            }
        }

        runDetectorAndEnvelopes (detectorRow[i], params);
        writeModulationRows (i, t, params);
    }
}
