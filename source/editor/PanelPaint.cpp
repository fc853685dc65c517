#include "editor/Assets.h"
#include "editor/ImageReduction.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"

namespace ol::ui
{
void paintPanelFace (juce::Graphics& g, const juce::Image& face, const juce::Image& art, juce::Rectangle<float> area)
{
    // The panel is opaque: fill first, so a missing face never leaves stale pixels.
    g.setColour (Palette::background);
    g.fillRect (area);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    for (const auto* image : { &face, &art })
        if (image->isValid())
            drawImageReduced (g, *image, area);
}

void Panel::paint (juce::Graphics& g)
{
    paintBackdrop (g);

    // The POWER lamp is always lit.
    drawHalfSize (g, lampOnImage, { (float) powerLampX, (float) powerLampY }, 1.0f);
}

void Panel::paintBackdrop (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    // Filtering the two 2720 x 1600 images down to the screen is most of the cost of a
    // repaint, and every tick repaints the response display over them: do it once for the
    // scale the panel is shown at and copy the result's pixels after that.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int width = juce::roundToInt ((float) panelWidth * scale), height = juce::roundToInt ((float) panelHeight * scale);
    const bool cacheable = width > 0 && height > 0 && width <= panelWidth * 4 && height <= panelHeight * 4;

    if (cacheable && (width != backdrop.getWidth() || height != backdrop.getHeight()))
    {
        backdrop = juce::Image (juce::Image::RGB, width, height, false);
        juce::Graphics bg (backdrop);
        bg.addTransform (juce::AffineTransform::scale ((float) width / (float) panelWidth, (float) height / (float) panelHeight));
        paintPanelFace (bg, faceImage, faceArt, area);
    }

    // Filled as a pattern rather than drawn as an image: JUCE clips a drawn image by
    // building an edge table over the whole image, a fill only over the areas repainted.
    if (cacheable)
    {
        g.setFillType (juce::FillType (backdrop, juce::AffineTransform::scale ((float) panelWidth / (float) width,
                                                                                (float) panelHeight / (float) height)));
        g.fillRect (getLocalBounds());
    }
    else
        paintPanelFace (g, faceImage, faceArt, area);
}
} // namespace ol::ui
