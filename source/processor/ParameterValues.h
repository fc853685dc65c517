#pragma once

#include "engine/EngineTypes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Raw pointers to the current plain values of all 90 parameters, fetched once by
// ID so the audio thread never looks a parameter up by name.
struct ParameterValues
{
    struct Lfo
    {
        std::atomic<float>* rate = nullptr;
        std::atomic<float>* depth = nullptr;
        std::atomic<float>* sync = nullptr;
        std::atomic<float>* shape = nullptr;
        std::atomic<float>* destinations[numModDestinations] {};
    };

    struct Lane
    {
        std::atomic<float>* destination = nullptr;
        std::atomic<float>* depth = nullptr;
        std::atomic<float>* rate = nullptr;
        std::atomic<float>* steps = nullptr;
        std::atomic<float>* direction = nullptr;
        std::atomic<float>* swing = nullptr;
        std::atomic<float>* smooth = nullptr;
        std::atomic<float>* gate = nullptr;
        std::atomic<float>* triggerFilterEnv = nullptr;
        std::atomic<float>* triggerAmpEnv = nullptr;
    };

    std::atomic<float>* cutoff = nullptr;
    std::atomic<float>* resonance = nullptr;
    std::atomic<float>* drive = nullptr;
    std::atomic<float>* circuit = nullptr;
    std::atomic<float>* typeA = nullptr;
    std::atomic<float>* filterBOn = nullptr;
    std::atomic<float>* spacing = nullptr;
    std::atomic<float>* resonanceB = nullptr;
    std::atomic<float>* typeB = nullptr;
    std::atomic<float>* routing = nullptr;

    std::atomic<float>* filterAttack = nullptr;
    std::atomic<float>* filterDecay = nullptr;
    std::atomic<float>* filterSustain = nullptr;
    std::atomic<float>* filterRelease = nullptr;
    std::atomic<float>* filterEnvAmount = nullptr;
    std::atomic<float>* ampAttack = nullptr;
    std::atomic<float>* ampDecay = nullptr;
    std::atomic<float>* ampSustain = nullptr;
    std::atomic<float>* ampRelease = nullptr;
    std::atomic<float>* vcaDepth = nullptr;
    std::atomic<float>* accent = nullptr;
    std::atomic<float>* triggerSource = nullptr;
    std::atomic<float>* sensitivity = nullptr;
    std::atomic<float>* follow = nullptr;

    std::atomic<float>* drift = nullptr;
    std::atomic<float>* quantize = nullptr;
    std::atomic<float>* key = nullptr;
    std::atomic<float>* scale = nullptr;
    std::atomic<float>* mix = nullptr;
    std::atomic<float>* outputDb = nullptr;

    Lfo lfo[2];
    Lane lanes[numEngineLanes];

    // Fetches every pointer by ID; each ID exists in the layout.
    void fetch (juce::AudioProcessorValueTreeState& parameters);
};

// Copies the current values into the engine's snapshot: floats as they are,
// choices and counts rounded (halves away from zero), switches on above 0.5.
void updateEngineParams (const ParameterValues& values, EngineParams& out) noexcept;
