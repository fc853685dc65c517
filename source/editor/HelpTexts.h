#pragma once

#include <juce_core/juce_core.h>

namespace ol::ui
{
// The help panel's sentence for a help key ("cutoff", "layer3", "tempo"); the empty
// string, never null, for a key the table lacks. Keys compare exactly, case included.
const char* helpText (const juce::String& key);

// What the help panel says when the mouse is over nothing that has help.
inline constexpr const char* defaultHelpSentence =
    "Point at any control to see what it does. Drag knobs up and down; double-click to reset.";

// Names of the ten synced LFO rates, slowest first, in the order of the engine's beat table.
const juce::StringArray& lfoSyncNames();
} // namespace ol::ui
