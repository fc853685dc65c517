/*
 * Draws a needle at the position field, which this class never sets, then the glass image through
 * a DeviceLayer prepared at the display's pixel scale. The needle is clipped to the bounds and
 * pivots below the bottom edge, so only its upper part shows.
 */
#include "editor/widgets/VuMeter.h"
#include "editor/Assets.h"
#include "editor/ImageReduction.h"

namespace ol::ui
{
VuMeter::VuMeter (OrluneProcessor& p) : processor (p), glassImage (loadImage ("vu_glass"))
{
    setInterceptsMouseClicks (false, false);
}

VuMeter::~VuMeter() = default;

void VuMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();

    g.saveState();
    g.reduceClipRegion (getLocalBounds());

    // -33 degrees at 0, upright at 0.5, +33 at 1, about a pivot below the meter's edge.
    const float angle = (position * 66.0f - 33.0f) * 0.0174532924f;
    // With the pivot 28 below the bottom and a 77-unit needle, position 0.5 puts the tip 49 units
    // above the bottom edge.
    const juce::Point<float> pivot (w * 0.5f, h + 28.0f);
    const juce::Point<float> tip (pivot.x + 77.0f * std::sin (angle), pivot.y - 77.0f * std::cos (angle));

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 56));
    // The shadow is the same line shifted down and right, drawn first so the needle covers it.
    g.drawLine ({ pivot.translated (2.0f, 2.5f), tip.translated (2.0f, 2.5f) }, 1.4f);
    g.setColour (Palette::needle);
    g.drawLine ({ pivot, tip }, 1.1f);

    // The clip is dropped before the glass is drawn.
    g.restoreState();

    if (glassImage.isValid())
    {
        glass.prepare (getLocalBounds(), g.getInternalContext().getPhysicalPixelScaleFactor(), [&] (juce::Graphics& layer)
        {
            drawImageReduced (layer, glassImage, { 0.0f, 0.0f, w, h });
        });
        glass.drawTo (g);
    }
}
} // namespace ol::ui
