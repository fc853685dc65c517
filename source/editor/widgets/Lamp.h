#pragma once

#include "editor/DeviceLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ol::ui
{
// A red LED: the lit image laid over the dark one at the lamp's brightness. It takes no
// mouse clicks, so the control beneath it gets them.
class Lamp : public juce::Component
{
public:
    Lamp();
    ~Lamp() override = default;

    // Clamped to 0..1; a change of 0.02 or less is not drawn, except a fade to exactly 0.
    void setBrightness (float b);
    float getBrightness() const noexcept { return brightness; }

    void paint (juce::Graphics&) override;

private:
    juce::Image onImage, offImage;
    DeviceLayer on, off;  // the two images as the screen shows them, made once per scale
    float brightness = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lamp)
};
} // namespace ol::ui
