#pragma once

#include "engine/Pattern.h"

#include <juce_core/juce_core.h>

// The DICE rules, apart from the processor so that a roll can be replayed from a seed.

// Seed of a roll: the roll's number (from 1) spreads rolls within one millisecond apart.
juce::int64 diceSeed (int rollNumber, juce::uint32 millisecondCounter) noexcept;

// Rewrites all 32 steps of one layer (0..5) of a lane under that layer's rule,
// drawing from the generator in a fixed order, so a seed always yields the same layer.
void rollLayer (PatternLane& lane, int layer, juce::Random& random) noexcept;
