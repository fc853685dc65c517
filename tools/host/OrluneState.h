#pragma once

#include <juce_core/juce_core.h>

class OrluneProcessor;

namespace orlune::host
{
// Restores a host state (the form PluginHost::getState writes) into a processor built in
// this process. False when the processor took nothing from it: the data is no host state,
// or the chunk inside is another plug-in's or malformed.
bool restoreHostState (OrluneProcessor& processor, const juce::MemoryBlock& hostState);

// Whether Orlune itself would take the chunk inside a host state, decided by a processor
// built in this process, since a hosted instance does not say whether it took a state.
bool isOrluneHostState (const juce::MemoryBlock& hostState);
} // namespace orlune::host
