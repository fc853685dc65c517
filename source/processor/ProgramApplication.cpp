#include "processor/ProgramApplication.h"

#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

#include <algorithm>

void setParameterFromPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                                 float plainValue)
{
    // convertTo0to1 snaps to the range first: limits, and whole values for choices, counts and switches.
    if (auto* p = parameters.getParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

void OrluneProcessor::applyPreset (int index)
{
    index = std::clamp (index, 0, numFactoryPrograms - 1);

    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            ranged->setValueNotifyingHost (ranged->getDefaultValue());

    resetPattern (pattern);

    // What the builder writes through; lives only for the builder call and owns nothing.
    struct Target final : ol::PresetTarget
    {
        explicit Target (juce::AudioProcessorValueTreeState& tree) : parameters (tree) {}

        void setParameter (const juce::String& id, float plainValue) override
        {
            setParameterFromPlainValue (parameters, id, plainValue);
        }

        juce::AudioProcessorValueTreeState& parameters;
    };

    Target target (parameters);
    target.pattern = &pattern;
    const auto& program = factoryPrograms()[index];
    program.build (target);

    presetIndex = index;
    presetName = juce::String (program.name);
    selectedLane.store (0);
    editLayer.store (0);
    stepPage.store (0);
    stateChangeCount.fetch_add (1);
}
