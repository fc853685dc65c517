#pragma once

#include <cstdint>
#include <limits>

// Step lengths in beats, indexed by a lane's rate choice.
inline constexpr double stepRateBeats[8] = { 4.0, 2.0, 1.0, 0.5, 1.0 / 3.0, 0.25, 1.0 / 6.0, 0.125 };

struct LaneState
{
    int64_t stepNumber = std::numeric_limits<int64_t>::lowest();
    int ratchetIndex = 0;
    int ratchetCount = 1;
    bool gateOpen = false;
    bool ratchetGateOpen = false;
    float value = 0.0f;
    float glidedValue = 0.0f;
    float velocity = 1.0f;
    float glideCoef = 1.0f;
    double stepBeats = 0.25;
    double pairsPerBeat = 2.0; // 0.5 / stepBeats when that is exact, else 0 (divide instead)
};
