#include "engine/AudioEngine.h"

#include <algorithm>

// Placeholder lanes: they keep their step length and contribute nothing until
// the sequencer is in.

void AudioEngine::prepareLaneChunk (const EngineParams& params) noexcept
{
    for (int lane = 0; lane < numEngineLanes; ++lane)
        lanes[lane].stepBeats = stepRateBeats[std::clamp (params.lanes[lane].rate, 0, 7)];
}

void AudioEngine::runLanePhase (int, double, const EngineParams&) noexcept {}

void AudioEngine::advanceLaneStep (int, int64_t, double, const EngineParams&) noexcept {}

void AudioEngine::laneGateOn (int, const EngineParams&, float) noexcept {}

void AudioEngine::laneGateOff (int, const EngineParams&) noexcept {}

void AudioEngine::addLaneContribution (int, float, const EngineParams&, ModulationSum&) noexcept {}
