#pragma once

#include "engine/EngineEnums.h"

#include <atomic>

// Host transport for one block, filled by the processor.
struct TransportInfo
{
    bool playing = false;
    double ppqPosition = 0.0; // song position in beats at the block start
    double bpm = 120.0;
};

// One MIDI-derived note trigger of the current block.
struct TriggerEvent
{
    int sampleOffset = 0;
    bool noteOn = false;
    float velocity = 1.0f; // 0..1 for a note-on, 0 for a note-off
    bool allNotesOff = false; // a host's panic: a note-off for every held note
};

struct LfoParams
{
    float rate = 0.45f;
    float depth = 0.0f;
    bool sync = true;
    int shape = 0;
    bool destinations[numModDestinations] = { true, false, false, false, false, false };
};

struct LaneParams
{
    int destination = 0;
    int rate = 5;
    int steps = 16;
    int direction = 0;
    float depth = 0.0f;
    float swing = 0.0f;
    float smooth = 0.0f;
    float gate = 0.5f;
    bool triggerFilterEnv = false;
    bool triggerAmpEnv = false;
};

// A plain per-block copy of all 90 parameters, in their plain (unnormalised) units.
struct EngineParams
{
    float cutoff = 0.5f;
    float resonance = 0.45f;
    float drive = 0.0f;
    int circuit = 1;
    int typeA = 0;
    bool filterBOn = false;
    float spacing = 12.0f;
    float resonanceB = 0.3f;
    int typeB = 0;
    int routing = 0;
    float filterAttack = 0.05f, filterDecay = 0.42f, filterSustain = 0.0f, filterRelease = 0.3f;
    float filterEnvAmount = 0.0f;
    float ampAttack = 0.03f, ampDecay = 0.5f, ampSustain = 1.0f, ampRelease = 0.2f;
    float vcaDepth = 0.0f;
    float accent = 0.5f;
    float sensitivity = 0.6f;
    float follow = 0.0f;
    int triggerSource = 0;
    LfoParams lfo[2];
    float drift = 0.0f;
    int quantize = 0;
    int key = 9;
    int scale = 1;
    float mix = 1.0f;
    float outputDb = 0.0f;
    LaneParams lanes[4];
};

constexpr int numEngineLanes = 4;

// Values the engine publishes for the editor. Written only on the audio thread
// with relaxed stores (and atomic increments for the step counters).
struct EngineReadout
{
    std::atomic<float> cutoffNoteA { 60.0f };
    std::atomic<float> cutoffNoteB { 72.0f };
    std::atomic<float> resonanceA { 0.0f };
    std::atomic<float> resonanceB { 0.0f };
    std::atomic<float> outputLevel { 0.0f };
    std::atomic<float> filterEnvLevel { 0.0f };
    std::atomic<float> ampEnvLevel { 0.0f };
    std::atomic<int> laneStep[numEngineLanes] {};
    std::atomic<int> laneStepCount[numEngineLanes] {};
};
