#pragma once

#include "processor/PresetTarget.h"

#include <initializer_list>

// The calls the factory program builders share. Lanes are 0..3, LFOs 0..1, layers
// PatternLayer indices; every list is non-empty and repeats over the 32 steps.

// Destination, depth, step rate, step count and direction of one lane.
void setLane (ol::PresetTarget& target, int lane, int destination, float depth, int rate, int steps, int direction);

// Only the listed destinations of the LFO are switched on (entries limited to 0..5).
void setLfoDestinations (ol::PresetTarget& target, int lfo, std::initializer_list<int> destinations);

// Lane 1's filter envelope trigger as given, its amp envelope trigger off.
void setLaneTriggers (ol::PresetTarget& target, bool filterEnvelope);

// Writes one layer of a lane, each value limited to 0..1.
void setLaneLayer (ol::PresetTarget& target, int lane, std::initializer_list<float> values, int layer);

// Lane 1's RATCHET layer from repeat counts 1..4.
void setRatchets (ol::PresetTarget& target, std::initializer_list<int> counts);

// A lane's CYCLE layer from cycle rule indices 0..9.
void setCycles (ol::PresetTarget& target, int lane, std::initializer_list<int> indices);

// Lane 1's step-on flags from a string where 'x' is on and anything else off.
void setStepsOn (ol::PresetTarget& target, const char* steps);
