#pragma once

#include <atomic>

// The step data of the four sequencer lanes. Shared without a lock between the
// message thread (writers, one element at a time) and the audio thread (relaxed
// reads when a lane decides a step), so every element is its own atomic.

constexpr int numLanes = 4;
constexpr int numLayers = 6;
constexpr int numSteps = 32;

enum PatternLayer : int
{
    value = 0,
    glide,
    chance,
    ratchet,
    velocity,
    cycle
};

inline constexpr float layerDefaults[numLayers] = { 0.5f, 0.0f, 1.0f, 0.0f, 0.75f, 0.0f };

inline constexpr int cycleLengths[10] = { 1, 2, 2, 3, 3, 3, 4, 4, 4, 4 };
inline constexpr int cyclePasses[10] = { 1, 1, 2, 1, 2, 3, 1, 2, 3, 4 };

// Editor name of a layer: a negative index gives "VALUE", anything above 5 the last name.
const char* layerName (int layer) noexcept;

struct PatternLane
{
    std::atomic<float> layers[numLayers][numSteps] {};
    std::atomic<bool> stepOn[numSteps] {};
};

struct Pattern
{
    PatternLane lanes[numLanes];
    std::atomic<int> seed { 1 };
};

// Every layer to its default, every step on, seed 1.
void resetPattern (Pattern& pattern) noexcept;

// Hits of a step from its RATCHET value (1..4) and cycle index from its CYCLE value (0..9).
int ratchetHits (float ratchetValue) noexcept;
int cycleIndex (float cycleValue) noexcept;
