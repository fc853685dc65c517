// TEMPORARY on this branch only: stands in for the drawing kit until the branch with the
// embedded images is merged; that merge deletes this file.
#include "editor/Assets.h"

namespace ol::assets
{
const char* findImageData (const char*, int& numBytes) noexcept
{
    numBytes = 0;
    return nullptr;
}
} // namespace ol::assets

namespace ol::ui
{
juce::Image loadImage (const juce::String&) { return {}; }
juce::Font uiFont (float height) { return juce::Font (height); }
juce::Font boldFont (float height) { return juce::Font (height, juce::Font::bold); }
juce::Font monoFont (float height) { return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::bold); }

void drawTextKerned (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float kerning)
{
    const auto kept = g.getCurrentFont();
    g.setFont (kept.withExtraKerningFactor (kerning));
    g.drawText (text, area, justification, false);
    g.setFont (kept);
}

void drawHalfSize (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float opacity)
{
    if (! image.isValid() || ! (opacity > 0.0f))
        return;
    const float w = (float) image.getWidth() * 0.5f, h = (float) image.getHeight() * 0.5f;
    g.setOpacity (opacity);
    g.drawImage (image, { centre.x - w * 0.5f, centre.y - h * 0.5f, w, h }, juce::RectanglePlacement::stretchToFit);
    g.setOpacity (1.0f);
}
} // namespace ol::ui
