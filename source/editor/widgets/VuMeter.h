#pragma once

#include "editor/DeviceLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class OrluneProcessor;

namespace ol::ui
{
// The output level meter's needle under its glass; the dial is part of the panel face.
// The panel's timer moves the needle (vuNeedleMove) and repaints; the meter only draws.
class VuMeter : public juce::Component
{
public:
    explicit VuMeter (OrluneProcessor& processor);
    ~VuMeter() override;

    void paint (juce::Graphics&) override;

    // Needle position on the scale, -0.04 to 1.03 (vuPosition).
    float position = 0.0f;

private:
    OrluneProcessor& processor;  // kept for the panel's symmetry; the needle reads nothing
    juce::Image glassImage;
    DeviceLayer glass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuMeter)
};
} // namespace ol::ui
