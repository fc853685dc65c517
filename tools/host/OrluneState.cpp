#include "OrluneState.h"
#include "PluginHost.h"

#include "processor/OrluneProcessor.h"

namespace orlune::host
{
bool restoreHostState (OrluneProcessor& processor, const juce::MemoryBlock& hostState)
{
    const auto chunk = unwrapComponentState (hostState);
    if (! chunk)
        return false;

    // The processor counts every state it accepts; a chunk it ignores leaves the count alone.
    const int changes = processor.stateChangeCount.load();
    processor.setStateInformation (chunk->getData(), (int) chunk->getSize());
    return processor.stateChangeCount.load() != changes;
}

bool isOrluneHostState (const juce::MemoryBlock& hostState)
{
    OrluneProcessor scratch;
    return restoreHostState (scratch, hostState);
}
} // namespace orlune::host
