#include "editor/Assets.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"

namespace ol::ui
{
void paintPanelFace (juce::Graphics& g, const juce::Image& face, juce::Rectangle<float> area)
{
    // The panel is opaque: fill first, so a missing face never leaves stale pixels.
    g.setColour (Palette::background);
    g.fillRect (area);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (face.isValid())
        g.drawImage (face, area, juce::RectanglePlacement::stretchToFit);
}

void Panel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    paintPanelFace (g, faceImage, area);

    if (faceArt.isValid())
        g.drawImage (faceArt, area, juce::RectanglePlacement::stretchToFit);

    // The POWER lamp is always lit.
    drawHalfSize (g, lampOnImage, { (float) powerLampX, (float) powerLampY }, 1.0f);
}
} // namespace ol::ui
