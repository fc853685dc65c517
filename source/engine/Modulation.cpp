#include "engine/AudioEngine.h"
#include "engine/Smoothing.h"
#include "engine/HashMix.h"
#include "engine/Lfo.h"

#include "engine/Pattern.h"
#include "engine/FloatBits.h"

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

// What a lane adds to the sum of its destination (multiplies, for the level) for a
// glided value v.
inline float laneTerm (int destination, float d, float v) noexcept
{
    switch (destination)
    {
        case (int) ModDestination::cutoff:    return v;
        case (int) ModDestination::spacing:   return d * 48.0f * v;
        case (int) ModDestination::resonance:
        case (int) ModDestination::drive:     return v * d;
        case (int) ModDestination::level:     return d >= 0.0f ? 1.0f - (1.0f - v) * d : 1.0f + v * d;
        default:                              return (2.0f * v - 1.0f) * d;
    }
}

// Whether adding a lane's term leaves its sum as it is: a level factor of exactly 1, or
// a zero added to a sum that is never -0 (the cutoff sum starts at the base note, the
// offsets at +0, and a float sum is -0 only when both addends are). The spacing sum
// starts at its smoother, which may be -0, so there only a -0 is left out.
inline bool termChangesNothing (int destination, float term) noexcept
{
    if (destination == (int) ModDestination::level)
        return term == 1.0f;
    if (destination == (int) ModDestination::spacing)
        return sameBits (term, -0.0f);
    return term == 0.0f;
}

inline void addLaneTerm (ModulationSum& sum, int destination, float term) noexcept
{
    switch (destination)
    {
        case (int) ModDestination::cutoff:    sum.cut += term; break;
        case (int) ModDestination::spacing:   sum.spc += term; break;
        case (int) ModDestination::resonance: sum.resOff += term; break;
        case (int) ModDestination::drive:     sum.drvOff += term; break;
        case (int) ModDestination::level:     sum.lvl *= term; break;
        default:                              sum.panSum += term; break;
    }
}

// The value a lane glides towards; a cutoff lane's is in semitones above the base note,
// snapped so the sum lands on the quantiser's grid.
inline float laneTarget (const LaneState& state, const LaneParams& lp, float baseNote, const EngineParams& params,
                         CachedPitchQuantizer& quantizer) noexcept
{
    if (lp.destination != (int) ModDestination::cutoff)
        return state.value;

    const float target = lp.depth * 60.0f * state.value;
    if (params.quantize == (int) QuantizeMode::off)
        return target;
    return quantizer (target + baseNote, params.quantize, params.key, params.scale) - baseNote;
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

// The sources that hold still through a chunk, so the control phase skips their steps:
// the six parameter smoothers (and with them the base note) once settled on their
// parameters, and each lane without an event in the chunk whose glide has settled.
struct AudioEngine::HeldSources
{
    bool smoothers = false;
    float baseNote = 0.0f; // while the smoothers hold
    bool lane[numEngineLanes] {};
    float laneTerm[numEngineLanes] {};
    // The lanes that add to the sum, in lane order: all but the held ones whose term
    // changes nothing.
    int adding[numEngineLanes] {};
    int numAdding = 0;
};

float AudioEngine::baseNote (const EngineParams& params) noexcept
{
    float note = cutoffSmoothed * 120.0f + 16.0f;
    if (params.quantize != (int) QuantizeMode::off)
        note = baseNoteQuantizer (note, params.quantize, params.key, params.scale);
    return note;
}

AudioEngine::HeldSources AudioEngine::findHeldSources (int n, const int* laneEvent, const EngineParams& params) noexcept
{
    HeldSources held;
    const float c20 = cc.c20;
    held.smoothers = holdsStill (cutoffSmoothed, params.cutoff, c20) && holdsStill (resonanceSmoothed, params.resonance, c20)
                     && holdsStill (resonanceBSmoothed, params.resonanceB, c20) && holdsStill (driveSmoothed, params.drive, c20)
                     && holdsStill (spacingSmoothed, params.spacing, c20) && holdsStill (vcaSmoothed, params.vcaDepth, c20);

    if (held.smoothers)
        held.baseNote = baseNote (params);

    for (int lane = 0; lane < numEngineLanes; ++lane)
    {
        const auto& state = lanes[lane];
        const auto& lp = params.lanes[lane];
        // A quantised cutoff lane's target moves with the base note.
        const bool followsBase = lp.destination == (int) ModDestination::cutoff && params.quantize != (int) QuantizeMode::off;
        if (laneEvent[lane] < n || (followsBase && ! held.smoothers))
            continue;
        const float target = laneTarget (state, lp, held.baseNote, params, laneQuantizer[lane]);
        held.lane[lane] = holdsStill (state.glidedValue, target, state.glideCoef);
        held.laneTerm[lane] = laneTerm (lp.destination, lp.depth, state.glidedValue);
    }

    for (int lane = 0; lane < numEngineLanes; ++lane)
        if (! (held.lane[lane] && termChangesNothing (params.lanes[lane].destination, held.laneTerm[lane])))
            held.adding[held.numAdding++] = lane;
    return held;
}

forcedinline void AudioEngine::writeModulationRows (int i, double t, const EngineParams& params, const HeldSources& held) noexcept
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
    if (! held.smoothers)
    {
        cutoffSmoothed += (params.cutoff - cutoffSmoothed) * c20;
        resonanceSmoothed += (params.resonance - resonanceSmoothed) * c20;
        resonanceBSmoothed += (params.resonanceB - resonanceBSmoothed) * c20;
        driveSmoothed += (params.drive - driveSmoothed) * c20;
        spacingSmoothed += (params.spacing - spacingSmoothed) * c20;
        vcaSmoothed += (params.vcaDepth - vcaSmoothed) * c20;
    }

    const float filterEnvOut = filterEnv.output();
    const float ampEnvOut = ampEnv.output();

    const float base = held.smoothers ? held.baseNote : baseNote (params);

    ModulationSum sum;
    sum.cut = base;
    sum.spc = spacingSmoothed;

    for (int a = 0; a < held.numAdding; ++a)
    {
        const int lane = held.adding[a];
        const auto& lp = params.lanes[lane];
        if (held.lane[lane])
        {
            addLaneTerm (sum, lp.destination, held.laneTerm[lane]);
            continue;
        }

        auto& state = lanes[lane];
        const float target = laneTarget (state, lp, base, params, laneQuantizer[lane]);
        state.glidedValue += (target - state.glidedValue) * state.glideCoef;
        addLaneTerm (sum, lp.destination, laneTerm (lp.destination, lp.depth, state.glidedValue));
    }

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

    const HeldSources held = findHeldSources (n, laneEvent, params);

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
        writeModulationRows (i, t, params, held);
    }
}
