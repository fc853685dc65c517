#include "editor/Assets.h"
#include "editor/ImageReduction.h"

#include "EmbeddedFonts.h" // generated at build time from the installed font files

namespace ol::ui
{
juce::Image loadImage (const juce::String& baseName)
{
    const auto resourceName = baseName + "_png";
    int numBytes = 0;
    const char* data = assets::findImageData (resourceName.toRawUTF8(), numBytes);

    if (data == nullptr)
        return {};

    return juce::ImageCache::getFromMemory (data, numBytes);
}

namespace
{
// The panel's three typefaces, embedded so that the panel looks the same whatever fonts a
// machine has: Roboto Condensed Medium and Bold stand in for the semi-bold and bold faces
// of the panel's sans-serif, JetBrains Mono Bold for its bold monospace.
struct PanelTypefaces
{
    juce::Typeface::Ptr ui, bold, mono;
};

const PanelTypefaces& panelTypefaces()
{
    static const PanelTypefaces faces {
        juce::Typeface::createSystemTypefaceFor (assets::fonts::RobotoCondensedMedium_ttf,
                                                 (size_t) assets::fonts::RobotoCondensedMedium_ttfSize),
        juce::Typeface::createSystemTypefaceFor (assets::fonts::RobotoCondensedBold_ttf,
                                                 (size_t) assets::fonts::RobotoCondensedBold_ttfSize),
        juce::Typeface::createSystemTypefaceFor (assets::fonts::JetBrainsMonoBold_ttf,
                                                 (size_t) assets::fonts::JetBrainsMonoBold_ttfSize),
    };
    return faces;
}

juce::Font fontOf (const juce::Typeface::Ptr& typeface, float height)
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}
} // namespace

juce::Font uiFont (float height) { return fontOf (panelTypefaces().ui, height); }
juce::Font boldFont (float height) { return fontOf (panelTypefaces().bold, height); }
juce::Font monoFont (float height) { return fontOf (panelTypefaces().mono, height); }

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

    const float w = (float) image.getWidth() * 0.5f;
    const float h = (float) image.getHeight() * 0.5f;

    g.setOpacity (opacity);
    drawImageReduced (g, image, { centre.x - w * 0.5f, centre.y - h * 0.5f, w, h });
    g.setOpacity (1.0f);
}
} // namespace ol::ui
