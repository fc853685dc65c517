#pragma once

#include "engine/Pattern.h"

#include <juce_data_structures/juce_data_structures.h>

// The saved state is one ValueTree: root "ORLUNE" holding the parameter tree and the
// step pattern. The host chunk and the user preset files both carry it as XML.

inline constexpr const char* stateTreeType = "ORLUNE";

// The "Pattern" tree: the seed, then one "Lane" child per lane with its six layers as
// texts of four-decimal numbers ("L0".."L5") and its step flags as 'x' / '.' ("on").
juce::ValueTree patternToTree (const Pattern& pattern);

// Resets the pattern, then fills it from a "Pattern" tree. Anything missing, malformed
// or out of range falls back to the defaults, so an invalid tree leaves a reset pattern.
void patternFromTree (Pattern& pattern, const juce::ValueTree& tree);
