#pragma once

#include "processor/OrluneProcessor.h"

// Moves every parameter, pattern value, step flag, the seed, the program identity and the
// editor's selections away from a fresh processor's, so a round trip has everything to lose.
inline void scrambleState (OrluneProcessor& p, juce::Random& random)
{
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (random.nextFloat());

    for (auto& lane : p.pattern.lanes)
    {
        for (auto& layer : lane.layers)
            for (auto& v : layer)
                v.store (random.nextFloat());
        for (auto& on : lane.stepOn)
            on.store (random.nextBool());
    }

    p.pattern.seed.store (987654321);
    p.presetName = "Round Trip";
    p.presetIndex = 17;
    p.selectedLane.store (2);
    p.editLayer.store (4);
    p.stepPage.store (1);
}
