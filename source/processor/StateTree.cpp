#include "processor/OrluneProcessor.h"

// Placeholder state: the parameter tree alone, until the full state tree is in.

juce::ValueTree OrluneProcessor::buildStateTree()
{
    return parameters.copyState();
}

void OrluneProcessor::applyStateTree (const juce::ValueTree& tree)
{
    if (tree.hasType (parameters.state.getType()))
        parameters.replaceState (tree);
    stateChangeCount.fetch_add (1);
}

void OrluneProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = buildStateTree().createXml())
        copyXmlToBinary (*xml, destData);
}

void OrluneProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        applyStateTree (juce::ValueTree::fromXml (*xml));
}
