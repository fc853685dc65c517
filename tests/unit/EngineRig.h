#pragma once

#include "engine/AudioEngine.h"
#include "engine/Pattern.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

// Drives an AudioEngine through process() and records what the control phase did:
// every modulation row per sample and both envelopes after every block.
class EngineRig
{
public:
    AudioEngine engine;
    Pattern pattern;
    EngineParams params;
    double bpm = 120.0;

    // Input signals by absolute sample index; the side-chain is only passed when set.
    std::function<float (int64_t)> input;
    std::function<float (int64_t)> sidechain;

    std::array<std::vector<float>, 7> rows;
    std::vector<EnvelopeState> filterStates, ampStates;
    int64_t samplesDone = 0;

    explicit EngineRig (double sampleRate = 48000.0)
    {
        resetPattern (pattern);
        engine.pattern = &pattern;
        engine.prepare (sampleRate);
        params.circuit = 0;
    }

    // The next block starts at this song position; afterwards the engine runs on by itself.
    void jumpTo (double ppq)
    {
        pendingJump = true;
        jumpPosition = ppq;
    }

    // Renders n samples in blocks; event offsets count from the start of this call.
    void render (int n, const std::vector<TriggerEvent>& events = {}, int blockSize = AudioEngine::maxChunk)
    {
        left.resize ((size_t) blockSize);
        right.resize ((size_t) blockSize);
        scL.resize ((size_t) blockSize);
        size_t nextEvent = 0;

        for (int start = 0; start < n; start += blockSize)
        {
            const int len = std::min (blockSize, n - start);
            for (int i = 0; i < len; ++i)
            {
                const int64_t s = samplesDone + i;
                left[(size_t) i] = right[(size_t) i] = input ? input (s) : 0.0f;
                scL[(size_t) i] = sidechain ? sidechain (s) : 0.0f;
            }

            blockEvents.clear();
            while (nextEvent < events.size() && events[nextEvent].sampleOffset < start + len)
            {
                TriggerEvent e = events[nextEvent++];
                e.sampleOffset -= start;
                blockEvents.push_back (e);
            }

            TransportInfo transport;
            transport.bpm = bpm;
            transport.playing = pendingJump;
            transport.ppqPosition = jumpPosition;
            pendingJump = false;

            float* channels[2] = { left.data(), right.data() };
            const float* sc[1] = { scL.data() };
            engine.process (channels, 2, len, sidechain ? sc : nullptr, sidechain ? 1 : 0, transport, params,
                            blockEvents.data(), (int) blockEvents.size());

            for (int r = 0; r < 7; ++r)
            {
                const float* row = engine.modulationRow (r);
                rows[(size_t) r].insert (rows[(size_t) r].end(), row, row + len);
            }
            filterStates.push_back (engine.filterEnvelope());
            ampStates.push_back (engine.ampEnvelope());
            samplesDone += len;
        }
    }

    // One block per sample, so the envelope records hold the state after every sample.
    void renderPerSample (int n, const std::vector<TriggerEvent>& events = {}) { render (n, events, 1); }

    void clearRecords()
    {
        for (auto& r : rows)
            r.clear();
        filterStates.clear();
        ampStates.clear();
    }

    float lastRow (int row) const { return rows[(size_t) row].back(); }

    static TriggerEvent noteOn (int offset, float velocity = 1.0f) { return { offset, true, velocity }; }
    static TriggerEvent noteOff (int offset) { return { offset, false, 0.0f }; }

private:
    std::vector<float> left, right, scL;
    std::vector<TriggerEvent> blockEvents;
    bool pendingJump = false;
    double jumpPosition = 0.0;
};
