#include "processor/OrluneProcessor.h"

// Placeholder user presets: the folder is known, files are not written yet.

juce::File OrluneProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tessaloom")
        .getChildFile ("Orlune")
        .getChildFile ("Presets");
}

bool OrluneProcessor::saveUserPreset (const juce::String&)
{
    return false;
}

bool OrluneProcessor::loadUserPreset (const juce::File&)
{
    return false;
}
