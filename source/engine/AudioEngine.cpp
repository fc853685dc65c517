/*
 * Runs the host block through the engine: process cuts it into chunks of at most maxChunk samples,
 * copies each into a stereo work buffer, builds a detector row from the sidechain or the input,
 * and hands the chunk to renderChunk. renderChunk stores the dry input in a ring, then runs the
 * control phase, the filter pass, non-finite recovery and the output stage in that order. The
 * output stage reads the dry ring latencySamples back, so dry and wet stay aligned with the
 * oversampler's delay. prepare must run before process, which does nothing while no oversampler or
 * pattern is set.
 */
#include "engine/AudioEngine.h"
#include "engine/Smoothing.h"
#include "engine/OutputStage.h"

#include <algorithm>
#include <cmath>

namespace
{
// After a circuit change or a non-finite recovery, fadeCounter restarts at 0 and the wet signal
// ramps up over this many samples; reset sets it past this, so no fade plays.
constexpr int fadeLength = 512;

// Doubles start until it reaches atLeast, e.g. start 64 and atLeast 150 give 256; the masks of the
// rings depend on the result being a power of two times start.
int nextPowerOfTwoFrom (int start, int atLeast)
{
    int size = start;
    while (size < atLeast)
        size *= 2;
    return size;
}

// A non-finite sample would stay in the followers for good; it counts as silence there.
// x * 0 is 0 for every finite x, so the sum tells without a test per sample.
void silenceNonFinite (float* x, int n) noexcept
{
    float probe = 0.0f;
    for (int i = 0; i < n; ++i)
        probe += x[i] * 0.0f;

    // Infinity times 0 and NaN times 0 are NaN, and a NaN sum fails this test, so the per-sample
    // scan below runs only when some sample is non-finite.
    if (probe == 0.0f)
        return;

    for (int i = 0; i < n; ++i)
        if (! std::isfinite (x[i]))
            x[i] = 0.0f;
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler()
{
    // Two channels, factor exponent 1 (2x, matching oversampledRate), half-band polyphase IIR
    // stages, maximum quality and whole-sample latency.
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler->initProcessing (AudioEngine::maxChunk);
    return oversampler;
}

int wholeLatency (const juce::dsp::Oversampling<float>& oversampler)
{
    // Rounded to whole host samples because the dry ring can only be read at integer offsets.
    return (int) std::lround (oversampler.getLatencyInSamples());
}

float onePoleCoef (double hz, double rate)
{
    // One-pole coefficient 1 - exp(-2*pi*hz/rate); 53 Hz at 96 kHz gives about 0.00346.
    return (float) (1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * hz / rate));
}
} // namespace

void AudioEngine::prepare (double newSampleRate)
{
    // Rates below 8 kHz are raised to 8 kHz, so the later divisions by the rate and the sizes
    // derived from it stay positive.
    sampleRate = std::max (newSampleRate, 8000.0);
    oversampledRate = 2.0 * sampleRate;

    oversampler = makeOversampler();
    latencySamples = wholeLatency (*oversampler);

    if (workBuffer.getNumChannels() != 2 || workBuffer.getNumSamples() != maxChunk)
        workBuffer.setSize (2, maxChunk);

    // The ring must hold the latency plus a whole chunk of 128 samples, or dryIndex would read
    // entries already overwritten in this chunk; a latency of 10 needs 146 and gets 256.
    const int ringSize = nextPowerOfTwoFrom (64, latencySamples + 136);
    dryRingL.assign ((size_t) ringSize, 0.0f);
    dryRingR.assign ((size_t) ringSize, 0.0f);
    dryRingMask = ringSize - 1;

    acidDcCoef = onePoleCoef (53.0, oversampledRate);
    combDampCoef = onePoleCoef (12000.0, oversampledRate);
    combDcCoef = onePoleCoef (60.0, oversampledRate);

    // Room for a delay of 1/15 second plus margin: at 96 kHz, 16 + 6400 = 6416 rounds up to 8192.
    const int combSize = nextPowerOfTwoFrom (1024, 16 + (int) (oversampledRate / 15.0));
    for (auto& f : filters)
    {
        f.combLine.assign ((size_t) combSize, 0.0f);
        f.combMask = combSize - 1;
        clearFilterState (f);
    }

    for (int lane = 0; lane < numEngineLanes; ++lane)
    {
        readout.laneStep[lane].store (0);
        readout.laneStepCount[lane].store (0);
    }

    reset();
}

// Builds a throwaway oversampler, so the latency is known without preparing the engine.
int AudioEngine::oversamplerLatency()
{
    return wholeLatency (*makeOversampler());
}

void AudioEngine::reset() noexcept
{
    if (oversampler != nullptr)
        oversampler->reset();

    std::fill (dryRingL.begin(), dryRingL.end(), 0.0f);
    std::fill (dryRingR.begin(), dryRingR.end(), 0.0f);
    dryWritePos = 0;

    for (auto& f : filters)
        clearFilterState (f);

    for (auto* env : { &filterEnv, &ampEnv })
    {
        env->level = 0.0f;
        env->velocity = 1.0f;
        env->targetVelocity = 1.0f;
        env->stage = EnvelopeStage::idle;
    }

    filterGateTimer = ampGateTimer = -1;
    heldNotes = 0;

    for (auto& lane : lanes)
        lane = LaneState {};

    for (int k = 0; k < 2; ++k)
    {
        lfoPhase[k] = 0.0;
        lfoCycle[k] = 0;
        lfoOut[k] = 0.0f;
    }

    follower = fastLevel = slowLevel = 0.0f;
    hitHoldoff = 0;
    driftSampleCount = 0;
    // Makes the next chunk snap every smoother to its parameter instead of gliding from stale
    // values.
    firstChunk = true;
    // With -1, the first circuit seen is adopted without clearing the filters or fading.
    lastCircuit = -1;
    fadeCounter = 4096;
    meterPower = 0.0f;
    // The bypass mix jumps to its end state, so a reset does not start a crossfade.
    bypassAmount = bypassed ? 1.0f : 0.0f;
}

void AudioEngine::process (float* const* channels, int numChannels, int numSamples,
                           const float* const* sidechain, int sidechainChannels,
                           const TransportInfo& transport, const EngineParams& params,
                           const TriggerEvent* events, int numEvents) noexcept
{
    if (oversampler == nullptr || pattern == nullptr || numChannels < 1 || numSamples < 1)
        return;

    // While the host plays, the block runs at the host's own tempo, so it ends where the
    // host's next block begins; the range only bounds the engine's free-running clock.
    // A position or tempo no host could mean is not followed as it is: beyond these the
    // step and cycle numbers would leave the range of a 64-bit integer.
    constexpr double maxHostBeats = 1.0e12, maxHostTempo = 1.0e5;
    const bool followsHost = transport.playing && std::isfinite (transport.ppqPosition)
                             && std::abs (transport.ppqPosition) <= maxHostBeats;
    // A host tempo is taken as it is, up to maxHostTempo; otherwise the free-running tempo is held
    // to 20..999 and a non-finite value falls back to 120.
    if (followsHost && std::isfinite (transport.bpm) && transport.bpm > 0.0)
        bpm = std::min (transport.bpm, maxHostTempo);
    else
        bpm = std::isfinite (transport.bpm) ? std::clamp (transport.bpm, 20.0, 999.0) : 120.0;

    // Not following the host, the block continues from the engine's own position, advanced below.
    double p0 = position;
    if (followsHost)
        p0 = position = transport.ppqPosition;

    const bool hasSidechain = sidechain != nullptr && sidechainChannels > 0;
    float* left = workBuffer.getWritePointer (0);
    float* right = workBuffer.getWritePointer (1);
    float* detectorRow = modRows[ModRow::detector];
    int cursor = 0;

    for (int offset = 0; offset < numSamples; offset += maxChunk)
    {
        const int n = std::min (numSamples - offset, maxChunk);
        const float* inL = channels[0] + offset;
        // A mono input feeds both sides.
        const float* inR = channels[numChannels > 1 ? 1 : 0] + offset;
        std::copy (inL, inL + n, left);
        std::copy (inR, inR + n, right);

        if (hasSidechain)
        {
            const float* scL = sidechain[0] + offset;
            const float* scR = sidechain[sidechainChannels > 1 ? 1 : 0] + offset;
            for (int i = 0; i < n; ++i)
                detectorRow[i] = 0.5f * (scL[i] + scR[i]);
        }
        else
        {
            for (int i = 0; i < n; ++i)
                detectorRow[i] = 0.5f * (left[i] + right[i]);
        }
        silenceNonFinite (detectorRow, n);

        // cursor carries across chunks, so each trigger event is taken only once per block.
        renderChunk (left, right, n, detectorRow, params, events, numEvents, offset, cursor, p0);

        if (numChannels >= 2)
        {
            std::copy (left, left + n, channels[0] + offset);
            std::copy (right, right + n, channels[1] + offset);
        }
        else
        {
            // A mono output gets the average of both sides.
            for (int i = 0; i < n; ++i)
                channels[0][offset + i] = 0.5f * (left[i] + right[i]);
        }
    }

    // Advances by beats per sample times the block length: 120 bpm at 48 kHz over 480 samples is
    // 0.02 beats.
    position = p0 + (bpm / 60.0 / sampleRate) * numSamples;
}

void AudioEngine::snapSmoothers (const EngineParams& params) noexcept
{
    firstChunk = false;
    cutoffSmoothed = params.cutoff;
    resonanceSmoothed = params.resonance;
    resonanceBSmoothed = params.resonanceB;
    driveSmoothed = params.drive;
    spacingSmoothed = params.spacing;
    vcaSmoothed = params.vcaDepth;
    // Cutoff 0.5 maps to note 76 before quantising.
    noteASmoothed = quantizePitch (params.cutoff * 120.0f + 16.0f, params.quantize, params.key, params.scale);
    ampGain = 1.0f - params.vcaDepth;
    pan = 0.0f;
    mixSmoothed = params.mix;
    outputGain = outputGainTarget (params.outputDb);
    // Note 76 gives 440 * 2^(7/12), about 659 Hz; the clamp keeps the tan argument below pi/2 at
    // any rate of at least 8 kHz.
    const float hz = std::clamp (440.0f * std::exp2 ((noteASmoothed - 69.0f) / 12.0f), 16.0f, 20000.0f);
    prevGA = prevGB = std::tan (juce::MathConstants<float>::pi * hz / (float) oversampledRate);
    prevGainL = prevGainR = 1.0f - params.vcaDepth;
}

void AudioEngine::renderChunk (float* left, float* right, int n, const float* detectorRow, const EngineParams& params,
                               const TriggerEvent* events, int numEvents, int offset, int& cursor, double blockStart) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // Written before the output stage runs, because dryIndex reads this chunk's samples when
        // the latency is shorter than the chunk.
        dryRingL[(size_t) ((dryWritePos + i) & dryRingMask)] = left[i];
        dryRingR[(size_t) ((dryWritePos + i) & dryRingMask)] = right[i];
    }

    const double beatsPerSample = bpm / 60.0 / sampleRate;
    cc.c20 = smoothingCoef (sampleRate, 0.02f);
    cc.c08 = smoothingCoef (sampleRate, 0.0008f);
    prepareLaneChunk (params);
    prepareControlChunk (params);

    // Runs after the chunk preparation, so the snapped values come from the same parameters the
    // control phase uses.
    if (firstChunk)
        snapSmoothers (params);

    runControlPhase (n, { offset, beatsPerSample, blockStart }, detectorRow, params, events, numEvents, cursor);

    readout.filterEnvLevel.store (filterEnv.output(), std::memory_order_relaxed);
    readout.ampEnvLevel.store (ampEnv.output(), std::memory_order_relaxed);
    // The editor sees the last sample of each row.
    readout.cutoffNoteA.store (modRows[ModRow::noteA][n - 1], std::memory_order_relaxed);
    readout.cutoffNoteB.store (modRows[ModRow::noteB][n - 1], std::memory_order_relaxed);
    readout.resonanceA.store (modRows[ModRow::resonanceA][n - 1], std::memory_order_relaxed);
    readout.resonanceB.store (modRows[ModRow::resonanceB][n - 1], std::memory_order_relaxed);

    if (params.circuit != lastCircuit)
    {
        // Only a real change clears the filters and fades the wet signal back in; the state of one
        // circuit means nothing to another.
        if (lastCircuit >= 0)
        {
            for (auto& f : filters)
                clearFilterState (f);
            fadeCounter = 0;
        }
        lastCircuit = params.circuit;
    }

    runFilterPass (n, params);
    // Placed before the output stage, so a fade started by the recovery already applies to this
    // chunk.
    recoverFromNonFinite (left, right, n);
    runOutputStage (left, right, n, params);

    // Advanced last, because dryIndex during the output stage counts from the chunk's start
    // position.
    dryWritePos = (dryWritePos + n) & dryRingMask;
    readout.outputLevel.store (std::sqrt (std::max (meterPower, 0.0f)), std::memory_order_relaxed);
}

bool AudioEngine::recoverFromNonFinite (float* left, float* right, int n) noexcept
{
    float s = 0.0f;
    for (int i = 0; i < n; ++i)
        s += left[i] + right[i];

    // As in silenceNonFinite, one sum reveals any infinity or NaN in the chunk without testing
    // each sample.
    bool bad = ! std::isfinite (s);
    for (int f = 0; f < 4 && ! bad; ++f)
    {
        float sum = 0.0f;
        for (float v : filters[f].state)
            sum += v;
        bad = ! std::isfinite (sum);
    }

    if (! bad)
        return false;

    for (auto& f : filters)
        clearFilterState (f);
    // Clears the oversampler's filters too, which may still hold the non-finite values.
    oversampler->reset();
    std::fill (left, left + n, 0.0f);
    std::fill (right, right + n, 0.0f);
    fadeCounter = 0;
    return true;
}

void AudioEngine::runOutputStage (float* left, float* right, int n, const EngineParams& params) noexcept
{
    const float target = outputGainTarget (params.outputDb);
    // Meter smoothing with a 0.12 s time constant, against 0.02 s for the gains.
    const float cm = smoothingCoef (sampleRate, 0.12f);
    const float c20 = cc.c20;

    // Settled on their targets, the mix and the output gain no longer move.
    const bool gainsHold = holdsStill (mixSmoothed, params.mix, c20) && holdsStill (outputGain, target, c20);

    for (int i = 0; i < n; ++i)
    {
        if (! gainsHold)
        {
            mixSmoothed += (params.mix - mixSmoothed) * c20;
            outputGain += (target - outputGain) * c20;
        }

        float f = 1.0f;
        if (fadeCounter < fadeLength)
            f = (float) fadeCounter++ / (float) fadeLength;

        const float wL = softLimit (f * left[i]);
        const float wR = softLimit (f * right[i]);

        const auto k = dryIndex (i);
        const float dL = dryRingL[k], dR = dryRingR[k];

        // Linear mix: 0 gives the delayed dry input alone, 1 the limited wet signal.
        left[i] = (dL + (wL - dL) * mixSmoothed) * outputGain;
        right[i] = (dR + (wR - dR) * mixSmoothed) * outputGain;
    }

    // Also runs while bypassAmount is still falling back to 0 after bypass was switched off.
    if (bypassed || bypassAmount > 0.0f)
        crossfadeToBypass (left, right, n);

    // The meter tracks the mean power of both channels; renderChunk publishes its square root.
    for (int i = 0; i < n; ++i)
        meterPower += ((right[i] * right[i] + left[i] * left[i]) * 0.5f - meterPower) * cm;

    // Non-finite input reaches the output through the dry path; the meter starts again.
    if (! std::isfinite (meterPower))
        meterPower = 0.0f;
}

void AudioEngine::crossfadeToBypass (float* left, float* right, int n) noexcept
{
    // The per-sample step crosses 0..1 in 20 ms, e.g. 960 samples at 48 kHz.
    const auto step = (float) (1.0 / (0.02 * sampleRate));

    for (int i = 0; i < n; ++i)
    {
        // Moves one step per sample toward 1 while bypassed and toward 0 otherwise, clamped at
        // both ends.
        bypassAmount = bypassed ? std::min (bypassAmount + step, 1.0f) : std::max (bypassAmount - step, 0.0f);

        const auto k = dryIndex (i);
        const float dL = dryRingL[k], dR = dryRingR[k];

        // Fully bypassed, the delayed input passes exactly as it came.
        if (bypassAmount >= 1.0f)
        {
            left[i] = dL;
            right[i] = dR;
        }
        else
        {
            left[i] += (dL - left[i]) * bypassAmount;
            right[i] += (dR - right[i]) * bypassAmount;
        }
    }
}
