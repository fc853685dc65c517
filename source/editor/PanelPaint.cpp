#include "editor/Assets.h"
#include "editor/Panel.h"

namespace ol::ui
{
void paintPanelFace (juce::Graphics& g, const juce::Image& face, juce::Rectangle<float> area)
{
    // The panel is opaque: fill first, so a missing face never leaves stale pixels.
    g.setColour (Palette::background);
    g.fillRect (area);

    if (face.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (face, area, juce::RectanglePlacement::stretchToFit);
    }
}

void Panel::paint (juce::Graphics& g)
{
    paintPanelFace (g, faceImage, getLocalBounds().toFloat());
}
} // namespace ol::ui
