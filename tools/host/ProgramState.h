#pragma once

#include <juce_core/juce_core.h>

namespace orlune::host
{
int numPrograms() noexcept;
juce::String programName (int index);

// The state a host would hold for a fresh instance with factory program index applied,
// in the form PluginHost::setState takes. Built from the plug-in's code linked into the
// tool, since a hosted instance offers its programs only through its editor.
juce::MemoryBlock makeProgramState (int index);
} // namespace orlune::host
