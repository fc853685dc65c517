#pragma once

#include "engine/EngineTypes.h"
#include "engine/Envelope.h"
#include "engine/FilterCircuits.h"
#include "engine/SequencerLanes.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <memory>
#include <vector>

struct Pattern;

// Per-sample modulation rows of one chunk.
enum ModRow : int
{
    noteA = 0,
    noteB,
    resonanceA,
    resonanceB,
    drive,
    gainL,
    gainR,
    detector,
    numModRows
};

// The sums the modulation sources add into, per sample, before the rows are written.
struct ModulationSum
{
    float cut = 0.0f;    // cutoff note of filter A
    float spc = 0.0f;    // spacing of filter B in semitones
    float resOff = 0.0f; // resonance offset
    float drvOff = 0.0f; // drive offset
    float lvl = 1.0f;    // level factor
    float panSum = 0.0f; // pan -1..1
};

// The plug-in's signal path: a per-sample control phase, a 2x oversampled
// filter pass and an output stage, in chunks of at most 128 samples.
class AudioEngine
{
public:
    static constexpr int maxChunk = 128;

    EngineReadout readout;
    const Pattern* pattern = nullptr;
    double sampleRate = 48000.0;
    double oversampledRate = 96000.0;
    int latencySamples = 0;
    float acidDcCoef = 0.0035f;
    float combDampCoef = 0.55f;
    float combDcCoef = 0.004f;

    // The latency prepare() will find, in whole host samples: the oversampler's
    // filters delay by the same number of samples at every rate.
    static int oversamplerLatency();

    void prepare (double newSampleRate);
    void reset() noexcept;
    // Bypassed, the output crossfades in 20 ms to the input delayed by the latency, so
    // switching shifts nothing in time and does not click; the engine runs on meanwhile.
    void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }

    void process (float* const* channels, int numChannels, int numSamples,
                  const float* const* sidechain, int sidechainChannels,
                  const TransportInfo& transport, const EngineParams& params,
                  const TriggerEvent* events, int numEvents) noexcept;

    void computeFilterCoeffs (FilterCoeffs& out, float note, float resonance, int type, const EngineParams& params) const noexcept;

    // State the tests and the editor may look at.
    const FilterState& filterState (int index) const noexcept { return filters[index]; }
    FilterState& filterStateForTesting (int index) noexcept { return filters[index]; }
    const EnvelopeState& filterEnvelope() const noexcept { return filterEnv; }
    const EnvelopeState& ampEnvelope() const noexcept { return ampEnv; }
    const LaneState& laneState (int lane) const noexcept { return lanes[lane]; }
    double songPosition() const noexcept { return position; }
    double tempo() const noexcept { return bpm; }
    int heldNoteCount() const noexcept { return heldNotes; }
    const float* modulationRow (int row) const noexcept { return modRows[row]; }

private:
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::AudioBuffer<float> workBuffer;
    std::vector<float> dryRingL, dryRingR;
    int dryRingMask = 0;
    int dryWritePos = 0;
    float modRows[numModRows][maxChunk] {};
    LaneState lanes[numEngineLanes];
    EnvelopeState filterEnv, ampEnv;
    int filterGateTimer = -1, ampGateTimer = -1;
    int heldNotes = 0;
    double position = 0.0;
    double bpm = 120.0;
    int64_t driftSampleCount = 0;
    double lfoPhase[2] {};
    int lfoCycle[2] {};
    float lfoOut[2] {};
    float follower = 0.0f, fastLevel = 0.0f, slowLevel = 0.0f;
    int hitHoldoff = 0;
    float cutoffSmoothed = 0.62f, resonanceSmoothed = 0.25f, resonanceBSmoothed = 0.25f;
    float driveSmoothed = 0.0f, spacingSmoothed = 12.0f, vcaSmoothed = 0.0f;
    float noteASmoothed = 60.0f, noteBSmoothed = 72.0f;
    float ampGain = 1.0f, pan = 0.0f;
    CachedPitchQuantizer baseNoteQuantizer, laneQuantizer[numEngineLanes];
    float mixSmoothed = 1.0f, outputGain = 1.0f;
    float prevGA = 0.1f, prevGB = 0.1f;
    float prevGainL = 1.0f, prevGainR = 1.0f;
    bool firstChunk = true;
    FilterState filters[4];
    int lastCircuit = -1;
    int fadeCounter = 0;
    float meterPower = 0.0f;
    bool bypassed = false;
    float bypassAmount = 0.0f; // 0 processed .. 1 the delayed input alone

    // Per-chunk constants of the control phase.
    struct ControlConstants
    {
        float c20 = 0.0f, c08 = 0.0f;
        float hitRatio = 0.0f, hitFloor = 0.0f;
        float followerUp = 0.0f, followerDown = 0.0f;
        float fastUp = 0.0f, fastDown = 0.0f;
        float slowUp = 0.0f, slowDown = 0.0f;
        int hitHoldoffSamples = 0, hitGateSamples = 0;
        double lfoSyncLength[2] {};
        double lfoSyncRate[2] {}; // 1 / lfoSyncLength when that is exact, else 0 (divide instead)
        double lfoFreeIncrement[2] {};
        float lfoSmoothCoef = 0.0f;
        double driftIncrement = 0.0;
        uint32_t seed = 1;
    };
    ControlConstants cc;

    void renderChunk (float* left, float* right, int n, const float* detectorRow, const EngineParams& params,
                      const TriggerEvent* events, int numEvents, int offset, int& cursor, double blockStart) noexcept;
    void snapSmoothers (const EngineParams& params) noexcept;
    void runFilterPass (int n, const EngineParams& params) noexcept;
    template <int circuit, bool everyField>
    void filterCoeffsOf (FilterCoeffs& out, float note, float resonance, int type) const noexcept;
    bool recoverFromNonFinite (float* left, float* right, int n) noexcept;
    void runOutputStage (float* left, float* right, int n, const EngineParams& params) noexcept;
    void crossfadeToBypass (float* left, float* right, int n) noexcept;
    size_t dryIndex (int i) const noexcept { return (size_t) ((i - latencySamples + dryWritePos) & dryRingMask); }

    // The song position in beats of each sample of a chunk.
    struct ChunkClock
    {
        int offset = 0; // of the chunk in its block
        double beatsPerSample = 0.0;
        double blockStart = 0.0;

        double at (int i) const noexcept { return (offset + i) * beatsPerSample + blockStart + 1e-9; }
    };

    // Sequencer lanes (SequencerLanes.cpp). The lane phase runs only on the samples
    // where it changes something; nextLaneEvent finds the next one from a sample on
    // (n when there is none in the chunk).
    void prepareLaneChunk (const EngineParams& params) noexcept;
    int nextLaneEvent (int lane, int from, int n, const ChunkClock& clock, const EngineParams& params) const noexcept;
    void runLanePhase (int lane, double t, const EngineParams& params) noexcept;
    void advanceLaneStep (int lane, int64_t stepNumber, double stepLength, const EngineParams& params) noexcept;
    void laneGateOn (int lane, const EngineParams& params, float velocity) noexcept;
    void laneGateOff (int lane, const EngineParams& params) noexcept;

    // Triggers, followers, envelopes, LFOs, smoothers and the modulation sum with the
    // lanes' contributions (Modulation.cpp). The control phase runs them sample by
    // sample with the lane phase and writes the modulation rows.
    void prepareControlChunk (const EngineParams& params) noexcept;
    void runControlPhase (int n, const ChunkClock& clock, const float* detectorRow, const EngineParams& params,
                          const TriggerEvent* events, int numEvents, int& cursor) noexcept;
    void applyNoteEvent (const TriggerEvent& event) noexcept;
    struct HeldSources;
    HeldSources findHeldSources (int n, const int* laneEvent, const EngineParams& params) noexcept;
    float baseNote (const EngineParams& params) noexcept;
    void runDetectorAndEnvelopes (float detectorSample, const EngineParams& params) noexcept;
    void writeModulationRows (int i, double t, const EngineParams& params, const HeldSources& held) noexcept;
};
