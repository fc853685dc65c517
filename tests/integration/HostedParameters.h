#pragma once

#include "PluginHost.h"
#include "processor/OrluneProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Sets one of a hosted instance's parameters by the plug-in's own ID and plain value. The
// host sees only normalised values under numeric IDs, so the plug-in's code linked into
// the tests supplies the index and the range; the host lists the parameters in the same order.
inline bool setHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& id, float plainValue)
{
    OrluneProcessor reference;
    const auto& own = reference.getParameters();
    auto hosted = orlune::host::automatableParameters (plugin);
    hosted.erase (std::remove (hosted.begin(), hosted.end(), plugin.getBypassParameter()), hosted.end());

    for (int i = 0; i < own.size() && (size_t) i < hosted.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (own[i]);
        if (ranged == nullptr || ranged->getParameterID() != id)
            continue;
        if (hosted[(size_t) i]->getName (64) != ranged->getName (64))
            return false;

        hosted[(size_t) i]->setValueNotifyingHost (ranged->convertTo0to1 (plainValue));
        return true;
    }
    return false;
}
