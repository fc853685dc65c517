/*
 * Serves program counts and names from the linked factory table and builds each program's host
 * state from an in-process processor.
 */
#include "ProgramState.h"
#include "PluginHost.h"

#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

namespace orlune::host
{
int numPrograms() noexcept
{
    return numFactoryPrograms;
}

juce::String programName (int index)
{
    jassert (index >= 0 && index < numFactoryPrograms);
    return factoryPrograms()[index].name;
}

juce::MemoryBlock makeProgramState (int index)
{
    jassert (index >= 0 && index < numFactoryPrograms);

    // Fresh each call, so earlier calls leave nothing in the chunk.
    OrluneProcessor processor;
    processor.applyPreset (index);

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return wrapComponentState (chunk);
}
} // namespace orlune::host
