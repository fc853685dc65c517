#include "editor/widgets/Lamp.h"
#include "editor/Assets.h"
#include "editor/widgets/IndicatorRules.h"

namespace ol::ui
{
Lamp::Lamp() : onImage (loadImage ("led_on")), offImage (loadImage ("led_off"))
{
    setInterceptsMouseClicks (false, false);
}

void Lamp::setBrightness (float b)
{
    if (const auto changed = rules::lampBrightnessChange (brightness, b))
    {
        brightness = *changed;
        repaint();
    }
}

void Lamp::paint (juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    drawHalfSize (g, offImage, centre, 1.0f);
    drawHalfSize (g, onImage, centre, brightness);
}
} // namespace ol::ui
