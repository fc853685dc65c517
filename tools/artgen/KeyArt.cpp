// Push keys, released and pressed: a coloured top face over a darker skirt. Pressing moves
// the face down by half the skirt, shortens the skirt and pulls the shadow in.

#include "PanelArt.h"
#include "Shading.h"

namespace artgen
{
using namespace juce;

void drawKey (Image& image, KeyFace face, KeyColours colours, bool pressed)
{
    DesignContext d (image);
    auto& g = d.g;
    const float width = (float) image.getWidth() / (float) pixelsPerUnit;
    const float height = (float) image.getHeight() / (float) pixelsPerUnit;
    const float corner = jmin (face.width, face.height) * 0.1f;

    const float top = height * 0.5f - keyFaceTopAboveCentre (face);
    const float bottom = top + face.height + keySkirt;
    const float faceTop = top + (pressed ? keySkirt * 0.5f : 0.0f);
    const float left = (width - face.width) * 0.5f;

    const Rectangle<float> bodyArea (left, faceTop, face.width, bottom - faceTop);
    const Rectangle<float> faceArea (left, faceTop, face.width, face.height);
    const auto body = roundedBox (bodyArea, corner);
    const auto topFace = roundedBox (faceArea, corner);

    if (pressed)
        dropShadow (g, body, { 0.3f, 0.6f }, 1.0f, 0.65f);
    else
        dropShadow (g, body, { 0.8f, 1.5f }, 2.0f, 0.7f);

    g.setGradientFill (ColourGradient (colours.skirt.brighter (0.1f), bodyArea.getTopLeft(),
                                       colours.skirt.darker (0.35f), bodyArea.getTopRight(), false));
    g.fillPath (body);

    const auto faceColour = pressed ? colours.face.darker (0.08f) : colours.face;
    g.setGradientFill (lightGradient (faceArea, faceColour.brighter (0.10f), faceColour.darker (0.14f)));
    g.fillPath (topFace);

    {
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (topFace);

        // The top is gently dished: a little shade under its upper edge.
        g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.10f), faceArea.getTopLeft(),
                                           Colours::transparentBlack, faceArea.getTopLeft().translated (0.0f, face.height * 0.45f), false));
        g.fillRect (faceArea);

        // The rounded sides of the cap turn away from the light.
        ColourGradient sides (Colours::black.withAlpha (0.10f), faceArea.getTopLeft(),
                              Colours::black.withAlpha (0.16f), faceArea.getTopRight(), false);
        sides.addColour (0.18, Colours::transparentBlack);
        sides.addColour (0.82, Colours::transparentBlack);
        g.setGradientFill (sides);
        g.fillRect (faceArea);

        // A narrow specular band across the upper part of the face, brightest on the left.
        const float strength = pressed ? 0.16f : 0.30f;
        const auto band = Rectangle<float> (faceArea.getX() + face.width * 0.10f, faceArea.getY() + face.height * 0.17f,
                                            face.width * 0.78f, jmax (1.6f, face.height * 0.11f));
        softFill (g, roundedBox (band, band.getHeight() * 0.5f),
                  ColourGradient (Colours::white.withAlpha (strength), band.getTopLeft(),
                                  Colours::white.withAlpha (strength * 0.3f), band.getTopRight(), false),
                  band.getHeight() * 0.6f);
    }

    strokeLitRim (g, topFace, faceArea, 0.45f, 0.25f, 0.55f);
}
} // namespace artgen
