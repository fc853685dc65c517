#pragma once

#include "PluginHost.h"

#include <optional>

namespace orlune::host
{
// Parses "note:seconds:velocity[:lengthSeconds],..." (note 0-127, velocity 1-127, length
// 0.1 s when left out) into note events at sampleRate. Returns nothing, with a reason in
// error, for any malformed entry.
std::optional<std::vector<NoteEvent>> parseNotes (const juce::String& text, double sampleRate, juce::String& error);
} // namespace orlune::host
