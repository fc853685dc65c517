/*
 * Draws an LED by laying its lit image over its dark one at the current brightness, through two
 * cached device layers. setBrightness asks for a repaint only when the rules report a visible
 * change.
 */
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
    // Lamps flash on every beat: each flash is two copies rather than two resamplings.
    const auto centre = getLocalBounds().toFloat().getCentre();
    // Passing the physical pixel scale ties each layer to the resolution it is shown at. The dark
    // layer is drawn opaque, then the lit one over it at the brightness.
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    off.prepare (getLocalBounds(), pixelScale, [&] (juce::Graphics& layer) { drawHalfSize (layer, offImage, centre, 1.0f); });
    on.prepare (getLocalBounds(), pixelScale, [&] (juce::Graphics& layer) { drawHalfSize (layer, onImage, centre, 1.0f); });
    off.drawTo (g);
    on.drawTo (g, brightness);
}
} // namespace ol::ui
